/*
 * Runs the System page's device commands over SNMP, and every write is synchronous. A restart
 * opens the reboot wait and starts two one-shot timers. The reboot timer calls WriteReboot, which
 * writes the restart item and starts the wait-end timer again; the wait-end timer closes the wait.
 * A factory reset writes its own item first and then follows the same reboot-timer path. Restart
 * and factory reset share one group, and switching each item between read-write and invalid
 * decides which one a Save sends.
 */
#include "pages/admin/system_settings_dlg.h"

#include "common/ctrl_layout.h"
#include "common/exception.h"
#include "common/status_text.h"
#include "platform/msgbox.h"
#include "snmp/mib_value_maps.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map. The restart group is the transfer
// pages' kDeviceRestartTable.

const SnmpVarItem kDiscardTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.3.4", "discardChanges", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &DiscardChangesMap},
    {nullptr},
};
const SnmpVarItem kLanguagePackTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.2.5", "languagePackClear", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &LanguagePackClearMap},
    {nullptr},
};

const SnmpGroupSpec kRestartGroup = {kDeviceRestartTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC};
const SnmpGroupSpec kDiscardGroup = {kDiscardTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC};
const SnmpGroupSpec kLanguagePackGroup = {kLanguagePackTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC,
                                          10000};

constexpr int kRestartItem = 0;
constexpr int kFactoryItem = 1;
constexpr int kCommandEntry = 1; // "reboot", "reset", "clear"
constexpr LPCTSTR kRebootLabel = "Device is rebooting, please wait...";

} // namespace

BEGIN_MESSAGE_MAP(CSystemSettingsDlg, CDialog)
ON_BN_CLICKED(CSystemSettingsDlg::kRestartId, OnRestart)
ON_BN_CLICKED(CSystemSettingsDlg::kRestoreId, OnRestore)
ON_BN_CLICKED(CSystemSettingsDlg::kClearId, OnClearLanguagePack)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSystemSettingsDlg::CSystemSettingsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CSystemSettingsDlg::~CSystemSettingsDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CSystemSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kRestartComboId, m_cbRestart);
    DDX_Control(pDX, kFactoryComboId, m_cbFactory);
    DDX_Control(pDX, kDiscardComboId, m_cbDiscard);
    DDX_Control(pDX, kLanguagePackComboId, m_cbLanguagePack);
    DDX_Control(pDX, kRestartId, m_btnRestart);
    DDX_Control(pDX, kRestoreId, m_btnRestore);
    DDX_Control(pDX, kClearId, m_btnClear);
}

BOOL CSystemSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ArrangeControls();
    try {
        // A throw here leaves this and every later group pointer null. OnRestore, WriteReboot and
        // OnClearLanguagePack each return at once on a null group.
        m_pRestartGroup = m_bindings.Create(this, kRestartGroup);
        m_pRestartGroup->AssociateCtrl(kRestartItem, &m_cbRestart);
        m_pRestartGroup->AssociateCtrl(kFactoryItem, &m_cbFactory);
        // Created and never written: "Discard Changes" restarts the device instead.
        m_pDiscardGroup = m_bindings.Create(this, kDiscardGroup);
        m_pDiscardGroup->AssociateCtrl(0, &m_cbDiscard);
        m_pLanguagePackGroup = m_bindings.Create(this, kLanguagePackGroup);
        m_pLanguagePackGroup->AssociateCtrl(0, &m_cbLanguagePack);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

// The factory-reset row takes the place of the Discard row, which is hidden for good.
void CSystemSettingsDlg::ArrangeControls() {
    AlignCtrlTop(GetDlgItem(2815), GetDlgItem(2647));
    AlignCtrlTop(GetDlgItem(2466), GetDlgItem(kRestoreId));
    for (int nId : {2815, 2466}) {
        if (CWnd* pCtrl = GetDlgItem(nId))
            pCtrl->ShowWindow(SW_HIDE);
    }
}

void CSystemSettingsDlg::OpenRebootWait() {
    m_wait.Open(this, kRebootLabel);
}

void CSystemSettingsDlg::OnRestart() {
    // The prompt comes before any write. RestartDevice does not check the group, so with no group
    // the wait still opens and then closes after 50 s.
    if (MessageBox("Device will reboot, continue?", "Warning", MB_OKCANCEL) == IDOK)
        RestartDevice();
}

void CSystemSettingsDlg::RestartDevice() {
    OpenRebootWait();
    // Win32 replaces a timer that is set again with the same ID. So if the write at 2 s succeeds,
    // WriteReboot restarts the 50 s and the wait ends 52 s in; if the write throws, the wait ends
    // 50 s in.
    SetTimer(kRebootTimer, kRestartDelayMs, nullptr);
    SetTimer(kWaitEndTimer, kWaitEndMs, nullptr);
}

void CSystemSettingsDlg::OnRestore() {
    if (!m_pRestartGroup)
        return;
    // Both combo selections and the access switch below are made before the prompt, so a cancel
    // leaves them in place. WriteReboot sets both accesses again before its own write.
    m_cbRestart.SetCurSel(kCommandEntry);
    m_cbFactory.SetCurSel(kCommandEntry);
    CSnmpVarList& list = m_pRestartGroup->m_session.m_varList;
    list.SetAccess(kFactoryItem, SNMP_ACCESS_READWRITE);
    list.SetAccess(kRestartItem, SNMP_ACCESS_INVALID);
    if (MessageBox("Device will reboot and module will be disconnected, continue?", "Warning",
                   MB_OKCANCEL) != IDOK)
        return;
    try {
        // This Save is synchronous. If it throws, the error goes to the status line and the method
        // returns before the wait opens or any timer starts.
        m_pRestartGroup->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(e);
        return;
    }
    OpenRebootWait();
    // Timing example: the reboot write happens at 10 s. If it succeeds, the wait ends at 60 s (10
    // + 50); if it fails, the wait-end timer set here also fires at 60 s.
    SetTimer(kRebootTimer, kResetDelayMs, nullptr);
    // Ends the wait should the reboot write fail; a successful one starts it again.
    SetTimer(kWaitEndTimer, kResetDelayMs + kWaitEndMs, nullptr);
}

void CSystemSettingsDlg::WriteReboot() {
    if (!m_pRestartGroup)
        return;
    m_cbRestart.SetCurSel(kCommandEntry);
    CSnmpVarList& list = m_pRestartGroup->m_session.m_varList;
    // This is the reverse of OnRestore's switch, so the reboot Save writes only the restart item,
    // even right after a factory reset.
    list.SetAccess(kRestartItem, SNMP_ACCESS_READWRITE);
    list.SetAccess(kFactoryItem, SNMP_ACCESS_INVALID);
    try {
        m_pRestartGroup->Save(true, true);
        // The wait ends 50 s after the device was told, not after the button.
        SetTimer(kWaitEndTimer, kWaitEndMs, nullptr);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CSystemSettingsDlg::OnClearLanguagePack() {
    if (!m_pLanguagePackGroup)
        return;
    if (MessageBox("Clear the language pack?", "Warning", MB_OKCANCEL) != IDOK)
        return;
    // The request appears in the status line before the synchronous Save, and "OK" replaces it
    // only when Save returns without throwing.
    SendStatusText(WM_COPYDATA, "Clear Language Pack...");
    m_cbLanguagePack.SetCurSel(kCommandEntry);
    try {
        m_pLanguagePackGroup->Save(true, true);
        SendStatusText(WM_COPYDATA, "OK");
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CSystemSettingsDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kRebootTimer) {
        // Each timer is killed on its first tick, so it acts once each time it is set.
        KillTimer(kRebootTimer);
        WriteReboot();
    } else if (nIDEvent == kWaitEndTimer) {
        KillTimer(kWaitEndTimer);
        m_wait.Close();
    }
    Default();
}

void CSystemSettingsDlg::OnDestroy() {
    // The timers are killed first so that no tick reaches WriteReboot or m_wait once the groups
    // are gone. The pointers are cleared before DeleteAll so that later handlers find them null.
    KillTimer(kRebootTimer);
    KillTimer(kWaitEndTimer);
    m_pRestartGroup = nullptr;
    m_pDiscardGroup = nullptr;
    m_pLanguagePackGroup = nullptr;
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}
