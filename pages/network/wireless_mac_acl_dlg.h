// CWirelessMacAclDlg: the "Wireless MAC ACL" sub-page of the Filters page (template 178): the
// device's wireless MAC access-control list and its mode ("Accept", "Reject", "Disable").
//
// A refresh reads zone defence, the mode and the primary SSID, starts the Client Information
// page's refresh (whose station rows come back here through FillClientList as candidates) and
// walks the list; free slots ("000000000000") are never shown. Add and Del write one address
// through the device's add and delete objects and walk the list again from their completion;
// an add also writes the mode, and adding a client's MAC sets the mode to "Reject". A walk that
// finds no entry turns the mode to "Disable" on the device at once.
//
// Upload makes the device fetch an ".acl" file from the FTP server and load it as its list
// (Connect, then getacl); Download makes it put its list there (an empty set, then putacl). Both
// run the shared FTP road of CFtpTransfer; the module never opens the file. The device loads an
// uploaded file after it has answered, so the list is read again when the wait ends.
#pragma once

#include "pages/admin/ftp_transfer.h"
#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CWirelessMacAclDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 178;
    static constexpr UINT kSettingsBoxId = 2008;
    static constexpr UINT kBandSelectorId = 1378;
    static constexpr UINT kBandId = 1449;
    static constexpr UINT kModeId = 2340;
    static constexpr UINT kMacId = 2341;
    static constexpr UINT kAddId = 1205;
    static constexpr UINT kAclListId = 2104;
    static constexpr UINT kDelId = 2145;
    static constexpr UINT kClientBoxId = 2018;
    static constexpr UINT kClientListId = 2108;
    static constexpr UINT kSaveId = 1190;
    static constexpr UINT kAddClientId = 2869;
    static constexpr UINT kUploadFileId = 1026;
    static constexpr UINT kBrowseId = 2981;
    static constexpr UINT kUploadId = 2980;
    static constexpr UINT kDownloadLabelId = 2999;
    static constexpr UINT kDownloadFileId = 1028;
    static constexpr UINT kDownloadId = 2274;
    static constexpr UINT kZoneDefenceId = 2986;
    static constexpr UINT kModeCheckId = 2984;
    static constexpr UINT kClickedMacId = 1032;
    static constexpr UINT kPrimarySsidId = 1158;
    // The device's list holds at most this many entries.
    static constexpr int kMaxEntries = 256;
    // The wait stays up this long after the device took an uploaded list, while it loads the
    // file; the sub-page reads the list when the wait ends.
    static constexpr UINT kUploadEndMs = 10000;
    // Transfer kinds.
    static constexpr int kUpload = 0;
    static constexpr int kDownload = 1;

    explicit CWirelessMacAclDlg(CWnd* pParent = nullptr);
    ~CWirelessMacAclDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Refresh();
    // Nonzero while the mode, list, entry or band group has a request outstanding.
    BOOL IsBusy() const;
    // The station rows of the Client Information page (its bound station list) as candidates.
    void FillClientList(CListCtrl* pSource);

    static void OnAclListDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnAclEntryDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnFtpCommandDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnUpgradeCommandDone(CSnmpBinding* pBinding, const SnmpResult* pResult,
                                     void* pPage);

    // The mode rules: client AP mode forces "Disable"; "Disable" locks the MAC input; the zone
    // defence warning.
    void OnAccessControlChange();
    // The typed MAC checked and written; false after a refusal.
    bool AddMacEntry();
    bool IsDuplicateMac(const CString& strMac);
    void DownloadAcl(CString strPath);

    afx_msg void OnAdd();
    afx_msg void OnDel();
    afx_msg void OnSave();
    afx_msg void OnAddClient();
    afx_msg void OnBrowse();
    afx_msg void OnUpload();
    afx_msg void OnDownload();

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pZoneDefenceGroup = nullptr;
    CSnmpCtrlBinding* m_pModeCheckGroup = nullptr;
    CSnmpCtrlBinding* m_pModeGroup = nullptr;
    CSnmpNumberedListBinding* m_pAclListGroup = nullptr;
    CSnmpCtrlBinding* m_pEntryGroup = nullptr;
    CSnmpCtrlBinding* m_pBandGroup = nullptr;
    CSnmpCtrlBinding* m_pSsidGroup = nullptr;
    CFtpTransfer m_transfer;

    CString m_strUploadFile;
    CString m_strDownloadFile;
    int m_nTransferKind = kUpload;
    CString m_strSelectedClientMac;
    // The device took an uploaded list: the end of the wait reads it.
    bool m_bReadAfterUpload = false;

    CNotifyComboBox m_cbBandSelector;
    CNotifyComboBox m_cbBand;
    CNotifyComboBox m_cbMode;
    CHexEdit m_edMac;
    CNotifyListCtrl m_lstAcl;
    CListCtrl m_lstClients;
    CNotifyComboBox m_cbZoneDefence;
    CNotifyComboBox m_cbModeCheck;
    CNotifyEdit m_edClickedMac;
    CNotifyEdit m_edPrimarySsid;
    CStatic m_stIfIndex;
    CStatic m_stId;
    COwnerDrawButton m_btnAdd;
    COwnerDrawButton m_btnDel;
    COwnerDrawButton m_btnSave;
    COwnerDrawButton m_btnAddClient;
    COwnerDrawButton m_btnBrowse;
    COwnerDrawButton m_btnUpload;
    COwnerDrawButton m_btnDownload;

protected:
    afx_msg void OnClientListClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void SetupLayout();
    // Starts the walk of the list with its filter and running number set again.
    void WalkAclList();
    // Locks the list's actions while an entry is written or the list is read.
    void DisableListActions();
    bool IsModeDisable() const;
    bool IsZoneDefenceOn() const;
    void WarnZoneDefence();
    void EnableId(UINT nId, bool bEnable);
    static void OnAclListClick(NMHDR* pNotify, LRESULT* pResult, void* pPage);
    static void OnModeSelected(UINT nCtrlId, void* pPage);
};
