/*
 * Makes a standard button draw itself. Subclassing switches its style to owner-draw, and each
 * change of state (style, check, click, system colours) ends in Repaint, which builds a draw-item
 * record and calls DrawItem directly. DrawItem resets m_look and lets the virtual background,
 * border and text steps fill it. A button whose style has the BS_CHECKBOX bit keeps its own tick
 * in m_bTicked and answers BM_SETCHECK and BM_GETCHECK itself.
 */
#include "ui/owner_draw_button.h"

#include "platform/gdi.h"

BEGIN_MESSAGE_MAP(COwnerDrawButton, CButton)
ON_WM_GETDLGCODE()
ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
ON_WM_ENABLE()
ON_WM_CTLCOLOR_REFLECT()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

void COwnerDrawButton::PreSubclassWindow() {
    const UINT nStyle = GetStyle();
    // The type is read before ModifyStyle below replaces it with owner-draw.
    m_nButtonType = nStyle & 0x1F;
    if (nStyle & BS_CHECKBOX)
        m_bCheckBoxMode = TRUE;
    // A default push button is kept as a plain push button plus m_bDefaultButton, which
    // OnGetDlgCode and DrawBackground read.
    if (m_nButtonType == BS_DEFPUSHBUTTON) {
        m_bDefaultButton = TRUE;
        m_nButtonType = BS_PUSHBUTTON;
    }
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
}

BOOL COwnerDrawButton::PreTranslateMessage(MSG* pMsg) {
    if (!m_toolTip.GetSafeHwnd()) {
        m_toolTip.Create(this);
        m_toolTip.Activate(FALSE);
        m_toolTip.SetMaxTipWidth(400);
    }
    m_toolTip.RelayEvent(pMsg);
    // A fast second click counts as a click.
    if (pMsg->message == WM_LBUTTONDBLCLK)
        pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

void COwnerDrawButton::DrawItem(LPDRAWITEMSTRUCT pDrawItem) {
    if (!pDrawItem)
        return;
    const bool bSelected = (pDrawItem->itemState & ODS_SELECTED) != 0;
    // In check-box mode a ticked button draws pressed even while the mouse is not holding it down.
    const bool bPressed = m_bCheckBoxMode ? (bSelected || m_bTicked) : bSelected;
    const bool bFocused = (pDrawItem->itemState & ODS_FOCUS) != 0;
    const bool bDisabled = (pDrawItem->itemState & ODS_DISABLED) != 0;
    // Starting from a fresh Look means no flag from the previous draw survives; with an empty
    // caption the text offsets and etched flag stay at their defaults.
    m_look = Look();
    m_look.bPressed = bPressed;
    DrawBackground(*pDrawItem, bPressed, bFocused);
    DrawBorder(*pDrawItem, bPressed);
    CString strCaption;
    GetWindowText(strCaption);
    if (!strCaption.IsEmpty())
        DrawButtonText(*pDrawItem, bPressed, bDisabled);
    if (bFocused && !m_bFlat)
        m_look.bFocusRect = true;
}

void COwnerDrawButton::DrawBackground(const DRAWITEMSTRUCT& item, bool bPressed, bool bFocused) {
    if (!m_bFlat && (bFocused || m_bDefaultButton))
        m_look.bBlackFrame = true;
}

void COwnerDrawButton::DrawBorder(const DRAWITEMSTRUCT& item, bool bPressed) {}

void COwnerDrawButton::DrawButtonText(const DRAWITEMSTRUCT& item, bool bPressed, bool bDisabled) {
    // Only push-like buttons shift their text; with the default offset a pressed push button
    // records a text offset of (1, 1).
    if (bPressed && !m_bCheckBoxMode) {
        m_look.nTextOffsetX = m_ptPressedOffset.x;
        m_look.nTextOffsetY = m_ptPressedOffset.y;
    }
    m_look.bEtchedText = bDisabled;
}

UINT COwnerDrawButton::OnGetDlgCode() {
    const UINT nCode = static_cast<UINT>(Default());
    return nCode | (m_bDefaultButton ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

LRESULT COwnerDrawButton::OnSetStyle(WPARAM wParam, LPARAM lParam) {
    const UINT nType = static_cast<UINT>(wParam) & BS_TYPEMASK;
    // Only push and default push styles change the default flag; any style sent is replaced by
    // owner-draw so the button keeps drawing itself.
    if (nType == BS_PUSHBUTTON || nType == BS_DEFPUSHBUTTON)
        m_bDefaultButton = (nType == BS_DEFPUSHBUTTON);
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    Repaint();
    return 0;
}

LRESULT COwnerDrawButton::OnSetCheck(WPARAM wParam, LPARAM lParam) {
    if (m_bCheckBoxMode) {
        // An indeterminate state counts as ticked, so OnGetCheck then reports TRUE.
        m_bTicked = (wParam == BST_CHECKED || wParam == BST_INDETERMINATE);
        Repaint();
    }
    return 0;
}

LRESULT COwnerDrawButton::OnGetCheck(WPARAM wParam, LPARAM lParam) {
    return m_bCheckBoxMode ? m_bTicked : 0;
}

BOOL COwnerDrawButton::OnClicked() {
    SetFocus();
    if (m_bCheckBoxMode) {
        m_bTicked = !m_bTicked;
        Repaint();
    }
    // The page's own handler sees the click as well.
    return FALSE;
}

void COwnerDrawButton::OnEnable(BOOL bEnable) {
    Default();
    if (bEnable)
        return;
    // When disabled, focus moves to the next tab stop, or to the parent when this button is the
    // only one, so it does not stay on a window that cannot take input.
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    CWnd* pNext = pParent->GetNextDlgTabItem(this, FALSE);
    if (pNext && pNext != this)
        pNext->SetFocus();
    else
        pParent->SetFocus();
}

HBRUSH COwnerDrawButton::CtlColor(CDC* pDC, UINT nCtlColor) {
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void COwnerDrawButton::OnSysColorChange() {
    Default();
    Repaint();
}

void COwnerDrawButton::Repaint() {
    if (!GetSafeHwnd())
        return;
    // No ODS_SELECTED is set here, so a repaint draws pressed only for a ticked check-box-mode
    // button.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID());
    item.hwndItem = m_hWnd;
    if (!IsWindowEnabled())
        item.itemState |= ODS_DISABLED;
    if (GetFocus() == this)
        item.itemState |= ODS_FOCUS;
    GetClientRect(&item.rcItem);
    DrawItem(&item);
}
