/*
 * Implements the modeless wait box. ShowBox makes it on first use, or again once its window is
 * gone, then reopens the clip and sets the texts. OnInitDialog adds a status bar along the bottom
 * and starts a one-second timer whose ticks write the time since init. DestroyWindow stops that
 * timer before the window goes.
 */
#include "ui/wait_dlg.h"

#include "platform/msg_loop.h"

namespace {
// Whole seconds of the loop's clock, so that a test's manual clock drives the box's clock too.
long long NowSeconds() {
    // Integer division drops the leftover milliseconds.
    return static_cast<long long>(platform::NowMs() / 1000);
}
} // namespace

BEGIN_MESSAGE_MAP(CWaitDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CWaitDlg::CWaitDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

CWaitDlg::~CWaitDlg() {
    // Routes through the override below, so the timer is killed too.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CWaitDlg::DestroyWindow() {
    if (GetSafeHwnd())
        KillTimer(kClockTimer);
    return CDialog::DestroyWindow();
}

void CWaitDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLabelId, m_wndLabel);
    DDX_Control(pDX, kAnimateId, m_wndAnimate);
}

BOOL CWaitDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The callers open the clip in the module's folder afterwards; this older relative path
    // usually finds nothing.
    m_wndAnimate.Open("..\\res\\DOWNLOAD.AVI");

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcClient;
    GetClientRect(&rcClient);
    // A strip 20 pixels high across the bottom of the client area.
    CRect rcStatus(0, rcClient.bottom - 20, rcClient.right, rcClient.bottom);
    m_wndStatus.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rcStatus, this, kStatusId);
    // The window width is at least the client width, so the single part spans the whole bar.
    int nRightEdge = rcWindow.Width();
    m_wndStatus.SetParts(1, &nRightEdge);
    m_wndStatus.SetMinHeight(10);

    m_timeStart = NowSeconds();
    SetTimer(kClockTimer, 1000, nullptr);
    return TRUE;
}

void CWaitDlg::ShowBox(CWaitDlg*& pDlg, CWnd* pParent, const CString& strClip, LPCTSTR pszLabel) {
    // A null pointer or a box whose window was destroyed is replaced; deleting null does nothing.
    if (!pDlg || !pDlg->GetSafeHwnd()) {
        delete pDlg;
        pDlg = new CWaitDlg(pParent);
        pDlg->Create(kTemplateId, pParent);
    }
    // If Create failed, pDlg stays allocated but windowless.
    if (!pDlg->GetSafeHwnd())
        return;
    if (pDlg->m_wndAnimate.Open(strClip))
        pDlg->m_wndAnimate.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
    pDlg->SetWindowText("Please wait...");
    pDlg->m_wndLabel.SetWindowText(pszLabel);
    pDlg->ShowWindow(SW_SHOW);
    pDlg->UpdateWindow();
}

void CWaitDlg::RemoveBox(CWaitDlg*& pDlg) {
    if (!pDlg)
        return;
    if (pDlg->GetSafeHwnd())
        pDlg->DestroyWindow();
    delete pDlg;
    pDlg = nullptr;
}

CString CWaitDlg::FormatElapsed(long long nSeconds) {
    CString strText;
    // 90061 seconds gives 25 h, 1 min, 1 s, shown as "01:01:01".
    strText.Format("Elapsed Time\t\t%02d:%02d:%02d", static_cast<int>((nSeconds / 3600) % 24),
                   static_cast<int>((nSeconds / 60) % 60), static_cast<int>(nSeconds % 60));
    return strText;
}

void CWaitDlg::OnTimer(UINT_PTR nIDEvent) {
    const long long nElapsed = NowSeconds() - m_timeStart;
    if (m_wndStatus.GetSafeHwnd())
        m_wndStatus.SetText(FormatElapsed(nElapsed), 0, 0);
}
