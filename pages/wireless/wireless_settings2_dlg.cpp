#include "pages/wireless/wireless_settings2_dlg.h"

#include "common/validators.h"
#include "platform/text_dump.h"

CWirelessSettings2Dlg g_dlgWirelessSettings2;

const UINT CWirelessSettings2Dlg::kKeyIds[4] = {1822, 1827, 1833, 1838};
const UINT CWirelessSettings2Dlg::kCopyKeyIds[4] = {2046, 2052, 2059, 2065};
const UINT CWirelessSettings2Dlg::kRemoteMacIds[8] = {2307, 1860, 1787, 1794,
                                                      1858, 1869, 1867, 1865};

BEGIN_MESSAGE_MAP(CWirelessSettings2Dlg, CDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CWirelessSettings2Dlg::CWirelessSettings2Dlg() : CDialog(IDD, nullptr) {}

CWirelessSettings2Dlg::~CWirelessSettings2Dlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CWirelessSettings2Dlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kApModeId, m_cbApMode);
    DDX_Control(pDX, kRootApMacId, m_edRootApMac);
    DDX_Control(pDX, kKeyTypeId, m_cbKeyType);
    DDX_Control(pDX, kKeyIndexId, m_cbKeyIndex);
    for (int i = 0; i < 4; ++i) {
        DDX_Control(pDX, static_cast<int>(kKeyIds[i]), m_edKey[i]);
        DDX_Control(pDX, static_cast<int>(kCopyKeyIds[i]), m_edCopyKey[i]);
    }
    for (int i = 0; i < 8; ++i)
        DDX_Control(pDX, static_cast<int>(kRemoteMacIds[i]), m_edRemoteMac[i]);
    DDX_Control(pDX, kRadiusServerId, m_ipRadiusServer);
    DDX_Control(pDX, kRadiusPortId, m_edRadiusPort);
    DDX_Control(pDX, kRadiusSecretId, m_edRadiusSecret);
    DDX_Control(pDX, kGroupKeyId, m_edGroupKey);
    DDX_Control(pDX, kCopyRadiusServerId, m_ipCopyRadiusServer);
    DDX_Control(pDX, kCopyRadiusPortId, m_edCopyRadiusPort);
    DDX_Control(pDX, kCopyRadiusSecretId, m_edCopyRadiusSecret);
    DDX_Control(pDX, kAccountingModeId, m_cbAccountingMode);
    DDX_Control(pDX, kCopyAccountingModeId, m_cbCopyAccountingMode);
}

BOOL CWirelessSettings2Dlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(1932, "SSID");
    for (CHexEdit& edit : m_edRemoteMac)
        edit.SetLimitText(12);
    m_edRootApMac.SetLimitText(12);
    for (UINT nId : {1027u, 1746u}) {
        if (auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(nId))))
            pEdit->SetLimitText(32);
    }
    m_edRadiusSecret.SetLimitText(64);
    m_edRadiusPort.SetLimitText(5);
    m_edGroupKey.SetRange(300, 9999999, 1);
    m_edRadiusPort.SetRange(1, 65535, 1);
    GetWindowRect(&m_rcCreate);
    m_nScrollPos = 0;
    m_cbApMode.SetCurSel(0);
    if (auto* pAuth = dynamic_cast<CComboBox*>(GetDlgItem(1758)))
        pAuth->SetCurSel(3);
    m_cbKeyType.SetCurSel(0);
    if (auto* pCipher = dynamic_cast<CComboBox*>(GetDlgItem(1842)))
        pCipher->SetCurSel(0);
    // The copies of the first radio's secrets are secrets here too.
    for (CEdit& copy : m_edCopyKey)
        platform::MarkSecret(&copy);
    platform::MarkSecret(&m_edCopyRadiusSecret);
    return TRUE;
}

void CWirelessSettings2Dlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMax = m_rcCreate.Height();
    info.nPage = static_cast<UINT>(cy);
    SetScrollInfo(SB_VERT, &info, TRUE);
}

void CWirelessSettings2Dlg::OnRefreshDone() {
    if (!m_bRefreshed) {
        for (int i = 0; i < 4; ++i) {
            CString strKey;
            m_edKey[i].GetWindowText(strKey);
            m_edCopyKey[i].SetWindowText(strKey);
        }
        return;
    }
    // Only keys entered as HEX are turned into the characters they spell; otherwise the flag
    // waits for a later refresh.
    if (m_cbKeyType.GetCurSel() != 0)
        return;
    const int nKey = m_cbKeyIndex.GetCurSel();
    if (nKey >= 0 && nKey < 4) {
        HexTextToChars(&m_edKey[nKey]);
        for (int i = 0; i < 4; ++i) {
            if (i != nKey)
                m_edKey[i].SetWindowText("");
        }
    }
    m_bRefreshed = 0;
}

void CWirelessSettings2Dlg::ClearZeroRemoteMacs() {
    for (CHexEdit& edit : m_edRemoteMac) {
        CString strText;
        edit.GetWindowText(strText);
        if (strText == "000000000000")
            edit.SetWindowText("");
    }
}
