// CLanDlg: the "LAN" page (template 145): how the device gets its own LAN address, by hand
// (address, subnet mask, default gateway) or from a DHCP server.
//
// A save writes the address source alone (Dynamic) or all four objects (Static, after the input
// checks) inside the save-and-wait protocol. Every successful save warns the user to reconnect,
// and a save that moves the device (a new address, or DHCP) sets the frame's skip-refresh flag so
// "Save and Activate" does not read the Information page from the old address.
#pragma once

#include "pages/network/page_requests.h"
#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CLanDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 145;
    static constexpr UINT kGetIpFromId = 2039;
    static constexpr UINT kIpAddressId = 2042;
    static constexpr UINT kSubnetMaskId = 2045;
    static constexpr UINT kGatewayId = 2048;
    static constexpr UINT kSaveId = 1190;
    // Entries of the "Get IP From" combo (the value map's order).
    static constexpr int kStatic = 0;
    static constexpr int kDynamic = 1;

    explicit CLanDlg(CWnd* pParent = nullptr);
    ~CLanDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the page's objects from the device into its controls.
    void Refresh();
    // Nonzero while either group has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    void UpdateScrollSize(const CRect& rcPage);

    static void OnGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnSetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    CPageBindings m_bindings;
    // A failed save's text, kept while the fields are read again after it.
    CHeldStatusText m_heldStatus;
    CSnmpCtrlBinding* m_pLanGroup = nullptr;
    CSnmpCtrlBinding* m_pRestartGroup = nullptr;

    CNotifyComboBox m_cbGetIpFrom;
    CNotifyIPAddressCtrl m_ipAddress;
    CNotifyIPAddressCtrl m_ipSubnetMask;
    CNotifyIPAddressCtrl m_ipGateway;
    CIPAddressCtrl m_ipDns1;
    CIPAddressCtrl m_ipDns2;
    CNotifyComboBox m_cbRestart;
    COwnerDrawButton m_btnSave;

    afx_msg void OnSave();
    afx_msg void OnGetIpFromChange();

protected:
    afx_msg void OnDestroy();
    afx_msg void OnIpFieldChanged(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    static void OnGetIpFromSelected(UINT nCtrlId, void* pPage);
    // The static address checks in order; false after the failing check's message box.
    bool CheckStaticInput();
};
