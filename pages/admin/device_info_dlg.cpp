/*
 * Binds device values read over SNMP to the page's controls, then fills in the texts the raw
 * values don't give directly. OnInitDialog rearranges the template, then BuildGroups creates eight
 * groups; each one ties a table's rows to controls by index. Refresh runs the synchronous groups
 * inline and starts the address, radio and WEP-key reads, whose completions all pass through
 * OnReadDone. When none of those three groups is busy, FinishRefresh patches the gateway, composes
 * the Security text and posts the status. OnDestroy deletes the groups and clears their pointers,
 * so Refresh and RefreshRadioGroups return early from then on. QueryBandEncryptionChannel runs one
 * blocking query of its own, apart from the page's groups.
 */
#include "pages/admin/device_info_dlg.h"

#include <iterator>

#include "common/ctrl_layout.h"
#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/page_support.h"
#include "platform/text_dump.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups, in the order the page builds them -------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

// Which of the four WEP keys the radio uses.
const SnmpVarItem kKeyIndexTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.3.1", "dot11KeyIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11KeyIndexMap3},
    {nullptr},
};
// The radio's WEP keys, keyed by interface and key number; the interface key has no object.
const SnmpVarItem kWepKeysTable[] = {
    {"", "ifIndex", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.1", "dot11wepKeyIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.2", "dot11WepKeyEntryMethod", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11WepKeyEntryMethodMap2},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.3", "dot11WepKey", SNMP_SYNTAX_OCTETSTR,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// Its nine rows are bound, in this order, to the nine controls of addressCtrls in BuildGroups; a
// row added here needs a control added at the same position there.
const SnmpVarItem kAddressTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.1.1", "ifGetIpAddressFrom", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &IfGetIpAddressFromMap},
    {"1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.2.1", "ifIpAddress", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.3.1", "ifSubnetMask", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.4.1", "ifDefaultGateway", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.5.1", "lanIfMacAddress", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.5.1", "ifMacAddress", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1", "dot11MssidState", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11MssidStateMap},
    {"1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.9.1", "ssidMacAddressStart", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.10.1", "ssidMacAddressEnd", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// A single read-only row shown in m_stFirmware.
const SnmpVarItem kFirmwareTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.1.1", "deviceInformationFirmwareVersion", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// Every row is stored invalid; the page makes the rows it reads read-only when it builds the
// group (the Multi-SSID key and key type stay out of every request).
const SnmpVarItem kRadioTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.1.1", "dot11Ssid", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_INVALID},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.3.1", "dot11Channel", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.11.1", "dot11DataRate", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_INVALID},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.1.1", "dot11Authentication", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &Dot11AuthenticationMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.2.1", "dot11Encryption", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &Dot11EncryptionMap2},
    {"1.3.6.1.4.1.171.10.37.44.3.3.3.1.8.1", "dot11MssidWepKey", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_INVALID},
    {"1.3.6.1.4.1.171.10.37.44.3.3.3.1.12.1", "dot11MssidKeyType", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &Dot11MssidKeyTypeMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.5.1", "dot11CipherType", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &Dot11CipherTypeMap},
    {nullptr},
};
// Indices into kRadioTable: SSID, channel, data rate, authentication, encryption and cipher type;
// indices 5 and 6 are left out.
const int kRadioReadItems[] = {0, 1, 2, 3, 4, 7};
const SnmpVarItem kUtilisationTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.1.3", "deviceInformationCpuUtilization", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.1.4", "deviceInformationMemUtilization", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// The radio's band (shown in the Wireless box's caption); the access protection is read along.
const SnmpVarItem kBandTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.34.1", "dot11Band", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11BandMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.22.1", "dot11NetworkAccessProtection",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11NetworkAccessProtectionMap},
    {nullptr},
};
// Bound in order to the role combo, the location text and the AP array name; Refresh turns the
// role combo's selection into kRoleTexts.
const SnmpVarItem kApArrayTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.1.2", "dot11APArrayMeberListRole", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11APArrayMeberListRoleMap},
    {"1.3.6.1.2.1.1.6", "sysLocation", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.1.3", "dot11ApArrayName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// The one-shot query of the WDS Information page: raw values, no maps.
const SnmpVarItem kBandEncryptionChannelTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.34.1", "dot11Band", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.2.1", "dot11Encryption", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.3.1", "dot11Channel", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {nullptr},
};

// Short names for the binding modes used in the group specs below.
constexpr int kSync = CSnmpBinding::MODE_SYNC;
constexpr int kAsync = CSnmpBinding::MODE_ASYNC;
// The key index group is synchronous, so its combo is current by the time the asynchronous WEP-key
// walk completes and OnWepKeysDone reads the selection.
const SnmpGroupSpec kKeyIndexGroup = {kKeyIndexTable, MVT_SV, 0, kSync, 1000};
const SnmpGroupSpec kWepKeysGroup = {kWepKeysTable, MVT_UMV, 2,
                                     kAsync,        5000,    &CDeviceInfoDlg::OnWepKeysDone};
const SnmpGroupSpec kAddressGroup = {kAddressTable, MVT_SV, 0,
                                     kAsync,        10000,  &CDeviceInfoDlg::OnAddressDone};
const SnmpGroupSpec kFirmwareGroup = {kFirmwareTable, SVT_SV, 0, kSync, 1000};
const SnmpGroupSpec kRadioGroup = {kRadioTable, MVT_SV, 0,
                                   kAsync,      1000,   &CDeviceInfoDlg::OnRadioDone};
// Given only a table and a type, so every other field takes the spec's defaults.
const SnmpGroupSpec kUtilisationGroup = {kUtilisationTable, SVT_SV};
const SnmpGroupSpec kBandGroup = {kBandTable, MVT_SV, 0, kSync, 2000};
const SnmpGroupSpec kApArrayGroup = {kApArrayTable, SVT_SV, 0, kSync, 2000};
// Timeout of the session in QueryBandEncryptionChannel.
constexpr int kQueryTimeout = 2000;

// dot11WepKey is at index 3 of kWepKeysTable; OnWepKeysDone reads the key text from this column of
// the list.
constexpr int kWepKeyColumn = 3;
// Indexed by the role combo's selection; a selection outside 0 to 2 leaves m_stRole unchanged.
const char* const kRoleTexts[] = {"Master", "Backup Master", "Slave"};
// Written by ShowWrong into the main fields when a refresh throws.
constexpr char kWrong[] = "Wrong!";

// Moved up with the AP array box into the second radio's place: the AP array rows and the
// (hidden) device status block.
const UINT kMovedWithApArray[] = {2973, 2964, 2975, 2967, 2976, 2969, 2543,
                                  2541, 2537, 2542, 2540, 2547, 2549};
// Hidden once at creation; 2204 is m_stGetIpFrom, which the address group still fills while it is
// hidden.
const UINT kHiddenAtCreation[] = {2204, 2812, 2529, 2223, 2849, 2213};
struct LabelText {
    UINT nId;
    LPCTSTR pszText;
};
// Replaces the template's text of these four labels.
const LabelText kLabels[] = {
    {2844, "Wireless MAC Address: "},
    {2846, "Network Name (SSID): "},
    {2847, "Data Rate:"},
    {2848, "Security:"},
};

// The authentication texts of the entries that begin "WPA-" name the WPA2 variant when the
// cipher is chosen automatically; the texts that already name WPA2 stay as they are.
CString AuthenticationForCipher(const CString& strAuthentication, const CString& strCipher) {
    // Example: "WPA-PSK" with cipher "Auto" gives "WPA2" plus Mid(3), i.e. "-PSK", so "WPA2-PSK";
    // "WPA2-PSK" fails the Left(4) test and comes back unchanged.
    if (strCipher.Find("Auto") < 0 || strAuthentication.Left(4) != "WPA-")
        return strAuthentication;
    return "WPA2" + strAuthentication.Mid(3);
}

} // namespace

// Only WM_DESTROY is mapped; its handler is where the groups are deleted.
BEGIN_MESSAGE_MAP(CDeviceInfoDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDeviceInfoDlg::CDeviceInfoDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// Destroying a window that still exists here runs OnDestroy, which deletes the groups before the
// members go away.
CDeviceInfoDlg::~CDeviceInfoDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CDeviceInfoDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kFirmwareId, m_stFirmware);
    DDX_Control(pDX, 2218, m_stEthernetMac);
    DDX_Control(pDX, 2313, m_stWirelessMac);
    DDX_Control(pDX, 2620, m_stSsidMacStart);
    DDX_Control(pDX, 2621, m_stSsidMacEnd);
    DDX_Control(pDX, kIpAddressId, m_stIpAddress);
    DDX_Control(pDX, 2179, m_stSubnetMask);
    DDX_Control(pDX, kGatewayId, m_stGateway);
    DDX_Control(pDX, 2204, m_stGetIpFrom);
    DDX_Control(pDX, kSsidId, m_stSsid);
    DDX_Control(pDX, kChannelId, m_stChannel);
    DDX_Control(pDX, kDataRateId, m_stDataRate);
    DDX_Control(pDX, kSecurityId, m_stSecurity);
    DDX_Control(pDX, kEncryptionId, m_stEncryption);
    DDX_Control(pDX, 2537, m_stCpu);
    DDX_Control(pDX, 2540, m_stMemory);
    DDX_Control(pDX, kBandId, m_stBand);
    DDX_Control(pDX, 2850, m_stMssidWepKey);
    DDX_Control(pDX, 2964, m_stApArrayName);
    DDX_Control(pDX, kRoleTextId, m_stRole);
    DDX_Control(pDX, 2969, m_stLocation);
    DDX_Control(pDX, kWirelessBoxId, m_boxWireless);
    DDX_Control(pDX, 1434, m_cbKeyType);
    DDX_Control(pDX, 1454, m_cbCipher);
    DDX_Control(pDX, 1456, m_cbRole);
    DDX_Control(pDX, 1436, m_cbKeyIndex);
    DDX_Control(pDX, 1457, m_cbMssidState);
    DDX_Control(pDX, 3000, m_lstWepKeys);
}

// The base class creates the controls through DoDataExchange, which must happen before anything
// below touches them.
BOOL CDeviceInfoDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    // The key holders never show what they hold.
    platform::MarkSecret(&m_lstWepKeys);
    platform::MarkSecret(&m_stMssidWepKey);
    ArrangeControls();
    CRect rcClient;
    GetClientRect(&rcClient);
    // The scroll width follows the shared page view's rectangle when there is one, otherwise the
    // page's own client width.
    SetScrollSize(g_pPageView ? g_pPageView->m_rcPage.Width() : rcClient.Width(),
                  rcClient.Height());
    try {
        // m_pApArrayGroup is created last, so Refresh does nothing unless every group was built.
        BuildGroups();
    } catch (CVRException* e) {
        // The groups built so far stay; the page still shows.
        SendStatusText(e);
    }
    return TRUE;
}

// Each step finds its control with GetDlgItem and skips a missing control, so a template without
// some of them still lays out.
void CDeviceInfoDlg::ArrangeControls() {
    CWnd* pApArrayBox = GetDlgItem(2972);
    CWnd* pSecondRadioBox = GetDlgItem(2545);
    if (pApArrayBox && pSecondRadioBox) {
        // AlignCtrlTop's returned distance is reused, so the AP array rows and the status block
        // keep their offsets from the box as it moves up.
        const int nDistance = AlignCtrlTop(pSecondRadioBox, pApArrayBox);
        for (UINT nId : kMovedWithApArray) {
            if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
                MoveCtrlUp(pCtrl, nDistance);
        }
    }
    // The frame and the page shrink by the same kShrinkPixels, keeping the frame's bottom margin.
    if (CWnd* pFrame = GetDlgItem(2546))
        GrowCtrlHeight(pFrame, -kShrinkPixels);
    CRect rcPage;
    GetWindowRect(&rcPage);
    SetWindowPos(nullptr, 0, 0, rcPage.Width(), rcPage.Height() - kShrinkPixels,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (UINT nId : kHiddenAtCreation) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->ShowWindow(SW_HIDE);
    }
    for (const LabelText& label : kLabels) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(label.nId)))
            pCtrl->SetWindowText(label.pszText);
    }
}

void CDeviceInfoDlg::BuildGroups() {
    m_pKeyIndexGroup = m_bindings.Create(this, kKeyIndexGroup);
    m_pKeyIndexGroup->AssociateCtrl(0, &m_cbKeyIndex);

    m_pWepKeysGroup = m_bindings.Create(this, kWepKeysGroup);
    m_pWepKeysGroup->AttachListCtrl(&m_lstWepKeys, true);

    m_pAddressGroup = m_bindings.Create(this, kAddressGroup);
    CWnd* const addressCtrls[] = {&m_stGetIpFrom,  &m_stIpAddress,    &m_stSubnetMask,
                                  &m_stGateway,    &m_stEthernetMac,  &m_stWirelessMac,
                                  &m_cbMssidState, &m_stSsidMacStart, &m_stSsidMacEnd};
    for (int i = 0; i < static_cast<int>(std::size(addressCtrls)); ++i)
        m_pAddressGroup->AssociateCtrl(i, addressCtrls[i]);

    m_pFirmwareGroup = m_bindings.Create(this, kFirmwareGroup);
    m_pFirmwareGroup->AssociateCtrl(0, &m_stFirmware);

    m_pRadioGroup = m_bindings.Create(this, kRadioGroup);
    // Marks the six read rows read-only; the two Multi-SSID rows stay invalid even though controls
    // are bound to them below.
    for (int i : kRadioReadItems)
        m_pRadioGroup->m_session.m_varList.SetAccess(i, SNMP_ACCESS_READONLY);
    CWnd* const radioCtrls[] = {&m_stSsid,       &m_stChannel,     &m_stDataRate, &m_stSecurity,
                                &m_stEncryption, &m_stMssidWepKey, &m_cbKeyType,  &m_cbCipher};
    for (int i = 0; i < static_cast<int>(std::size(radioCtrls)); ++i)
        m_pRadioGroup->AssociateCtrl(i, radioCtrls[i]);

    m_pUtilisationGroup = m_bindings.Create(this, kUtilisationGroup);
    m_pUtilisationGroup->AssociateCtrl(0, &m_stCpu);
    m_pUtilisationGroup->AssociateCtrl(1, &m_stMemory);

    m_pBandGroup = m_bindings.Create(this, kBandGroup);
    m_pBandGroup->AssociateCtrl(0, &m_stBand);

    m_pApArrayGroup = m_bindings.Create(this, kApArrayGroup);
    m_pApArrayGroup->AssociateCtrl(0, &m_cbRole);
    m_pApArrayGroup->AssociateCtrl(1, &m_stLocation);
    m_pApArrayGroup->AssociateCtrl(2, &m_stApArrayName);
}

// The three flags and the error text are reset before any read starts, because asynchronous
// completions from this refresh read them.
void CDeviceInfoDlg::Refresh() {
    if (!m_pApArrayGroup)
        return;
    m_bRefreshFailed = false;
    m_bKeysRequested = false;
    m_strReadError.Empty();
    try {
        // RefreshRadioGroups switches the radio group to synchronous, so each full refresh
        // switches it back first.
        m_pRadioGroup->m_nMode = CSnmpBinding::MODE_ASYNC;
        m_pAddressGroup->Refresh();
        m_pFirmwareGroup->Refresh();
        m_pRadioGroup->Refresh();
        m_pBandGroup->Refresh();
        m_pApArrayGroup->Refresh();
        m_pKeyIndexGroup->Refresh();
        // Set before the walk starts, so a completion that arrives during Refresh still lets
        // FinishRefresh compose the security text.
        m_bKeysRequested = true;
        m_pWepKeysGroup->Refresh();
        // The AP array group is synchronous, so the role combo already holds the device's value
        // here.
        const int nRole = m_cbRole.GetCurSel();
        if (nRole >= 0 && nRole < static_cast<int>(std::size(kRoleTexts)))
            m_stRole.SetWindowText(kRoleTexts[nRole]);
        CString strCaption;
        // m_stBand was just filled by the synchronous band group.
        strCaption.Format("Wireless (%s)", GetBandText().GetString());
        m_boxWireless.SetWindowText(strCaption);
    } catch (CVRException* e) {
        // Reads already started go on; their completions report nothing more over this text.
        m_bRefreshFailed = true;
        // The flag stays set only if the key walk is actually running; otherwise FinishRefresh
        // would never run for this refresh, and the flag is cleared.
        m_bKeysRequested = m_pWepKeysGroup->IsBusy();
        ShowWrong();
        SendStatusText(e);
    }
}

// Only these five fields and the Wireless caption show the failure; the other fields keep their
// last values.
void CDeviceInfoDlg::ShowWrong() {
    for (CStatic* pField : {&m_stFirmware, &m_stIpAddress, &m_stSsid, &m_stChannel, &m_stDataRate})
        pField->SetWindowText(kWrong);
    m_boxWireless.SetWindowText("Wireless(Wrong!)");
}

// A blocking re-read of radio and band; any error is deleted without a status message.
void CDeviceInfoDlg::RefreshRadioGroups() {
    if (!m_pRadioGroup || !m_pBandGroup)
        return;
    try {
        m_pRadioGroup->m_nMode = CSnmpBinding::MODE_SYNC;
        m_pRadioGroup->Refresh();
        m_pBandGroup->Refresh();
    } catch (CVRException* e) {
        e->Delete();
    }
}

CString CDeviceInfoDlg::GetBandText() const {
    return WindowTextOf(m_stBand);
}

// The address and radio completions do nothing of their own, they only report to OnReadDone.
void CDeviceInfoDlg::OnAddressDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    static_cast<CDeviceInfoDlg*>(pPage)->OnReadDone(pResult);
}

void CDeviceInfoDlg::OnRadioDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    static_cast<CDeviceInfoDlg*>(pPage)->OnReadDone(pResult);
}

void CDeviceInfoDlg::OnWepKeysDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CDeviceInfoDlg*>(pPage);
    // Whatever the walk's result, the key the radio uses is the row the key index names.
    const int nRow = self->m_cbKeyIndex.GetCurSel();
    self->m_strWepKey.Empty();
    if (nRow >= 0 && nRow < self->m_lstWepKeys.GetItemCount())
        self->m_strWepKey = self->m_lstWepKeys.GetItemText(nRow, kWepKeyColumn);
    // ComposeSecurityText takes the key's length after this conversion.
    HexTextToBinary(self->m_strWepKey);
    self->OnReadDone(pResult);
}

void CDeviceInfoDlg::OnReadDone(const SnmpResult* pResult) {
    // Only the first error message of a refresh is kept; later ones are dropped.
    if (pResult->nCode != 0 && m_strReadError.IsEmpty())
        m_strReadError = pResult->strMessage;
    // Each of the three asynchronous completions arrives here, and only the last one, when none is
    // busy any more, reaches FinishRefresh.
    for (const CSnmpCtrlBinding* pGroup : {m_pAddressGroup, m_pRadioGroup, m_pWepKeysGroup}) {
        if (pGroup && pGroup->IsBusy())
            return;
    }
    FinishRefresh();
}

void CDeviceInfoDlg::FinishRefresh() {
    // Clearing the flag keeps this to once per refresh. ComposeSecurityText reads the
    // authentication from m_stSecurity and then overwrites it, so a second run would take its own
    // output as input.
    if (m_bKeysRequested) {
        m_bKeysRequested = false;
        if (WindowTextOf(m_stGateway) == "0.0.0.0")
            m_stGateway.SetWindowText("N/A");
        ComposeSecurityText();
    }
    // A refresh that threw has already shown its error, so no status is posted over it.
    if (m_bRefreshFailed)
        return;
    // Posts "OK!" when every read succeeded, otherwise the first error message.
    SendStatusText(WM_COPYDATA, m_strReadError.IsEmpty() ? CString("OK!") : m_strReadError);
}

void CDeviceInfoDlg::ComposeSecurityText() {
    const CString strAuthentication = WindowTextOf(m_stSecurity);
    CString strSecurity;
    // The tests run in this order: WPA, then 802.1x, then WEP with encryption enabled, and "None"
    // covers everything else.
    if (strAuthentication.Find("WPA") >= 0) {
        const CString strCipher = WindowTextOf(m_cbCipher);
        strSecurity.Format("%s / %s",
                           AuthenticationForCipher(strAuthentication, strCipher).GetString(),
                           strCipher.GetString());
    } else if (strAuthentication.Find("802.1x") >= 0) {
        strSecurity = "802.1x/WEP";
    } else if (WindowTextOf(m_stEncryption).Find("Enabled") >= 0) {
        // Example: a 26- or 13-character key gives "128 Bits"; a 10-character or empty key gives
        // "64 Bits".
        const int nKeyLength = m_strWepKey.GetLength();
        strSecurity.Format("%s / %s", strAuthentication.GetString(),
                           nKeyLength == 13 || nKeyLength == 26 ? "128 Bits" : "64 Bits");
    } else {
        strSecurity = "None";
    }
    m_stSecurity.SetWindowText(strSecurity);
}

void QueryBandEncryptionChannel(CString& strFrequency, CString& strEncryption,
                                CString& strChannel) {
    try {
        // A session of its own, separate from the page's groups, so it works even when the page
        // has no groups.
        CSnmpSession session;
        session.m_nTimeout = kQueryTimeout;
        session.m_varList = CSnmpVarList(kBandEncryptionChannelTable, MVT_SV, 0);
        session.Get(true);
        const CSnmpVarList& list = session.m_varList;
        // A raw band value of "0" gives "2.467 GHz"; any other value, including an empty one,
        // gives "5.06 GHz".
        strFrequency.Format("%s GHz", list.GetItem(0)->strValue == "0" ? "2.467" : "5.06");
        strEncryption = list.GetItem(1)->strValue;
        strChannel = list.GetItem(2)->strValue;
    } catch (CVRException* e) {
        // If Get throws, none of the three strings is assigned, so they keep what the caller
        // passed in.
        e->Delete();
    }
}

void CDeviceInfoDlg::OnDestroy() {
    CScrollDlg::OnDestroy();
    // The pointers are cleared after the groups are deleted so that Refresh, RefreshRadioGroups
    // and OnReadDone see null rather than freed groups.
    m_bindings.DeleteAll();
    m_pKeyIndexGroup = nullptr;
    m_pWepKeysGroup = nullptr;
    m_pAddressGroup = nullptr;
    m_pFirmwareGroup = nullptr;
    m_pRadioGroup = nullptr;
    m_pUtilisationGroup = nullptr;
    m_pBandGroup = nullptr;
    m_pApArrayGroup = nullptr;
}
