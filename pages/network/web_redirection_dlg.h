// CWebRedirectionDlg: the "Web Redirection" page (template 222), which no shortcut item or menu
// command offers. Creating it builds its combos and its SNMP group (the web redirection switch
// and the two account switches) and sends nothing; nothing reads or writes the group.
#pragma once

#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/scroll_dlg.h"

class CWebRedirectionDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 222;
    static constexpr UINT kStatusComboId = 3140;
    static constexpr UINT kAccountStatusComboId = 3141;
    static constexpr UINT kListAccountStatusComboId = 3142;

    explicit CWebRedirectionDlg(CWnd* pParent = nullptr);
    ~CWebRedirectionDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Nonzero while any binding of the page has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pStatusGroup = nullptr;
    CNotifyComboBox m_cbStatus;
    CNotifyComboBox m_cbAccountStatus;
    CNotifyComboBox m_cbListAccountStatus;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
