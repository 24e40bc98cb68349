/*
 * Shared page helpers: a blocking SNMP set that pumps messages until its completion runs or hands
 * it a made-up time-out, a WEP key length table, a test for whether a failed write is worth a
 * re-read, a refresh that drops its failure, and a status text held across such a re-read.
 */
#include "pages/page_support.h"

#include "common/exception.h"
#include "platform/wnd.h"
#include "snmp/catalogue_loader.h"
#include "snmp/snmp_binding.h"
#include "snmp/snmp_event_pump.h"
#include "ui/page_view.h"

namespace {

// Beyond the request's own time-outs, for the pump to run the last one.
constexpr DWORD kWaitMarginMs = 1000;

// Lives on SetAndWait's stack; OnSetDone sets bDone and forwards the result, and IsDone is the
// condition the pump polls.
struct PendingSet {
    SnmpCompletionCallback pfnDone = nullptr;
    void* pData = nullptr;
    bool bDone = false;
};

void OnSetDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pPending) {
    auto* pending = static_cast<PendingSet*>(pPending);
    pending->bDone = true;
    if (pending->pfnDone)
        pending->pfnDone(pResult, pList, pending->pData);
}

bool IsDone(void* pPending) {
    return static_cast<PendingSet*>(pPending)->bDone;
}

} // namespace

CString WindowTextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

CSystemInfoDlg* SaveWaitPage() {
    return g_pPageView ? &g_pPageView->GetSystemInfoDlg() : nullptr;
}

void SetAndWait(CSnmpSession& session, SnmpCompletionCallback pfnDone, void* pData) {
    PendingSet pending;
    pending.pfnDone = pfnDone;
    pending.pData = pData;
    session.SetAsync(&OnSetDone, false, CString(), nullptr, &pending);
    // Worked: m_nTimeout 300 and m_nRetries 2 give 300 × 10 × 3 + 1000 = 10000.
    const DWORD nWaitMs =
        static_cast<DWORD>(session.m_nTimeout) * 10 * static_cast<DWORD>(session.m_nRetries + 1) +
        kWaitMarginMs;
    WaitForSnmpCondition(&IsDone, &pending, nWaitMs);
    if (pending.bDone)
        return;
    // No completion may reach the pending record once this returns.
    session.Close();
    // Close may itself let the completion run, so bDone is tested again before a time-out is made
    // up.
    if (pending.bDone)
        return;
    // The made-up result carries kSnmpCodeTimeout, so DeviceAnswered gives false for it and
    // callers skip the re-read.
    SnmpResult timedOut;
    timedOut.nCode = kSnmpCodeTimeout;
    timedOut.strMessage = GetSnmpErrorText(kSnmpCodeTimeout);
    timedOut.bEnd = true;
    if (pfnDone)
        pfnDone(&timedOut, &session.m_varList, pData);
}

const char kUnreadSaveRefusal[] =
    "The settings could not be read from the device. Please refresh the page before saving.";

int WepKeyLength(bool bHex, int nSizeEntry) {
    // Worked: hex with entry 1 gives 26; ASCII with entry 7 falls to entry 2 and gives 16.
    static const int kLengths[3][2] = {{10, 5}, {26, 13}, {32, 16}};
    const int nEntry = nSizeEntry >= 0 && nSizeEntry <= 2 ? nSizeEntry : 2;
    return kLengths[nEntry][bHex ? 0 : 1];
}

bool DeviceAnswered(int nCode) {
    return nCode != kSnmpCodeTimeout;
}

void RefreshQuietly(CSnmpBinding* pGroup) {
    if (!pGroup)
        return;
    try {
        pGroup->Refresh();
    } catch (CVRException* e) {
        e->Delete();
    }
}

CString CHeldStatusText::Take(const CString& strReadText) {
    // With nothing held the read's own text passes through; a held text is returned once and then
    // dropped.
    if (m_strText.IsEmpty())
        return strReadText;
    CString strHeld = m_strText;
    m_strText.Empty();
    return strHeld;
}
