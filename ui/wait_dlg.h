// CWaitDlg: the modeless box shown while the device works: an animation, a line the caller sets
// and a status bar that counts the elapsed time every second from the box's creation.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"

class CWaitDlg : public CDialog {
public:
    static constexpr UINT kTemplateId = 170;
    static constexpr UINT kAnimateId = 2176;
    static constexpr UINT kLabelId = 2177;
    static constexpr UINT kStatusId = 8000;
    static constexpr UINT_PTR kClockTimer = 1;

    explicit CWaitDlg(CWnd* pParent = nullptr);
    ~CWaitDlg() override;

    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Shows the box held in pDlg (made from the template with the parent first when none is up):
    // caption "Please wait...", the label, and the clip playing in a loop when it opens.
    static void ShowBox(CWaitDlg*& pDlg, CWnd* pParent, const CString& strClip, LPCTSTR pszLabel);
    // Destroys and deletes the box held in pDlg, if there is one, and clears the pointer.
    static void RemoveBox(CWaitDlg*& pDlg);

    // "Elapsed Time\t\tHH:MM:SS" for a number of seconds; the hours wrap at 24.
    static CString FormatElapsed(long long nSeconds);

    CStatusBarCtrl m_wndStatus;
    CStatic m_wndLabel;
    CAnimateCtrl m_wndAnimate;
    long long m_timeStart = 0;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};
