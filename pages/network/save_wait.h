// The save wait of the System Information page as the list pages use it: shown before a page's
// writes, ended when the list read that follows them completes (or when a write fails). Both do
// nothing while no view holds the pages.
#pragma once

#include "pages/admin/system_info_dlg.h"
#include "ui/page_view.h"

namespace listpage {

inline void ShowSaveWait() {
    if (g_pPageView)
        g_pPageView->GetSystemInfoDlg().ShowSaveWait(0);
}

inline void FinishSave() {
    if (g_pPageView)
        g_pPageView->GetSystemInfoDlg().FinishSave(0);
}

} // namespace listpage
