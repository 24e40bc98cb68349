// What the network pages share beyond their groups and the helpers of every page
// (pages/page_support.h): the first radio's AP mode, the DHCP server's name check and the
// refusals of an input.
#pragma once

#include "pages/page_support.h"

// The writes of one save that run side by side (asynchronous groups and sets of their own): each
// completion is counted in and the first failure kept, so the save ends once, when the last
// write has come back, with that failure or with success. Opening the batch counts as a write
// until Close, so a write that comes back while others are still being started ends nothing.
class CWriteBatch {
public:
    void Open() {
        m_nPending = 1;
        m_bFailed = false;
        m_strFailure.Empty();
    }
    void Add() { ++m_nPending; }
    // A write came back with this code and text, or could not be started (a code other than 0);
    // true when it was the last one out and the batch is closed.
    bool Done(int nCode, const CString& strText);
    // Every write is started; true when none is out any more.
    bool Close() { return Done(0, CString()); }
    bool IsOpen() const { return m_nPending > 0; }
    bool HasFailed() const { return m_bFailed; }
    const CString& Failure() const { return m_strFailure; }
    int FailureCode() const { return m_nFailureCode; }

private:
    int m_nPending = 0;
    bool m_bFailed = false;
    int m_nFailureCode = 0;
    CString m_strFailure;
};

// The text of the first radio's AP-mode combo (control 20000 of the Wireless settings sub-page)
// as the last AP-mode read left it; empty while the Wireless page has no such combo.
CString FirstRadioApModeText();

// A host or domain name as the DHCP server takes it: letters A-Z and a-z, digits and the marks
// @ . - _ only (the empty text passes).
bool IsValidDomainText(const CString& strText);

class CNotifyIPAddressCtrl;
class CWnd;

// An input refused: its message box (OK), then the focus on the field; the address form
// empties the address field first.
void RefuseInput(LPCTSTR pszText, CWnd& focus);
void RefuseAddress(LPCTSTR pszText, CNotifyIPAddressCtrl& field);
// The gateway, WINS and DNS a DHCP pool hands out, each checked only when it is not 0.0.0.0;
// false after the refusal ("Please input valid Gateway.", "... WINS.", "... DNS.").
bool CheckServerAddresses(CNotifyIPAddressCtrl& gateway, CNotifyIPAddressCtrl& wins,
                          CNotifyIPAddressCtrl& dns);
