#include "pages/admin/system_info_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "platform/system.h"
#include "platform/winapp.h"
#include "plugin/plugin_app.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_frame.h"
#include "ui/page_view.h"
#include "ui/wait_dlg.h"

namespace {
// The apply group: the one object that makes the device take its saved settings into use.
const SnmpVarItem kApplyTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.2.3", "deviceSettingApply", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &DeviceSettingApplyMap},
    {nullptr},
};

void EnableMainWindow(BOOL bEnable) {
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->EnableWindow(bEnable);
}
} // namespace

BEGIN_MESSAGE_MAP(CSystemInfoDlg, CScrollDlg)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSystemInfoDlg::CSystemInfoDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CSystemInfoDlg::~CSystemInfoDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
    delete m_pWaitDlg;
}

void CSystemInfoDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kApplyComboId, m_cbApply);
}

BOOL CSystemInfoDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    m_strAnimationPath = GetModuleFolder() + "/" + g_strModelName + "/res/DOWNLOAD.AVI";

    m_pApplyGroup = m_bindings.Add(new CSnmpCtrlBinding(this));
    m_pApplyGroup->m_session.m_varList = CSnmpVarList(kApplyTable, SVT_SV, 0);
    m_pApplyGroup->m_nMode = CSnmpBinding::MODE_ASYNC;
    m_pApplyGroup->m_session.m_nTimeout = 5000;
    m_pApplyGroup->m_pfnSetDone = &CSystemInfoDlg::OnApplyDone;
    m_pApplyGroup->m_pSetDoneData = this;
    try {
        m_pApplyGroup->AssociateCtrl(0, &m_cbApply);
    } catch (CVRException* e) {
        SendStatusText(WM_COPYDATA, e->GetMessageText());
        e->Delete();
    }
    return TRUE;
}

void CSystemInfoDlg::Refresh() {}

void CSystemInfoDlg::OpenWaitDlg(LPCTSTR pszLabel) {
    if (!m_pWaitDlg || !m_pWaitDlg->GetSafeHwnd()) {
        delete m_pWaitDlg;
        m_pWaitDlg = new CWaitDlg(g_pPageView);
        m_pWaitDlg->Create(CWaitDlg::kTemplateId, g_pPageView);
    }
    if (!m_pWaitDlg->GetSafeHwnd())
        return;
    if (m_pWaitDlg->m_wndAnimate.Open(m_strAnimationPath))
        m_pWaitDlg->m_wndAnimate.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
    m_pWaitDlg->SetWindowText("Please wait...");
    m_pWaitDlg->m_wndLabel.SetWindowText(pszLabel);
    m_pWaitDlg->ShowWindow(SW_SHOW);
    m_pWaitDlg->UpdateWindow();
}

void CSystemInfoDlg::EndWait() {
    EnableMainWindow(TRUE);
    if (!m_pWaitDlg)
        return;
    if (m_pWaitDlg->GetSafeHwnd())
        m_pWaitDlg->DestroyWindow();
    delete m_pWaitDlg;
    m_pWaitDlg = nullptr;
}

void CSystemInfoDlg::ShowSaveWait(int nMode) {
    EnableMainWindow(FALSE);
    SendStatusText(WM_COPYDATA,
                   nMode == 0 ? "Saving, Please wait..." : "Apply Settings, Please wait...");
    OpenWaitDlg(nMode == 0 ? "Saving, please wait..." : "Apply Settings, please wait...");
}

int CSystemInfoDlg::FinishSave(int nMode) {
    if (nMode == 0)
        return static_cast<int>(SetTimer(kSaveTimer, kSaveTimerMs, nullptr));
    // An apply request that cannot be sent ends its wait like a save does, so the window is not
    // left disabled behind a wait box that nothing would close.
    if (!m_pApplyGroup || !GetSafeHwnd()) {
        EndWait();
        return 0;
    }
    m_cbApply.SetCurSel(1);
    try {
        return m_pApplyGroup->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(WM_COPYDATA, e->GetMessageText());
        e->Delete();
    }
    SetTimer(kSaveTimer, kSaveTimerMs, nullptr);
    return 0;
}

void CSystemInfoDlg::OnApplyDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CSystemInfoDlg*>(pPage);
    if (self->GetSafeHwnd())
        self->SetTimer(kApplyTimer, kApplyTimerMs, nullptr);
    SendStatusText(WM_COPYDATA, pResult->strMessage);
}

void CSystemInfoDlg::ShowRefreshWait() {
    EnableMainWindow(FALSE);
    SendStatusText(WM_COPYDATA, "Refresh gettings, Please wait...");
    OpenWaitDlg("Refresh gettings, please wait...");
}

void CSystemInfoDlg::EndRefreshWait() {
    EndWait();
    SendStatusText(WM_COPYDATA, "Refresh OK!");
}

void CSystemInfoDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kSaveTimer || nIDEvent == kApplyTimer) {
        KillTimer(nIDEvent);
        EndWait();
    }
    if (nIDEvent == kApplyTimer) {
        CPageFrame* pFrame = theApp.g_pMainFrame;
        if (pFrame) {
            if (pFrame->m_pCurrentPage && pFrame->m_pCurrentPage->GetSafeHwnd())
                pFrame->m_pCurrentPage->ShowWindow(SW_HIDE);
            if (pFrame->m_wndOutBar.GetSafeHwnd())
                pFrame->m_wndOutBar.SetSelFolder(0);
            pFrame->m_pCurrentPage = this;
        }
        ShowWindow(SW_SHOW);
        if (pFrame && pFrame->m_bAddressChanged)
            pFrame->m_bAddressChanged = 0;
        else
            Refresh();
        if (g_pPageView)
            g_pPageView->m_wndCaption.SetCaption("Information");
        SendStatusText(WM_COPYDATA, "Save OK!");
    }
    Default();
}

void CSystemInfoDlg::OnDestroy() {
    KillTimer(kSaveTimer);
    KillTimer(kApplyTimer);
    m_pApplyGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
