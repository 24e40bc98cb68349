// The Multi-SSID page's layout: the rows of the security group on show stack under the top rows
// without gaps; the list, the buttons and the outer frame follow the group's height, and the
// scroll size ends just below "Save".
#include <initializer_list>

#include "common/ctrl_layout.h"
#include "pages/wireless/multi_ssid_dlg.h"
#include "platform/controls.h"
#include "ui/page_view.h"

namespace {

constexpr UINT kTopGroupId = 2958;
constexpr UINT kOuterGroupId = 2821;
constexpr UINT kKeyGroupId = 2470;
constexpr UINT kWpaGroupId = 2472;
constexpr UINT kRadiusGroupId = 2817;
constexpr UINT kListGroupId = 2157;
// The scroll size ends this far below "Save".
constexpr int kScrollEndGap = 3;

using Rows = std::initializer_list<std::initializer_list<UINT>>;

const Rows kKeyRowIds = {{2153, 2135}, {2154, 1828}, {2155, 1760}, {2156, 1328}, {2066, 2068}};
const Rows kWpaRowIds = {{2816, 1834},
                         {2150, 1817},
                         {2147, 1823, 1736},
                         {2148, 1350},
                         {2173, 1516},
                         {1051, 1986},
                         {1989, 1060, 1992, 1076, 1994, 1078},
                         {1996, 1146, 2000},
                         {2905, 1854}};
const Rows kRadiusRowIds = {{2151, 1009}, {2152, 1443}, {2149, 1462}};

bool IsShownCtrl(CWnd* pCtrl) {
    return pCtrl && (pCtrl->GetStyle() & WS_VISIBLE);
}

CRect RectOf(CWnd* pDlg, UINT nId) {
    CRect rect;
    if (CWnd* pCtrl = pDlg->GetDlgItem(static_cast<int>(nId))) {
        pCtrl->GetWindowRect(&rect);
        pDlg->ScreenToClient(&rect);
    }
    return rect;
}

void MoveTop(CWnd* pDlg, UINT nId, int nTop) {
    if (CWnd* pCtrl = pDlg->GetDlgItem(static_cast<int>(nId)))
        PlaceCtrlVertically(pDlg, pCtrl, pCtrl, nTop, TRUE, -1);
}

void SetHeight(CWnd* pDlg, UINT nId, int nHeight) {
    if (CWnd* pCtrl = pDlg->GetDlgItem(static_cast<int>(nId)))
        SetCtrlHeight(pCtrl, nHeight);
}

// The rows as the template places them: each control's offset from its row's top.
CMultiSsidDlg::LayoutRow MeasureRow(CWnd* pDlg, std::initializer_list<UINT> ids) {
    CMultiSsidDlg::LayoutRow row;
    int nTop = 0;
    int nBottom = 0;
    bool bFirst = true;
    for (UINT nId : ids) {
        const CRect rect = RectOf(pDlg, nId);
        const int nCtrlBottom = rect.top + GetShownCtrlHeight(pDlg->GetDlgItem(nId));
        if (bFirst || rect.top < nTop)
            nTop = rect.top;
        if (bFirst || nCtrlBottom > nBottom)
            nBottom = nCtrlBottom;
        bFirst = false;
    }
    for (UINT nId : ids)
        row.ctrls.emplace_back(nId, RectOf(pDlg, nId).top - nTop);
    row.nHeight = nBottom - nTop;
    return row;
}

} // namespace

void CMultiSsidDlg::ArrangeInitialLayout() {
    SetDlgItemText(2586, "SSID");
    SetDlgItemText(2147, "Group Key Update Interval                   (300-9999999 seconds)");
    SetDlgItemText(2613, "WMM (Wi-Fi Multimedia)");
    SetDlgItemText(kVisibilityId, "Enable SSID Visibility");
    SetDlgItemText(2156, "Network Key");
    const int n152 = m_cbKeySize.FindStringExact(-1, "152 Bits");
    if (n152 != CB_ERR)
        m_cbKeySize.DeleteString(n152);
    // One band: its name shows where the band selector stood, and the selector hides.
    m_cbBand.EnableWindow(FALSE);
    m_cbBandSelector.ShowWindow(SW_HIDE);
    for (UINT nId : {2066u, 2068u, 2173u, 1516u, kAddId})
        GetDlgItem(static_cast<int>(nId))->ShowWindow(SW_SHOW);

    // The distances the template sets between rows and groups, kept for the stacking.
    m_keyRows.clear();
    m_wpaRows.clear();
    m_radiusRows.clear();
    for (auto ids : kKeyRowIds)
        m_keyRows.push_back(MeasureRow(this, ids));
    for (auto ids : kWpaRowIds)
        m_wpaRows.push_back(MeasureRow(this, ids));
    for (auto ids : kRadiusRowIds)
        m_radiusRows.push_back(MeasureRow(this, ids));
    // A row's top where the template puts it.
    auto rowTop = [this](const LayoutRow& row) {
        return RectOf(this, row.ctrls.front().first).top - row.ctrls.front().second;
    };
    const CRect rcKeyGroup = RectOf(this, kKeyGroupId);
    m_nRowGap = rowTop(m_keyRows[1]) - rowTop(m_keyRows[0]) - m_keyRows[0].nHeight;
    m_nGroupTopPad = rowTop(m_keyRows.front()) - rcKeyGroup.top;
    m_nGroupBottomPad = rcKeyGroup.bottom - (rowTop(m_keyRows.back()) + m_keyRows.back().nHeight);
    m_nGroupGap = rcKeyGroup.top - RectOf(this, kTopGroupId).bottom;
    const CRect rcRadius = RectOf(this, kRadiusGroupId);
    m_nRadiusTopPad = rowTop(m_radiusRows.front()) - rcRadius.top;
    m_nRadiusBottomPad =
        rcRadius.bottom - (rowTop(m_radiusRows.back()) + m_radiusRows.back().nHeight);
    const CRect rcListGroup = RectOf(this, kListGroupId);
    const CRect rcList = RectOf(this, kListId);
    m_nListOffset = rcList.top - rcListGroup.top;
    m_nListBottomPad = rcListGroup.bottom - rcList.bottom;
    m_nOuterBottomPad = RectOf(this, kOuterGroupId).bottom - RectOf(this, kSaveId).bottom;
    StackSecurityRows();
}

void CMultiSsidDlg::StackSecurityRows() {
    if (m_keyRows.empty())
        return;
    CWnd* pKeyGroup = GetDlgItem(kKeyGroupId);
    CWnd* pWpaGroup = GetDlgItem(kWpaGroupId);
    const UINT nGroupId = IsShownCtrl(pKeyGroup)   ? kKeyGroupId
                          : IsShownCtrl(pWpaGroup) ? kWpaGroupId
                                                   : 0;
    int nTop = RectOf(this, kTopGroupId).bottom + m_nGroupGap;

    // Places the shown rows from nNext on; returns the bottom of the last one placed (nNext
    // itself when none is shown) and leaves nNext where a further row would go.
    auto placeRows = [this](const std::vector<LayoutRow>& rows, int& nNext) {
        int nBottom = nNext;
        for (const LayoutRow& row : rows) {
            bool bShown = false;
            for (const auto& ctrl : row.ctrls)
                bShown = bShown || IsShownCtrl(GetDlgItem(static_cast<int>(ctrl.first)));
            if (!bShown)
                continue;
            for (const auto& ctrl : row.ctrls)
                MoveTop(this, ctrl.first, nNext + ctrl.second);
            nBottom = nNext + row.nHeight;
            nNext = nBottom + m_nRowGap;
        }
        return nBottom;
    };

    // The note on a security the form leaves as it is comes first, like a group of its own.
    if (IsShownCtrl(GetDlgItem(kSecurityNoteId))) {
        MoveTop(this, kSecurityNoteId, nTop);
        nTop = RectOf(this, kSecurityNoteId).bottom + m_nGroupGap;
    }

    if (nGroupId != 0) {
        MoveTop(this, nGroupId, nTop);
        int nNext = nTop + m_nGroupTopPad;
        int nBottom = placeRows(nGroupId == kKeyGroupId ? m_keyRows : m_wpaRows, nNext);
        if (nGroupId == kWpaGroupId && IsShownCtrl(GetDlgItem(kRadiusGroupId))) {
            const int nRadiusTop = nNext;
            MoveTop(this, kRadiusGroupId, nRadiusTop);
            int nInner = nRadiusTop + m_nRadiusTopPad;
            const int nInnerBottom = placeRows(m_radiusRows, nInner);
            nBottom = nInnerBottom + m_nRadiusBottomPad;
            SetHeight(this, kRadiusGroupId, nBottom - nRadiusTop);
        }
        SetHeight(this, nGroupId, nBottom + m_nGroupBottomPad - nTop);
        nTop = nBottom + m_nGroupBottomPad + m_nGroupGap;
    }

    // The list below the group, the buttons below the list ("Add" level with "Save").
    MoveTop(this, kListGroupId, nTop);
    MoveTop(this, kListId, nTop + m_nListOffset);
    const int nListGroupBottom = RectOf(this, kListId).bottom + m_nListBottomPad;
    SetHeight(this, kListGroupId, nListGroupBottom - nTop);
    const int nButtonsTop = nListGroupBottom + m_nGroupGap;
    for (UINT nId : {kDeleteId, kSaveId, kAddId})
        MoveTop(this, nId, nButtonsTop);
    const CRect rcOuter = RectOf(this, kOuterGroupId);
    SetHeight(this, kOuterGroupId, RectOf(this, kSaveId).bottom + m_nOuterBottomPad - rcOuter.top);
    FitScrollToCtrl(GetDlgItem(kSaveId));
}

void CMultiSsidDlg::FitScrollToCtrl(CWnd* pCtrl) {
    if (!pCtrl)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rect;
    pCtrl->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // Client positions move as the page scrolls; the size is the content's.
    const int nScrolled = m_pScroller ? m_pScroller->m_nScrollY : 0;
    SetScrollSize(g_pPageView ? g_pPageView->m_rcPage.Width() : rcClient.Width(),
                  rect.bottom + kScrollEndGap + nScrolled);
}
