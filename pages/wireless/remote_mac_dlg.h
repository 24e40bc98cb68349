// CRemoteMacDlg: "Romote Mac" (template 175), a hidden holder inside the Wireless page's group
// box for controls only the Wireless page's groups use: the remote AP MAC list, the delete-all
// value and the Multi-SSID encryption and authentication values. It has no handlers of its own.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "ui/notify_controls.h"

class CRemoteMacDlg : public CDialog {
public:
    static constexpr UINT IDD = 175;
    static constexpr UINT kListId = 1180;
    static constexpr UINT kDeleteAllId = 1038;
    // The four columns of combos: Multi-SSID encryption values (first), the second radio's
    // encryption values, Multi-SSID authentication values (third), the second radio's
    // authentication values.
    static const UINT kComboIds[30];
    static constexpr int kEncryptionColumn = 0;
    static constexpr int kAuthenticationColumn = 16;

    CRemoteMacDlg();
    void DoDataExchange(CDataExchange* pDX) override;

    CNotifyListCtrl m_lstRemoteMacs;
    CEdit m_edDeleteAll;
    CNotifyComboBox m_cbValues[30];
};
