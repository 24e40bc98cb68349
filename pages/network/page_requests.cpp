#include "pages/network/page_requests.h"

#include "pages/admin/system_info_dlg.h"
#include "pages/wireless/wireless_dlg.h"
#include "snmp/catalogue_loader.h"
#include "snmp/snmp_event_pump.h"
#include "ui/page_view.h"

namespace {

constexpr int kTimeoutCode = -405;
// Beyond the request's own time-outs, for the pump to run the last one.
constexpr DWORD kWaitMarginMs = 1000;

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

constexpr int kApModeComboId = 20000;

CWnd* FindDescendant(const CWnd& parent, int nId) {
    for (CWnd* pChild : parent.GetChildren()) {
        if (pChild->GetDlgCtrlID() == nId)
            return pChild;
        if (CWnd* pFound = FindDescendant(*pChild, nId))
            return pFound;
    }
    return nullptr;
}

bool IsDone(void* pPending) {
    return static_cast<PendingSet*>(pPending)->bDone;
}

} // namespace

void SetAndWait(CSnmpSession& session, SnmpCompletionCallback pfnDone, void* pData) {
    PendingSet pending;
    pending.pfnDone = pfnDone;
    pending.pData = pData;
    session.SetAsync(&OnSetDone, false, CString(), nullptr, &pending);
    const DWORD nWaitMs =
        static_cast<DWORD>(session.m_nTimeout) * 10 * static_cast<DWORD>(session.m_nRetries + 1) +
        kWaitMarginMs;
    WaitForSnmpCondition(&IsDone, &pending, nWaitMs);
    if (pending.bDone)
        return;
    // No completion may reach the pending record once this returns.
    session.Close();
    if (pending.bDone)
        return;
    SnmpResult timedOut;
    timedOut.nCode = kTimeoutCode;
    timedOut.strMessage = GetSnmpErrorText(kTimeoutCode);
    timedOut.bEnd = true;
    if (pfnDone)
        pfnDone(&timedOut, &session.m_varList, pData);
}

CString FirstRadioApModeText() {
    CString strText;
    if (!g_dlgWireless.GetSafeHwnd())
        return strText;
    if (CWnd* pCombo = FindDescendant(g_dlgWireless, kApModeComboId))
        pCombo->GetWindowText(strText);
    return strText;
}
