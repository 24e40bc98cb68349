// Report list view, its header and image lists.
//
// Geometry of a report list (client coordinates): the header is the top 20 pixels (none with
// LVS_NOCOLUMNHEADER), each row is 16 pixels high from there, columns lie side by side from x 0
// in their widths, and with check boxes the first 16 pixels of a row are its check box.
#include "platform/controls.h"

#include <algorithm>
#include <cstring>

using platform::GetControlData;

namespace {

// Pixel height of the header strip; GetHeaderCtrl sizes the header window to it, and row positions
// start below it unless the list has LVS_NOCOLUMNHEADER.
constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 16;
constexpr int kCheckWidth = 16;

// Per-window state of one list: the shared row and column model, the extended style, three colors,
// the image lists by kind and the header window. CHeaderCtrl reads its columns from here too, so
// header and list always agree.
struct ListData : platform::ControlData {
    platform::ListModel model;
    DWORD exStyle = 0;
    COLORREF bkColor = 0xFFFFFF;
    COLORREF textColor = 0;
    COLORREF textBkColor = 0xFFFFFF;
    // Indexed by image list kind 0 to 2, as SetImageList and GetImageList check. The lists are
    // stored as given and not deleted when replaced.
    CImageList* images[3] = {nullptr, nullptr, nullptr};
    // Created on first use by GetHeaderCtrl and owned here, so it lives as long as the list's
    // data.
    std::unique_ptr<CHeaderCtrl> header;
};

// Looks up the list's data and refreshes the model's single-selection flag from the current window
// style on each lookup, so a later change of LVS_SINGLESEL takes effect on the next call. Answers
// null for a window with no list data.
ListData* List(const CWnd* wnd) {
    ListData* d = GetControlData<ListData>(wnd->m_hWnd);
    if (d)
        d->model.singleSelection = (wnd->GetStyle() & LVS_SINGLESEL) != 0;
    return d;
}

int HeaderHeight(const CWnd* wnd) {
    return (wnd->GetStyle() & LVS_NOCOLUMNHEADER) ? 0 : kHeaderHeight;
}

UINT CheckImage(bool checked) {
    // A state image index of 1 means unchecked and 2 means checked. INDEXTOSTATEIMAGEMASK moves
    // the index into the state-image bits, so CheckImage(true) is 0x2000 and CheckImage(false) is
    // 0x1000.
    return INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
}

// Applies a state change to one row and tells the parent, as the list view does for every
// change, whoever makes it.
bool ChangeState(CWnd* wnd, ListData* d, int row, UINT state, UINT mask) {
    // An invalid row is rejected before any notification, and the caller gets false.
    if (!d->model.Valid(row))
        return false;
    // Every row's state is snapshotted first, because the model's SetState can touch rows other
    // than the target. The loop after it reports each row that differs, not just the one asked
    // for.
    std::vector<UINT> before(d->model.rows.size());
    for (size_t i = 0; i < before.size(); ++i)
        before[i] = d->model.rows[i].state;
    // Only the bits in mask change. For example, before 0x3002 (checked and selected), mask
    // LVIS_SELECTED and state 0 give next 0x3000.
    UINT next = (before[static_cast<size_t>(row)] & ~mask) | (state & mask);
    if (next != before[static_cast<size_t>(row)]) {
        NMLISTVIEW nm{};
        nm.iItem = row;
        nm.uChanged = LVIF_STATE;
        nm.uOldState = before[static_cast<size_t>(row)];
        nm.uNewState = next;
        nm.lParam = d->model.rows[static_cast<size_t>(row)].data;
        // The parent may veto by answering nonzero to LVN_ITEMCHANGING, which leaves every row
        // unchanged. The query is sent only when the target row would actually change.
        if (platform::NotifyParent(wnd->m_hWnd, nm.hdr, LVN_ITEMCHANGING) != 0)
            return false;
    }
    // SetState runs even when next equals the old state; the loop after it reports any other rows
    // that changed.
    d->model.SetState(row, state, mask);
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED))
        d->model.selectionMark = d->model.selectionMark < 0 ? row : d->model.selectionMark;
    // The loop is bounded by both sizes in case the row count changed during the notifications.
    for (size_t i = 0; i < before.size() && i < d->model.rows.size(); ++i) {
        UINT now = d->model.rows[i].state;
        if (now == before[i])
            continue;
        NMLISTVIEW nm{};
        nm.iItem = static_cast<int>(i);
        nm.uChanged = LVIF_STATE;
        nm.uOldState = before[i];
        nm.uNewState = now;
        nm.lParam = d->model.rows[i].data;
        platform::NotifyParent(wnd->m_hWnd, nm.hdr, LVN_ITEMCHANGED);
    }
    return true;
}

// Walks the columns left to right adding widths. With widths 100 and 50, x 120 falls in column 1
// and x 150 is past the end, giving -1. A list with no columns answers 0 for any x.
int ColumnAt(const ListData* d, int x) {
    int left = 0;
    for (size_t c = 0; c < d->model.columns.size(); ++c) {
        int w = d->model.columns[c].width;
        if (x >= left && x < left + w)
            return static_cast<int>(c);
        left += w;
    }
    return d->model.columns.empty() ? 0 : -1;
}

// What a person's click at point does: header click, check box toggle or row selection; then
// the click notification. Answers the row (or -1).
void Click(CWnd* wnd, ListData* d, CPoint point, bool doubleClick) {
    // A point above the header height is a header click. With LVS_NOCOLUMNHEADER the height is 0
    // and every point is in the body.
    int header = HeaderHeight(wnd);
    if (point.y < header) {
        NMLISTVIEW nm{};
        nm.iItem = -1;
        nm.iSubItem = ColumnAt(d, point.x);
        nm.ptAction = point;
        // Only a single click on a column sends LVN_COLUMNCLICK. A double click in the header
        // sends nothing, and the early return skips NM_CLICK and NM_DBLCLK.
        if (nm.iSubItem >= 0 && !doubleClick)
            platform::NotifyParent(wnd->m_hWnd, nm.hdr, LVN_COLUMNCLICK);
        return;
    }
    wnd->SetFocus();
    // Integer division maps a point to a row. With a header, y 45 gives (45 - 20) / 16 = 1; a
    // point below the last row gives an invalid row and becomes -1.
    int row = (point.y - header) / kRowHeight;
    if (!d->model.Valid(row))
        row = -1;
    int sub = ColumnAt(d, point.x);
    // The check box is the first 16 pixels of a row whatever the column widths, and only counts
    // when the list has LVS_EX_CHECKBOXES and the point is on a real row.
    bool onCheck = row >= 0 && (d->exStyle & LVS_EX_CHECKBOXES) && point.x < kCheckWidth;
    if (!doubleClick) {
        if (onCheck) {
            UINT img = d->model.GetState(row, LVIS_STATEIMAGEMASK);
            // Only state image 2 counts as checked, so a row with no state image is treated as
            // unchecked and the click checks it.
            bool checked = img == CheckImage(true);
            ChangeState(wnd, d, row, CheckImage(!checked), LVIS_STATEIMAGEMASK);
        } else {
            // Other selected rows are cleared first, each through ChangeState so each sends its
            // own notifications. A click below the rows clears the whole selection and selects
            // nothing.
            for (int i = 0; i < d->model.Count(); ++i)
                if (i != row && d->model.GetState(i, LVIS_SELECTED))
                    ChangeState(wnd, d, i, 0, LVIS_SELECTED);
            if (row >= 0) {
                ChangeState(wnd, d, row, LVIS_SELECTED | LVIS_FOCUSED,
                            LVIS_SELECTED | LVIS_FOCUSED);
                // A click always moves the selection mark to the clicked row, even when one was
                // already set.
                d->model.selectionMark = row;
            }
        }
    }
    // The click notification goes out for double clicks and for clicks on no row (iItem -1) as
    // well. A point past the last column reports subitem 0.
    NMITEMACTIVATE nm{};
    nm.iItem = row;
    nm.iSubItem = sub < 0 ? 0 : sub;
    nm.ptAction = point;
    platform::NotifyParent(wnd->m_hWnd, nm.hdr, doubleClick ? NM_DBLCLK : NM_CLICK);
}

} // namespace

// Gives other platform code the model behind a list window, or null when the window carries no
// list data.
platform::ListModel* platform::GetListModel(HWND list) {
    ListData* d = GetControlData<ListData>(list);
    return d ? &d->model : nullptr;
}

// ---- CImageList ------------------------------------------------------------------------------
BOOL CImageList::Create(int cx, int cy, UINT flags, int, int) {
    // The images are only recorded by name, and no pixels are kept. The handle is the object's own
    // address, which FromHandle turns back into the object.
    m_cx = cx;
    m_cy = cy;
    m_flags = flags;
    m_images.clear();
    m_hImageList = reinterpret_cast<HIMAGELIST>(this);
    return TRUE;
}

BOOL CImageList::Create(UINT, int cx, int, COLORREF) {
    // Builds square images of side cx with ILC_COLOR. The first argument and the color are not
    // read.
    return Create(cx, cx, ILC_COLOR, 0, 1);
}

BOOL CImageList::DeleteImageList() {
    m_images.clear();
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(HICON icon) {
    // Fails with -1 before Create has run, after DeleteImageList, or for a null icon. Otherwise it
    // answers the new image's index.
    if (!m_hImageList || !icon)
        return -1;
    m_images.push_back(platform::IconName(icon));
    return static_cast<int>(m_images.size()) - 1;
}

int CImageList::Add(CBitmap* bitmap, CBitmap*) {
    if (!m_hImageList || !bitmap)
        return -1;
    // A strip bitmap holds as many images as its width allows.
    int count = (m_cx > 0 && bitmap->m_size.cx > m_cx) ? bitmap->m_size.cx / m_cx : 1;
    int first = static_cast<int>(m_images.size());
    for (int i = 0; i < count; ++i)
        m_images.push_back("bitmap");
    // Answers the index of the first image added, so a strip's images are first to first + count -
    // 1.
    return first;
}

int CImageList::Add(CBitmap* bitmap, COLORREF) {
    return Add(bitmap, static_cast<CBitmap*>(nullptr));
}

BOOL CImageList::Remove(int index) {
    // Index -1 removes every image and succeeds even when the list is already empty.
    if (index == -1) {
        m_images.clear();
        return TRUE;
    }
    if (index < 0 || index >= GetImageCount())
        return FALSE;
    // Erasing shifts the later images down by one, so indexes held elsewhere for those images move
    // too.
    m_images.erase(m_images.begin() + index);
    return TRUE;
}

int CImageList::GetImageCount() const {
    return static_cast<int>(m_images.size());
}

COLORREF CImageList::SetBkColor(COLORREF) {
    // The color is not stored, and the same value comes back for any argument.
    return 0xFFFFFFFF;
}

HICON CImageList::ExtractIcon(int index) {
    if (index < 0 || index >= GetImageCount())
        return nullptr;
    // The handle is the address of the image's stored entry, so it stays usable only until that
    // entry moves or is removed.
    return reinterpret_cast<HICON>(&m_images[static_cast<size_t>(index)]);
}

CImageList* CImageList::FromHandle(HIMAGELIST list) {
    return reinterpret_cast<CImageList*>(list);
}

// ---- CHeaderCtrl -----------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace {
// Header items have no storage of their own; they are the columns of the list that is the header's
// parent. A header without such a parent answers no items.
ListData* OwnerList(const CWnd* header) {
    CWnd* parent = header->GetParent();
    return parent ? GetControlData<ListData>(parent->m_hWnd) : nullptr;
}
} // namespace

int CHeaderCtrl::GetItemCount() const {
    ListData* d = OwnerList(this);
    return d ? static_cast<int>(d->model.columns.size()) : 0;
}

BOOL CHeaderCtrl::GetItem(int pos, HDITEM* item) const {
    ListData* d = OwnerList(this);
    if (!d || !item || pos < 0 || pos >= static_cast<int>(d->model.columns.size()))
        return FALSE;
    const auto& c = d->model.columns[static_cast<size_t>(pos)];
    if (item->mask & HDI_WIDTH)
        item->cxy = c.width;
    if (item->mask & HDI_FORMAT)
        item->fmt = c.format;
    // Text is copied only into a buffer of at least one character, truncated to cchTextMax - 1
    // characters and always terminated.
    if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0) {
        std::strncpy(item->pszText, c.text.c_str(), static_cast<size_t>(item->cchTextMax - 1));
        item->pszText[item->cchTextMax - 1] = '\0';
    }
    return TRUE;
}

BOOL CHeaderCtrl::SetItem(int pos, HDITEM* item) {
    ListData* d = OwnerList(this);
    if (!d || !item || pos < 0 || pos >= static_cast<int>(d->model.columns.size()))
        return FALSE;
    auto& c = d->model.columns[static_cast<size_t>(pos)];
    if (item->mask & HDI_WIDTH)
        c.width = item->cxy;
    if (item->mask & HDI_FORMAT)
        c.format = item->fmt;
    // Setting text with a null pszText leaves the text as it was.
    if ((item->mask & HDI_TEXT) && item->pszText)
        c.text = item->pszText;
    return TRUE;
}

BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const {
    ListData* d = OwnerList(this);
    if (!d || !rect || index < 0 || index >= static_cast<int>(d->model.columns.size()))
        return FALSE;
    // The left edge is the sum of the widths before index. With widths 100 and 50, item 1 spans x
    // 100 to 150 and is 20 pixels high.
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += d->model.columns[static_cast<size_t>(i)].width;
    *rect =
        CRect(left, 0, left + d->model.columns[static_cast<size_t>(index)].width, kHeaderHeight);
    return TRUE;
}

LRESULT CHeaderCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- CListCtrl -------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The list is a window of the standard list view class; all item and column calls go through
    // the data kept for that window.
    return CWnd::Create(WC_LISTVIEW, "", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int col, const LVCOLUMN* column) {
    ListData* d = List(this);
    if (!d || !column)
        return -1;
    // Fields missing from the mask take defaults: empty text, width 0 and left alignment. iSubItem
    // is not read, and GetColumn reports a column's subitem as its position.
    std::string text = (column->mask & LVCF_TEXT) && column->pszText ? column->pszText : "";
    int width = (column->mask & LVCF_WIDTH) ? column->cx : 0;
    int fmt = (column->mask & LVCF_FMT) ? column->fmt : LVCFMT_LEFT;
    return d->model.InsertColumn(col, text, fmt, width);
}

int CListCtrl::InsertColumn(int col, LPCTSTR heading, int format, int width, int subItem) {
    LVCOLUMN c;
    c.mask = LVCF_TEXT | LVCF_FMT;
    c.pszText = const_cast<LPTSTR>(heading ? heading : "");
    c.fmt = format;
    // Both branches set LVCF_WIDTH. A negative width becomes the heading's text width plus 15, so
    // a 40-pixel heading gives a 55-pixel column.
    if (width >= 0) {
        c.mask |= LVCF_WIDTH;
        c.cx = width;
    } else {
        c.mask |= LVCF_WIDTH;
        c.cx = GetStringWidth(heading) + 15;
    }
    if (subItem >= 0) {
        c.mask |= LVCF_SUBITEM;
        c.iSubItem = subItem;
    }
    return InsertColumn(col, &c);
}

BOOL CListCtrl::DeleteColumn(int col) {
    ListData* d = List(this);
    return d && d->model.DeleteColumn(col);
}

BOOL CListCtrl::GetColumn(int col, LVCOLUMN* column) const {
    ListData* d = List(this);
    if (!d || !column || col < 0 || col >= static_cast<int>(d->model.columns.size()))
        return FALSE;
    const auto& c = d->model.columns[static_cast<size_t>(col)];
    if (column->mask & LVCF_FMT)
        column->fmt = c.format;
    if (column->mask & LVCF_WIDTH)
        column->cx = c.width;
    // The subitem reported is the column's position, not a stored value.
    if (column->mask & LVCF_SUBITEM)
        column->iSubItem = col;
    if ((column->mask & LVCF_TEXT) && column->pszText && column->cchTextMax > 0) {
        std::strncpy(column->pszText, c.text.c_str(), static_cast<size_t>(column->cchTextMax - 1));
        column->pszText[column->cchTextMax - 1] = '\0';
    }
    return TRUE;
}

BOOL CListCtrl::SetColumn(int col, const LVCOLUMN* column) {
    ListData* d = List(this);
    if (!d || !column || col < 0 || col >= static_cast<int>(d->model.columns.size()))
        return FALSE;
    auto& c = d->model.columns[static_cast<size_t>(col)];
    if (column->mask & LVCF_FMT)
        c.format = column->fmt;
    if (column->mask & LVCF_WIDTH)
        c.width = column->cx;
    if ((column->mask & LVCF_TEXT) && column->pszText)
        c.text = column->pszText;
    return TRUE;
}

int CListCtrl::GetColumnWidth(int col) const {
    ListData* d = List(this);
    if (!d || col < 0 || col >= static_cast<int>(d->model.columns.size()))
        return 0;
    return d->model.columns[static_cast<size_t>(col)].width;
}

BOOL CListCtrl::SetColumnWidth(int col, int cx) {
    ListData* d = List(this);
    if (!d || col < 0 || col >= static_cast<int>(d->model.columns.size()))
        return FALSE;
    auto& c = d->model.columns[static_cast<size_t>(col)];
    // Autosize takes the widest text in the column plus 12. With LVSCW_AUTOSIZE_USEHEADER the
    // heading text also counts. With a widest text of 80 pixels the column becomes 92.
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        int widest = cx == LVSCW_AUTOSIZE_USEHEADER ? GetStringWidth(c.text.c_str()) : 0;
        for (int r = 0; r < d->model.Count(); ++r)
            widest = std::max(widest, GetStringWidth(d->model.GetText(r, col).c_str()));
        cx = widest + 12;
    }
    c.width = cx;
    return TRUE;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    ListData* d = List(this);
    if (!d)
        return nullptr;
    // The header window is made on the first call, across the list's client width, and kept for
    // later calls. If creating it fails, null is returned and the next call tries again.
    if (!d->header) {
        auto header = std::make_unique<CHeaderCtrl>();
        CRect rc;
        GetClientRect(&rc);
        if (!header->CWnd::Create(WC_HEADER, "", WS_CHILD | WS_VISIBLE,
                                  CRect(0, 0, rc.Width(), kHeaderHeight),
                                  const_cast<CListCtrl*>(this), 0))
            return nullptr;
        d->header = std::move(header);
    }
    return d->header.get();
}

int CListCtrl::GetItemCount() const {
    ListData* d = List(this);
    return d ? d->model.Count() : 0;
}

int CListCtrl::InsertItem(const LVITEM* item) {
    ListData* d = List(this);
    if (!d || !item)
        return -1;
    // The model chooses the final row index from iItem, and every later step uses that index.
    int row = d->model.InsertItem(item->iItem,
                                  (item->mask & LVIF_TEXT) && item->pszText ? item->pszText : "");
    auto& r = d->model.rows[static_cast<size_t>(row)];
    if (item->mask & LVIF_PARAM)
        r.data = item->lParam;
    if (item->mask & LVIF_IMAGE)
        r.image = item->iImage;
    // On a list with check boxes a new row starts unchecked. An LVIF_STATE mask that covers the
    // state-image bits can then override it.
    if (d->exStyle & LVS_EX_CHECKBOXES)
        r.state |= CheckImage(false);
    // The initial state goes straight to the model, so no LVN_ITEMCHANGING or LVN_ITEMCHANGED is
    // sent for it, only LVN_INSERTITEM.
    if (item->mask & LVIF_STATE)
        d->model.SetState(row, item->state, item->stateMask);
    NMLISTVIEW nm{};
    nm.iItem = row;
    platform::NotifyParent(m_hWnd, nm.hdr, LVN_INSERTITEM);
    return row;
}

int CListCtrl::InsertItem(int index, LPCTSTR text) {
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPTSTR>(text);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int index, LPCTSTR text, int image) {
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPTSTR>(text);
    item.iImage = image;
    return InsertItem(&item);
}

int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image,
                          LPARAM data) {
    LVITEM item;
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<LPTSTR>(text);
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = data;
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int index) {
    ListData* d = List(this);
    if (!d || !d->model.Valid(index))
        return FALSE;
    NMLISTVIEW nm{};
    nm.iItem = index;
    nm.lParam = d->model.rows[static_cast<size_t>(index)].data;
    // The parent is told before the row goes, while its data is still readable from the
    // notification.
    platform::NotifyParent(m_hWnd, nm.hdr, LVN_DELETEITEM);
    return d->model.DeleteItem(index);
}

BOOL CListCtrl::DeleteAllItems() {
    ListData* d = List(this);
    if (!d)
        return FALSE;
    NMLISTVIEW nm{};
    nm.iItem = -1;
    // One LVN_DELETEALLITEMS with iItem -1 is sent in place of a notification per row.
    platform::NotifyParent(m_hWnd, nm.hdr, LVN_DELETEALLITEMS);
    d->model.DeleteAll();
    return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* item) const {
    ListData* d = List(this);
    if (!d || !item || !d->model.Valid(item->iItem))
        return FALSE;
    const auto& r = d->model.rows[static_cast<size_t>(item->iItem)];
    // Text is read for the requested subitem and copied truncated and terminated. State comes back
    // masked by the caller's stateMask.
    if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        std::string t = d->model.GetText(item->iItem, item->iSubItem);
        std::strncpy(item->pszText, t.c_str(), static_cast<size_t>(item->cchTextMax - 1));
        item->pszText[item->cchTextMax - 1] = '\0';
    }
    if (item->mask & LVIF_PARAM)
        item->lParam = r.data;
    if (item->mask & LVIF_IMAGE)
        item->iImage = r.image;
    if (item->mask & LVIF_STATE)
        item->state = r.state & item->stateMask;
    return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* item) {
    ListData* d = List(this);
    if (!d || !item || !d->model.Valid(item->iItem))
        return FALSE;
    // A failed text change returns FALSE before any other field is touched.
    if ((item->mask & LVIF_TEXT) &&
        !d->model.SetText(item->iItem, item->iSubItem, item->pszText ? item->pszText : ""))
        return FALSE;
    auto& r = d->model.rows[static_cast<size_t>(item->iItem)];
    if (item->mask & LVIF_PARAM)
        r.data = item->lParam;
    if (item->mask & LVIF_IMAGE)
        r.image = item->iImage;
    // A state change goes through ChangeState, so the parent can veto it and the call returns
    // FALSE. Data and image set just before stay set.
    if (item->mask & LVIF_STATE)
        return ChangeState(this, d, item->iItem, item->state, item->stateMask);
    return TRUE;
}

BOOL CListCtrl::SetItem(int index, int subItem, UINT mask, LPCTSTR text, int image, UINT state,
                        UINT stateMask, LPARAM data) {
    LVITEM item;
    item.mask = mask;
    item.iItem = index;
    item.iSubItem = subItem;
    item.pszText = const_cast<LPTSTR>(text);
    item.iImage = image;
    item.state = state;
    item.stateMask = stateMask;
    item.lParam = data;
    return SetItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text) {
    ListData* d = List(this);
    return d && d->model.SetText(index, subItem, text ? text : "");
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    ListData* d = List(this);
    return d ? CString(d->model.GetText(index, subItem).c_str()) : CString();
}

int CListCtrl::GetItemText(int index, int subItem, LPTSTR text, int len) const {
    if (!text || len <= 0)
        return 0;
    CString t = GetItemText(index, subItem);
    // Copies at most len - 1 characters and terminates. Text "abcdef" with len 4 gives "abc" and
    // returns 3.
    int n = std::min(t.GetLength(), len - 1);
    std::memcpy(text, t.GetString(), static_cast<size_t>(n));
    text[n] = '\0';
    return n;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    ListData* d = List(this);
    if (!d || !d->model.Valid(index))
        return FALSE;
    d->model.rows[static_cast<size_t>(index)].data = static_cast<LPARAM>(data);
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
    ListData* d = List(this);
    if (!d || !d->model.Valid(index))
        return 0;
    return static_cast<DWORD_PTR>(d->model.rows[static_cast<size_t>(index)].data);
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    ListData* d = List(this);
    if (!d)
        return FALSE;
    // Index -1 applies the change to each row in turn. Each row can be vetoed on its own, and the
    // call still returns TRUE.
    if (index == -1) {
        for (int i = 0; i < d->model.Count(); ++i)
            ChangeState(this, d, i, state, mask);
        return TRUE;
    }
    return ChangeState(this, d, index, state, mask);
}

BOOL CListCtrl::SetItemState(int index, LVITEM* item) {
    return item && SetItemState(index, item->state, item->stateMask);
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
    ListData* d = List(this);
    return d ? d->model.GetState(index, mask) : 0;
}

int CListCtrl::GetNextItem(int start, int flags) const {
    ListData* d = List(this);
    if (!d)
        return -1;
    // LVNI_ALL just steps to the next index: start -1 gives row 0, and the last row gives -1.
    // Other flags are answered by the model.
    if (flags == LVNI_ALL)
        return start + 1 < d->model.Count() ? start + 1 : -1;
    return d->model.GetNext(start, static_cast<UINT>(flags));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    int row = GetNextItem(-1, LVNI_SELECTED);
    // The position is the row plus one, so row 0 gives position 1 and null can mean no more rows.
    return row < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(row + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    // Answers the row that pos stood for and advances pos to the next selected row, or to null
    // after the last.
    int row = static_cast<int>(reinterpret_cast<intptr_t>(pos)) - 1;
    int next = GetNextItem(row, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(next + 1));
    return row;
}

UINT CListCtrl::GetSelectedCount() const {
    UINT n = 0;
    // Counts by walking the selected rows one after another, so the cost grows with the row count.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        ++n;
    return n;
}

int CListCtrl::GetSelectionMark() const {
    ListData* d = List(this);
    return d ? d->model.selectionMark : -1;
}

int CListCtrl::SetSelectionMark(int index) {
    ListData* d = List(this);
    if (!d)
        return -1;
    int old = d->model.selectionMark;
    // Stores the new mark and returns the previous one.
    d->model.selectionMark = index;
    return old;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
    ListData* d = List(this);
    if (!d)
        return 0;
    DWORD old = d->exStyle;
    // The extended style is stored whole, and these state changes are written straight to the rows
    // without any notification.
    d->exStyle = exStyle;
    // Turning check boxes on gives every row an unchecked box; turning them off removes them.
    if ((exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
        for (auto& r : d->model.rows)
            r.state = (r.state & ~static_cast<UINT>(LVIS_STATEIMAGEMASK)) | CheckImage(false);
    if (!(exStyle & LVS_EX_CHECKBOXES) && (old & LVS_EX_CHECKBOXES))
        for (auto& r : d->model.rows)
            r.state &= ~static_cast<UINT>(LVIS_STATEIMAGEMASK);
    return old;
}

DWORD CListCtrl::GetExtendedStyle() const {
    ListData* d = List(this);
    return d ? d->exStyle : 0;
}

BOOL CListCtrl::GetCheck(int index) const {
    UINT img = GetItemState(index, LVIS_STATEIMAGEMASK);
    // Shifting by 12 recovers the state image index, and only an index of 2 or more reads as
    // checked. Image 1 (unchecked) and no image both read as unchecked.
    return static_cast<BOOL>(img >> 12) - 1 > 0;
}

BOOL CListCtrl::SetCheck(int index, BOOL check) {
    // Goes through SetItemState, so the change can be vetoed and is reported like any state
    // change. Index -1 sets every row.
    return SetItemState(index, CheckImage(check != FALSE), LVIS_STATEIMAGEMASK);
}

int CListCtrl::GetStringWidth(LPCTSTR text) const {
    return platform::TextWidth(text);
}

BOOL CListCtrl::EnsureVisible(int index, BOOL) {
    ListData* d = List(this);
    // Rows are never scrolled, so this only reports whether the index is a real row.
    return d && d->model.Valid(index);
}

int CListCtrl::GetTopIndex() const {
    // The view has no scrolling, which also holds for the row placement used by GetItemRect and
    // HitTest.
    return 0;
}

int CListCtrl::GetCountPerPage() const {
    CRect rc;
    GetClientRect(&rc);
    // Counts whole rows below the header. A 100-pixel client area with a header holds (100 - 20) /
    // 16 = 5 rows, and a shorter area gives 0, not a negative count.
    return std::max(0, (rc.Height() - HeaderHeight(this)) / kRowHeight);
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT) const {
    ListData* d = List(this);
    if (!d || !rect || !d->model.Valid(index))
        return FALSE;
    // A row's rectangle spans the sum of all column widths. Row 2 under a header starts at y 20 +
    // 2 * 16 = 52.
    int width = 0;
    for (const auto& c : d->model.columns)
        width += c.width;
    int top = HeaderHeight(this) + index * kRowHeight;
    *rect = CRect(0, top, width, top + kRowHeight);
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int index, int subItem, int, CRect& rect) const {
    ListData* d = List(this);
    if (!d || !d->model.Valid(index) || subItem < 0 ||
        subItem >= static_cast<int>(d->model.columns.size()))
        return FALSE;
    int left = 0;
    for (int i = 0; i < subItem; ++i)
        left += d->model.columns[static_cast<size_t>(i)].width;
    int top = HeaderHeight(this) + index * kRowHeight;
    rect = CRect(left, top, left + d->model.columns[static_cast<size_t>(subItem)].width,
                 top + kRowHeight);
    return TRUE;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    ListData* d = List(this);
    if (flags)
        *flags = 0;
    if (!d || point.y < HeaderHeight(this))
        return -1;
    int row = (point.y - HeaderHeight(this)) / kRowHeight;
    return d->model.Valid(row) ? row : -1;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    ListData* d = List(this);
    if (!d || !compare)
        return FALSE;
    // The comparison sees only each row's data value. A stable sort keeps rows the callback
    // reports as equal in their old order.
    std::stable_sort(d->model.rows.begin(), d->model.rows.end(),
                     [&](const platform::ListModel::Row& a, const platform::ListModel::Row& b) {
                         return compare(a.data, b.data, static_cast<LPARAM>(data)) < 0;
                     });
    return TRUE;
}

BOOL CListCtrl::SetBkColor(COLORREF color) {
    ListData* d = List(this);
    if (d)
        d->bkColor = color;
    return d != nullptr;
}

COLORREF CListCtrl::GetBkColor() const {
    ListData* d = List(this);
    return d ? d->bkColor : 0;
}

BOOL CListCtrl::SetTextColor(COLORREF color) {
    ListData* d = List(this);
    if (d)
        d->textColor = color;
    return d != nullptr;
}

COLORREF CListCtrl::GetTextColor() const {
    ListData* d = List(this);
    return d ? d->textColor : 0;
}

BOOL CListCtrl::SetTextBkColor(COLORREF color) {
    ListData* d = List(this);
    if (d)
        d->textBkColor = color;
    return d != nullptr;
}

COLORREF CListCtrl::GetTextBkColor() const {
    ListData* d = List(this);
    return d ? d->textBkColor : 0;
}

CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
    ListData* d = List(this);
    // Kinds outside 0 to 2 return null and change nothing. Otherwise the previous list for that
    // kind is returned.
    if (!d || kind < 0 || kind > 2)
        return nullptr;
    CImageList* old = d->images[kind];
    d->images[kind] = list;
    return old;
}

CImageList* CListCtrl::GetImageList(int kind) const {
    ListData* d = List(this);
    return d && kind >= 0 && kind <= 2 ? d->images[kind] : nullptr;
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    ListData* d = List(this);
    if (!d)
        return CWnd::DefWindowProc(message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        // Mouse coordinates are cast to short so that points left of or above the window stay
        // negative.
        Click(this, d,
              CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))),
              false);
        return 0;
    case WM_LBUTTONDBLCLK:
        Click(this, d,
              CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))), true);
        return 0;
    case WM_KEYDOWN:
        // Space toggles the check of the focused row through SetCheck, so the parent gets the
        // usual change notifications. Every key press returns 0, including keys that do nothing
        // here.
        if (wParam == VK_SPACE && (d->exStyle & LVS_EX_CHECKBOXES)) {
            int row = d->model.GetNext(-1, LVNI_FOCUSED);
            if (row >= 0)
                SetCheck(row, !GetCheck(row));
        }
        return 0;
    case LVM_GETITEMCOUNT:
        return d->model.Count();
    case LVM_DELETEALLITEMS:
        return DeleteAllItems();
    case LVM_GETNEXTITEM:
        return GetNextItem(static_cast<int>(static_cast<INT_PTR>(wParam)),
                           static_cast<int>(lParam));
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        // A zero mask means all bits. For example, exStyle 0x4, mask 0x4 and lParam 0 clear that
        // bit and keep the others, and the old style is returned.
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        return SetExtendedStyle((d->exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask));
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return d->exStyle;
    case WM_GETDLGCODE:
        // Asks the dialog to pass arrow and character keys to the list rather than use them for
        // its own navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
