#include "common/ctrl_layout.h"

#include "platform/wnd.h"

namespace {

// The control's rectangle in its parent's client coordinates.
CRect ClientRectOf(CWnd* pCtrl) {
    CRect rect;
    pCtrl->GetWindowRect(&rect);
    if (CWnd* pParent = pCtrl->GetParent())
        pParent->ScreenToClient(&rect);
    return rect;
}

// A reference rectangle converted into the client coordinates of pCtrl's parent.
CRect RefRectFor(CWnd* pRef, CWnd* pCtrl) {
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
    return rect.top - y;
}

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
