// CIntrusionDlg: the "Intrusion" page (template 196). It swallows the mouse wheel, as the
// scrolling pages do.
//
// NOTE: the page's controls and groups come with the page's own work; until then it offers the
// page protocol the frame and the view rely on.
#pragma once

#include "platform/dialog.h"
#include "snmp/snmp_ctrl_binding.h"

class CIntrusionDlg : public CDialog {
public:
    static constexpr UINT IDD = 196;

    explicit CIntrusionDlg(CWnd* pParent = nullptr);
    ~CIntrusionDlg() override;

    BOOL OnInitDialog() override;
    void Refresh();
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    CPageBindings m_bindings;

protected:
    afx_msg void OnDestroy();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()
};
