// CPvidSettingDlg: the "PVID Setting" tab of the VLAN page (template 204): the port VLAN ID of
// each of the 18 ports, or the device assigns them itself (auto assign, when the PVIDs are
// neither editable nor written).
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "ui/filter_edits.h"
#include "ui/owner_draw_button.h"

class CVlanDlg;

class CPvidSettingDlg : public CDialog {
public:
    static constexpr UINT IDD = 204;
    static constexpr UINT kAutoDisableId = 1103;
    static constexpr UINT kAutoEnableId = 1113;
    static constexpr UINT kAutoCheckId = 1797;
    static constexpr UINT kSaveId = 2843;
    static constexpr int kPortCount = 18;
    static constexpr int kPvidLimit = 4;
    static constexpr int kMinPvid = 1;
    static constexpr int kMaxPvid = 4094;
    // The PVID edits in port order.
    static const UINT kPvidIds[kPortCount];

    explicit CPvidSettingDlg(CVlanDlg& vlan);
    ~CPvidSettingDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void UpdateEnabling();
    // TRUE when each PVID lies in 1 to 4094; otherwise the first field out of range takes the
    // focus.
    BOOL CheckPvidValues();
    // CheckPvidValues, with the range message when it fails.
    BOOL ConfirmPvidValues();

    afx_msg void OnAutoAssignEnable();
    afx_msg void OnAutoAssignDisable();
    afx_msg void OnAutoAssignClick();
    afx_msg void OnSave();

    CVlanDlg& m_vlan;
    CButton m_chkAutoAssign;
    CRangeEdit m_edPvid[kPortCount];
    COwnerDrawButton m_btnSave;
    // The auto-assign radios: 0 Disable, 1 Enable.
    int m_nAutoAssign = 0;

protected:
    DECLARE_MESSAGE_MAP()
};
