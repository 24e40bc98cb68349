#include "pages/admin/system_settings_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "platform/system.h"
#include "platform/winapp.h"
#include "plugin/plugin_app.h"
#include "snmp/mib_value_maps.h"
#include "ui/wait_dlg.h"

namespace {
const SnmpVarItem kRestartTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.2.1", "deviceRestart", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &DeviceRestartMap},
    {nullptr},
};

void EnableMainWindow(BOOL bEnable) {
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->EnableWindow(bEnable);
}
} // namespace

BEGIN_MESSAGE_MAP(CSystemSettingsDlg, CDialog)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSystemSettingsDlg::CSystemSettingsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CSystemSettingsDlg::~CSystemSettingsDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
    delete m_pWaitDlg;
}

void CSystemSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kRestartComboId, m_cbRestart);
}

BOOL CSystemSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_strAnimationPath = GetModuleFolder() + "/" + g_strModelName + "/res/DOWNLOAD.AVI";
    m_pRestartGroup = m_bindings.Add(new CSnmpCtrlBinding(this));
    m_pRestartGroup->m_session.m_varList = CSnmpVarList(kRestartTable, SVT_SV, 0);
    m_pRestartGroup->m_nMode = CSnmpBinding::MODE_ASYNC;
    m_pRestartGroup->m_session.m_nTimeout = 6000;
    try {
        m_pRestartGroup->AssociateCtrl(0, &m_cbRestart);
    } catch (CVRException* e) {
        SendStatusText(WM_COPYDATA, e->GetMessageText());
        e->Delete();
    }
    return TRUE;
}

void CSystemSettingsDlg::RestartDevice() {
    try {
        EnableMainWindow(FALSE);
        if (!m_pWaitDlg || !m_pWaitDlg->GetSafeHwnd()) {
            delete m_pWaitDlg;
            m_pWaitDlg = new CWaitDlg(this);
            m_pWaitDlg->Create(CWaitDlg::kTemplateId, this);
        }
        if (m_pWaitDlg->GetSafeHwnd()) {
            if (m_pWaitDlg->m_wndAnimate.Open(m_strAnimationPath))
                m_pWaitDlg->m_wndAnimate.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
            m_pWaitDlg->SetWindowText("Please wait...");
            m_pWaitDlg->m_wndLabel.SetWindowText("Device is rebooting, please wait...");
            m_pWaitDlg->ShowWindow(SW_SHOW);
        }
        SetTimer(kRestartTimer, kRestartMs, nullptr);
        SetTimer(kWaitEndTimer, kWaitEndMs, nullptr);
    } catch (CVRException* e) {
        SendStatusText(WM_COPYDATA, e->GetMessageText());
        e->Delete();
    }
}

void CSystemSettingsDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kRestartTimer) {
        KillTimer(kRestartTimer);
        try {
            if (m_pRestartGroup) {
                m_cbRestart.SetCurSel(1);
                m_pRestartGroup->Save(true, true);
            }
        } catch (CVRException* e) {
            SendStatusText(WM_COPYDATA, e->GetMessageText());
            e->Delete();
        }
    } else if (nIDEvent == kWaitEndTimer) {
        KillTimer(kWaitEndTimer);
        EnableMainWindow(TRUE);
        if (m_pWaitDlg) {
            if (m_pWaitDlg->GetSafeHwnd())
                m_pWaitDlg->DestroyWindow();
            delete m_pWaitDlg;
            m_pWaitDlg = nullptr;
        }
    }
    Default();
}

void CSystemSettingsDlg::OnDestroy() {
    KillTimer(kRestartTimer);
    KillTimer(kWaitEndTimer);
    m_pRestartGroup = nullptr;
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}
