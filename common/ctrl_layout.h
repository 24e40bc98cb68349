// Control layout routines: move and resize a dialog's controls relative to one another.
//
// Positions are client coordinates of the moved control's parent; a reference rectangle is read
// in screen coordinates and converted, so the reference may belong to another parent. A moved
// control keeps its size unless the routine changes it.
#pragma once

#include "platform/win_types.h"

class CWnd;

// Each returns the old position minus the new one (positive: moved up or left).
int SetCtrlTop(int y, CWnd* pCtrl);
int SetCtrlTopFromRect(int left, int top, int right, int bottom, CWnd* pCtrl);
int SetCtrlLeft(int x, CWnd* pCtrl);
int SetCtrlLeftFromRect(int left, int top, int right, int bottom, CWnd* pCtrl);
int AlignCtrlTop(CWnd* pRef, CWnd* pCtrl);
int AlignCtrlLeft(CWnd* pRef, CWnd* pCtrl);
int PlaceCtrlBelow(CWnd* pRef, CWnd* pCtrl, int nGap);

// Move by a distance (negative: down or right); return the distance.
int MoveCtrlUp(CWnd* pCtrl, int nDistance);
int MoveCtrlLeft(CWnd* pCtrl, int nDistance);

void GrowCtrlHeight(CWnd* pCtrl, int nAmount);
void SetCtrlHeight(CWnd* pCtrl, int nHeight);
void GrowCtrlWidth(CWnd* pCtrl, int nAmount);
void MatchCtrlWidth(CWnd* pRef, CWnd* pCtrl);

// The height a control shows on its page: a drop-down combo's window also spans its list, of
// which the page shows only the closed selection field (a text line in a frame).
int GetShownCtrlHeight(CWnd* pCtrl);

// Top of pCtrl minus the top (bFromTop) or the bottom of pRef, in screen coordinates.
int GetCtrlVertOffset(CWnd* pRef, CWnd* pCtrl, BOOL bFromTop);

// Places a control against a reference control, in the client coordinates of pDlg (the
// control's parent); the control keeps its size. Vertically it takes the reference's left edge:
// nMode -1 puts its top at nDistance (bAbsolute) or at the reference's top plus the control's own
// height plus nDistance; nMode 1 at nDistance or at the reference's top minus nDistance minus its
// own height; nMode 0 at the reference's top-left corner; any other mode does nothing.
// Horizontally the same across, the control taking the reference's top.
void PlaceCtrlVertically(CWnd* pDlg, CWnd* pCtrl, CWnd* pRef, int nDistance, BOOL bAbsolute,
                         int nMode);
void PlaceCtrlHorizontally(CWnd* pDlg, CWnd* pCtrl, CWnd* pRef, int nDistance, BOOL bAbsolute,
                           int nMode);
