// CAboutDlg: the modal About box of the "&About" command.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"

class CAboutDlg : public CDialog {
public:
    static constexpr UINT kTemplateId = 101;
    static constexpr UINT kIconId = 2594;
    static constexpr UINT kProductId = 2565;
    static constexpr UINT kVersionId = 2568;
    static constexpr UINT kRevisionId = 2571;
    static constexpr UINT kOkId = 2114;
    static constexpr UINT kModuleIcon = 229;

    explicit CAboutDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Closes the box as cancelled; the close export calls it too.
    afx_msg void OnOkButton();

    CStatic m_wndIcon;

protected:
    DECLARE_MESSAGE_MAP()
};

extern const CString g_strModuleVersion;  // "1.00"
extern const CString g_strModuleRevision; // "r03"
// The About box while it runs, null otherwise.
extern CAboutDlg* g_pAboutDlg;
