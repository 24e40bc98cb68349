#include "host/window_command.h"

#include <chrono>
#include <cstdio>

#include "platform/frame.h"
#include "platform/kits/outbar.h"
#include "platform/msg_loop.h"
#include "platform/text_dump.h"

namespace host {

namespace {

constexpr char kModelTitle[] = "KWR-5170";
// A page counts as settled once what it shows has not changed for this long.
constexpr auto kQuietPeriod = std::chrono::milliseconds(500);

CWnd* FindModuleFrame() {
    for (HWND hWnd : platform::TopLevelWindows()) {
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        if (!pWnd || !pWnd->IsFrameWnd())
            continue;
        CString title;
        pWnd->GetWindowText(title);
        if (title == kModelTitle)
            return pWnd;
    }
    return nullptr;
}

CXTOutBarCtrl* FindBar(CWnd* pParent) {
    for (CWnd* pChild : pParent->GetChildren()) {
        if (auto* pBar = dynamic_cast<CXTOutBarCtrl*>(pChild))
            return pBar;
        if (CXTOutBarCtrl* pBar = FindBar(pChild))
            return pBar;
    }
    return nullptr;
}

CWnd* FindById(CWnd* pParent, int nId) {
    for (CWnd* pChild : pParent->GetChildren()) {
        if (pChild->GetDlgCtrlID() == nId)
            return pChild;
        if (CWnd* pFound = FindById(pChild, nId))
            return pFound;
    }
    return nullptr;
}

// The caption strip, the page on show and the status line, as a person reads them.
void PrintPage(CWnd* pFrame) {
    CWnd* pCaption = FindById(pFrame, 0xFFFF);
    if (pCaption) {
        CString caption;
        pCaption->GetWindowText(caption);
        std::printf("caption: %s\n", static_cast<LPCTSTR>(caption));
        for (CWnd* pPage : pCaption->GetParent()->GetChildren()) {
            if (pPage != pCaption && pPage->IsWindowVisible())
                std::printf("%s", platform::DumpWindow(pPage).c_str());
        }
    }
    if (auto* pStatus = dynamic_cast<CStatusBar*>(pFrame->GetDlgItem(1)))
        std::printf("status: %s\n", static_cast<LPCTSTR>(pStatus->GetPaneText(0)));
}

// Pumps until the window's picture stays the same for the quiet period, or the deadline.
void WaitUntilSettled(CWnd* pFrame, int waitSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(waitSeconds);
    std::string last = platform::DumpWindow(pFrame);
    auto lastChange = Clock::now();
    while (Clock::now() < deadline) {
        platform::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
        if (!pFrame->GetSafeHwnd())
            return;
        std::string now = platform::DumpWindow(pFrame);
        if (now != last) {
            last = now;
            lastChange = Clock::now();
        } else if (Clock::now() - lastChange >= kQuietPeriod) {
            break;
        }
    }
}

} // namespace

int RunWindowCommand(const PlugApi& api, CFTPServer* pFtpServer,
                     const std::vector<std::string>& args, int waitSeconds) {
    try {
        api.Init(nullptr, nullptr, nullptr, pFtpServer);
    } catch (CException* e) {
        // The module's own failure (a stored FTP password it cannot read): its text.
        std::printf("error: %s\n", DescribeException(e).c_str());
        e->Delete();
        return 1;
    }
    CWnd* pFrame = FindModuleFrame();
    CXTOutBarCtrl* pBar = pFrame ? FindBar(pFrame) : nullptr;
    if (!pFrame || !pBar) {
        std::printf("error: the window did not open\n");
        return 1;
    }
    api.Show();
    int rc = 0;
    std::vector<std::string> pages(args.begin() + 1, args.end());
    if (pages.empty())
        pages.push_back("Information");
    for (const std::string& page : pages) {
        bool clicked = false;
        for (int folder = 0; folder < pBar->GetFolderCount() && !clicked; ++folder) {
            for (int item = 0; item < pBar->GetItemCount(folder); ++item) {
                if (pBar->GetItemText(folder, item) != page.c_str())
                    continue;
                clicked = pBar->ClickItem(folder, item) != FALSE;
                break;
            }
        }
        std::printf("page: %s\n", page.c_str());
        if (!clicked) {
            std::printf("error: no shortcut-bar item \"%s\" that can be clicked\n", page.c_str());
            rc = 1;
            continue;
        }
        WaitUntilSettled(pFrame, waitSeconds);
        PrintPage(pFrame);
        std::fflush(stdout);
    }
    int exitCode = 0;
    // A page still busy refuses the close; give its request the time the caller allows.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    while ((exitCode = api.Exit()) == 0 && std::chrono::steady_clock::now() < deadline)
        platform::PumpUntil([] { return false; }, std::chrono::milliseconds(1000));
    std::printf("exit: %d\n", exitCode);
    return exitCode == 1 ? rc : 1;
}

} // namespace host
