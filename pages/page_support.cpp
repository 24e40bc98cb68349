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

int WepKeyLength(bool bHex, int nSizeEntry) {
    static const int kLengths[3][2] = {{10, 5}, {26, 13}, {32, 16}};
    const int nEntry = nSizeEntry >= 0 && nSizeEntry <= 2 ? nSizeEntry : 2;
    return kLengths[nEntry][bHex ? 0 : 1];
}
