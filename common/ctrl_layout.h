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

// Top of pCtrl minus the top (bFromTop) or the bottom of pRef, in screen coordinates.
int GetCtrlVertOffset(CWnd* pRef, CWnd* pCtrl, BOOL bFromTop);
