// CVlanEditDlg: the "Add/Edit VLAN" tab of the VLAN page (template 203): one VLAN's VID, name and
// the membership of each of the 18 ports (untagged, tagged, not a member).
//
// The form starts empty for a new VLAN (in the first free slot, chosen by the page) and is
// filled by "Edit" of the VLAN list, which fixes the VID and remembers the VLAN's slot; "Add"
// then saves the edited VLAN into that slot instead of adding one.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "ui/filter_edits.h"
#include "ui/owner_draw_button.h"

class CVlanDlg;

class CVlanEditDlg : public CDialog {
public:
    static constexpr UINT IDD = 203;
    static constexpr UINT kVidId = 1043;
    static constexpr UINT kNameId = 1069;
    static constexpr UINT kAddId = 2864;
    static constexpr UINT kSaveId = 2843;
    static constexpr int kNameLimit = 32;
    // Membership radio indices.
    static constexpr int kUntag = 0;
    static constexpr int kTag = 1;
    static constexpr int kNotMember = 2;
    static constexpr int kPortCount = 18;
    // The three radios of each port (untag, tag, not member), in port order.
    static const UINT kPortRadios[kPortCount][3];
    // The "ALL" buttons of a section and the ports they set.
    struct Section {
        UINT allIds[3];
        int nFirstPort;
        int nEndPort;
    };
    static const Section kSections[3];

    explicit CVlanEditDlg(CVlanDlg& vlan);
    ~CVlanEditDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // nRow -1: an empty form (all ports untagged); otherwise the form takes that row of the
    // hidden table list. The controls follow.
    void LoadRow(int nRow);
    void UpdateEnabling();

    afx_msg void OnAdd();
    afx_msg void OnSave();
    afx_msg void OnNameKillFocus();

    CVlanDlg& m_vlan;
    CRangeEdit m_edVid;
    CEdit m_edName;
    COwnerDrawButton m_btnAdd;
    COwnerDrawButton m_btnSave;
    COwnerDrawButton m_btnAll[9];

    int m_nMembership[kPortCount] = {};
    CString m_strName;
    // Set while the form shows a table row (the VID field is then fixed).
    bool m_bLoaded = false;
    // Set by "Edit" of the VLAN list, cleared by the save.
    bool m_bEditMode = false;
    // The slot (key of the table row) "Edit" filled the form from.
    CString m_strEditSlot;

protected:
    afx_msg void OnAllButton(UINT nId);
    DECLARE_MESSAGE_MAP()
};
