// Text, number and address utilities and the validators of user input.
//
// Stateless free functions shared by the pages, the exports and the jobs. The checks return TRUE
// or FALSE; only CheckIpAndMask and CheckHexDigits show message boxes of their own. Numbers typed
// by the user are read leniently: digits up to the first other character count, an empty field of
// a dotted address reads as 0, and the prefixes 0x, 0o, 0b and 0d select the base. Functions that
// take a window read or write its window text.
#pragma once

#include <vector>

#include "platform/cstring.h"
#include "platform/win_types.h"

class CWnd;

// --- checks ----------------------------------------------------------------------------------

// Host address: four dotted fields, first 1-126 or 128-223, second and third 0-255, fourth 0-254.
BOOL IsValidIpAddress(CWnd* pWnd);
BOOL IsValidIpAddressText(const CString& strText);
BOOL IsValidGatewayAddress(CWnd* pWnd);
// As IsValidIpAddressText but a fourth field of 255 is accepted.
BOOL IsValidIpText(const CString& strText);
// A mask of prefix length 2 to 31, no field equal to 1.
BOOL IsValidSubnetMask(CWnd* pWnd);
BOOL IsValidSubnetMaskText(const CString& strText);
// Checks the address against the mask; on refusal shows one message box (OK) and returns FALSE.
// The third text is accepted for the callers' sake and takes no part.
BOOL CheckIpAndMask(const CString& strIp, const CString& strMask, const CString& strGateway);
BOOL IsValidMacAddress(const CString& strMac);
BOOL IsMulticastMac(const CString& strMac);
BOOL IsValidEmailAddress(const CString& strText);
BOOL IsEqualNoCase(const CString& strA, const CString& strB);
// 2 when the text is not empty and holds hex digits only; otherwise shows
// "Please input  Hexadecimal digits!", empties the window and returns 1.
int CheckHexDigits(CWnd* pWnd);

// --- conversions -----------------------------------------------------------------------------

CString GetNetworkAddress(const CString& strIp, const CString& strMask);
// First field in the highest byte; no range checks (a field above 255 spills over).
UINT IpTextToUInt(const CString& strText);
UINT IpCtrlToUInt(CWnd* pWnd);
// Reads base 16, 8, 2 or 10 ("0x", "0o", "0b", "0d" prefixes in either case, else 10); returns
// nDefault for an empty text or a character that is not a digit of the base. Values wrap to 32
// bits.
int ParseNumberText(const CString& strText, int nDefault);
// Hex without prefix; 0 for an empty text or a character that is not a hex digit.
int HexTextToInt(const CString& strText);
// Lower-case hex without leading zeros.
CString HexCharToText(int nCode);
// Every byte as two lower-case hex digits.
void CharsToHexText(CString& strText);
// Pairs of hex digits replaced by the characters they encode; a trailing single digit is dropped.
void HexTextToChars(CWnd* pWnd);
void HexTextToBinary(CString& strText);
// The next field from nPos up to the separator; nPos moves past it, or to 0 after the last field
// (a further call starts again at the beginning). A negative nPos gives an empty field.
CString GetNextToken(const CString& strText, LPCTSTR pszSeparator, int& nPos);
// Joins a folder and a name with '/' unless the folder is empty or already ends in a separator.
CString JoinPath(const CString& strFolder, const CString& strName);
// atoi's reading (leading blanks, sign, digits up to the first other character), saturating
// instead of overflowing.
int ReadLeadingInt(LPCTSTR pszText);

// --- combo-box fillers for data rates ----------------------------------------------------------

// The items FillRateCombo puts into its combo box, in order (at most 30), and the index of the
// item it selects for strCurrent (-1: none matches, the caller selects item 0).
std::vector<CString> BuildRateList(const CString& strRateList);
int FindRateItem(const std::vector<CString>& items, const CString& strCurrent);
// The words FillComboFromText adds, and the index of the (last) word equal to strCurrent or -1.
std::vector<CString> SplitWordList(const CString& strWordList);
int FindWordItem(const std::vector<CString>& words, const CString& strCurrent);

// Fills a combo box (ResetContent, AddString, SetCurSel) with the rates of the list window in
// ascending order and selects the current rate; TRUE when the current rate was found.
template <class ComboT> BOOL FillRateCombo(CWnd* pRateList, ComboT* pCombo, CWnd* pCurrent);
// Fills a combo box with the blank-separated words of the list window and selects the word equal
// to the current window's text; TRUE when one was found.
template <class ComboT> BOOL FillComboFromText(CWnd* pWordList, ComboT* pCombo, CWnd* pCurrent);
// Copies a rate text from source to destination ("54 Mb" becomes "54"; "Best(Up to 54)" and
// "Best(Up to 300)" become "Auto").
void CopyRateText(CWnd* pSource, CWnd* pDest);
CString ConvertRateText(const CString& strSource);

// Window text of a window, through the window layer.
CString GetWindowTextOf(CWnd* pWnd);

template <class ComboT> BOOL FillRateCombo(CWnd* pRateList, ComboT* pCombo, CWnd* pCurrent) {
    pCombo->ResetContent();
    std::vector<CString> items = BuildRateList(GetWindowTextOf(pRateList));
    for (const CString& item : items)
        pCombo->AddString(item);
    int nIndex = FindRateItem(items, GetWindowTextOf(pCurrent));
    if (nIndex < 0) {
        pCombo->SetCurSel(0);
        return FALSE;
    }
    pCombo->SetCurSel(nIndex);
    return TRUE;
}

template <class ComboT> BOOL FillComboFromText(CWnd* pWordList, ComboT* pCombo, CWnd* pCurrent) {
    pCombo->ResetContent();
    std::vector<CString> words = SplitWordList(GetWindowTextOf(pWordList));
    for (const CString& word : words)
        pCombo->AddString(word);
    int nIndex = FindWordItem(words, GetWindowTextOf(pCurrent));
    if (nIndex < 0) {
        pCombo->SetCurSel(0);
        return FALSE;
    }
    pCombo->SetCurSel(nIndex);
    return TRUE;
}
