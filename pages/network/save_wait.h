// The save wait of the System Information page as the list pages use it: shown before a page's
// writes, ended when the list read that follows them completes (or when a write fails). Both do
// nothing while no view holds the pages.
#pragma once

#include "pages/admin/system_info_dlg.h"
#include "pages/page_support.h"

namespace listpage {

inline void ShowSaveWait() {
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->ShowSaveWait(0);
}

inline void FinishSave() {
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->FinishSave(0);
}

} // namespace listpage
