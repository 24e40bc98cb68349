// CDhcpServerDlg: the "DHCP Server" page (template 153): the server's on/off state and three
// sub-pages inside group box 2030, chosen by the radio buttons: the dynamic pool
// (CDynamicPoolDlg, template 154), the static pool (CStaticPoolDlg, the module-wide
// g_dlgStaticPool, template 155) and the current IP mapping list (CDhcpPoolListDlg, template 189).
//
// While radio 1's AP mode is a wireless client the server is shown off and cannot be switched
// on. The hidden domain-scope combo decides which pool may carry a domain name.
#pragma once

#include "pages/network/page_requests.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CDhcpServerDlg;

// "Dynamic Pool Settings": the pool as a first address and a count of addresses.
class CDynamicPoolDlg : public CDialog {
public:
    static constexpr UINT IDD = 154;
    static constexpr UINT kFirstIpId = 2088;
    static constexpr UINT kLastIpId = 1020;
    static constexpr UINT kCountId = 2089;
    static constexpr UINT kMaskId = 2090;
    static constexpr UINT kGatewayId = 1995;
    static constexpr UINT kWinsId = 2023;
    static constexpr UINT kDnsId = 2027;
    static constexpr UINT kDomainId = 2091;
    static constexpr UINT kLeaseId = 2092;
    static constexpr UINT kStatusId = 2093;
    static constexpr UINT kSaveId = 1190;
    // Item of the domain name in the pool group.
    static constexpr int kDomainItem = 6;

    explicit CDynamicPoolDlg(CDhcpServerDlg& server);
    ~CDynamicPoolDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void Refresh();
    // The pool fields follow the function index (1: "Enable").
    void EnableFields(int nFunction);
    // The last address from the first one and the count; FALSE when the pool would pass .255.
    BOOL CheckPoolRange();
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    afx_msg void OnSave();
    static void OnGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnSetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    CDhcpServerDlg& m_server;
    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pPoolGroup = nullptr;

    CNotifyIPAddressCtrl m_ipFirst;
    CNotifyIPAddressCtrl m_ipLast;
    CRangeEdit m_edCount;
    CNotifyIPAddressCtrl m_ipMask;
    CNotifyIPAddressCtrl m_ipGateway;
    CNotifyIPAddressCtrl m_ipWins;
    CNotifyIPAddressCtrl m_ipDns;
    CAsciiEdit m_edDomain;
    CRangeEdit m_edLease;
    CNotifyComboBox m_cbStatus;
    COwnerDrawButton m_btnSave;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The checks of an "Enable" save in order; false after the failing check's message box.
    bool CheckEnabledPool();
    // A write of the save failed: the on/off state and the pool are read again (unless the
    // device did not answer), and the failure's text stays on the status line.
    void RereadAfterFailure(const CString& strError, int nCode);

    // The pool's set is out; its completion ends the save.
    bool m_bPoolSetPending = false;
    // The on/off write of the save that failed while the pool's set was out.
    CString m_strFunctionError;
    int m_nFunctionErrorCode = 0;
    CHeldStatusText m_heldStatus;
};

// "Current IP Mapping List": the leases the server has given out.
class CDhcpPoolListDlg : public CDialog {
public:
    static constexpr UINT IDD = 189;
    static constexpr UINT kDynamicListId = 1178;
    static constexpr UINT kStaticListId = 1191;
    static constexpr UINT kConfigListId = 1193;
    static constexpr UINT kRefreshId = 1198;

    CDhcpPoolListDlg();
    ~CDhcpPoolListDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Reads the static pool configuration, then asks the device to rebuild both lease lists.
    afx_msg void Refresh();
    BOOL IsBusy() const;
    // The host name the static pool configuration gives the MAC address; empty when none.
    CString FindHostName(const CString& strMac) const;

    static void OnRefreshRequestDone(CSnmpBinding* pBinding, const SnmpResult* pResult,
                                     void* pPage);
    static void OnDynamicListDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnStaticListDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pDynamicGroup = nullptr;
    CSnmpCtrlBinding* m_pStaticGroup = nullptr;
    CSnmpCtrlBinding* m_pRequestGroup = nullptr;
    CSnmpCtrlBinding* m_pConfigGroup = nullptr;

    CNotifyListCtrl m_lstDynamic;
    CNotifyListCtrl m_lstStatic;
    CNotifyListCtrl m_lstConfig;
    CNotifyComboBox m_cbDynamicRequest;
    CNotifyComboBox m_cbStaticRequest;
    CButton m_btnRefresh;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CDhcpServerDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 153;
    static constexpr UINT kDynamicRadioId = 1275;
    static constexpr UINT kStaticRadioId = 1286;
    static constexpr UINT kMappingRadioId = 1100;
    static constexpr UINT kFunctionLabelId = 2473;
    static constexpr UINT kFunctionId = 2085;
    static constexpr UINT kDomainScopeId = 2087;
    static constexpr UINT kFrameId = 2030;
    // Sub-pages by radio value.
    enum SubPage { kDynamicPage = 0, kStaticPage, kMappingPage };
    // Entries of the function and domain-scope combos.
    enum { kFunctionEnable = 1 };
    enum { kScopeDynamic = 1, kScopeStatic = 2 };

    explicit CDhcpServerDlg(CWnd* pParent = nullptr);
    ~CDhcpServerDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Brings radio 1's AP mode up to date, then shows and reads the chosen sub-page.
    void Refresh();
    afx_msg void SwitchSubPage();
    // Nonzero while the function group or a sub-page has a request outstanding.
    BOOL IsBusy() const;
    void OnFunctionChange();
    // Reads the on/off state, then the domain scope (both synchronous); throws CVRException*.
    void RefreshServerGroups();
    // While radio 1 is a wireless client the server shows "Disable" and cannot be switched on.
    void CheckClientMode();
    // Writes the on/off state (synchronous); throws CVRException*.
    void SaveFunctionStatus();
    // After a failed write: the on/off state as the device holds it, the pools following it; a
    // failed read is left unsaid (the write's failure stays on the status line).
    void RereadFunction();
    // The AP-mode text contains "Client".
    static bool IsClientMode();

    int m_nSubPage = kDynamicPage;
    CRect m_rcFrame;     // the group box as laid out
    CRect m_rcFrameTall; // the same box reaching up to the function combo
    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pFunctionGroup = nullptr;
    CSnmpCtrlBinding* m_pScopeGroup = nullptr;

    CStatic m_stFunction;
    CNotifyComboBox m_cbFunction;
    CNotifyComboBox m_cbDomainScope;
    CButton m_frame;
    CDynamicPoolDlg m_dlgDynamicPool;
    CDhcpPoolListDlg m_dlgPoolList;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowSubPage(CDialog& page, bool bTall);
    static void OnFunctionSelected(UINT nCtrlId, void* pPage);
};

// The module-wide DHCP Server page: built when the module loads, its window made with the view's.
extern CDhcpServerDlg g_dlgDhcpServer;
