/*
 * Binds the holder's remote MAC list, its delete-all edit and thirty value combos to their dialog
 * controls for the Wireless page's groups.
 */
#include "pages/wireless/remote_mac_dlg.h"

const UINT CRemoteMacDlg::kComboIds[30] = {
    1316, 1334, 1353, 1444, 1463, 1474, 1484, 1409, // Multi-SSID encryption
    1803, 1502, 1508, 1514, 1519, 1522, 1525, 1528, // the second radio's encryption
    1531, 1534, 1537, 1540, 1543, 1546, 1549,       // Multi-SSID authentication
    1552, 1555, 1558, 1561, 1564, 1567, 1570,       // the second radio's authentication
};

CRemoteMacDlg::CRemoteMacDlg() : CDialog(IDD, nullptr) {}

void CRemoteMacDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kListId, m_lstRemoteMacs);
    DDX_Control(pDX, kDeleteAllId, m_edDeleteAll);
    // Position i of kComboIds binds m_cbValues[i]. Positions 0–7 and 8–15 are the two encryption
    // columns, and 16–22 and 23–29 the two authentication columns.
    for (int i = 0; i < 30; ++i)
        DDX_Control(pDX, static_cast<int>(kComboIds[i]), m_cbValues[i]);
}
