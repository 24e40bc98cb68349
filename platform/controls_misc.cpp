// IP address, date and time picker, tab, animation, progress, spin, scroll bar, status bar and
// tool tip controls.
#include "platform/controls.h"

#include "platform/datetime.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

using platform::GetControlData;
using platform::NotifyParentCommand;

namespace {

// Per-window state of an IP address control: the four-field model, the field that receives typed
// digits, how many digits went into it since the caret arrived, and per-field bounds written by
// IPM_SETRANGE, of which the upper bound caps each typed value.
struct IpData : platform::ControlData {
    platform::IpModel model;
    int field = 0;        // the field typing goes into
    int typedInField = 0; // digits typed into it since it got the caret
    // Set by every digit or backspace that edits the current field; LeaveField clears it and sends
    // IPN_FIELDCHANGED only while it is set, so leaving an untouched field sends nothing.
    bool fieldDirty = false;
    BYTE lower[4] = {0, 0, 0, 0};
    BYTE upper[4] = {255, 255, 255, 255};
};

// State of a date and time picker; value starts as the time the control was created, none is true
// while it shows no date (DTS_SHOWNONE), and hasMin and hasMax say whether the matching bound
// applies.
struct DateTimeData : platform::ControlData {
    COleDateTime value = COleDateTime::GetCurrentTime();
    bool none = false;
    bool hasMin = false, hasMax = false;
    COleDateTime minimum, maximum;
    CString format;
};

// One tab; an image of -1 is what InsertItem stores when the caller gives no image.
struct TabItemData {
    CString text;
    int image = -1;
    LPARAM param = 0;
};

// Tab list state; cur is the selected index and is -1 while there are no tabs or after the
// selected tab is deleted, and focus follows cur except after SetCurFocus.
struct TabData : platform::ControlData {
    std::vector<TabItemData> items;
    int cur = -1;
    int focus = -1;
    CImageList* images = nullptr;
};

// Animation state; file holds the clip path with forward slashes, open is set only by a successful
// ACM_OPEN, and from, to and repeat keep the frames of the last ACM_PLAY.
struct AnimateData : platform::ControlData {
    CString file;
    bool open = false;
    bool playing = false;
    UINT from = 0, to = 0, repeat = 0;
};

// Progress state with a default range of 0..100 and a step of 10; the position is kept inside the
// range by SetPos and SetRange32.
struct ProgressData : platform::ControlData {
    int lower = 0, upper = 100, pos = 0, step = 10;
};

struct SpinData : platform::ControlData {
    int lower = 100, upper = 0, pos = 0; // the control's own default range is 100..0
    // Kept as a window handle; SetBuddy and GetBuddy turn it back into a CWnd through
    // CWnd::FromHandle.
    HWND buddy = nullptr;
};

struct ScrollData : platform::ControlData {
    int minPos = 0, maxPos = 100, page = 0, pos = 0;
    bool shown = true;
};

struct StatusData : platform::ControlData {
    // Starts with one part whose right edge is -1, which GetRect stretches to the client's right
    // edge; texts keeps one entry per edge once SetParts has run.
    std::vector<int> edges{-1};
    std::vector<CString> texts{CString()};
    // While set, SetText and GetText read and write simpleText instead of the per-part texts.
    bool simple = false;
    CString simpleText;
    int minHeight = 0;
};

// ---- IP address typing ----
void LeaveField(CWnd* wnd, IpData* d) {
    // Reports the current field to the parent once after it was edited, e.g. after typing 1, 9, 2
    // and then moving on, the parent gets one IPN_FIELDCHANGED with the value 192.
    if (!d->fieldDirty)
        return;
    d->fieldDirty = false;
    NMIPADDRESS nm{};
    nm.iField = d->field;
    nm.iValue = d->model.fields[d->field];
    platform::NotifyParent(wnd->m_hWnd, nm.hdr, IPN_FIELDCHANGED);
    // The parent may correct the value.
    if (nm.iValue != d->model.fields[d->field] && d->model.fields[d->field] >= 0)
        d->model.fields[d->field] = std::clamp(nm.iValue, 0, 255);
}

// Reports the field being left before switching, so the notification names the old field; the
// clamp lets callers pass field + 1 or a click position without checking, and resetting the count
// makes the next digit replace the new field's value.
void MoveToField(CWnd* wnd, IpData* d, int field) {
    LeaveField(wnd, d);
    d->field = std::clamp(field, 0, 3);
    d->typedInField = 0;
}

// Mirrors the model's text into the control's record and sends EN_CHANGE; every visible change of
// the address goes through here.
void IpChanged(CWnd* wnd, IpData* d) {
    platform::SyncRecordText(wnd, d->model.Text());
    NotifyParentCommand(wnd->m_hWnd, EN_CHANGE);
}

// True only for an existing regular file; a directory or a path that stat cannot resolve gives
// false.
bool FileExists(const CString& path) {
    struct stat st {};
    return ::stat(path.GetString(), &st) == 0 && S_ISREG(st.st_mode);
}

// Rejects any time whose status is not valid, including a null one; both bounds are inclusive, so
// a time equal to the minimum passes.
bool InRange(const DateTimeData* d, const COleDateTime& t) {
    if (t.GetStatus() != COleDateTime::valid)
        return false;
    if (d->hasMin && t < d->minimum)
        return false;
    if (d->hasMax && t > d->maximum)
        return false;
    return true;
}

// Tabs lie side by side from x = 2, each as wide as its text plus 12, on a row from y = 2 to 22;
// e.g. text widths 30 and 40 give tab 0 at 2..44 and tab 1 at 44..96. The caller must pass a valid
// index.
CRect TabRect(const TabData* d, int index) {
    int left = 2;
    for (int i = 0; i < index; ++i)
        left += platform::TextWidth(d->items[static_cast<size_t>(i)].text) + 12;
    int width = platform::TextWidth(d->items[static_cast<size_t>(index)].text) + 12;
    return CRect(left, 2, left + width, 22);
}

} // namespace

// ---- CIPAddressCtrl --------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

BOOL CIPAddressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_IPADDRESS, "", style, rect, parent, id);
}

void CIPAddressCtrl::SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3) {
    // MAKEIPADDRESS puts f0 in the highest byte, so f0 is the leftmost field.
    SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(MAKEIPADDRESS(f0, f1, f2, f3)));
}

void CIPAddressCtrl::SetAddress(DWORD address) {
    SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(address));
}

int CIPAddressCtrl::GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const {
    DWORD a = 0;
    // The return value is whatever the control answers to IPM_GETADDRESS; the four bytes are split
    // out of the packed address afterwards.
    int n = GetAddress(a);
    f0 = FIRST_IPADDRESS(a);
    f1 = SECOND_IPADDRESS(a);
    f2 = THIRD_IPADDRESS(a);
    f3 = FOURTH_IPADDRESS(a);
    return n;
}

int CIPAddressCtrl::GetAddress(DWORD& address) const {
    // SendMessage is not const, so the const getter casts away const to query the control.
    return static_cast<int>(const_cast<CIPAddressCtrl*>(this)->SendMessage(
        IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
}

BOOL CIPAddressCtrl::IsBlank() const {
    return static_cast<BOOL>(const_cast<CIPAddressCtrl*>(this)->SendMessage(IPM_ISBLANK, 0, 0));
}

void CIPAddressCtrl::ClearAddress() {
    SendMessage(IPM_CLEARADDRESS, 0, 0);
}

void CIPAddressCtrl::SetFieldFocus(WORD field) {
    SendMessage(IPM_SETFOCUS, field, 0);
}

void CIPAddressCtrl::SetFieldRange(int field, BYTE lower, BYTE upper) {
    // The bounds travel packed as low byte lower and high byte upper, which IPM_SETRANGE unpacks
    // with LOBYTE and HIBYTE.
    SendMessage(IPM_SETRANGE, static_cast<WPARAM>(field), MAKEWORD(lower, upper));
}

LRESULT CIPAddressCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Without control data the window behaves as a plain window; otherwise the IP messages, text,
    // typing, focus and clicks are all answered from the model.
    IpData* d = GetControlData<IpData>(m_hWnd);
    if (!d)
        return CWnd::DefWindowProc(message, wParam, lParam);
    platform::IpModel& m = d->model;
    switch (message) {
    case IPM_SETADDRESS: {
        // The text before and after is compared so that setting the same address again sends no
        // EN_CHANGE.
        std::string before = m.IsBlank() ? "" : m.Text();
        m.Set(static_cast<DWORD>(lParam));
        if (before != m.Text())
            IpChanged(this, d);
        return TRUE;
    }
    case IPM_GETADDRESS: {
        DWORD a = 0;
        int n = m.Get(a);
        // A null lParam still gets the return value; only the write of the address is skipped.
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = a;
        return n;
    }
    case IPM_CLEARADDRESS:
        if (!m.IsBlank()) {
            m.Clear();
            IpChanged(this, d);
        }
        return 0;
    case IPM_ISBLANK:
        return m.IsBlank();
    case IPM_SETFOCUS:
        SetFocus();
        MoveToField(this, d, static_cast<int>(wParam));
        return 0;
    case IPM_SETRANGE: {
        int f = static_cast<int>(wParam);
        // Fields are numbered 0..3; any other index leaves all bounds unchanged and fails.
        if (f < 0 || f > 3)
            return FALSE;
        d->lower[f] = LOBYTE(lParam);
        d->upper[f] = HIBYTE(lParam);
        return TRUE;
    }
    case WM_SETTEXT: {
        std::string before = m.IsBlank() ? "" : m.Text();
        m.SetText(lParam ? reinterpret_cast<LPCTSTR>(lParam) : "");
        // An unchanged text sends no EN_CHANGE but still refreshes the record text.
        if (before != (m.IsBlank() ? "" : m.Text()))
            IpChanged(this, d);
        else
            platform::SyncRecordText(this, m.Text());
        return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return platform::AnswerGetText(message, wParam, lParam, m.Text());
    case WM_CHAR: {
        char ch = static_cast<char>(wParam);
        // Bound to the field that has the caret before any move; the digit and backspace branches
        // rebind to g after MoveToField because the current field may have changed.
        int& f = m.fields[d->field];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            int digit = ch - '0';
            // A fourth digit in a full field starts the next field; in the last field it is
            // dropped.
            if (d->typedInField >= 3) {
                if (d->field == 3)
                    return 0;
                MoveToField(this, d, d->field + 1);
            }
            int& g = m.fields[d->field];
            // The first digit replaces the old value and later digits append, e.g. typing 2, 5, 6
            // with an upper bound of 255 gives 2, 25, then 256 capped to 255, after which the
            // caret moves to the next field.
            int next = d->typedInField == 0 ? digit : g * 10 + digit;
            // The control refuses a value above the field's upper bound by clamping it.
            next = std::min(next, static_cast<int>(d->upper[d->field]));
            g = next;
            d->typedInField += 1;
            d->fieldDirty = true;
            IpChanged(this, d);
            // After three digits the caret moves on by itself, so typing 192168 fills two fields
            // without a dot.
            if (d->typedInField == 3 && d->field < 3)
                MoveToField(this, d, d->field + 1);
            return 0;
        }
        if (ch == '.' || ch == ' ') {
            // A dot or space only advances when the field got a digit, so typing "1..2" does not
            // skip a field.
            if (d->typedInField > 0 && d->field < 3)
                MoveToField(this, d, d->field + 1);
            return 0;
        }
        if (ch == '\b') {
            // With a blank field, or with no digit typed since the caret arrived, backspace works
            // on stored digits: a blank field past the first steps back and trims the previous
            // field, otherwise the current field is trimmed.
            if (f < 0 || d->typedInField == 0) {
                if (f < 0 && d->field > 0)
                    MoveToField(this, d, d->field - 1);
                int& g = m.fields[d->field];
                if (g < 0)
                    return 0;
                // Drops the last digit, e.g. 123 becomes 12, and a one-digit value becomes -1,
                // which is a blank field.
                g = g >= 10 ? g / 10 : -1;
            } else {
                f = f >= 10 ? f / 10 : -1;
                // Counting the digit back out lets the next typed digit append to the shortened
                // value.
                d->typedInField -= 1;
            }
            d->fieldDirty = true;
            IpChanged(this, d);
        }
        // Any other character is swallowed without changing the address.
        return 0;
    }
    case WM_KILLFOCUS: {
        // The field is reported before focus is lost, and EN_KILLFOCUS follows the default
        // processing.
        LeaveField(this, d);
        LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
        NotifyParentCommand(m_hWnd, EN_KILLFOCUS);
        return r;
    }
    case WM_SETFOCUS: {
        LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
        // Resetting the count makes the first digit after focus replace the field's value rather
        // than append to it.
        d->typedInField = 0;
        NotifyParentCommand(m_hWnd, EN_SETFOCUS);
        return r;
    }
    case WM_LBUTTONDOWN: {
        SetFocus();
        CRect rc;
        GetClientRect(&rc);
        int x = static_cast<short>(LOWORD(lParam));
        // The client width is split into four equal columns, at least 1 pixel wide so the division
        // cannot be by zero; e.g. width 200 and x = 120 give field 2, and a negative x clamps to
        // field 0.
        int quarter = std::max(1, static_cast<int>(rc.Width()) / 4);
        MoveToField(this, d, x / quarter);
        return 0;
    }
    case WM_GETDLGCODE:
        // Asks the dialog manager to pass characters and arrow keys to the control.
        return DLGC_WANTCHARS | DLGC_WANTARROWS;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// ---- CDateTimeCtrl ---------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_DATETIMEPICK, "", style, rect, parent, id);
}

BOOL CDateTimeCtrl::SetRange(const COleDateTime* minimum, const COleDateTime* maximum) {
    DateTimeData* d = GetControlData<DateTimeData>(m_hWnd);
    if (!d)
        return FALSE;
    // An invalid bound fails the whole call before anything changes; a null pointer or a
    // null-status bound removes that bound.
    if ((minimum && minimum->GetStatus() == COleDateTime::invalid) ||
        (maximum && maximum->GetStatus() == COleDateTime::invalid))
        return FALSE;
    d->hasMin = minimum && minimum->GetStatus() == COleDateTime::valid;
    d->hasMax = maximum && maximum->GetStatus() == COleDateTime::valid;
    if (d->hasMin)
        d->minimum = *minimum;
    if (d->hasMax)
        d->maximum = *maximum;
    // The shown time moves into the new range.
    if (d->hasMin && d->value < d->minimum)
        d->value = d->minimum;
    if (d->hasMax && d->value > d->maximum)
        d->value = d->maximum;
    return TRUE;
}

BOOL CDateTimeCtrl::SetRange(const CTime* minimum, const CTime* maximum) {
    COleDateTime lo, hi;
    // Null pointers stay null, so a missing CTime bound removes that bound in the COleDateTime
    // overload.
    if (minimum)
        lo = COleDateTime(minimum->GetTime());
    if (maximum)
        hi = COleDateTime(maximum->GetTime());
    return SetRange(minimum ? &lo : nullptr, maximum ? &hi : nullptr);
}

DWORD CDateTimeCtrl::GetRange(COleDateTime* minimum, COleDateTime* maximum) const {
    DateTimeData* d = GetControlData<DateTimeData>(m_hWnd);
    if (!d)
        return 0;
    // Returns GDTR_MIN and GDTR_MAX for the bounds that apply; a missing bound is written as a
    // null-status time when a pointer is given.
    DWORD flags = 0;
    if (d->hasMin) {
        flags |= GDTR_MIN;
        if (minimum)
            *minimum = d->minimum;
    } else if (minimum) {
        minimum->SetStatus(COleDateTime::null);
    }
    if (d->hasMax) {
        flags |= GDTR_MAX;
        if (maximum)
            *maximum = d->maximum;
    } else if (maximum) {
        maximum->SetStatus(COleDateTime::null);
    }
    return flags;
}

DWORD CDateTimeCtrl::GetRange(CTime* minimum, CTime* maximum) const {
    COleDateTime lo, hi;
    DWORD flags = GetRange(&lo, &hi);
    SYSTEMTIME st{};
    // Each CTime output is written only when its bound applies and converts to a SYSTEMTIME;
    // otherwise it keeps its old value.
    if ((flags & GDTR_MIN) && minimum && lo.GetAsSystemTime(st))
        *minimum = CTime(st);
    if ((flags & GDTR_MAX) && maximum && hi.GetAsSystemTime(st))
        *maximum = CTime(st);
    return flags;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& time) {
    DateTimeData* d = GetControlData<DateTimeData>(m_hWnd);
    if (!d)
        return FALSE;
    // A null time without DTS_SHOWNONE falls through to InRange and fails there; with the style it
    // only sets none and keeps the last value, which GetTime hides while none is set.
    if (time.GetStatus() == COleDateTime::null && (GetStyle() & DTS_SHOWNONE)) {
        d->none = true;
        return TRUE;
    }
    // A time outside the range is refused, not clamped, and the shown value stays as it was.
    if (!InRange(d, time))
        return FALSE;
    d->value = time;
    d->none = false;
    platform::SyncRecordText(this, time.Format().str());
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const CTime* time) {
    // A null pointer means no date, handled as a null-status time.
    if (!time) {
        COleDateTime none;
        none.SetStatus(COleDateTime::null);
        return SetTime(none);
    }
    return SetTime(COleDateTime(time->GetTime()));
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME time) {
    if (!time) {
        COleDateTime none;
        none.SetStatus(COleDateTime::null);
        return SetTime(none);
    }
    return SetTime(COleDateTime(*time));
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& time) const {
    DateTimeData* d = GetControlData<DateTimeData>(m_hWnd);
    if (!d)
        return FALSE;
    // Success is reported even with no date shown; the caller tells the cases apart by the null
    // status.
    if (d->none) {
        time.SetStatus(COleDateTime::null);
        return TRUE;
    }
    time = d->value;
    return TRUE;
}

DWORD CDateTimeCtrl::GetTime(CTime& time) const {
    SYSTEMTIME st{};
    DWORD r = GetTime(&st);
    // The CTime is written only for GDT_VALID, so GDT_NONE and GDT_ERROR leave it unchanged.
    if (r == GDT_VALID)
        time = CTime(st);
    return r;
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME time) const {
    DateTimeData* d = GetControlData<DateTimeData>(m_hWnd);
    // Missing control data or a null output pointer gives GDT_ERROR; a shown "no date" gives
    // GDT_NONE without writing the output.
    if (!d || !time)
        return static_cast<DWORD>(GDT_ERROR);
    if (d->none)
        return GDT_NONE;
    return d->value.GetAsSystemTime(*time) ? GDT_VALID : static_cast<DWORD>(GDT_ERROR);
}

BOOL CDateTimeCtrl::SetFormat(LPCTSTR format) {
    DateTimeData* d = GetControlData<DateTimeData>(m_hWnd);
    if (!d)
        return FALSE;
    // A null format is stored as an empty string.
    d->format = format ? format : "";
    return TRUE;
}

LRESULT CDateTimeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETTEXT || message == WM_GETTEXTLENGTH) {
        DateTimeData* d = GetControlData<DateTimeData>(m_hWnd);
        // The window text is empty while no date is shown, otherwise the value's default
        // formatting.
        if (d)
            return platform::AnswerGetText(message, wParam, lParam,
                                           d->none ? std::string() : d->value.Format().str());
    }
    if (message == WM_LBUTTONDOWN) {
        // A click only takes focus and bypasses default processing.
        SetFocus();
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- CTabCtrl --------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_TABCONTROL, "", style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, LPCTSTR text) {
    // Text without an image; -1 is stored as the image.
    return InsertItem(index, text, -1);
}

LONG CTabCtrl::InsertItem(int index, LPCTSTR text, int image) {
    TCITEM item;
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = const_cast<LPTSTR>(text);
    item.iImage = image;
    return InsertItem(index, &item);
}

LONG CTabCtrl::InsertItem(int index, TCITEM* item) {
    TabData* d = GetControlData<TabData>(m_hWnd);
    // A negative index fails, an index past the end appends, and the index actually used is
    // returned; e.g. with 2 tabs an insert at 9 lands at 2. Inserting at or before the selected
    // tab shifts it, e.g. cur 2 and an insert at 1 give cur 3.
    if (!d || !item || index < 0)
        return -1;
    int n = static_cast<int>(d->items.size());
    index = std::min(index, n);
    TabItemData t;
    if ((item->mask & TCIF_TEXT) && item->pszText)
        t.text = item->pszText;
    if (item->mask & TCIF_IMAGE)
        t.image = item->iImage;
    if (item->mask & TCIF_PARAM)
        t.param = item->lParam;
    d->items.insert(d->items.begin() + index, t);
    // The first tab becomes the selected one; later insertions keep the selected tab.
    if (d->cur < 0)
        d->cur = d->focus = 0;
    else if (d->cur >= index)
        ++d->cur, d->focus = d->cur;
    return index;
}

BOOL CTabCtrl::DeleteItem(int index) {
    TabData* d = GetControlData<TabData>(m_hWnd);
    if (!d || index < 0 || index >= static_cast<int>(d->items.size()))
        return FALSE;
    d->items.erase(d->items.begin() + index);
    // Deleting the selected tab leaves no tab selected even if others remain; deleting one before
    // it shifts the selection down by one.
    if (d->cur == index)
        d->cur = d->focus = -1;
    else if (d->cur > index)
        --d->cur, d->focus = d->cur;
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
    TabData* d = GetControlData<TabData>(m_hWnd);
    if (!d)
        return FALSE;
    d->items.clear();
    d->cur = d->focus = -1;
    return TRUE;
}

int CTabCtrl::GetItemCount() const {
    TabData* d = GetControlData<TabData>(m_hWnd);
    return d ? static_cast<int>(d->items.size()) : 0;
}

BOOL CTabCtrl::GetItem(int index, TCITEM* item) const {
    TabData* d = GetControlData<TabData>(m_hWnd);
    if (!d || !item || index < 0 || index >= static_cast<int>(d->items.size()))
        return FALSE;
    const TabItemData& t = d->items[static_cast<size_t>(index)];
    // The text is cut to fit cchTextMax including the terminator, e.g. "Settings" with cchTextMax
    // 4 gives "Set"; a missing buffer or size skips only the text.
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        int n = std::min(t.text.GetLength(), item->cchTextMax - 1);
        std::copy(t.text.GetString(), t.text.GetString() + n, item->pszText);
        item->pszText[n] = '\0';
    }
    if (item->mask & TCIF_IMAGE)
        item->iImage = t.image;
    if (item->mask & TCIF_PARAM)
        item->lParam = t.param;
    return TRUE;
}

BOOL CTabCtrl::SetItem(int index, TCITEM* item) {
    TabData* d = GetControlData<TabData>(m_hWnd);
    if (!d || !item || index < 0 || index >= static_cast<int>(d->items.size()))
        return FALSE;
    TabItemData& t = d->items[static_cast<size_t>(index)];
    // Only the parts named in the mask change; a null text pointer leaves the old text.
    if ((item->mask & TCIF_TEXT) && item->pszText)
        t.text = item->pszText;
    if (item->mask & TCIF_IMAGE)
        t.image = item->iImage;
    if (item->mask & TCIF_PARAM)
        t.param = item->lParam;
    return TRUE;
}

int CTabCtrl::GetCurSel() const {
    TabData* d = GetControlData<TabData>(m_hWnd);
    return d ? d->cur : -1;
}

int CTabCtrl::SetCurSel(int index) {
    TabData* d = GetControlData<TabData>(m_hWnd);
    // Changes the selection without notifying the parent; an invalid index returns -1 and changes
    // nothing, otherwise the previous selection is returned.
    if (!d || index < 0 || index >= static_cast<int>(d->items.size()))
        return -1;
    int old = d->cur;
    d->cur = d->focus = index;
    return old;
}

int CTabCtrl::GetCurFocus() const {
    TabData* d = GetControlData<TabData>(m_hWnd);
    return d ? d->focus : -1;
}

void CTabCtrl::SetCurFocus(int index) {
    TabData* d = GetControlData<TabData>(m_hWnd);
    // Moves only the focus; the selection stays where it is.
    if (d && index >= 0 && index < static_cast<int>(d->items.size()))
        d->focus = index;
}

BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const {
    TabData* d = GetControlData<TabData>(m_hWnd);
    // Uses the same layout as the click hit test, so a returned rectangle is exactly where a click
    // selects that tab.
    if (!d || !rect || index < 0 || index >= static_cast<int>(d->items.size()))
        return FALSE;
    *rect = TabRect(d, index);
    return TRUE;
}

void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) {
    if (!rect)
        return;
    // The display area lies below the 22-pixel tab row, inset by the 2-pixel border.
    if (larger) {
        rect->left -= 2;
        rect->right += 2;
        rect->top -= 24;
        rect->bottom += 2;
    } else {
        rect->left += 2;
        rect->right -= 2;
        rect->top += 24;
        rect->bottom -= 2;
    }
}

CImageList* CTabCtrl::SetImageList(CImageList* list) {
    TabData* d = GetControlData<TabData>(m_hWnd);
    if (!d)
        return nullptr;
    // The list is only remembered, not owned; the previous one is returned to the caller.
    CImageList* old = d->images;
    d->images = list;
    return old;
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    TabData* d = GetControlData<TabData>(m_hWnd);
    // Only left clicks are handled here; a click on no tab or on the selected tab changes nothing
    // and skips default processing.
    if (!d || message != WM_LBUTTONDOWN)
        return CWnd::DefWindowProc(message, wParam, lParam);
    CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    for (int i = 0; i < static_cast<int>(d->items.size()); ++i) {
        if (!TabRect(d, i).PtInRect(pt))
            continue;
        if (GetStyle() & TCS_FOCUSONBUTTONDOWN)
            SetFocus();
        if (i == d->cur)
            return 0;
        NMHDR hdr{};
        // A nonzero answer to TCN_SELCHANGING vetoes the change and the old selection stays.
        if (platform::NotifyParent(m_hWnd, hdr, TCN_SELCHANGING) != 0)
            return 0;
        // The selection is updated before TCN_SELCHANGE so the parent's handler reads the new tab.
        d->cur = d->focus = i;
        NMHDR hdr2{};
        platform::NotifyParent(m_hWnd, hdr2, TCN_SELCHANGE);
        return 0;
    }
    return 0;
}

// ---- CAnimateCtrl ----------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

BOOL CAnimateCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_ANIMATE, "", style, rect, parent, id);
}

BOOL CAnimateCtrl::Open(LPCTSTR fileName) {
    return static_cast<BOOL>(SendMessage(ACM_OPEN, 0, reinterpret_cast<LPARAM>(fileName)));
}

BOOL CAnimateCtrl::Open(UINT) {
    // Opening a clip by resource id always fails here.
    return FALSE;
}

BOOL CAnimateCtrl::Play(UINT from, UINT to, UINT repeat) {
    // The repeat count travels in wParam and the frame numbers in the two halves of lParam, so
    // each frame number is cut to 16 bits.
    return static_cast<BOOL>(SendMessage(ACM_PLAY, repeat, MAKELONG(from, to)));
}

BOOL CAnimateCtrl::Stop() {
    return static_cast<BOOL>(SendMessage(ACM_STOP, 0, 0));
}

BOOL CAnimateCtrl::Close() {
    // ACM_OPEN with no name closes the clip and returns TRUE.
    return static_cast<BOOL>(SendMessage(ACM_OPEN, 0, 0));
}

BOOL CAnimateCtrl::Seek(UINT to) {
    // Seeking plays the single frame once.
    return Play(to, to, 1);
}

CString CAnimateCtrl::GetOpenFile() const {
    AnimateData* d = GetControlData<AnimateData>(m_hWnd);
    // Empty while no clip is open, even if a file name is still held.
    return d && d->open ? d->file : CString();
}

BOOL CAnimateCtrl::IsPlaying() const {
    AnimateData* d = GetControlData<AnimateData>(m_hWnd);
    return d && d->playing;
}

LRESULT CAnimateCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    AnimateData* d = GetControlData<AnimateData>(m_hWnd);
    if (!d)
        return CWnd::DefWindowProc(message, wParam, lParam);
    switch (message) {
    case ACM_OPEN: {
        // State is cleared first, so a failed open leaves the control closed with no file.
        d->playing = false;
        d->open = false;
        d->file.Empty();
        LPCTSTR name = reinterpret_cast<LPCTSTR>(lParam);
        // No name closes the clip; a resource id names no clip this platform has.
        if (!name || IS_INTRESOURCE(name))
            return name == nullptr;
        // Callers build clip paths with either separator.
        CString path = name;
        path.Replace('\\', '/');
        if (!FileExists(path))
            return FALSE;
        d->file = path;
        d->open = true;
        if (GetStyle() & ACS_AUTOPLAY)
            d->playing = true;
        return TRUE;
    }
    case ACM_PLAY:
        if (!d->open)
            return FALSE;
        // Playing needs an open clip; the frames and repeat count are only recorded, and playing
        // stays set until ACM_STOP or the next open.
        d->repeat = static_cast<UINT>(wParam);
        d->from = LOWORD(lParam);
        d->to = HIWORD(lParam);
        d->playing = true;
        return TRUE;
    case ACM_STOP:
        d->playing = false;
        return TRUE;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// ---- CProgressCtrl ---------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_PROGRESS, "", style, rect, parent, id);
}

void CProgressCtrl::SetRange(short lower, short upper) {
    // The 16-bit bounds widen to int and share the 32-bit path.
    SetRange32(lower, upper);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
    if (ProgressData* d = GetControlData<ProgressData>(m_hWnd)) {
        d->lower = lower;
        d->upper = upper;
        // The position is pulled into the new range whichever bound is larger, e.g. range 100..0
        // with position 150 gives 100.
        d->pos = std::clamp(d->pos, std::min(lower, upper), std::max(lower, upper));
    }
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    ProgressData* d = GetControlData<ProgressData>(m_hWnd);
    lower = d ? d->lower : 0;
    upper = d ? d->upper : 0;
}

int CProgressCtrl::GetPos() const {
    ProgressData* d = GetControlData<ProgressData>(m_hWnd);
    return d ? d->pos : 0;
}

int CProgressCtrl::SetPos(int pos) {
    ProgressData* d = GetControlData<ProgressData>(m_hWnd);
    if (!d)
        return 0;
    int old = d->pos;
    // Clamped into the range whichever order the bounds are in; the previous position is returned.
    d->pos = std::clamp(pos, std::min(d->lower, d->upper), std::max(d->lower, d->upper));
    return old;
}

int CProgressCtrl::OffsetPos(int delta) {
    // Relative move through SetPos, so the result is clamped the same way and the old position is
    // returned.
    return SetPos(GetPos() + delta);
}

int CProgressCtrl::SetStep(int step) {
    ProgressData* d = GetControlData<ProgressData>(m_hWnd);
    if (!d)
        return 0;
    int old = d->step;
    d->step = step;
    return old;
}

int CProgressCtrl::StepIt() {
    ProgressData* d = GetControlData<ProgressData>(m_hWnd);
    if (!d)
        return 0;
    int old = d->pos;
    // Stepping past the end starts over from the beginning, as the control does.
    int next = d->pos + d->step;
    // Only passing the upper bound wraps, keeping the overshoot, e.g. range 0..100, step 10 and
    // position 95 give 105, which becomes 5.
    d->pos = next > d->upper ? d->lower + (next - d->upper) : next;
    return old;
}

LRESULT CProgressCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // No message changes the stored state; range, position and step move only through the methods
    // above.
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- CSpinButtonCtrl -------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_UPDOWN, "", style, rect, parent, id);
}

void CSpinButtonCtrl::SetRange(short lower, short upper) {
    // The 16-bit bounds widen to int and share the 32-bit path.
    SetRange32(lower, upper);
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    if (SpinData* d = GetControlData<SpinData>(m_hWnd)) {
        // Unlike the progress control, the position is not pulled into the new range here; only
        // SetPos clamps it.
        d->lower = lower;
        d->upper = upper;
    }
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    SpinData* d = GetControlData<SpinData>(m_hWnd);
    lower = d ? d->lower : 0;
    upper = d ? d->upper : 0;
}

int CSpinButtonCtrl::SetPos(int pos) {
    SpinData* d = GetControlData<SpinData>(m_hWnd);
    if (!d)
        return 0;
    int old = d->pos;
    // Clamped into the range whichever order the bounds are in; with UDS_SETBUDDYINT the buddy
    // then shows the clamped value as decimal text.
    d->pos = std::clamp(pos, std::min(d->lower, d->upper), std::max(d->lower, d->upper));
    if (d->buddy && (GetStyle() & UDS_SETBUDDYINT))
        ::SetWindowText(d->buddy, std::to_string(d->pos).c_str());
    return old;
}

int CSpinButtonCtrl::GetPos() const {
    SpinData* d = GetControlData<SpinData>(m_hWnd);
    return d ? d->pos : 0;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
    SpinData* d = GetControlData<SpinData>(m_hWnd);
    if (!d)
        return nullptr;
    CWnd* old = CWnd::FromHandle(d->buddy);
    // Returns the previous buddy; a null buddy detaches the control.
    d->buddy = buddy ? buddy->m_hWnd : nullptr;
    return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
    SpinData* d = GetControlData<SpinData>(m_hWnd);
    return d ? CWnd::FromHandle(d->buddy) : nullptr;
}

// A click on an arrow (the upper half of a vertical control, the right half of a horizontal
// one, is the "up" arrow, which moves towards the range's second bound) asks the parent with
// UDN_DELTAPOS, which may refuse the step by answering nonzero; then the position moves (wrapping
// with UDS_WRAP, else stopping at the bound), the buddy shows it with UDS_SETBUDDYINT, and the
// parent gets WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION and then SB_ENDSCROLL.
LRESULT CSpinButtonCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    SpinData* d = GetControlData<SpinData>(m_hWnd);
    if (message != WM_LBUTTONDOWN || !d)
        return CWnd::DefWindowProc(message, wParam, lParam);
    CRect rc;
    GetClientRect(&rc);
    const bool horizontal = (GetStyle() & UDS_HORZ) != 0;
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    // The vertical up arrow is the upper half, y below half the height; the horizontal one is the
    // right half, x at or past half the width.
    const bool up = horizontal ? x >= rc.Width() / 2 : y < rc.Height() / 2;
    const int towards = up ? d->upper : d->lower;
    // Moving one step towards the chosen bound, e.g. range 0..10 at position 3 with up gives 4.
    const int step = towards >= d->pos ? 1 : -1;
    const int lo = std::min(d->lower, d->upper);
    const int hi = std::max(d->lower, d->upper);
    int next = d->pos + (towards == d->pos ? 0 : step);
    if (towards == d->pos) {
        if (!(GetStyle() & UDS_WRAP))
            return 0;
        // At the bound the position wraps to the other end, e.g. the default range 100..0 at
        // position 0 with up wraps to 100; without UDS_WRAP the click is dropped before the parent
        // is asked.
        next = up == (d->upper >= d->lower) ? lo : hi;
    }
    NMUPDOWN nm{};
    nm.iPos = d->pos;
    nm.iDelta = next - d->pos;
    // The parent may change iDelta or destroy the control while handling UDN_DELTAPOS; the
    // IsWindow check stops use of state that no longer exists.
    if (platform::NotifyParent(m_hWnd, nm.hdr, UDN_DELTAPOS) != 0 || !::IsWindow(m_hWnd))
        return 0;
    // The parent's delta is clamped into the range, and SetPos also updates the buddy.
    SetPos(std::clamp(d->pos + nm.iDelta, lo, hi));
    HWND parent = ::GetParent(m_hWnd);
    const UINT scroll = horizontal ? WM_HSCROLL : WM_VSCROLL;
    if (parent) {
        ::SendMessage(parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, GetPos()),
                      reinterpret_cast<LPARAM>(m_hWnd));
        // Checked again because the first scroll message may destroy the control.
        if (::IsWindow(m_hWnd))
            ::SendMessage(parent, scroll, MAKEWPARAM(SB_ENDSCROLL, GetPos()),
                          reinterpret_cast<LPARAM>(m_hWnd));
    }
    return 0;
}

// ---- CScrollBar ------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_SCROLLBAR, "", style, rect, parent, id);
}

int CScrollBar::GetScrollPos() const {
    ScrollData* d = GetControlData<ScrollData>(m_hWnd);
    return d ? d->pos : 0;
}

int CScrollBar::SetScrollPos(int pos, BOOL) {
    ScrollData* d = GetControlData<ScrollData>(m_hWnd);
    if (!d)
        return 0;
    int old = d->pos;
    // The redraw flag is ignored; with the maximum below the minimum every position collapses to
    // the minimum.
    d->pos = std::clamp(pos, d->minPos, std::max(d->minPos, d->maxPos));
    return old;
}

void CScrollBar::GetScrollRange(LPINT minPos, LPINT maxPos) const {
    ScrollData* d = GetControlData<ScrollData>(m_hWnd);
    if (minPos)
        *minPos = d ? d->minPos : 0;
    if (maxPos)
        *maxPos = d ? d->maxPos : 0;
}

void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL) {
    if (ScrollData* d = GetControlData<ScrollData>(m_hWnd)) {
        d->minPos = minPos;
        d->maxPos = maxPos;
        // The position is pulled into the new range with the same rule as SetScrollPos.
        d->pos = std::clamp(d->pos, minPos, std::max(minPos, maxPos));
    }
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL) {
    ScrollData* d = GetControlData<ScrollData>(m_hWnd);
    if (!d || !info)
        return FALSE;
    // Only the parts named in the mask change, and they are stored as given, without the clamping
    // of SetScrollPos and SetScrollRange.
    if (info->fMask & SIF_RANGE) {
        d->minPos = info->nMin;
        d->maxPos = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        d->page = static_cast<int>(info->nPage);
    if (info->fMask & SIF_POS)
        d->pos = info->nPos;
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) {
    ScrollData* d = GetControlData<ScrollData>(m_hWnd);
    if (!d || !info)
        return FALSE;
    // Every field is filled whatever the mask asks for; the track position is the current
    // position, as no drag is tracked.
    info->fMask = mask;
    info->nMin = d->minPos;
    info->nMax = d->maxPos;
    info->nPage = static_cast<UINT>(d->page);
    info->nPos = d->pos;
    info->nTrackPos = d->pos;
    return TRUE;
}

void CScrollBar::ShowScrollBar(BOOL show) {
    // Hides or shows the scroll bar window itself.
    ShowWindow(show ? SW_SHOW : SW_HIDE);
}

LRESULT CScrollBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- CStatusBarCtrl --------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

BOOL CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_STATUSBAR, "", style, rect, parent, id);
}

BOOL CStatusBarCtrl::SetParts(int count, int* rightEdges) {
    StatusData* d = GetControlData<StatusData>(m_hWnd);
    // Between 1 and 256 parts; texts of parts that survive keep their text, new parts start empty,
    // and an edge of -1 reaches the client's right edge.
    if (!d || count <= 0 || count > 256 || !rightEdges)
        return FALSE;
    d->edges.assign(rightEdges, rightEdges + count);
    d->texts.resize(static_cast<size_t>(count));
    return TRUE;
}

int CStatusBarCtrl::GetParts(int count, int* rightEdges) const {
    StatusData* d = GetControlData<StatusData>(m_hWnd);
    if (!d)
        return 0;
    int n = static_cast<int>(d->edges.size());
    // Copies at most count edges but always returns the full number of parts, so a call with count
    // 0 only asks for the count.
    for (int i = 0; rightEdges && i < std::min(count, n); ++i)
        rightEdges[i] = d->edges[static_cast<size_t>(i)];
    return n;
}

BOOL CStatusBarCtrl::SetText(LPCTSTR text, int part, int) {
    StatusData* d = GetControlData<StatusData>(m_hWnd);
    if (!d)
        return FALSE;
    // Part 255, or any part while in simple mode, sets the simple text; the third argument is
    // ignored.
    if (part == 255 || d->simple) {
        d->simpleText = text ? text : "";
        return TRUE;
    }
    if (part < 0 || part >= static_cast<int>(d->texts.size()))
        return FALSE;
    d->texts[static_cast<size_t>(part)] = text ? text : "";
    // Part 0's text is mirrored into the record because it serves as the window text.
    if (part == 0)
        platform::SyncRecordText(this, d->texts[0].str());
    return TRUE;
}

CString CStatusBarCtrl::GetText(int part, int* type) const {
    StatusData* d = GetControlData<StatusData>(m_hWnd);
    // The type is always reported as 0; in simple mode the part number is ignored and the simple
    // text returned.
    if (type)
        *type = 0;
    if (!d)
        return CString();
    if (d->simple)
        return d->simpleText;
    if (part < 0 || part >= static_cast<int>(d->texts.size()))
        return CString();
    return d->texts[static_cast<size_t>(part)];
}

int CStatusBarCtrl::GetTextLength(int part, int* type) const {
    // Length of the same string GetText returns, so simple mode counts the simple text.
    return GetText(part, type).GetLength();
}

void CStatusBarCtrl::SetMinHeight(int height) {
    if (StatusData* d = GetControlData<StatusData>(m_hWnd))
        d->minHeight = height;
}

BOOL CStatusBarCtrl::SetSimple(BOOL simple) {
    StatusData* d = GetControlData<StatusData>(m_hWnd);
    if (!d)
        return FALSE;
    d->simple = simple != FALSE;
    return TRUE;
}

BOOL CStatusBarCtrl::IsSimple() const {
    StatusData* d = GetControlData<StatusData>(m_hWnd);
    return d && d->simple;
}

BOOL CStatusBarCtrl::GetRect(int part, LPRECT rect) const {
    StatusData* d = GetControlData<StatusData>(m_hWnd);
    if (!d || !rect || part < 0 || part >= static_cast<int>(d->edges.size()))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // A part runs from the previous part's edge to its own, e.g. edges {100, 200, -1} in a
    // 400-pixel bar give part 1 at 100..200 and part 2 at 200..400.
    int left = part == 0 ? 0 : d->edges[static_cast<size_t>(part - 1)];
    int right = d->edges[static_cast<size_t>(part)];
    if (right < 0)
        right = client.right;
    *rect = CRect(left, 0, right, client.bottom);
    return TRUE;
}

LRESULT CStatusBarCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETTEXT || message == WM_GETTEXTLENGTH)
        return platform::AnswerGetText(message, wParam, lParam, GetText(0).str());
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- CToolTipCtrl ----------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    // A popup with an empty rectangle and control id 0; WS_POPUP is added to any style given.
    return CWnd::CreateEx(0, WC_TOOLTIPS, "", WS_POPUP | style, CRect(0, 0, 0, 0), parent, 0);
}
