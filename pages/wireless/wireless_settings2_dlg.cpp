/*
 * Holds the second wireless settings page: it binds its controls by id, sets their text limits,
 * numeric ranges, layout and scrolling when the page is created, and keeps the WEP key edits in
 * step with the encryption, key type, size and index combos. Combo changes reach the page through
 * one static callback that dispatches on control id. Port and secret edits copy their text into
 * this page's copy boxes when they lose focus, and into the first page's dialog whenever that
 * dialog has a window. OnRefreshDone reads m_bRefreshed to choose between copying the keys into
 * the copy boxes and converting the selected hex key.
 */
#include "pages/wireless/wireless_settings2_dlg.h"

#include "common/ctrl_layout.h"
#include "common/validators.h"
#include "pages/page_support.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/text_dump.h"

CWirelessSettings2Dlg g_dlgWirelessSettings2;

// Entry i of each table binds element i of the matching member array in DoDataExchange, so the
// order must stay as it is: OnKeyIndexChange compares i with the key index combo's selection.
const UINT CWirelessSettings2Dlg::kKeyIds[4] = {1822, 1827, 1833, 1838};
const UINT CWirelessSettings2Dlg::kCopyKeyIds[4] = {2046, 2052, 2059, 2065};
const UINT CWirelessSettings2Dlg::kRemoteMacIds[8] = {2307, 1860, 1787, 1794,
                                                      1858, 1869, 1867, 1865};

namespace {

// Returns the control's window height in pixels, which OnInitDialog uses to size the collapsible
// sections.
int CtrlHeight(CWnd* pCtrl) {
    CRect rect;
    pCtrl->GetWindowRect(&rect);
    return rect.Height();
}

} // namespace

BEGIN_MESSAGE_MAP(CWirelessSettings2Dlg, CDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CWirelessSettings2Dlg::CWirelessSettings2Dlg() : CDialog(IDD, nullptr) {}

// GetSafeHwnd is null when the page was never created, so DestroyWindow runs only on a live
// window.
CWirelessSettings2Dlg::~CWirelessSettings2Dlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// Subclasses each dialog item onto its member wrapper; CDialog::OnInitDialog triggers this, so
// members are usable only after that call.
void CWirelessSettings2Dlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kApModeId, m_cbApMode);
    DDX_Control(pDX, kRootApMacId, m_edRootApMac);
    DDX_Control(pDX, kEncryptionId, m_cbEncryption);
    DDX_Control(pDX, kKeyTypeId, m_cbKeyType);
    DDX_Control(pDX, kKeySizeId, m_cbKeySize);
    DDX_Control(pDX, kKeyIndexId, m_cbKeyIndex);
    for (int i = 0; i < 4; ++i) {
        DDX_Control(pDX, static_cast<int>(kKeyIds[i]), m_edKey[i]);
        DDX_Control(pDX, static_cast<int>(kCopyKeyIds[i]), m_edCopyKey[i]);
    }
    for (int i = 0; i < 8; ++i)
        DDX_Control(pDX, static_cast<int>(kRemoteMacIds[i]), m_edRemoteMac[i]);
    DDX_Control(pDX, kSurveyListId, m_lstSurvey);
    DDX_Control(pDX, kRadiusServerId, m_ipRadiusServer);
    DDX_Control(pDX, kRadiusPortId, m_edRadiusPort);
    DDX_Control(pDX, kRadiusSecretId, m_edRadiusSecret);
    DDX_Control(pDX, kGroupKeyId, m_edGroupKey);
    DDX_Control(pDX, kPassPhraseId, m_edPassPhrase);
    DDX_Control(pDX, kAccountingPortId, m_edAccountingPort);
    DDX_Control(pDX, kCopyRadiusServerId, m_ipCopyRadiusServer);
    DDX_Control(pDX, kCopyRadiusPortId, m_edCopyRadiusPort);
    DDX_Control(pDX, kCopyRadiusSecretId, m_edCopyRadiusSecret);
    DDX_Control(pDX, kCopyKeySizeId, m_cbCopyKeySize);
    DDX_Control(pDX, kCopyKeyTypeId, m_cbCopyKeyType);
    DDX_Control(pDX, kCopyAccountingPortId, m_edCopyAccountingPort);
    DDX_Control(pDX, kAccountingModeId, m_cbAccountingMode);
    DDX_Control(pDX, kCopyAccountingModeId, m_cbCopyAccountingMode);
}

BOOL CWirelessSettings2Dlg::OnInitDialog() {
    // Must run first: it performs the data exchange that attaches the member controls used below.
    CDialog::OnInitDialog();
    SetDlgItemText(1932, "SSID");

    // The change callbacks of the key combos and the callbacks of the ports left.
    for (CNotifyComboBox* pCombo : {&m_cbEncryption, &m_cbKeyIndex, &m_cbKeyType, &m_cbCopyKeyType})
        pCombo->SetCallback(&CWirelessSettings2Dlg::OnComboChanged, this, FALSE);
    // Capture-less lambdas convert to plain function pointers, so the page travels as the context
    // pointer and is cast back on each call.
    m_edRadiusPort.SetKillFocusCallback(
        [](void* pPage) { static_cast<CWirelessSettings2Dlg*>(pPage)->CopyRadiusBack(); }, this);
    m_edAccountingPort.SetKillFocusCallback(
        [](void* pPage) {
            static_cast<CWirelessSettings2Dlg*>(pPage)->CopyAccountingPortBack(kAccountingPortId);
        },
        this);
    m_edCopyAccountingPort.SetKillFocusCallback(
        [](void* pPage) {
            static_cast<CWirelessSettings2Dlg*>(pPage)->CopyAccountingPortBack(
                kCopyAccountingPortId);
        },
        this);

    // Length limits and ranges.
    for (CHexEdit& edit : m_edRemoteMac)
        edit.SetLimitText(12);
    m_edRootApMac.SetLimitText(12);
    // These two items are looked up by id, and the dynamic_cast skips any that is not an edit.
    for (UINT nId : {1027u, 1746u}) {
        if (auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(nId))))
            pEdit->SetLimitText(32);
    }
    m_edRadiusSecret.SetLimitText(64);
    m_edRadiusPort.SetLimitText(5);
    m_edPassPhrase.SetLimitText(63);
    m_edGroupKey.SetRange(300, 9999999, 1);
    for (CRangeEdit* pPort : {&m_edRadiusPort, &m_edAccountingPort, &m_edCopyAccountingPort})
        pPort->SetRange(1, 65535, 1);

    // Scrolling, the section heights, and the pass-phrase row where the RADIUS port row is.
    GetWindowRect(&m_rcCreate);
    m_nScrollPos = 0;
    // For example, a 21 px pass-phrase edit gives 7 * 21 + 76 = 223 px.
    m_nPskSectionHeight = 7 * CtrlHeight(&m_edPassPhrase) + 76;
    // This template has no backup RADIUS or accounting boxes to take off.
    m_nEnterpriseSectionHeight = CtrlHeight(GetDlgItem(kRadiusGroupId)) + 20;
    // Moves the pass-phrase label and edit onto the vertical position of the RADIUS port row, so
    // both rows take the same slot.
    PlaceCtrlVertically(this, GetDlgItem(kPassPhraseLabelId), GetDlgItem(kRadiusPortLabelId), 0,
                        FALSE, 0);
    PlaceCtrlVertically(this, &m_edPassPhrase, &m_edRadiusPort, 0, FALSE, 0);

    // The survey list's columns, as on the first page.
    CWirelessSettingsDlg::InsertSurveyColumns(m_lstSurvey);

    m_cbApMode.SetCurSel(0);
    if (auto* pAuth = dynamic_cast<CComboBox*>(GetDlgItem(1758)))
        pAuth->SetCurSel(3);
    m_cbKeyType.SetCurSel(0);
    if (auto* pCipher = dynamic_cast<CComboBox*>(GetDlgItem(1842)))
        pCipher->SetCurSel(0);
    // The copies of the first radio's secrets are secrets here too.
    for (CEdit& copy : m_edCopyKey)
        platform::MarkSecret(&copy);
    platform::MarkSecret(&m_edCopyRadiusSecret);
    return TRUE;
}

// The scroll range is the height the page had when created and the page size is the current client
// height. A page created 600 px tall and shown 400 px tall scrolls over 200 px. Because the
// structure is zeroed and SIF_ALL is set, each resize also sets the scroll position to 0.
void CWirelessSettings2Dlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMax = m_rcCreate.Height();
    info.nPage = static_cast<UINT>(cy);
    SetScrollInfo(SB_VERT, &info, TRUE);
}

// pPage is the page registered in OnInitDialog. Key index and key type share a handler because
// both change the key length limit. Other ids are ignored.
void CWirelessSettings2Dlg::OnComboChanged(UINT nCtrlId, void* pPage) {
    auto* self = static_cast<CWirelessSettings2Dlg*>(pPage);
    switch (nCtrlId) {
    case kEncryptionId:
        self->OnEncryptionChange();
        break;
    case kKeyIndexId:
    case kKeyTypeId:
        self->OnKeyIndexChange();
        break;
    case kCopyKeyTypeId:
        self->OnCopyKeyTypeChange();
        break;
    default:
        break;
    }
}

// Selection index 1 means encryption is on. Turning it on reruns OnKeyIndexChange so that only the
// selected key edit is enabled; turning it off disables all four key edits.
void CWirelessSettings2Dlg::OnEncryptionChange() {
    const BOOL bOn = m_cbEncryption.GetCurSel() == 1;
    for (CComboBox* pCombo : {static_cast<CComboBox*>(&m_cbKeyType), &m_cbKeySize,
                              static_cast<CComboBox*>(&m_cbKeyIndex)})
        pCombo->EnableWindow(bOn);
    if (bOn) {
        OnKeyIndexChange();
        return;
    }
    for (CEdit& key : m_edKey)
        key.EnableWindow(FALSE);
}

void CWirelessSettings2Dlg::OnKeyIndexChange() {
    const int nKey = m_cbKeyIndex.GetCurSel();
    // Index 0 of the key type combo means hex. The limit goes on all four edits, but only the edit
    // at the selected index is enabled, and only while encryption is on. With no selection (-1),
    // none are enabled.
    const int nLength = WepKeyLength(m_cbKeyType.GetCurSel() == 0, m_cbKeySize.GetCurSel());
    for (int i = 0; i < 4; ++i) {
        m_edKey[i].EnableWindow(i == nKey && m_cbEncryption.GetCurSel() == 1);
        m_edKey[i].SetLimitText(static_cast<UINT>(nLength));
    }
}

void CWirelessSettings2Dlg::OnCopyKeyTypeChange() {
    const int nLength = WepKeyLength(m_cbCopyKeyType.GetCurSel() == 0, m_cbCopyKeySize.GetCurSel());
    for (CEdit& copy : m_edCopyKey)
        copy.SetLimitText(static_cast<UINT>(nLength));
}

// The first page is updated only if its window exists, so its controls are never written before
// they are created.
void CWirelessSettings2Dlg::CopyRadiusBack() {
    const CString strPort = WindowTextOf(m_edRadiusPort);
    const CString strSecret = WindowTextOf(m_edRadiusSecret);
    m_edCopyRadiusPort.SetWindowText(strPort);
    m_edCopyRadiusSecret.SetWindowText(strSecret);
    CWirelessSettingsDlg& first = g_dlgWirelessSettings;
    if (!first.GetSafeHwnd())
        return;
    first.m_edRadiusPort.SetWindowText(strPort);
    first.m_edRadiusSecret.SetWindowText(strSecret);
}

void CWirelessSettings2Dlg::CopyAccountingPortBack(UINT nFromId) {
    // The two accounting port edits mirror each other: the one that lost focus supplies the text,
    // the other receives it, and the first page's accounting port receives it too.
    const CString strPort = WindowTextOf(*GetDlgItem(static_cast<int>(nFromId)));
    (nFromId == kAccountingPortId ? m_edCopyAccountingPort : m_edAccountingPort)
        .SetWindowText(strPort);
    CWirelessSettingsDlg& first = g_dlgWirelessSettings;
    if (first.GetSafeHwnd())
        first.m_edAccountingPort.SetWindowText(strPort);
}

// With the flag clear, the four keys are copied into the copy boxes. With it set, only a hex key
// type converts the selected key and blanks the other three. An out-of-range index such as -1
// skips the conversion but still clears the flag.
void CWirelessSettings2Dlg::OnRefreshDone() {
    if (!m_bRefreshed) {
        for (int i = 0; i < 4; ++i) {
            CString strKey;
            m_edKey[i].GetWindowText(strKey);
            m_edCopyKey[i].SetWindowText(strKey);
        }
        return;
    }
    // Only keys entered as HEX are turned into the characters they spell; otherwise the flag
    // waits for a later refresh.
    if (m_cbKeyType.GetCurSel() != 0)
        return;
    const int nKey = m_cbKeyIndex.GetCurSel();
    if (nKey >= 0 && nKey < 4) {
        HexTextToChars(&m_edKey[nKey]);
        for (int i = 0; i < 4; ++i) {
            if (i != nKey)
                m_edKey[i].SetWindowText("");
        }
    }
    m_bRefreshed = 0;
}

// A remote MAC reading as twelve zeros is blanked, so an unset entry shows as empty.
void CWirelessSettings2Dlg::ClearZeroRemoteMacs() {
    for (CHexEdit& edit : m_edRemoteMac) {
        CString strText;
        edit.GetWindowText(strText);
        if (strText == "000000000000")
            edit.SetWindowText("");
    }
}
