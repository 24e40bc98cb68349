/*
 * The PVID Setting tab: 18 PVID edits, a pair of auto-assign radios mirrored into a hidden check
 * box, and a Save button that hands the actual write to the owning CVlanDlg. The radios set both
 * m_nAutoAssign and the hidden check, and UpdateEnabling reads the check, so the edits follow
 * whichever radio was clicked last. On save the values are range-checked first, then the
 * administrator limit is turned off when VLAN is checked, and only after both is the PVID save
 * requested.
 */
#include "pages/network/pvid_setting_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/network/vlan_dlg.h"
#include "platform/msgbox.h"

// DoDataExchange pairs entry i with m_edPvid[i], so this order decides which edit stands for which
// port.
const UINT CPvidSettingDlg::kPvidIds[kPortCount] = {2838, 1157, 2839, 1165, 1169, 1172,
                                                    1184, 1192, 1203, 1210, 1086, 1218,
                                                    1227, 1231, 1235, 1239, 1243, 1247};

BEGIN_MESSAGE_MAP(CPvidSettingDlg, CDialog)
ON_BN_CLICKED(CPvidSettingDlg::kAutoEnableId, OnAutoAssignEnable)
ON_BN_CLICKED(CPvidSettingDlg::kAutoDisableId, OnAutoAssignDisable)
ON_BN_CLICKED(CPvidSettingDlg::kAutoCheckId, OnAutoAssignClick)
ON_BN_CLICKED(CPvidSettingDlg::kSaveId, OnSave)
END_MESSAGE_MAP()

CPvidSettingDlg::CPvidSettingDlg(CVlanDlg& vlan) : CDialog(IDD, nullptr), m_vlan(vlan) {}

// A window still alive when the object goes away is destroyed here first.
CPvidSettingDlg::~CPvidSettingDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CPvidSettingDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kAutoCheckId, m_chkAutoAssign);
    for (int i = 0; i < kPortCount; ++i)
        DDX_Control(pDX, static_cast<int>(kPvidIds[i]), m_edPvid[i]);
    DDX_Control(pDX, kSaveId, m_btnSave);
    // m_nAutoAssign is exchanged as the index within the radio group that starts at the Disable
    // radio.
    DDX_Radio(pDX, kAutoDisableId, m_nAutoAssign);
}

BOOL CPvidSettingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (CRangeEdit& edit : m_edPvid) {
        edit.LimitText(kPvidLimit);
        // No range is set (nothing is rewritten on leaving a field), but a PVID is never
        // negative, so the minus sign is not typed.
        edit.m_bPositiveOnly = 1;
    }
    // The check box is never shown; it only carries the auto-assign state that UpdateEnabling
    // reads.
    m_chkAutoAssign.ShowWindow(SW_HIDE);
    return TRUE;
}

void CPvidSettingDlg::UpdateEnabling() {
    // The radios follow only the VLAN page's editability; the PVID edits also turn off while auto
    // assign is checked.
    const bool bOn = m_vlan.IsEditable();
    for (UINT nId : {kAutoDisableId, kAutoEnableId}) {
        if (CWnd* pRadio = GetDlgItem(static_cast<int>(nId)))
            pRadio->EnableWindow(bOn ? TRUE : FALSE);
    }
    const bool bAuto = m_chkAutoAssign.GetCheck() == BST_CHECKED;
    for (CRangeEdit& edit : m_edPvid)
        edit.EnableWindow(bOn && !bAuto ? TRUE : FALSE);
}

void CPvidSettingDlg::OnAutoAssignEnable() {
    m_nAutoAssign = 1;
    m_chkAutoAssign.SetCheck(BST_CHECKED);
    UpdateEnabling();
}

void CPvidSettingDlg::OnAutoAssignDisable() {
    m_nAutoAssign = 0;
    m_chkAutoAssign.SetCheck(BST_UNCHECKED);
    UpdateEnabling();
}

void CPvidSettingDlg::OnAutoAssignClick() {
    UpdateEnabling();
}

BOOL CPvidSettingDlg::CheckPvidValues() {
    for (CRangeEdit& edit : m_edPvid) {
        CString strText;
        edit.GetWindowText(strText);
        const int nPvid = ReadLeadingInt(strText);
        // Edits are checked in port order and the first one out of range takes the focus; for
        // example 0 or 4095 fails, while 1 and 4094 pass.
        if (nPvid < kMinPvid || nPvid > kMaxPvid) {
            edit.SetFocus();
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CPvidSettingDlg::ConfirmPvidValues() {
    if (CheckPvidValues())
        return TRUE;
    AfxMessageBox("The PVID value range is 1 ~ 4094.", MB_OK);
    return FALSE;
}

void CPvidSettingDlg::OnSave() {
    // Nothing is written for PVIDs out of range, not even the administrator limit.
    if (!ConfirmPvidValues())
        return;
    if (m_vlan.IsVlanChecked()) {
        try {
            // If disabling the limit throws, the error goes to the status line, the VLAN page
            // shows the device after the failure, and SaveSettings is not reached.
            m_vlan.DisableAdminLimit();
        } catch (CVRException* e) {
            const CString strError = e->GetMessageText();
            const int nCode = e->GetCode();
            SendStatusText(e);
            m_vlan.ShowDeviceAfterFailure(strError, nCode);
            return;
        }
    }
    m_vlan.SaveSettings(CVlanDlg::kSavePvid, FALSE);
}
