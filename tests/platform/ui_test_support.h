// A parent window for control tests: records every notification its children send.
#pragma once

#include "platform/controls.h"
#include "platform/test_driver.h"

#include <string>
#include <vector>

// One notification as the parent saw it: the child's control id and the notification code;
// operator== lets a test compare a recorded vector with an expected list in one step.
struct Notice {
    int id;
    UINT code;
    bool operator==(const Notice& o) const { return id == o.id && code == o.code; }
};

// The window is created in the constructor, so a test can make child controls with this object as
// their parent as soon as it exists; every record stays in arrival order until Clear.
class RecordingParent : public CWnd {
public:
    RecordingParent() {
        CreateEx(0, "TestParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                 nullptr);
    }
    std::vector<Notice> notices;
    std::vector<NMITEMACTIVATE> clicks; // NM_CLICK / NM_DBLCLK records of lists
    std::vector<NMLISTVIEW> changes;    // LVN_ITEMCHANGED / LVN_COLUMNCLICK records

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Only commands that carry a control handle in lParam are recorded; menu and accelerator
        // commands have lParam 0 and are passed on unrecorded.
        if (lParam)
            notices.push_back({LOWORD(wParam), HIWORD(wParam)});
        return CWnd::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        notices.push_back({static_cast<int>(hdr->idFrom), hdr->code});
        // The typed records are copied by value, so they outlive the structure the sending control
        // passed with the notification.
        if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK)
            clicks.push_back(*reinterpret_cast<NMITEMACTIVATE*>(lParam));
        if (hdr->code == LVN_ITEMCHANGED || hdr->code == LVN_COLUMNCLICK)
            changes.push_back(*reinterpret_cast<NMLISTVIEW*>(lParam));
        return CWnd::OnNotify(wParam, lParam, result);
    }
    // Counts notices matching both id and code; each bool comparison adds 0 or 1.
    int Count(int id, UINT code) const {
        int n = 0;
        for (const Notice& x : notices)
            n += x.id == id && x.code == code;
        return n;
    }
    void Clear() {
        notices.clear();
        clicks.clear();
        changes.clear();
    }
};

// Takes width and height rather than a far corner: Rect(10, 20, 30, 40) is the rectangle from (10,
// 20) to (40, 60).
inline CRect Rect(int x, int y, int w, int h) {
    return CRect(x, y, x + w, y + h);
}
