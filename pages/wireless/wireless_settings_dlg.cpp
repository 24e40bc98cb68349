/*
 * The main Wireless sub-page. It builds the radio's AP mode, channel, WDS, survey, MAC clone and
 * security controls, answers changes to them, and scrolls its own tall client area. OnInitDialog
 * sets labels, combo contents, limits and ranges, and registers static callbacks. Those callbacks
 * send each notifying combo through OnComboChanged to its handler; every handler is skipped while
 * m_bFilling is set during programmatic refills. ArrangeSections stacks the rows under the SSID
 * and shows or hides the WDS, survey and clone sections by the AP mode text, then refills the
 * dependent lists. State is read from the Wireless, Multi-SSID and system info pages, and written
 * back to the Wireless page's radio binding access and pass-phrase flag.
 */
#include "pages/wireless/wireless_settings_dlg.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "common/ctrl_layout.h"
#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/wireless/multi_ssid_dlg.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_groups.h"
#include "platform/gdi.h"
#include "platform/msgbox.h"
#include "platform/text_dump.h"
#include "plugin/plugin_app.h"
#include "ui/page_view.h"

// Only the C++ object is built when the module loads; the window is made elsewhere, and the
// destructor destroys it if it still exists.
CWirelessSettingsDlg g_dlgWirelessSettings;

// DoDataExchange binds these to m_edRemoteMac index by index, and kWdsSection lists the same IDs,
// so showing that section also shows these eight edits.
const UINT CWirelessSettingsDlg::kRemoteMacIds[8] = {1739, 1786, 1748, 1762,
                                                     1777, 1819, 1811, 1802};
// The WEP key edits, their type combos and their 802.1x copies are parallel tables: entry i of
// each belongs to key i.
const UINT CWirelessSettingsDlg::kWepKeyIds[4] = {1897, 1899, 1904, 1906};
const UINT CWirelessSettingsDlg::kWepKeyTypeIds[4] = {2035, 2038, 2041, 2044};
const UINT CWirelessSettingsDlg::k8021xKeyCopyIds[4] = {1945, 1950, 1954, 1958};

namespace {

// The Multi-SSID state combo of the Multi-SSID page (dot11MssidState): its position, 1 "Enable".
constexpr int kMssidStateComboId = 1803;

// Returns CB_GETCURSEL of the Multi-SSID state combo. It gives 0 when that page has no window or
// lacks the combo, and CB_ERR (-1) when nothing is selected; OnApModeChange treats only 1 as
// enabled.
int MssidStateIndex() {
    CWnd* pCombo =
        g_dlgMultiSsid.GetSafeHwnd() ? g_dlgMultiSsid.GetDlgItem(kMssidStateComboId) : nullptr;
    return pCombo ? static_cast<int>(pCombo->SendMessage(CB_GETCURSEL)) : 0;
}

// Returns an empty text when there is no page view; OnApModeChange parses the result with 0 as its
// fallback.
CString SupportFieldText() {
    if (!g_pPageView)
        return CString();
    CString strText;
    g_pPageView->GetSystemInfoDlg().GetDlgItemText(CSystemInfoDlg::kMssidWdsSupportId, strText);
    return strText;
}

// Message texts shown by OnApModeChange and OnSurveyClick, passed to AfxMessageBox as they stand.
constexpr char kMssidWdsWarning[] = "If you select \"WDS with AP\" mode, MSSID will be disabled!";
constexpr char kEnterpriseSsidWarning[] =
    "WPA-Enterprise and 802.1x in multi-ssid rules would set to OPen System with Encryption "
    "disabled if mode is WDS with AP!";
constexpr char kVlanWarning[] =
    "VLAN will be disabled when Authentication is not configured in 'WPA-Enterprise'.";
constexpr char kSameMac[] = "The same MAC address has been added!";

// A control's rectangle in the client coordinates of the page.
CRect RectIn(CWnd* pPage, CWnd* pCtrl) {
    // GetWindowRect gives screen coordinates; converting them to the page's client area yields
    // positions that already include any scroll offset.
    CRect rect;
    pCtrl->GetWindowRect(&rect);
    pPage->ScreenToClient(&rect);
    return rect;
}

// A control's rectangle as the page shows it: a drop-down combo's window also spans its list,
// of which the page shows only the selection field, as tall as an edit line.
CRect FaceRectIn(CWnd* pPage, CWnd* pCtrl) {
    // Only the bottom is cut to the shown height, so the top and left stay the control's real
    // ones.
    CRect rect = RectIn(pPage, pCtrl);
    rect.bottom = rect.top + GetShownCtrlHeight(pCtrl);
    return rect;
}

} // namespace

// Buttons go to their click handlers. The RADIUS secret, pass-phrase and key edits share one focus
// handler, and leaving the RADIUS secret has its own handler.
BEGIN_MESSAGE_MAP(CWirelessSettingsDlg, CDialog)
ON_WM_VSCROLL()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_BN_CLICKED(CWirelessSettingsDlg::kAutoChannelId, OnAutoChannelClicked)
ON_BN_CLICKED(CWirelessSettingsDlg::kCloneEnableId, OnCloneEnableClicked)
ON_BN_CLICKED(CWirelessSettingsDlg::kScanId, OnWdsScan)
ON_BN_CLICKED(CWirelessSettingsDlg::kCloneScanId, OnCloneScan)
ON_BN_CLICKED(CWirelessSettingsDlg::kManualId, OnManualClicked)
ON_BN_CLICKED(CWirelessSettingsDlg::kPeriodicalId, OnPeriodicalClicked)
ON_BN_CLICKED(CWirelessSettingsDlg::kExternalId, OnExternalClicked)
ON_BN_CLICKED(CWirelessSettingsDlg::kInternalId, OnInternalClicked)
ON_EN_SETFOCUS(CWirelessSettingsDlg::kRadiusSecretId, OnSecretFocus)
ON_EN_SETFOCUS(CWirelessSettingsDlg::kPassPhraseId, OnSecretFocus)
ON_EN_SETFOCUS(CWirelessSettingsDlg::kConfirmPassPhraseId, OnSecretFocus)
ON_EN_SETFOCUS(CWirelessSettingsDlg::kNetworkKeyId, OnSecretFocus)
ON_EN_SETFOCUS(CWirelessSettingsDlg::kConfirmKeyId, OnSecretFocus)
ON_EN_KILLFOCUS(CWirelessSettingsDlg::kRadiusSecretId, OnRadiusSecretKillFocus)
END_MESSAGE_MAP()

CWirelessSettingsDlg::CWirelessSettingsDlg() : CDialog(IDD, nullptr) {}

// The dialog can outlive its window, so the window is destroyed only if one still exists.
CWirelessSettingsDlg::~CWirelessSettingsDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// Every reference this page makes to "the Wireless page" goes through the one global instance.
CWirelessDlg* CWirelessSettingsDlg::WirelessPage() const {
    return &g_dlgWireless;
}

CWnd* CWirelessSettingsDlg::Item(UINT nId) const {
    return GetDlgItem(static_cast<int>(nId));
}

// A missing control gives an empty text rather than a failure, so the substring tests on mode
// texts below simply find nothing.
CString CWirelessSettingsDlg::ItemText(UINT nId) const {
    CString strText;
    if (CWnd* pCtrl = Item(nId))
        pCtrl->GetWindowText(strText);
    return strText;
}

// Tests the control's own WS_VISIBLE style and enabled state, not whether its parents are shown.
bool CWirelessSettingsDlg::IsShownAndEnabled(UINT nId) const {
    CWnd* pCtrl = Item(nId);
    return pCtrl && (pCtrl->GetStyle() & WS_VISIBLE) && pCtrl->IsWindowEnabled();
}

void CWirelessSettingsDlg::ShowRows(std::initializer_list<UINT> ids, bool bShow) {
    for (UINT nId : ids) {
        if (CWnd* pCtrl = Item(nId))
            pCtrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

void CWirelessSettingsDlg::EnableRows(std::initializer_list<UINT> ids, bool bEnable) {
    for (UINT nId : ids) {
        if (CWnd* pCtrl = Item(nId))
            pCtrl->EnableWindow(bEnable ? TRUE : FALSE);
    }
}

// When the combo exists but has no selection, the Wireless page's m_strUnofferedApMode is returned
// instead of the empty window text. Every mode decision in this file searches this text for
// substrings.
CString CWirelessSettingsDlg::GetApModeText() const {
    CString strText;
    if (!m_cbApMode.GetSafeHwnd())
        return strText;
    if (m_cbApMode.GetCurSel() == CB_ERR)
        return WirelessPage()->m_strUnofferedApMode;
    m_cbApMode.GetWindowText(strText);
    return strText;
}

// Each control ID is attached to its member here; CDialog::OnInitDialog runs this exchange, so the
// members become live controls only after that base call.
void CWirelessSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kApplicationId, m_cbApplication);
    DDX_Control(pDX, kApModeId, m_cbApMode);
    DDX_Control(pDX, kSsidId, m_edSsid);
    DDX_Control(pDX, kSsidBroadcastId, m_cbSsidBroadcast);
    DDX_Control(pDX, kChannelId, m_cbChannel);
    DDX_Control(pDX, kAutoChannelId, m_chkAutoChannel);
    DDX_Control(pDX, kChannelWidthId, m_cbChannelWidth);
    for (int i = 0; i < 8; ++i)
        DDX_Control(pDX, static_cast<int>(kRemoteMacIds[i]), m_edRemoteMac[i]);
    DDX_Control(pDX, kSurveyListId, m_lstSurvey);
    DDX_Control(pDX, kScanId, m_btnScan);
    DDX_Control(pDX, kCloneEnableId, m_chkClone);
    DDX_Control(pDX, kCloneSourceId, m_cbCloneSource);
    DDX_Control(pDX, kCloneMacId, m_edCloneMac);
    DDX_Control(pDX, kCloneScanId, m_btnCloneScan);
    DDX_Control(pDX, kCloneListId, m_lstClone);
    DDX_Control(pDX, kRootApMacId, m_edRootApMac);
    DDX_Control(pDX, kRepeaterSsidId, m_edRepeaterSsid);

    DDX_Control(pDX, kSecurityClassId, m_cbSecurityClass);
    DDX_Control(pDX, kWpaModeId, m_cbWpaMode);
    DDX_Control(pDX, kCipherId, m_cbCipher);
    DDX_Control(pDX, kGroupKeyId, m_edGroupKey);
    DDX_Control(pDX, kPassPhraseId, m_edPassPhrase);
    DDX_Control(pDX, kConfirmPassPhraseId, m_edConfirmPassPhrase);
    DDX_Control(pDX, kManualId, m_rbManual);
    DDX_Control(pDX, kPeriodicalId, m_rbPeriodical);
    DDX_Control(pDX, kRekeyDayId, m_cbRekeyDay);
    DDX_Control(pDX, kRekeyHourId, m_cbRekeyHour);
    DDX_Control(pDX, kRekeyMinuteId, m_cbRekeyMinute);
    DDX_Control(pDX, kRekeyIntervalId, m_edRekeyInterval);
    DDX_Control(pDX, kRadiusServerId, m_ipRadiusServer);
    DDX_Control(pDX, kRadiusPortId, m_edRadiusPort);
    DDX_Control(pDX, kRadiusSecretId, m_edRadiusSecret);
    DDX_Control(pDX, kKeyUpdateIntervalId, m_edKeyUpdateInterval);
    DDX_Control(pDX, kNapId, m_cbNap);
    DDX_Control(pDX, kExternalId, m_rbExternal);
    DDX_Control(pDX, kInternalId, m_rbInternal);
    DDX_Control(pDX, kEncryptionId, m_cbEncryption);
    DDX_Control(pDX, kKeyTypeId, m_cbKeyType);
    DDX_Control(pDX, kKeySizeId, m_cbKeySize);
    DDX_Control(pDX, kKeyIndexId, m_cbKeyIndex);
    DDX_Control(pDX, kNetworkKeyId, m_edNetworkKey);
    DDX_Control(pDX, kConfirmKeyId, m_edConfirmKey);

    DDX_Control(pDX, kAuthenticationId, m_cbAuthentication);
    DDX_Control(pDX, kAllowedAuthId, m_cbAllowedAuth);
    DDX_Control(pDX, kCipherHolderId, m_cbCipherHolder);
    DDX_Control(pDX, kPassPhraseHolderId, m_edPassPhraseHolder);
    DDX_Control(pDX, kAutoPassPhraseId, m_edAutoPassPhrase);
    DDX_Control(pDX, kRekeyStartId, m_edRekeyStart);
    DDX_Control(pDX, kRekeyControlId, m_cbRekeyControl);
    for (int i = 0; i < 4; ++i) {
        DDX_Control(pDX, static_cast<int>(kWepKeyIds[i]), m_edWepKey[i]);
        DDX_Control(pDX, static_cast<int>(kWepKeyTypeIds[i]), m_cbWepKeyType[i]);
    }
    // ID 1840 is the RADIUS source holder that OnInitDialog hides right after creation.
    DDX_Control(pDX, 1840, m_cbRadiusSource);
    DDX_Control(pDX, kAdminLimitId, m_cbAdminLimit);
    DDX_Control(pDX, kAccountingModeId, m_cbAccountingMode);
    DDX_Control(pDX, kAccountingServerId, m_ipAccountingServer);
    DDX_Control(pDX, kAccountingPortId, m_edAccountingPort);
    DDX_Control(pDX, kAccountingSecretId, m_edAccountingSecret);
    DDX_Control(pDX, kBackupRadiusModeId, m_cbBackupRadiusMode);
    DDX_Control(pDX, kBackupRadiusServerId, m_ipBackupRadiusServer);
    DDX_Control(pDX, kBackupRadiusPortId, m_edBackupRadiusPort);
    DDX_Control(pDX, kBackupRadiusSecretId, m_edBackupRadiusSecret);
    DDX_Control(pDX, kBackupAccountingModeId, m_cbBackupAccountingMode);
    DDX_Control(pDX, kBackupAccountingServerId, m_ipBackupAccountingServer);
    DDX_Control(pDX, kBackupAccountingPortId, m_edBackupAccountingPort);
    DDX_Control(pDX, kBackupAccountingSecretId, m_edBackupAccountingSecret);

    DDX_Control(pDX, kChannelHolderId, m_edChannelHolder);
    DDX_Control(pDX, kChannelListHolderId, m_edChannelListHolder);
    DDX_Control(pDX, kIndoorListHolderId, m_edIndoorListHolder);
    DDX_Control(pDX, kWdsListHolderId, m_edWdsListHolder);
    DDX_Control(pDX, kIndoorListId, m_edIndoorList);
    DDX_Control(pDX, kOutdoorListId, m_edOutdoorList);
    DDX_Control(pDX, k24GHzListId, m_ed24GHzList);
    DDX_Control(pDX, kCountryId, m_edCountry);
    DDX_Control(pDX, kApplicationHolderId, m_cbApplicationHolder);
    DDX_Control(pDX, kWifiModeHolderId, m_cbWifiModeHolder);
    DDX_Control(pDX, kCloneRefreshId, m_cbCloneRefresh);
    DDX_Control(pDX, kCloneIndexId, m_edCloneIndex);
    DDX_Control(pDX, kMssidListId, m_lstMssid);
}

BOOL CWirelessSettingsDlg::OnInitDialog() {
    // The base call runs DoDataExchange, so every member used below is already attached to its
    // control.
    CDialog::OnInitDialog();

    // Texts and rows.
    SetDlgItemText(1910, "Group Key Update Interval   (300-9999999 seconds)");
    SetDlgItemText(2717, "Mode");
    SetDlgItemText(1922, "SSID Visibility");
    SetDlgItemText(kAutoChannelId, "Auto Channel Selection");
    SetDlgItemText(kBackupRadiusBoxId, "Backup RADIUS Server Setting (Optional)");
    SetDlgItemText(kBackupAccountingBoxId, "Backup Accounting Server Setting (Optional)");
    // The label is widened by 90 before it gets its longer caption.
    GrowCtrlWidth(Item(1926), 90);
    SetDlgItemText(1926, "Network Name (SSID)");
    // The channel-width row goes one row gap below the channel combo's shown field, not below its
    // drop-down list, and its label 2699 is then aligned to the same top.
    PlaceCtrlVertically(this, Item(kChannelWidthId), Item(kChannelWidthId),
                        FaceRectIn(this, Item(kChannelId)).bottom + kRowGap, TRUE, -1);
    AlignCtrlTop(Item(kChannelWidthId), Item(2699));
    // The WPA mode becomes the first row of the WPA/RADIUS box, where the cipher row starts.
    PlaceCtrlVertically(this, Item(2705), Item(1908), 0, FALSE, 0);
    PlaceCtrlVertically(this, Item(kWpaModeId), Item(kCipherId), 0, FALSE, 0);

    // Combo contents.
    m_cbWpaMode.ResetContent();
    for (LPCTSTR pszMode : {kWpaAuto, kWpa2Only, kWpaOnly})
        m_cbWpaMode.AddString(pszMode);
    m_cbWpaMode.SetCurSel(0);
    // The "152 Bits" choice is removed when present; CB_ERR means the template lacks it and
    // nothing is deleted.
    const int n152 = m_cbKeySize.FindStringExact(-1, "152 Bits");
    if (n152 != CB_ERR)
        m_cbKeySize.DeleteString(static_cast<UINT>(n152));
    m_edWdsListHolder.SetWindowText("1 2 3 4 5 6 7 8 9 10 11");
    m_cbApMode.SetCurSel(0);
    m_cbKeyType.SetCurSel(0);
    m_cbNap.SetCurSel(0);
    // One loop fills both combos: values 0 to 23 go to the hour and minute lists, and 24 to 59
    // only to the minutes, each as two digits ("07").
    for (int nValue = 0; nValue < 60; ++nValue) {
        CString strValue;
        strValue.Format("%02d", nValue);
        if (nValue < 24)
            m_cbRekeyHour.AddString(strValue);
        m_cbRekeyMinute.AddString(strValue);
    }

    // Rows hidden at creation: the rate and "Authencation" rows, the allowed authentications
    // and the RADIUS source holder.
    ShowRows({2003, 1486, 2006, 1495, 2010, 1503, 2014, 2017, 2021, kAllowedAuthId, 1840}, false);

    // The page's own 802.11-mode check group.
    try {
        // Creating the binding can throw CVRException. In that case the status line reports it,
        // and initialization goes on without the association.
        m_pWifiModeGroup = m_bindings.Create(this, wireless_groups::kWirelessModeGroup);
        m_pWifiModeGroup->AssociateCtrl(0, &m_cbWifiModeHolder);
    } catch (CVRException* e) {
        SendStatusText(e);
    }

    // Callbacks: the page reacts in the secondary slots (the binding holds the primary ones of
    // the tied combos and hands changes on).
    for (CNotifyComboBox* pCombo :
         {&m_cbApMode, &m_cbApplication, &m_cbCloneSource, &m_cbNap, &m_cbSecurityClass,
          &m_cbWpaMode, &m_cbCipher, &m_cbEncryption, &m_cbKeyType, &m_cbKeySize, &m_cbKeyIndex,
          &m_cbAccountingMode}) {
        // All twelve combos share one static callback, which picks the handler by control ID. The
        // page pointer travels as the callback data because the callback has no this.
        pCombo->SetCallback(&CWirelessSettingsDlg::OnComboChanged, this, FALSE);
    }
    // Typing in the pass phrase only sets the Wireless page's edited flag; see OnPassPhraseEdited
    // for the fill guard.
    m_edPassPhrase.SetCallback(&CWirelessSettingsDlg::OnPassPhraseEdited, this, FALSE);
    // Leaving the RADIUS port field calls MirrorRadiusPortAndSecret through a captureless lambda,
    // with this passed as the data pointer.
    m_edRadiusPort.SetKillFocusCallback(
        [](void* pData) { static_cast<CWirelessSettingsDlg*>(pData)->MirrorRadiusPortAndSecret(); },
        this);
    // A survey-list notification runs OnSurveyClick and reports 0 when the caller supplied a
    // result slot.
    m_lstSurvey.SetCallback(
        [](NMHDR*, LRESULT* pResult, void* pData) {
            static_cast<CWirelessSettingsDlg*>(pData)->OnSurveyClick();
            if (pResult)
                *pResult = 0;
        },
        this, TRUE);

    // Length limits and ranges.
    for (CHexEdit& edit : m_edRemoteMac)
        edit.SetLimitText(12);
    m_edRootApMac.SetLimitText(12);
    m_edSsid.SetLimitText(kMaxSsid);
    m_edRepeaterSsid.SetLimitText(kMaxSsid);
    m_edPassPhrase.SetLimitText(63);
    m_edConfirmPassPhrase.SetLimitText(63);
    m_edRadiusSecret.SetLimitText(64);
    m_edAccountingSecret.SetLimitText(64);
    m_edBackupRadiusSecret.SetLimitText(64);
    m_edBackupAccountingSecret.SetLimitText(64);
    // The group key and key update intervals take 300 to 9999999, matching the label set above;
    // the four server ports take 1 to 65535.
    m_edGroupKey.SetRange(300, 9999999, 1);
    for (CRangeEdit* pPort :
         std::initializer_list<CRangeEdit*>{&m_edRadiusPort, &m_edAccountingPort,
                                            &m_edBackupAccountingPort, &m_edBackupRadiusPort})
        pPort->SetRange(1, 65535, 1);
    // Control 1446 gets a port range only when it really is a CRangeEdit; dynamic_cast returns
    // null otherwise and the step is skipped.
    if (auto* pCopyPort = dynamic_cast<CRangeEdit*>(Item(1446)))
        pCopyPort->SetRange(1, 65535, 1);
    m_edKeyUpdateInterval.SetRange(300, 9999999, 1);

    // Secrets held in fields that are not password edits.
    for (UINT nId : {kPassPhraseHolderId, kAutoPassPhraseId})
        platform::MarkSecret(Item(nId));

    // Scrolling.
    GetWindowRect(&m_rcCreate);
    // m_nScrollPos is the content offset that ScrollTo compares against, so it starts at 0 with
    // the content unscrolled.
    m_nScrollPos = 0;
    m_scrollInfo.cbSize = sizeof(SCROLLINFO);
    m_scrollInfo.fMask = SIF_ALL;

    // Lists.
    m_lstSurvey.InsertColumn(0, "Index", LVCFMT_LEFT, 0);
    m_lstSurvey.InsertColumn(1, "Channel", LVCFMT_CENTER, 60);
    m_lstSurvey.InsertColumn(2, "Signal (%)", LVCFMT_CENTER, 75);
    m_lstSurvey.InsertColumn(3, "BSSID", LVCFMT_CENTER, 120);
    m_lstSurvey.InsertColumn(4, "Security", LVCFMT_CENTER, 120);
    m_lstSurvey.InsertColumn(5, "SSID", LVCFMT_CENTER, 60);
    CRect rcClone;
    m_lstClone.GetClientRect(&rcClone);
    m_lstClone.InsertColumn(0, "Index", LVCFMT_CENTER, 0);
    // The MAC column takes the list's client width less 5, so the hidden index column and the MAC
    // column fit without a horizontal bar.
    m_lstClone.InsertColumn(1, "MAC Address", LVCFMT_CENTER, rcClone.Width() - 5);
    return TRUE;
}

// The pointer is cleared before DeleteAll frees the bindings, so it never refers to a deleted
// binding afterwards.
void CWirelessSettingsDlg::OnDestroy() {
    m_pWifiModeGroup = nullptr;
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}

// ---- reactions to the notifying controls
// ----------------------------------------------------------

void CWirelessSettingsDlg::OnComboChanged(UINT nCtrlId, void* pPage) {
    auto* self = static_cast<CWirelessSettingsDlg*>(pPage);
    // UpdateApplicationList and OnApplicationChange set m_bFilling while they refill combos, so
    // their own selection changes do not re-enter these handlers.
    if (self->m_bFilling)
        return;
    switch (nCtrlId) {
    case kApModeId:
        self->OnApModeChange();
        break;
    case kApplicationId:
        self->OnApplicationChange();
        break;
    case kCloneSourceId:
        self->OnCloneSourceChange();
        break;
    case kNapId:
        self->OnNapChange();
        break;
    // Security class and WPA mode both rebuild the same security arrangement.
    case kSecurityClassId:
    case kWpaModeId:
        self->OnSecurityModeChange();
        break;
    case kCipherId:
        self->RecheckChannelWidth();
        break;
    case kEncryptionId:
        self->OnEncryptionChange();
        break;
    case kKeyTypeId:
    case kKeySizeId:
        self->UpdateKeyLimits();
        break;
    case kKeyIndexId:
        self->OnKeyIndexChange();
        break;
    case kAccountingModeId:
        self->UpdateAccountingState();
        break;
    default:
        break;
    }
}

// A fill from code leaves the flag alone, so only user typing marks the pass phrase as edited.
void CWirelessSettingsDlg::OnPassPhraseEdited(UINT, void* pPage) {
    auto* self = static_cast<CWirelessSettingsDlg*>(pPage);
    if (!self->m_bFilling)
        g_dlgWireless.m_bPassPhraseEdited = true;
}

// A checked auto-channel box disables the manual channel combo. UpdateChannelState adds the client
// and repeater rule, which this handler does not apply.
void CWirelessSettingsDlg::OnAutoChannelClicked() {
    m_cbChannel.EnableWindow(m_chkAutoChannel.GetCheck() == BST_CHECKED ? FALSE : TRUE);
}

void CWirelessSettingsDlg::OnCloneEnableClicked() {
    UpdateMacCloneState();
}

// ---- arrangement by AP mode --------------------------------------------------------------------

namespace {

// Groups of control IDs that ArrangeSections moves and shows together; IDs absent from the
// template are skipped by every user.
const UINT kSsidVisibilityRow[] = {1922, CWirelessSettingsDlg::kSsidBroadcastId};
const UINT kChannelRow[] = {1924, CWirelessSettingsDlg::kChannelId,
                            CWirelessSettingsDlg::kAutoChannelId};
const UINT kChannelWidthRow[] = {2699, CWirelessSettingsDlg::kChannelWidthId};
const UINT kWdsSection[] = {1859, 2442, 1739, 1786, 1748, 1762, 1777, 1819, 1811, 1802};
const UINT kSurveySection[] = {1880, 1881, 2139};
const UINT kCloneSection[] = {2960, 2963, 1592, 2966, 1361, 2968, 1024, 2971, 1174};
const UINT kRepeaterSection[] = {1875, 1876, 1877, 1878, 1879};

} // namespace

// Missing controls are skipped, so a group may list IDs the template lacks.
template <size_t N> static void ShowBlock(CWnd* pPage, const UINT (&ids)[N], bool bShow) {
    for (UINT nId : ids) {
        if (CWnd* pCtrl = pPage->GetDlgItem(static_cast<int>(nId)))
            pCtrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

// Works in two passes. The first finds the highest current top among the existing controls; the
// second moves each control so it keeps its offset from that top while the group starts at nTop.
// The result is the lowest shown bottom. For example, controls at tops 100 and 124 moved to nTop
// 60 land at 60 and 84. With no existing control, nTop is returned unchanged.
int CWirelessSettingsDlg::PlaceBlockAt(const UINT* pIds, size_t nCount, int nTop) {
    int nBlockTop = INT_MAX;
    for (size_t i = 0; i < nCount; ++i) {
        if (CWnd* pCtrl = Item(pIds[i]))
            nBlockTop = std::min(nBlockTop, static_cast<int>(RectIn(this, pCtrl).top));
    }
    // No control of the group exists, so nothing moves and the next block starts at the same top.
    if (nBlockTop == INT_MAX)
        return nTop;
    int nBottom = nTop;
    for (size_t i = 0; i < nCount; ++i) {
        CWnd* pCtrl = Item(pIds[i]);
        if (!pCtrl)
            continue;
        // Each control keeps its left edge and its offset from the block's top.
        const CRect rect = RectIn(this, pCtrl);
        PlaceCtrlVertically(this, pCtrl, pCtrl, nTop + rect.top - nBlockTop, TRUE, -1);
        nBottom = std::max(nBottom, static_cast<int>(FaceRectIn(this, pCtrl).bottom));
    }
    return nBottom;
}

// Returns -1 when no control of the group is visible, so a hidden section never raises
// SectionsBottom.
int CWirelessSettingsDlg::ShownBottomOf(const UINT* pIds, size_t nCount) {
    int nBottom = -1;
    for (size_t i = 0; i < nCount; ++i) {
        CWnd* pCtrl = Item(pIds[i]);
        if (pCtrl && (pCtrl->GetStyle() & WS_VISIBLE))
            nBottom = std::max(nBottom, static_cast<int>(FaceRectIn(this, pCtrl).bottom));
    }
    return nBottom;
}

// Gives the lowest visible bottom of the channel-width row and the three sections, or -1 when all
// are hidden.
int CWirelessSettingsDlg::SectionsBottom() {
    auto bottomOf = [this](const auto& ids) { return ShownBottomOf(ids, std::size(ids)); };
    return std::max({bottomOf(kChannelWidthRow), bottomOf(kWdsSection), bottomOf(kSurveySection),
                     bottomOf(kCloneSection)});
}

// Both entry points share one arrangement. The reset variant also recomputes the channel width and
// returns before the application list and the repeater SSID copy.
void CWirelessSettingsDlg::ArrangeForApMode() {
    ArrangeSections(false);
}

void CWirelessSettingsDlg::OnApModeReset() {
    ArrangeSections(true);
}

// Key format sync and scroll reset come first, then layout by mode class, then the list refills,
// which work on the final rows.
void CWirelessSettingsDlg::ArrangeSections(bool bReset) {
    SyncKeyFormat();
    m_scrollInfo.nPos = 0;

    const CString strMode = GetApModeText();
    // The mode falls into one of three classes: exactly "Access Point", any text containing "WDS",
    // or any text containing "Repeater" or "Client". Any other text leaves the layout as it is but
    // still refills the lists below.
    const bool bAp = strMode == "Access Point";
    const bool bWds = strMode.Find("WDS") >= 0;
    const bool bClientLike = strMode.Find("Repeater") >= 0 || strMode.Find("Client") >= 0;
    if (bAp || bWds || bClientLike) {
        auto place = [this](const auto& ids, int nTop) {
            return PlaceBlockAt(ids, std::size(ids), nTop);
        };
        // Rows are stacked one kRowGap apart under the SSID's shown field; the WDS, survey and
        // clone sections follow with kSectionGap.
        const int nSsidBottom = FaceRectIn(this, Item(kSsidId)).bottom;
        int nBottom = place(kSsidVisibilityRow, nSsidBottom + kRowGap);
        nBottom = place(kChannelRow, nBottom + kRowGap);
        const int nChannelBottom = place(kChannelWidthRow, nBottom + kRowGap);
        // The repeater section is hidden in all three classes. The survey is shown for WDS and
        // client-like modes, and the clone section only for client-like ones.
        ShowBlock(this, kRepeaterSection, false);
        ShowBlock(this, kWdsSection, bWds);
        ShowBlock(this, kSurveySection, bWds || bClientLike);
        ShowBlock(this, kCloneSection, bClientLike);
        if (bWds) {
            // The WDS box caption takes the mode text itself, for example "WDS with AP".
            SetDlgItemText(kWdsBoxId, strMode);
            // In WDS modes the survey sits under the WDS section; in client-like modes it sits
            // under the channel row with the clone section below it.
            const int nWdsBottom = place(kWdsSection, nChannelBottom + kSectionGap);
            place(kSurveySection, nWdsBottom + kSectionGap);
        } else if (bClientLike) {
            const int nSurveyBottom = place(kSurveySection, nChannelBottom + kSectionGap);
            place(kCloneSection, nSurveyBottom + kSectionGap);
        }
    }
    if (bReset)
        UpdateChannelWidth();
    FillSecurityLists();
    FillChannelList();
    FillCipherList();
    Invalidate();
    UpdateChannelState();
    if (bReset)
        return;
    UpdateApplicationList();
    // The repeater SSID starts as a copy of the SSID field.
    m_edRepeaterSsid.SetWindowText(ItemText(kSsidId));
}

// Channel is enabled only when auto-channel is unchecked and the mode contains neither "Client"
// nor "Repeater".
void CWirelessSettingsDlg::UpdateChannelState() {
    const CString strMode = GetApModeText();
    BOOL bEnable = m_chkAutoChannel.GetCheck() == BST_CHECKED ? FALSE : TRUE;
    if (strMode.Find("Client") >= 0 || strMode.Find("Repeater") >= 0)
        bEnable = FALSE;
    m_cbChannel.EnableWindow(bEnable);
}

// Checks the new mode, warns about features it turns off, and sets which radio values a save
// writes. It then rescans, rearranges and updates the HT flag, and finally sets the scan button by
// the device mode.
void CWirelessSettingsDlg::OnApModeChange() {
    CWirelessDlg& page = *WirelessPage();
    const CString strMode = GetApModeText();
    const int nSupport = ParseNumberText(SupportFieldText(), 0);
    const int nMssidState = MssidStateIndex();
    const bool bVlanOn = page.m_cbVlanStatus.GetCurSel() == 1;
    const bool bNapOn = m_cbNap.GetCurSel() == 1;
    const bool bEnterprise = ItemText(kAuthenticationId).Find("Enterprise") >= 0;
    // The VLAN warning appears only when VLAN status and NAP are both at index 1 and the
    // authentication text contains "Enterprise".
    auto vlanWarning = [&] {
        if (bVlanOn && bNapOn && bEnterprise)
            AfxMessageBox(kVlanWarning, MB_OK);
    };
    auto mssidDisabledWarning = [&] {
        if (nMssidState == 1)
            AfxMessageBox("Multi-SSID will be disabled when " + g_strModelName +
                              " is configured in 'WDS' or 'Wireless Client'.",
                          MB_OK);
    };

    // With no radio binding, or an empty variable list, setRadioAccess does nothing.
    CSnmpCtrlBinding* pRadio = page.m_pMainRadioGroup;
    CSnmpVarList* pRadioList = pRadio ? &pRadio->m_session.m_varList : nullptr;
    auto setRadioAccess = [pRadioList](std::initializer_list<int> items, int nAccess) {
        if (!pRadioList || pRadioList->GetItemCount() == 0)
            return;
        for (int nItem : items)
            pRadioList->SetAccess(nItem, nAccess);
    };
    using namespace wireless_groups;

    // "WDS with AP" is tested by substring before the exact "WDS" test, so that mode never reaches
    // the plain WDS branch.
    if (strMode.Find("WDS with AP") >= 0) {
        // The Multi-SSID warning here needs all three: a support value of 0, a single-band model,
        // and Multi-SSID enabled.
        if (nSupport == 0 && !IsDualBandModel() && nMssidState == 1)
            AfxMessageBox(kMssidWdsWarning, MB_OK);
        vlanWarning();
        if (page.HasEnterpriseSsid())
            AfxMessageBox(kEnterpriseSsidWarning, MB_OK);
        // m_nMssidState is 0 in WDS, repeater and client modes; any other mode copies the
        // Multi-SSID combo's position.
        m_nMssidState = 0;
    } else if (strMode == "WDS") {
        mssidDisabledWarning();
        vlanWarning();
        m_nMssidState = 0;
    } else if (strMode.Find("Repeater") >= 0 || strMode.Find("Client") >= 0) {
        mssidDisabledWarning();
        vlanWarning();
        m_nMssidState = 0;
        // A save in these modes writes only the SSID and the AP mode of the radio.
        setRadioAccess({kRadioSsid, kRadioApMode}, SNMP_ACCESS_READWRITE);
        setRadioAccess({kRadioSsidBroadcast, kRadioChannel, kRadioAutoChannel},
                       SNMP_ACCESS_INVALID);
    } else {
        m_nMssidState = nMssidState;
    }
    // Back in a mode that carries the broadcast, channel and auto-channel flag, the save writes
    // them again.
    if (strMode.Find("Repeater") < 0 && strMode.Find("Client") < 0)
        setRadioAccess({kRadioSsidBroadcast, kRadioChannel, kRadioAutoChannel},
                       SNMP_ACCESS_READWRITE);

    // The survey walk comes before the rearrangement, and the HT flag is updated after the lists
    // are refilled.
    page.WalkSiteSurvey(0);
    OnApModeReset();
    page.UpdateHtFlag();

    CString strDeviceMode, strStatus;
    page.m_edApModeCheck.GetWindowText(strDeviceMode);
    page.m_edApModeStatus.GetWindowText(strStatus);
    // The scan button is adjusted only when the device mode contains "Client" or "Router". There
    // it is disabled in WDS modes and otherwise enabled only when the status reads "unchanged"; in
    // every other case it stays as it is.
    if (strDeviceMode.Find("Client") >= 0 || strDeviceMode.Find("Router") >= 0) {
        if (strMode.Find("WDS") >= 0)
            m_btnScan.EnableWindow(FALSE);
        else if (strStatus == "unchanged")
            m_btnScan.EnableWindow(TRUE);
    }
}

// ---- channels, application, channel width ------------------------------------------------------

void CWirelessSettingsDlg::FillChannelList() {
    // Picks the channel source. Band 0 uses the 2.4 GHz list when the application is hidden (-1)
    // or first (0). Other bands use the WDS or indoor list for -1 or 0, and the outdoor list for
    // 1. Any other pick leaves the combo as it is.
    const int nBand = WirelessPage()->m_cbBand.GetCurSel();
    const bool bAppRow = (Item(kApplicationId)->GetStyle() & WS_VISIBLE) != 0;
    const int nApp = bAppRow ? m_cbApplication.GetCurSel() : -1;
    CEdit* pHolder = nullptr;
    if (nBand == 0) {
        if (nApp <= 0)
            pHolder = &m_ed24GHzList;
    } else if (nApp <= 0) {
        pHolder = GetApModeText().Find("WDS") >= 0 ? &m_edWdsListHolder : &m_edIndoorList;
    } else if (nApp == 1) {
        pHolder = &m_edOutdoorList;
    }
    if (pHolder)
        FillComboFromText(pHolder, &m_cbChannel, &m_edChannelHolder);
}

void CWirelessSettingsDlg::UpdateApplicationList() {
    // The application row is shown only when the trimmed country text is "JP"; elsewhere it is
    // hidden, which other code reads as application -1.
    const CString strCountry = CString(ItemText(kCountryId)).Trim();
    if (strCountry != "JP") {
        ShowRows({kApplicationLabelId, kApplicationId}, false);
        return;
    }
    ShowRows({kApplicationLabelId, kApplicationId}, true);
    const int nBand = WirelessPage()->m_cbBand.GetCurSel();
    m_bFilling = true;
    if (nBand == 0) {
        m_cbApplication.ResetContent();
        m_cbApplication.AddString("Concurrent 11b/g/n on 2.4GHz for indoor/outdoor");
        m_cbApplication.SetCurSel(0);
        m_cbApplication.EnableWindow(FALSE);
    } else if (nBand == 1) {
        m_cbApplication.ResetContent();
        m_cbApplication.AddString("Concurrent 11a/n on W52/W53/W56 for indoor");
        m_cbApplication.AddString("Concurrent 11a/n on W56 for outdoor");
        // Holder index 2 selects the outdoor entry (1); any other holder value selects indoor (0).
        m_cbApplication.SetCurSel(m_cbApplicationHolder.GetCurSel() == 2 ? 1 : 0);
        m_cbApplication.EnableWindow(TRUE);
    }
    m_bFilling = false;
    // The guard suppressed the combo's own callback during the refill, so the application handler
    // is run directly once the guard is cleared.
    OnApplicationChange();
}

// Refills the AP mode and channel combos under m_bFilling, so that FillApModeCombo's selection
// changes do not fire OnApModeChange.
void CWirelessSettingsDlg::OnApplicationChange() {
    CWirelessDlg& page = *WirelessPage();
    const int nBand = page.m_cbBand.GetCurSel();
    const bool bAppRow = (Item(kApplicationId)->GetStyle() & WS_VISIBLE) != 0;
    const int nApp = bAppRow ? m_cbApplication.GetCurSel() : -1;
    const bool bWds = GetApModeText().Find("WDS") >= 0;
    auto fillFrom = [this](CEdit& holder) {
        FillComboFromText(&holder, &m_cbChannel, &m_edChannelHolder);
    };
    m_bFilling = true;
    if (nBand == 0) {
        if (nApp == 0)
            page.FillApModeCombo(&m_cbApMode, page.m_strApModesCapability);
        if (nApp <= 0)
            fillFrom(m_ed24GHzList);
    } else if (nBand == 1) {
        if (nApp == 0)
            page.FillApModeCombo(&m_cbApMode, page.m_strApModesCapability);
        if (nApp == 1) {
            // Outdoors the device offers the Access Point and client modes only.
            page.m_strApModesCapability = "17";
            page.FillApModeCombo(&m_cbApMode, page.m_strApModesCapability);
            fillFrom(m_edOutdoorList);
            page.m_strApModesCapability = CWirelessDlg::kApModesCapability;
        } else if (nApp <= 0) {
            fillFrom(bWds ? m_edWdsListHolder : m_edIndoorList);
        }
    }
    m_bFilling = false;
}

// Client modes force index 1 and lock the combo. Otherwise the width is left free only when the
// channel is outside 12, 13, 14, 140 and 165, HT mode is on, the security is not narrow, and the
// cipher lacks TKIP. For example, channel "13" gives index 0, disabled. In the free case the
// current selection is kept.
void CWirelessSettingsDlg::UpdateChannelWidth() {
    const CString strMode = GetApModeText();
    if (strMode.Find("Client") >= 0) {
        m_cbChannelWidth.SetCurSel(1);
        m_cbChannelWidth.EnableWindow(FALSE);
        return;
    }
    const CString strChannel = ItemText(kChannelId);
    const CString strClass = ItemText(kSecurityClassId);
    const bool bNarrowChannel = strChannel == "12" || strChannel == "13" || strChannel == "14" ||
                                strChannel == "165" || strChannel == "140";
    const bool bNarrowSecurity = (strClass == "Open System" && m_cbEncryption.GetCurSel() == 1) ||
                                 strClass == "Shared Key" || strClass == "802.1x";
    if (!bNarrowChannel && WirelessPage()->m_bHtMode && !bNarrowSecurity &&
        ItemText(kCipherId).Find("TKIP") < 0) {
        m_cbChannelWidth.EnableWindow(TRUE);
        return;
    }
    m_cbChannelWidth.SetCurSel(0);
    m_cbChannelWidth.EnableWindow(FALSE);
}

void CWirelessSettingsDlg::RecheckChannelWidth() {
    UpdateChannelWidth();
}

// ---- WDS remote APs and the survey list ---------------------------------------------------------

void CWirelessSettingsDlg::ClearZeroRemoteMacs() {
    // Twelve zeros are shown as empty, so OnSurveyClick's search for a free edit can reuse that
    // slot.
    for (CHexEdit& edit : m_edRemoteMac) {
        CString strText;
        edit.GetWindowText(strText);
        if (strText == "000000000000")
            edit.SetWindowText("");
    }
}

void CWirelessSettingsDlg::OnWdsScan() {
    // The button stays disabled while the survey runs; OnApModeChange may enable it again.
    m_btnScan.EnableWindow(FALSE);
    WirelessPage()->StartSiteSurvey(0);
}

// Outside WDS modes, the selected row's channel, BSSID and SSID fill the channel combo, root AP
// MAC, repeater SSID and SSID. In WDS modes the BSSID goes into the first empty remote MAC edit. A
// repeat of an existing MAC, compared case-insensitively, is refused with a message, and nothing
// happens when all eight edits are filled.
void CWirelessSettingsDlg::OnSurveyClick() {
    POSITION pos = m_lstSurvey.GetFirstSelectedItemPosition();
    if (!pos)
        return;
    const int nRow = m_lstSurvey.GetNextSelectedItem(pos);
    const CString strBssid = m_lstSurvey.GetItemText(nRow, 3);
    if (GetApModeText().Find("WDS") < 0) {
        const CString strChannel = CString(m_lstSurvey.GetItemText(nRow, 1)).Trim();
        // FindString matches by prefix, so the first item starting with the channel text is
        // chosen; an absent channel leaves the selection unchanged.
        const int nChannel = m_cbChannel.FindString(-1, strChannel);
        if (nChannel != CB_ERR)
            m_cbChannel.SetCurSel(nChannel);
        const CString strSsid = m_lstSurvey.GetItemText(nRow, 5);
        m_edRootApMac.SetWindowText(strBssid);
        m_edRepeaterSsid.SetWindowText(strSsid);
        m_edSsid.SetWindowText(strSsid);
        return;
    }
    const CString strUpper = CString(strBssid).MakeUpper();
    for (CHexEdit& edit : m_edRemoteMac) {
        CString strText;
        edit.GetWindowText(strText);
        if (strText.MakeUpper() == strUpper) {
            AfxMessageBox(kSameMac, MB_OK);
            return;
        }
    }
    for (CHexEdit& edit : m_edRemoteMac) {
        CString strText;
        edit.GetWindowText(strText);
        if (strText.IsEmpty()) {
            edit.SetWindowText(strBssid);
            return;
        }
    }
}

// For band index 1 it returns TRUE when any row's channel is below 14; for any other index, when
// any channel is above 13. For example, rows 6 and 36 give TRUE for both indexes.
BOOL CWirelessSettingsDlg::SurveyHasBandChannels(int nBandIndex) {
    for (int nRow = 0; nRow < m_lstSurvey.GetItemCount(); ++nRow) {
        const int nChannel = ReadLeadingInt(CString(m_lstSurvey.GetItemText(nRow, 1)).Trim());
        if (nBandIndex == 1 ? nChannel < 14 : nChannel > 13)
            return TRUE;
    }
    return FALSE;
}

// ---- MAC clone
// ------------------------------------------------------------------------------------

void CWirelessSettingsDlg::UpdateMacCloneState() {
    // Unchecked clone disables all three clone controls. Checked enables the source and lets
    // OnCloneSourceChange decide the MAC edit and scan button.
    if (m_chkClone.GetCheck() != BST_CHECKED) {
        m_cbCloneSource.EnableWindow(FALSE);
        m_edCloneMac.EnableWindow(FALSE);
        m_btnCloneScan.EnableWindow(FALSE);
        return;
    }
    m_cbCloneSource.EnableWindow(TRUE);
    OnCloneSourceChange();
}

void CWirelessSettingsDlg::OnCloneSourceChange() {
    // The manual source is recognized either by position 1 or by the text "Manual".
    const BOOL bManual =
        m_cbCloneSource.GetCurSel() == 1 || ItemText(kCloneSourceId) == "Manual" ? TRUE : FALSE;
    m_edCloneMac.EnableWindow(bManual);
    m_btnCloneScan.EnableWindow(bManual);
}

// Sets the refresh combo to 1 and saves the Wireless page's clone refresh binding. Without that
// binding, only the status text and the combo change; a save error goes to the status line.
void CWirelessSettingsDlg::OnCloneScan() {
    SendStatusText(WM_COPYDATA, "Scanning...");
    m_cbCloneRefresh.SetCurSel(1);
    CSnmpCtrlBinding* pRefresh = WirelessPage()->m_pCloneRefreshGroup;
    if (!pRefresh)
        return;
    try {
        pRefresh->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

// ---- own scrolling ------------------------------------------------------------------------------

void CWirelessSettingsDlg::OnSize(UINT nType, int cx, int cy) {
    // Each resize resets the bar: range 0 to the creation height, page equal to the new client
    // height, position 0.
    CDialog::OnSize(nType, cx, cy);
    m_scrollInfo.cbSize = sizeof(SCROLLINFO);
    m_scrollInfo.fMask = SIF_ALL;
    m_scrollInfo.nMin = 0;
    m_scrollInfo.nMax = m_rcCreate.Height();
    m_scrollInfo.nPage = static_cast<UINT>(cy);
    m_scrollInfo.nPos = 0;
    SetScrollInfo(SB_VERT, &m_scrollInfo, TRUE);
}

// ScrollWindow shifts the children by -nMove, so a larger position moves the content up; an
// unchanged position does nothing.
void CWirelessSettingsDlg::ScrollTo(int nPos) {
    const int nMove = nPos - m_nScrollPos;
    if (nMove == 0)
        return;
    m_nScrollPos = nPos;
    SetScrollPos(SB_VERT, m_nScrollPos, TRUE);
    ScrollWindow(0, -nMove);
}

void CWirelessSettingsDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // Codes above SB_THUMBTRACK (top, bottom, end-scroll) return before any move and also skip the
    // base handler.
    if (nSBCode > SB_THUMBTRACK)
        return;
    const int nHeight = m_rcCreate.Height();
    const int P = m_nScrollPos;
    // Steps scale with the creation height but are at least 5 pixels. A height of 600 gives a line
    // of 30 and a page of 60; SB_LINEUP at position 20 moves only -20, to 0.
    const int nLine = std::max(nHeight / 20, 5);
    const int nPage = std::max(nHeight / 10, 5);
    int nMove = 0;
    switch (nSBCode) {
    case SB_LINEUP:
        if (P <= 0)
            break;
        nMove = -(P > nLine ? nLine : P);
        break;
    case SB_LINEDOWN:
        // Downward steps stop where the remaining content is one visible line or page high, so the
        // last part of the content stays in view.
        if (P + kVisibleLineHeight >= nHeight)
            break;
        nMove = std::min(nLine, nHeight - P - kVisibleLineHeight);
        break;
    case SB_PAGEUP:
        if (P <= 0)
            break;
        nMove = -(P > nPage ? nPage : P);
        break;
    case SB_PAGEDOWN:
        if (P + kVisiblePageHeight >= nHeight)
            break;
        nMove = std::min(nPage, nHeight - P - kVisiblePageHeight);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nMove = static_cast<int>(nPos) - P;
        break;
    default:
        break;
    }
    ScrollTo(P + nMove);
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Moves the end marker one row gap below pLast and makes its unscrolled top (its top plus the
// current offset) the bar's maximum. A position past that maximum less one visible line is
// scrolled back, but not below 0. The page then becomes the client height.
void CWirelessSettingsDlg::SetScrollEndBelow(CWnd* pLast) {
    CWnd* pMarker = Item(kEndMarkerId);
    if (!pMarker || !pLast)
        return;
    PlaceCtrlVertically(this, pMarker, pMarker, RectIn(this, pLast).bottom + kRowGap, TRUE, -1);
    const int nMax = RectIn(this, pMarker).top + m_nScrollPos;
    if (nMax - kVisibleLineHeight < m_nScrollPos)
        ScrollTo(nMax - kVisibleLineHeight > 0 ? nMax - kVisibleLineHeight : 0);
    m_scrollInfo.cbSize = sizeof(SCROLLINFO);
    m_scrollInfo.fMask = SIF_ALL;
    m_scrollInfo.nMin = 0;
    m_scrollInfo.nMax = nMax;
    m_scrollInfo.nPos = m_nScrollPos;
    CRect rcClient;
    GetClientRect(&rcClient);
    m_scrollInfo.nPage = static_cast<UINT>(rcClient.Height());
    SetScrollInfo(SB_VERT, &m_scrollInfo, TRUE);
}
