#include "pages/page_support.h"

#include "platform/wnd.h"
#include "ui/page_view.h"

CString WindowTextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

CSystemInfoDlg* SaveWaitPage() {
    return g_pPageView ? &g_pPageView->GetSystemInfoDlg() : nullptr;
}

const char kUnreadSaveRefusal[] =
    "The settings could not be read from the device. Please refresh the page before saving.";
