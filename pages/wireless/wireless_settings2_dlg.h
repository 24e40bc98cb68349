// CWirelessSettings2Dlg: the second radio's settings (template 143), a holder that is created
// hidden inside the Wireless page's group box and never shown.
//
// On this single-band model only the root AP MAC of the second instance is tied to the device;
// the page otherwise keeps copies of the first radio's RADIUS and accounting settings, which the
// first sub-page mirrors into it. Its handlers answer input on the page: the key rules of its
// own key fields and of their "802.1x Settings" copies, and the copying of the RADIUS and
// accounting ports back to the first page when such a field is left. The arrangement by the
// second radio's AP mode and authentication and the pick from its survey list serve values only
// a dual-band model ties, and are not built.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"

class CWirelessSettings2Dlg : public CDialog {
public:
    static constexpr UINT IDD = 143;
    static constexpr UINT kApModeId = 2443;
    static constexpr UINT kRootApMacId = 1734;
    static constexpr UINT kSurveyListId = 1175;
    static constexpr UINT kEncryptionId = 1862;
    static constexpr UINT kKeyTypeId = 1799;
    static constexpr UINT kKeySizeId = 1807;
    static constexpr UINT kKeyIndexId = 1815;
    static constexpr UINT kRadiusServerId = 1054;
    static constexpr UINT kRadiusPortId = 1851;
    static constexpr UINT kRadiusSecretId = 1853;
    static constexpr UINT kGroupKeyId = 1847;
    static constexpr UINT kPassPhraseLabelId = 1988;
    static constexpr UINT kPassPhraseId = 1856;
    static constexpr UINT kRadiusPortLabelId = 1983;
    static constexpr UINT kRadiusGroupId = 1975;
    static constexpr UINT kAccountingPortId = 2453;
    static constexpr UINT kCopyRadiusServerId = 2016;
    static constexpr UINT kCopyRadiusPortId = 2024;
    static constexpr UINT kCopyRadiusSecretId = 2031;
    static constexpr UINT kCopyKeySizeId = 1946;
    static constexpr UINT kCopyKeyTypeId = 1718;
    static constexpr UINT kCopyAccountingPortId = 2464;
    static constexpr UINT kAccountingModeId = 1728;
    static constexpr UINT kCopyAccountingModeId = 1778;
    // The four WEP key fields and their "802.1x Settings" copies, and the remote AP MAC edits.
    static const UINT kKeyIds[4];
    static const UINT kCopyKeyIds[4];
    static const UINT kRemoteMacIds[8];

    CWirelessSettings2Dlg();
    ~CWirelessSettings2Dlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // After a Wireless page refresh: the key fields and their copies, by the refresh flag.
    void OnRefreshDone();
    void ClearZeroRemoteMacs();

    // The key rules: the key rows follow the encryption, only the valid key's field takes a
    // key, and each key field takes as many characters as its type and size give.
    void OnEncryptionChange();
    void OnKeyIndexChange();
    void OnCopyKeyTypeChange();
    // A RADIUS or accounting port left: the same port (and the RADIUS secret) goes to the
    // "802.1x Settings" copy and back to the first page.
    void CopyRadiusBack();
    void CopyAccountingPortBack(UINT nFromId);

    // 1 at creation and after every Wireless page refresh; the post-refresh step clears it.
    BYTE m_bRefreshed = 1;
    CRect m_rcCreate;
    int m_nScrollPos = 0;
    // The heights of the "Radius Server Settings" group for a pass-phrase (PSK) section and for
    // an Enterprise section, from the template's controls.
    int m_nPskSectionHeight = 0;
    int m_nEnterpriseSectionHeight = 0;

    CNotifyComboBox m_cbApMode;
    CHexEdit m_edRootApMac;
    CNotifyComboBox m_cbEncryption;
    CNotifyComboBox m_cbKeyType;
    CComboBox m_cbKeySize;
    CNotifyComboBox m_cbKeyIndex;
    CNotifyEdit m_edKey[4];
    CEdit m_edCopyKey[4];
    CHexEdit m_edRemoteMac[8];
    CNotifyListCtrl m_lstSurvey;
    CNotifyIPAddressCtrl m_ipRadiusServer;
    CRangeEdit m_edRadiusPort;
    CNotifyEdit m_edRadiusSecret;
    CRangeEdit m_edGroupKey;
    CNotifyEdit m_edPassPhrase;
    CRangeEdit m_edAccountingPort;
    CNotifyIPAddressCtrl m_ipCopyRadiusServer;
    CEdit m_edCopyRadiusPort;
    CEdit m_edCopyRadiusSecret;
    CComboBox m_cbCopyKeySize;
    CNotifyComboBox m_cbCopyKeyType;
    CRangeEdit m_edCopyAccountingPort;
    CComboBox m_cbAccountingMode;
    CComboBox m_cbCopyAccountingMode;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    static void OnComboChanged(UINT nCtrlId, void* pPage);
};

// The module-wide sub-page: built when the module loads, its window made by the Wireless page.
extern CWirelessSettings2Dlg g_dlgWirelessSettings2;
