// What the network pages share beyond their groups and the helpers of every page
// (pages/page_support.h): the first radio's AP mode, the DHCP server's name check and the
// refusals of an input.
#pragma once

#include "pages/page_support.h"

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
