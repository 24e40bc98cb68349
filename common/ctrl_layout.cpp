/*
 * Moves and resizes dialog controls with MoveWindow. Each routine reads rectangles in screen
 * coordinates and converts them into the client coordinates of the moved control's parent, so a
 * reference control in another parent still lines up. SetCtrlTop and SetCtrlLeft do the moving for
 * the align and below routines and report the shift. PlaceCtrlAlong serves both Place routines
 * through the per-axis rule in PlacedStart.
 */
#include "common/ctrl_layout.h"

#include "platform/controls.h"
#include "platform/wnd.h"

#include <algorithm>

namespace {

// The control's rectangle in its parent's client coordinates.
CRect ClientRectOf(CWnd* pCtrl) {
    CRect rect;
    pCtrl->GetWindowRect(&rect);
    // Without a parent the rectangle stays in screen coordinates.
    if (CWnd* pParent = pCtrl->GetParent())
        pParent->ScreenToClient(&rect);
    return rect;
}

// A reference rectangle converted into the client coordinates of pCtrl's parent.
CRect RefRectFor(CWnd* pRef, CWnd* pCtrl) {
    // The rectangle is converted with pCtrl's parent, not pRef's, so the result can be compared
    // directly with pCtrl's own position.
    CRect rect;
    pRef->GetWindowRect(&rect);
    if (CWnd* pParent = pCtrl->GetParent())
        pParent->ScreenToClient(&rect);
    return rect;
}

void Place(CWnd* pCtrl, int x, int y, int cx, int cy) {
    pCtrl->MoveWindow(x, y, cx, cy, TRUE);
}

} // namespace

int SetCtrlTop(int y, CWnd* pCtrl) {
    CRect rect = ClientRectOf(pCtrl);
    Place(pCtrl, rect.left, y, rect.Width(), rect.Height());
    // Old top minus new top: a control at 40 moved to 25 returns 15.
    return rect.top - y;
}

// Only top is used; the other three coordinates are ignored.
int SetCtrlTopFromRect(int left, int top, int right, int bottom, CWnd* pCtrl) {
    (void)left;
    (void)right;
    (void)bottom;
    return SetCtrlTop(top, pCtrl);
}

int SetCtrlLeft(int x, CWnd* pCtrl) {
    CRect rect = ClientRectOf(pCtrl);
    Place(pCtrl, x, rect.top, rect.Width(), rect.Height());
    return rect.left - x;
}

int SetCtrlLeftFromRect(int left, int top, int right, int bottom, CWnd* pCtrl) {
    (void)top;
    (void)right;
    (void)bottom;
    return SetCtrlLeft(left, pCtrl);
}

int AlignCtrlTop(CWnd* pRef, CWnd* pCtrl) {
    return SetCtrlTop(RefRectFor(pRef, pCtrl).top, pCtrl);
}

int AlignCtrlLeft(CWnd* pRef, CWnd* pCtrl) {
    return SetCtrlLeft(RefRectFor(pRef, pCtrl).left, pCtrl);
}

// The reference's bottom plus nGap becomes the new top, so a negative gap overlaps the reference.
int PlaceCtrlBelow(CWnd* pRef, CWnd* pCtrl, int nGap) {
    return SetCtrlTop(RefRectFor(pRef, pCtrl).bottom + nGap, pCtrl);
}

int MoveCtrlUp(CWnd* pCtrl, int nDistance) {
    CRect rect = ClientRectOf(pCtrl);
    Place(pCtrl, rect.left, rect.top - nDistance, rect.Width(), rect.Height());
    return nDistance;
}

int MoveCtrlLeft(CWnd* pCtrl, int nDistance) {
    CRect rect = ClientRectOf(pCtrl);
    Place(pCtrl, rect.left - nDistance, rect.top, rect.Width(), rect.Height());
    return nDistance;
}

void GrowCtrlHeight(CWnd* pCtrl, int nAmount) {
    CRect rect = ClientRectOf(pCtrl);
    Place(pCtrl, rect.left, rect.top, rect.Width(), rect.Height() + nAmount);
}

void SetCtrlHeight(CWnd* pCtrl, int nHeight) {
    CRect rect = ClientRectOf(pCtrl);
    Place(pCtrl, rect.left, rect.top, rect.Width(), nHeight);
}

void GrowCtrlWidth(CWnd* pCtrl, int nAmount) {
    CRect rect = ClientRectOf(pCtrl);
    Place(pCtrl, rect.left, rect.top, rect.Width() + nAmount, rect.Height());
}

// A width is the same in screen and client coordinates, so the reference rectangle needs no
// conversion.
void MatchCtrlWidth(CWnd* pRef, CWnd* pCtrl) {
    CRect refRect;
    pRef->GetWindowRect(&refRect);
    CRect rect = ClientRectOf(pCtrl);
    Place(pCtrl, rect.left, rect.top, refRect.Width(), rect.Height());
}

int GetCtrlVertOffset(CWnd* pRef, CWnd* pCtrl, BOOL bFromTop) {
    CRect refRect;
    CRect rect;
    pRef->GetWindowRect(&refRect);
    pCtrl->GetWindowRect(&rect);
    return rect.top - (bFromTop ? refRect.top : refRect.bottom);
}

namespace {

// A window's rectangle in the client coordinates of pDlg.
CRect RectInDialog(CWnd* pDlg, CWnd* pWnd) {
    CRect rect;
    pWnd->GetWindowRect(&rect);
    if (pDlg)
        pDlg->ScreenToClient(&rect);
    return rect;
}

// One axis of the placement: the new start of the control along it, or false for no move.
bool PlacedStart(int nRefStart, int nOwnExtent, int nDistance, BOOL bAbsolute, int nMode,
                 int& nStart) {
    // Take reference start 100, own extent 20, distance 5 and bAbsolute FALSE: mode -1 gives 125,
    // mode 1 gives 75 and mode 0 gives 100.
    switch (nMode) {
    case -1:
        nStart = bAbsolute ? nDistance : nRefStart + nOwnExtent + nDistance;
        return true;
    case 1:
        nStart = bAbsolute ? nDistance : nRefStart - nDistance - nOwnExtent;
        return true;
    case 0:
        nStart = nRefStart;
        return true;
    default:
        return false;
    }
}

// Both placements: the control takes the reference's start on the other axis.
void PlaceCtrlAlong(bool bVertical, CWnd* pDlg, CWnd* pCtrl, CWnd* pRef, int nDistance,
                    BOOL bAbsolute, int nMode) {
    // Both rectangles are in pDlg's client coordinates, or in screen coordinates when pDlg is
    // null.
    const CRect rcRef = RectInDialog(pDlg, pRef);
    const CRect rcOwn = RectInDialog(pDlg, pCtrl);
    const int nRefStart = bVertical ? rcRef.top : rcRef.left;
    const int nExtent = bVertical ? rcOwn.Height() : rcOwn.Width();
    int nStart = 0;
    if (!PlacedStart(nRefStart, nExtent, nDistance, bAbsolute, nMode, nStart))
        return;
    // The other axis is copied from the reference, so a vertical placement also lines up the left
    // edges.
    if (bVertical)
        Place(pCtrl, rcRef.left, nStart, rcOwn.Width(), rcOwn.Height());
    else
        Place(pCtrl, nStart, rcRef.top, rcOwn.Width(), rcOwn.Height());
}

} // namespace

void PlaceCtrlVertically(CWnd* pDlg, CWnd* pCtrl, CWnd* pRef, int nDistance, BOOL bAbsolute,
                         int nMode) {
    PlaceCtrlAlong(true, pDlg, pCtrl, pRef, nDistance, bAbsolute, nMode);
}

void PlaceCtrlHorizontally(CWnd* pDlg, CWnd* pCtrl, CWnd* pRef, int nDistance, BOOL bAbsolute,
                           int nMode) {
    PlaceCtrlAlong(false, pDlg, pCtrl, pRef, nDistance, bAbsolute, nMode);
}

int GetShownCtrlHeight(CWnd* pCtrl) {
    // A null control takes no height.
    if (!pCtrl)
        return 0;
    CRect rect;
    pCtrl->GetWindowRect(&rect);
    if (pCtrl->GetClassName().CompareNoCase(WC_COMBOBOX) == 0) {
        constexpr int kComboFrame = 6;
        // GetItemHeight(-1) returns the height of the selection field; six pixels are added for
        // its frame.
        const int nField = static_cast<CComboBox*>(pCtrl)->GetItemHeight(-1) + kComboFrame;
        // With an item height of 16, a combo window 200 pixels tall counts as 22, and a window
        // shorter than the field keeps its own height.
        return std::min(static_cast<int>(rect.Height()), nField);
    }
    return rect.Height();
}
