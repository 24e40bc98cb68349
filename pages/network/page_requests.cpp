/*
 * Shared helpers for the network pages: a countdown that lets several asynchronous writes end one
 * save exactly once, a search that reads the AP-mode combo off the Wireless page, a character
 * check for DHCP domain names, and message-box refusals that return the focus to the refused
 * field. CheckServerAddresses stops at the first refusal, so each call shows at most one message.
 */
#include "pages/network/page_requests.h"

#include "common/exception.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/wireless/wireless_dlg.h"
#include "platform/msgbox.h"
#include "snmp/catalogue_loader.h"
#include "snmp/snmp_binding.h"
#include "ui/notify_controls.h"
#include "ui/page_view.h"

namespace {

constexpr int kApModeComboId = 20000;

// Depth-first and pre-order: each child is tested before its own children, so the first match in
// child order wins.
CWnd* FindDescendant(const CWnd& parent, int nId) {
    for (CWnd* pChild : parent.GetChildren()) {
        if (pChild->GetDlgCtrlID() == nId)
            return pChild;
        if (CWnd* pFound = FindDescendant(*pChild, nId))
            return pFound;
    }
    return nullptr;
}

} // namespace

bool CWriteBatch::Done(int nCode, const CString& strText) {
    // A Done after the count reached zero, or before Open, counts nothing and returns false, so a
    // late completion cannot end a save twice.
    if (m_nPending <= 0)
        return false;
    // Only the first nonzero code is kept; later failures still count down but leave the stored
    // code and text alone.
    if (nCode != 0 && !m_bFailed) {
        m_bFailed = true;
        m_nFailureCode = nCode;
        m_strFailure = strText;
    }
    return --m_nPending == 0;
}

CString FirstRadioApModeText() {
    CString strText;
    if (!g_dlgWireless.GetSafeHwnd())
        return strText;
    if (CWnd* pCombo = FindDescendant(g_dlgWireless, kApModeComboId))
        pCombo->GetWindowText(strText);
    return strText;
}

bool IsValidDomainText(const CString& strText) {
    // Each char is compared on its own, so any byte outside ASCII letters, digits and the four
    // marks fails.
    for (int i = 0; i < strText.GetLength(); ++i) {
        const char c = strText[i];
        const bool bLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool bDigit = c >= '0' && c <= '9';
        if (!bLetter && !bDigit && c != '@' && c != '.' && c != '-' && c != '_')
            return false;
    }
    return true;
}

void RefuseInput(LPCTSTR pszText, CWnd& focus) {
    AfxMessageBox(pszText, MB_OK);
    focus.SetFocus();
}

void RefuseAddress(LPCTSTR pszText, CNotifyIPAddressCtrl& field) {
    AfxMessageBox(pszText, MB_OK);
    field.ClearAddress();
    field.SetFocus();
}

bool CheckServerAddresses(CNotifyIPAddressCtrl& gateway, CNotifyIPAddressCtrl& wins,
                          CNotifyIPAddressCtrl& dns) {
    struct Check {
        CNotifyIPAddressCtrl& field;
        BOOL (*isValid)(CWnd*);
        LPCTSTR pszRefusal;
    };
    const Check checks[] = {
        {gateway, &IsValidGatewayAddress, "Please input valid Gateway."},
        {wins, &IsValidIpAddress, "Please input valid WINS."},
        {dns, &IsValidIpAddress, "Please input valid DNS."},
    };
    // Gateway, then WINS, then DNS: only the first refused field is cleared and focused.
    for (const Check& check : checks) {
        // A blank field reads 0.0.0.0: nothing handed out.
        if (check.field.IsBlank() || GetWindowTextOf(&check.field) == "0.0.0.0" ||
            check.isValid(&check.field))
            continue;
        RefuseAddress(check.pszRefusal, check.field);
        return false;
    }
    return true;
}
