/*
 * Implements lenient number readers, dotted-address and mask checks, hex conversions and combo-box
 * helpers as stateless free functions. The field-wise address checks all pass through SplitDotted,
 * which checks the dot layout and reads each field with ReadLeadingInt before the per-field ranges
 * are applied. CheckIpAndMask works on bit patterns instead: it reads the texts with inet_aton and
 * builds the network with GetNetworkAddress. The window-based variants fetch the text through
 * GetWindowTextOf and delegate to the text versions.
 */
#include "common/validators.h"

#include <arpa/inet.h>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/msgbox.h"
#include "platform/wnd.h"

namespace {

const char kHexDigitsMessage[] = "Please input  Hexadecimal digits!";
const char kHostBitsMessage[] =
    "The combination of IP address and subnet mask is invalid.\n"
    "All of the bits in the host address portion of the IP address are set to be %d.\n"
    "Please enter a valid combination of IP address and subnet mask.";

// Gives the value of a hex digit in either case, or -1. Callers reject digits at or above their
// own base, so ParseNumberText also uses it for bases 2, 8 and 10.
int DigitValue(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

bool IsHexDigit(char ch) {
    return DigitValue(ch) >= 0;
}

// Splits a dotted text into its four fields after the shape checks the address rules share:
// not empty, not starting with '.', first '.' not the last character, exactly three dots.
bool SplitDotted(const CString& strText, int fields[4]) {
    if (strText.IsEmpty() || strText[0] == '.')
        return false;
    // Only the first dot is tested against the end. "1.2.3." therefore passes, and its empty last
    // field reads as 0.
    int nFirstDot = strText.Find('.');
    if (nFirstDot == strText.GetLength() - 1)
        return false;
    int nDots = 0;
    for (int i = 0; i < strText.GetLength(); ++i)
        nDots += strText[i] == '.';
    if (nDots != 3)
        return false;
    int nStart = 0;
    for (int i = 0; i < 4; ++i) {
        int nDot = strText.Find('.', nStart);
        CString strField = nDot < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nDot - nStart);
        fields[i] = ReadLeadingInt(strField);
        nStart = nDot + 1;
    }
    return true;
}

bool InRange(int n, int nMin, int nMax) {
    return n >= nMin && n <= nMax;
}

// Excludes 0, 127 and 224 and above from the first field.
bool IsHostFirstOctet(int n) {
    return InRange(n, 1, 126) || InRange(n, 128, 223);
}

// The dotted-address reading of the socket library, in host order; 0xFFFFFFFF for a text it
// refuses, as inet_addr answers.
uint32_t ParseDottedHostOrder(const CString& strText) {
    in_addr addr{};
    // inet_aton also accepts shorter forms such as "10.1" and hex or octal parts, so this reading
    // can differ from SplitDotted's.
    if (inet_aton(strText, &addr) == 0)
        return 0xFFFFFFFFu;
    return ntohl(addr.s_addr);
}

// At the last field nPos is left unchanged, so further calls return that field again. For example,
// "10.1" read four times gives 10, 1, 1, 1.
CString NextAddressField(const CString& strText, int& nPos) {
    int nDot = strText.Find('.', nPos);
    if (nDot < 0)
        return strText.Mid(nPos);
    CString strField = strText.Mid(nPos, nDot - nPos);
    nPos = nDot + 1;
    return strField;
}

} // namespace

int ReadLeadingInt(LPCTSTR pszText) {
    if (!pszText)
        return 0;
    // Skips blanks and the characters from tab to carriage return, then takes one sign.
    while (*pszText == ' ' || (*pszText >= '\t' && *pszText <= '\r'))
        ++pszText;
    bool bNegative = false;
    if (*pszText == '+' || *pszText == '-')
        bNegative = *pszText++ == '-';
    long long llValue = 0;
    for (; *pszText >= '0' && *pszText <= '9'; ++pszText) {
        llValue = llValue * 10 + (*pszText - '0');
        // Clamping at INT_MAX+1 keeps long digit runs from overflowing. It also lets "-2147483648"
        // return INT_MIN while "2147483648" saturates to INT_MAX.
        if (llValue > static_cast<long long>(INT_MAX) + 1)
            llValue = static_cast<long long>(INT_MAX) + 1;
    }
    if (bNegative)
        return static_cast<int>(-llValue);
    return llValue > INT_MAX ? INT_MAX : static_cast<int>(llValue);
}

CString GetWindowTextOf(CWnd* pWnd) {
    CString strText;
    if (pWnd)
        pWnd->GetWindowText(strText);
    return strText;
}

BOOL IsValidIpText(const CString& strText) {
    int f[4];
    if (!SplitDotted(strText, f))
        return FALSE;
    return IsHostFirstOctet(f[0]) && InRange(f[1], 0, 255) && InRange(f[2], 0, 255) &&
           InRange(f[3], 0, 255);
}

BOOL IsValidIpAddressText(const CString& strText) {
    int f[4];
    if (!SplitDotted(strText, f))
        return FALSE;
    return IsHostFirstOctet(f[0]) && InRange(f[1], 0, 255) && InRange(f[2], 0, 255) &&
           InRange(f[3], 0, 254);
}

BOOL IsValidIpAddress(CWnd* pWnd) {
    return IsValidIpAddressText(GetWindowTextOf(pWnd));
}

BOOL IsValidGatewayAddress(CWnd* pWnd) {
    return IsValidIpAddressText(GetWindowTextOf(pWnd));
}

BOOL IsValidSubnetMaskText(const CString& strText) {
    int f[4];
    if (!SplitDotted(strText, f))
        return FALSE;
    if (!InRange(f[0], 1, 255))
        return FALSE;
    for (int i = 0; i < 4; ++i) {
        if (!InRange(f[i], 0, 255) || f[i] == 1)
            return FALSE;
    }
    uint32_t mask =
        (uint32_t(f[0]) << 24) | (uint32_t(f[1]) << 16) | (uint32_t(f[2]) << 8) | uint32_t(f[3]);
    uint32_t hostBits = ~mask;
    // Ones then zeros only: the host part plus one is a power of two.
    if ((hostBits & (hostBits + 1)) != 0)
        return FALSE;
    return (mask & 0x40000000u) != 0 && mask != 0xFFFFFFFFu;
}

BOOL IsValidSubnetMask(CWnd* pWnd) {
    return IsValidSubnetMaskText(GetWindowTextOf(pWnd));
}

BOOL CheckIpAndMask(const CString& strIp, const CString& strMask, const CString& strGateway) {
    (void)strGateway;
    // A text that inet_aton refuses reads as all ones.
    uint32_t net = ParseDottedHostOrder(GetNetworkAddress(strIp, strMask));
    uint32_t mask = ParseDottedHostOrder(strMask);
    uint32_t addr = ParseDottedHostOrder(strIp);

    LPCTSTR pszMessage = nullptr;
    CString strHostBits;
    if ((net | mask) != mask) {
        pszMessage = "Subnet number and mask do not match.";
    } else if (net == mask) {
        pszMessage = "Subnet number for the whole one, not legal.";
    } else if ((net & mask) == 0) {
        pszMessage = "Subnet number is all zero, illegal.";
    } else if (net != (addr & mask)) {
        pszMessage = "This IP Address and mask do not match.";
    } else if ((addr | mask) == mask) {
        strHostBits.Format(kHostBitsMessage, 0);
        pszMessage = strHostBits;
    } else if ((addr | mask) == 0xFFFFFFFFu) {
        strHostBits.Format(kHostBitsMessage, 1);
        pszMessage = strHostBits;
    }
    if (!pszMessage)
        return TRUE;
    AfxMessageBox(pszMessage, MB_OK);
    return FALSE;
}

BOOL IsMulticastMac(const CString& strMac) {
    // Reads the first two characters as one hex byte and tests its low bit, the group bit. A pair
    // that is not hex reads as 0 and counts as not multicast.
    return (HexTextToInt(strMac.Left(2)) & 1) != 0;
}

BOOL IsValidMacAddress(const CString& strMac) {
    // Needs exactly 12 characters, so a colon-separated 17-character form fails the length test.
    return strMac.GetLength() == 12 && strMac != "000000000000" && !IsMulticastMac(strMac);
}

BOOL IsValidEmailAddress(const CString& strText) {
    int nAt = strText.Find('@');
    // Accepts exactly one '@' that is neither the first nor the last character.
    return !strText.IsEmpty() && nAt > 0 && strText.Find('@', nAt + 1) < 0 &&
           nAt != strText.GetLength() - 1;
}

BOOL IsEqualNoCase(const CString& strA, const CString& strB) {
    CString a = strA;
    CString b = strB;
    return a.MakeUpper() == b.MakeUpper();
}

int CheckHexDigits(CWnd* pWnd) {
    CString strText = GetWindowTextOf(pWnd);
    bool bHex = !strText.IsEmpty();
    // Stops at the first character that is not a hex digit.
    for (int i = 0; bHex && i < strText.GetLength(); ++i)
        bHex = IsHexDigit(strText[i]);
    if (bHex)
        return 2;
    AfxMessageBox(kHexDigitsMessage, MB_OK);
    if (pWnd)
        pWnd->SetWindowText("");
    return 1;
}

CString GetNetworkAddress(const CString& strIp, const CString& strMask) {
    CString strResult;
    int nIpPos = 0;
    int nMaskPos = 0;
    for (int i = 0; i < 4; ++i) {
        int nIp = ParseNumberText(NextAddressField(strIp, nIpPos), 0) & 0xFF;
        int nMask = ParseNumberText(NextAddressField(strMask, nMaskPos), 0) & 0xFF;
        CString strOctet;
        strOctet.Format(i < 3 ? "%d." : "%d", nIp & nMask);
        strResult += strOctet;
    }
    return strResult;
}

UINT IpTextToUInt(const CString& strText) {
    uint32_t value = 0;
    uint32_t field = 0;
    for (int i = 0; i < strText.GetLength(); ++i) {
        char ch = strText[i];
        if (ch >= '0' && ch <= '9') {
            field = field * 10 + uint32_t(ch - '0');
        } else if (ch == '.') {
            value = (value + field) << 8;
            field = 0;
        }
    }
    return value + field;
}

UINT IpCtrlToUInt(CWnd* pWnd) {
    return IpTextToUInt(GetWindowTextOf(pWnd));
}

int ParseNumberText(const CString& strText, int nDefault) {
    CString strUpper = strText;
    strUpper.MakeUpper();
    int nBase = 10;
    // A prefix is taken only when one of the four letters follows the leading zero, so "0" alone
    // and "012" stay decimal (012 reads as 12).
    if (strUpper.GetLength() >= 2 && strUpper[0] == '0') {
        int nPrefixBase = 0;
        switch (strUpper[1]) {
        case 'X':
            nPrefixBase = 16;
            break;
        case 'O':
            nPrefixBase = 8;
            break;
        case 'B':
            nPrefixBase = 2;
            break;
        case 'D':
            nPrefixBase = 10;
            break;
        default:
            break;
        }
        if (nPrefixBase != 0) {
            nBase = nPrefixBase;
            strUpper = strUpper.Mid(2);
        }
    }
    // Also reached after a bare prefix such as "0x", whose remaining text is empty.
    if (strUpper.IsEmpty())
        return nDefault;
    // Unsigned arithmetic wraps modulo 2^32, which is the documented result for long texts.
    uint32_t value = 0;
    for (int i = 0; i < strUpper.GetLength(); ++i) {
        int nDigit = DigitValue(strUpper[i]);
        if (nDigit < 0 || nDigit >= nBase)
            return nDefault;
        value = value * uint32_t(nBase) + uint32_t(nDigit);
    }
    // The bit pattern is returned as signed, so "0xFFFFFFFF" gives -1.
    return static_cast<int>(static_cast<int32_t>(value));
}

int HexTextToInt(const CString& strText) {
    uint32_t value = 0;
    if (strText.IsEmpty())
        return 0;
    for (int i = 0; i < strText.GetLength(); ++i) {
        int nDigit = DigitValue(strText[i]);
        if (nDigit < 0)
            return 0;
        value = value * 16u + uint32_t(nDigit);
    }
    return static_cast<int>(static_cast<int32_t>(value));
}

CString HexCharToText(int nCode) {
    CString strResult;
    strResult.Format("%x", static_cast<unsigned>(nCode));
    return strResult;
}

void CharsToHexText(CString& strText) {
    static const char kDigits[] = "0123456789abcdef";
    CString strResult;
    for (int i = 0; i < strText.GetLength(); ++i) {
        // Bytes are taken unsigned, so a character above 127 still gives two digits; 0xE9 gives
        // "e9".
        unsigned char byte = static_cast<unsigned char>(strText[i]);
        strResult += kDigits[byte >> 4];
        strResult += kDigits[byte & 0x0F];
    }
    strText = strResult;
}

void HexTextToBinary(CString& strText) {
    std::string bytes;
    int nHigh = 0;
    for (int i = 0; i < strText.GetLength(); ++i) {
        int nDigit = DigitValue(strText[i]);
        // A character that is not a hex digit counts as 0 instead of stopping the conversion. An
        // odd final digit stays in nHigh and is dropped.
        if (nDigit < 0)
            nDigit = 0;
        if (i % 2 == 0)
            nHigh = nDigit;
        else
            bytes += static_cast<char>(nHigh * 16 + nDigit);
    }
    strText = CString(bytes.data(), static_cast<int>(bytes.size()));
}

void HexTextToChars(CWnd* pWnd) {
    CString strText = GetWindowTextOf(pWnd);
    HexTextToBinary(strText);
    if (pWnd)
        pWnd->SetWindowText(strText);
}

// With separator ", " and "a, b" starting from 0, the first call returns "a" and sets nPos to 3.
// The second call returns "b" and resets nPos to 0.
CString GetNextToken(const CString& strText, LPCTSTR pszSeparator, int& nPos) {
    if (nPos < 0)
        return CString();
    // An empty separator would match where the search starts and never move the position.
    int nFound = (pszSeparator && *pszSeparator) ? strText.Find(pszSeparator, nPos) : -1;
    if (nFound < 0) {
        CString strRest = strText.Mid(nPos);
        nPos = 0;
        return strRest;
    }
    CString strField = strText.Mid(nPos, nFound - nPos);
    nPos = nFound + static_cast<int>(std::strlen(pszSeparator));
    return strField;
}

CString JoinPath(const CString& strFolder, const CString& strName) {
    if (strFolder.IsEmpty())
        return strName;
    char chLast = strFolder[strFolder.GetLength() - 1];
    if (chLast == '\\' || chLast == '/')
        return strFolder + strName;
    return strFolder + "/" + strName;
}

std::vector<CString> BuildRateList(const CString& strRateList) {
    const int kMaxRates = 30;
    CString strText = strRateList;
    // The replacement is case-sensitive: only the lower-case "up" form becomes "Auto". A last item
    // of "Auto" is written back as "Best(Up to 54)".
    strText.Replace("Best(up to 54)", "Auto");

    std::vector<CString> rates;
    // A list with no blank gives no items at all, even if it holds one rate.
    if (strText.Find(' ') < 0)
        return rates;
    int nStart = 0;
    int nBlank;
    while ((nBlank = strText.Find(' ', nStart)) >= 0 &&
           static_cast<int>(rates.size()) < kMaxRates) {
        // Consecutive blanks produce empty items.
        rates.push_back(strText.Mid(nStart, nBlank - nStart));
        nStart = nBlank + 1;
    }
    // The last item is added only when the loop ran out of blanks. Once 30 items are reached, it
    // is left out.
    if (nBlank < 0 && static_cast<int>(rates.size()) < kMaxRates) {
        CString strLast = strText.Mid(nStart);
        rates.push_back(strLast == "Auto" ? CString("Best(Up to 54)") : strLast);
    }
    // Each rate in turn is exchanged with any later one of smaller value before it is added.
    for (size_t i = 0; i < rates.size(); ++i) {
        for (size_t j = i + 1; j < rates.size(); ++j) {
            // atof reads the leading number, so "5.5" sorts before "11". "Auto" and "Best(...)"
            // read as 0 and move to the front.
            if (std::atof(rates[j]) < std::atof(rates[i]))
                std::swap(rates[i], rates[j]);
        }
    }
    return rates;
}

int FindRateItem(const std::vector<CString>& items, const CString& strCurrent) {
    // With no items the loop does not run, which avoids a modulo by zero.
    int nCount = static_cast<int>(items.size());
    // The combo box's own prefix search: after item 0, wrapping round to item 0 last.
    for (int k = 1; k <= nCount; ++k) {
        int i = k % nCount;
        const CString& strItem = items[i];
        // Case-insensitive prefix match. An empty current text matches item 1, or item 0 when
        // there is only one item.
        if (strItem.GetLength() >= strCurrent.GetLength() &&
            IsEqualNoCase(strItem.Left(strCurrent.GetLength()), strCurrent))
            return i;
    }
    return -1;
}

std::vector<CString> SplitWordList(const CString& strWordList) {
    std::vector<CString> words;
    CString strText = strWordList;
    strText.Trim();
    if (strText.IsEmpty())
        return words;
    int nStart = 0;
    for (;;) {
        // A blank right at the start of a word belongs to that word.
        int nBlank = strText.Find(' ', nStart + 1);
        if (nBlank < 0) {
            words.push_back(strText.Mid(nStart));
            return words;
        }
        // Because the search starts one character past the word start, "a  b" gives "a" and " b".
        words.push_back(strText.Mid(nStart, nBlank - nStart));
        nStart = nBlank + 1;
    }
}

int FindWordItem(const std::vector<CString>& words, const CString& strCurrent) {
    int nFound = -1;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
        // Scanning continues after a match, so the last equal word wins.
        if (words[i] == strCurrent)
            nFound = i;
    }
    return nFound;
}

CString ConvertRateText(const CString& strSource) {
    // Any text longer than three characters that contains "Mb" loses its last three characters,
    // wherever the "Mb" stands. For example, "54 Mb" gives "54".
    if (strSource.GetLength() > 3 && strSource.Find("Mb") >= 0)
        return strSource.Left(strSource.GetLength() - 3);
    CString strResult = strSource;
    strResult.Replace("Best(Up to 300)", "Auto");
    strResult.Replace("Best(Up to 54)", "Auto");
    return strResult;
}

void CopyRateText(CWnd* pSource, CWnd* pDest) {
    if (pDest)
        pDest->SetWindowText(ConvertRateText(GetWindowTextOf(pSource)));
}
