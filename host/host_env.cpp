/*
 * Loads the device module as a shared library and resolves its exports into the PlugApi table the
 * commands call through, including the reader of SNMP variable lists. HostWindows builds the
 * windows the module talks to: a receiver that collects log lines sent as WM_COPYDATA, an optional
 * popup carrying the host's main title, and a report list holding one row per device. The
 * remaining helpers convert addresses, wait for module callbacks by pumping messages, and turn
 * module exceptions and secrets into printable text.
 */
#include "host/host_env.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstring>
#include <deque>

#include "platform/module_loader.h"
#include "platform/msg_loop.h"
#include "platform/system.h"

namespace host {

// ---- the module -------------------------------------------------------------------------------

ModuleHandle::~ModuleHandle() {
    Unload();
}

namespace {

// The symbol of CSnmpVarList::GetItem(int) const.
const char kVarListGetItemSymbol[] = "_ZNK12CSnmpVarList7GetItemEi";

template <class Fn> bool Resolve(HMODULE hModule, const char* name, Fn& out, std::string* error) {
    // A missing symbol leaves out null. Only the first missing name is kept, since later calls
    // find the error already filled.
    out = reinterpret_cast<Fn>(platform::ModuleSymbol(hModule, name));
    if (out == nullptr && error != nullptr && error->empty())
        *error = std::string("the module does not export ") + name;
    return out != nullptr;
}

} // namespace

namespace {

// The SNMP library the module uses keeps allocations of its own after its shutdown, held by its
// global data. When unloading the module also unmapped that library, the memory would be left
// without any owner (and reported as leaked); keeping the library resident keeps it reachable,
// as it is in a host that loads the module once.
void KeepSnmpLibraryResident() {
    // Each loaded object is visited, and returning 0 continues the walk. RTLD_NOLOAD only takes a
    // further reference to a libnetsnmp object already mapped, and RTLD_NODELETE keeps it mapped
    // after its last close. The handles are never closed.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "libnetsnmp") != nullptr)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace

bool ModuleHandle::Load(const std::string& path, std::string* error) {
    // Any earlier library is released first, so a handle holds at most one module.
    Unload();
    m_hModule = LoadLibrary(path.c_str());
    if (m_hModule == nullptr) {
        if (error)
            *error = std::string(static_cast<LPCTSTR>(platform::LastModuleError()));
        return false;
    }
    // This runs after LoadLibrary, when the module's dependencies are mapped, so the SNMP library
    // it pulls in can be found.
    KeepSnmpLibraryResident();
    std::string missing;
    bool ok = true;
    // The &= operator evaluates every Resolve even after a failure. Every entry is attempted, and
    // the error names the first missing export in this order.
    ok &= Resolve(m_hModule, "PlugInit", m_api.Init, &missing);
    ok &= Resolve(m_hModule, "PlugExit", m_api.Exit, &missing);
    ok &= Resolve(m_hModule, "PlugShow", m_api.Show, &missing);
    ok &= Resolve(m_hModule, "PlugGetModuleCaps", m_api.GetModuleCaps, &missing);
    ok &= Resolve(m_hModule, "PlugSetFtpServer", m_api.SetFtpServer, &missing);
    ok &= Resolve(m_hModule, "PlugSetSnmpParameter", m_api.SetSnmpParameter, &missing);
    ok &= Resolve(m_hModule, "PlugSetSnmpString", m_api.SetSnmpString, &missing);
    ok &= Resolve(m_hModule, "PlugSystemCmd", m_api.SystemCmd, &missing);
    ok &= Resolve(m_hModule, "PlugGetWepErr", m_api.GetWepErr, &missing);
    ok &= Resolve(m_hModule, "PlugSetAsIndividual", m_api.SetAsIndividual, &missing);
    ok &= Resolve(m_hModule, "PlugSetAsMultiple", m_api.SetAsMultiple, &missing);
    ok &= Resolve(m_hModule, "PlugGetClinetInfor", m_api.GetClinetInfor, &missing);
    ok &= Resolve(m_hModule, "PlugGetTrafficInfor", m_api.GetTrafficInfor, &missing);
    ok &= Resolve(m_hModule, "PlugGetBasicConfigInfor", m_api.GetBasicConfigInfor, &missing);
    ok &= Resolve(m_hModule, "PlugGetSystemInfo", m_api.GetSystemInfo, &missing);
    ok &= Resolve(m_hModule, "PlugCmdAPI", m_api.CmdAPI, &missing);
    ok &= Resolve(m_hModule, "PlugUpgradeFirmware", m_api.UpgradeFirmware, &missing);
    ok &= Resolve(m_hModule, "PlugUpFirCallBack", m_api.UpFirCallBack, &missing);
    ok &= Resolve(m_hModule, "PlugGetConfigFile", m_api.GetConfigFile, &missing);
    ok &= Resolve(m_hModule, "PlugSetConfigFile", m_api.SetConfigFile, &missing);
    ok &= Resolve(m_hModule, "PlugParseFile", m_api.ParseFile, &missing);
    ok &= Resolve(m_hModule, "MD5Init", m_api.MD5Init, &missing);
    ok &= Resolve(m_hModule, "MD5Update", m_api.MD5Update, &missing);
    ok &= Resolve(m_hModule, "MD5Final", m_api.MD5Final, &missing);
    // This export is a C++ member function, looked up by its mangled name.
    ok &= Resolve(m_hModule, kVarListGetItemSymbol, m_api.VarListGetItem, &missing);
    if (!ok) {
        if (error)
            *error = missing;
        // On any missing export the library is released and the table cleared, so no partial table
        // survives a failed load.
        Unload();
        return false;
    }
    return true;
}

void ModuleHandle::Unload() {
    if (m_hModule != nullptr)
        FreeLibrary(m_hModule);
    m_hModule = nullptr;
    // Resetting the table drops every pointer into the freed library.
    m_api = PlugApi{};
}

int VarListItemCount(const CSnmpVarList* pList) {
    return pList != nullptr ? pList->GetItemCount() : 0;
}

std::pair<std::string, std::string> VarListItem(const PlugApi& api, const CSnmpVarList* pList,
                                                int nIndex) {
    // A null list, an unresolved GetItem or an index with no item all give a pair of empty
    // strings. A null name becomes an empty name.
    const SnmpVarItem* pItem = pList != nullptr && api.VarListGetItem != nullptr
                                   ? api.VarListGetItem(pList, nIndex)
                                   : nullptr;
    if (pItem == nullptr)
        return {};
    return {pItem->pszName ? pItem->pszName : "", static_cast<LPCTSTR>(pItem->strValue)};
}

std::string DefaultModulePath() {
    std::string folder = static_cast<LPCTSTR>(platform::ModuleFolder(nullptr));
    // The library name is appended directly to the folder text that ModuleFolder returns.
    return folder + "libkwr5170.so";
}

// ---- windows ----------------------------------------------------------------------------------

namespace {
// The title of the host's main window, whose parent receives the module's log lines, and the
// data tag of a log line.
const char kHostTitle[] = "Tarsella2";
const ULONG_PTR kHostLogData = 3005;
} // namespace

BEGIN_MESSAGE_MAP(CHostLogReceiver, CWnd)
ON_WM_COPYDATA()
END_MESSAGE_MAP()

BOOL CHostLogReceiver::OnCopyData(CWnd*, COPYDATASTRUCT* pCopyDataStruct) {
    // Copies with another tag, or with no structure at all, are counted and refused, so the sender
    // sees FALSE.
    if (pCopyDataStruct == nullptr || pCopyDataStruct->dwData != kHostLogData) {
        ++m_nOtherCopyData;
        return FALSE;
    }
    // The line is exactly cbData bytes and needs no terminator. A null buffer gives an empty line.
    std::string line(static_cast<const char*>(pCopyDataStruct->lpData),
                     pCopyDataStruct->lpData ? pCopyDataStruct->cbData : 0);
    // Every line is kept in m_lines and then also passed to the optional listener.
    m_lines.push_back(line);
    if (m_onLine)
        m_onLine(line);
    return TRUE;
}

HostWindows::HostWindows() = default;

HostWindows::~HostWindows() {
    Destroy();
}

bool HostWindows::Create(bool bWithTarsellaWindow) {
    if (!m_receiver.CreateEx(0, "TarsellaHost", "Tarsella", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                             nullptr, nullptr))
        return false;
    // The popup is made only on request, as a popup owned by the receiver, so the window with this
    // title has the receiver as its parent.
    if (bWithTarsellaWindow && !m_tarsella.CreateEx(0, "TarsellaMain", kHostTitle, WS_POPUP, 0, 0,
                                                    800, 600, m_receiver.GetSafeHwnd(), nullptr))
        return false;
    // A failed step returns false and leaves earlier windows standing; Destroy, run by the
    // destructor, removes them.
    if (!m_list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 780, 500), &m_receiver, 1001))
        return false;
    // The headings must follow the column indices that AddDevice and Cell use; the sixth column
    // has no heading.
    static const char* const kHeadings[kColumnCount] = {"IP Address", "Model",      "Mac Address",
                                                        "Netmask",    "FW Version", "",
                                                        "Note",       "Status",     "Retry"};
    for (int i = 0; i < kColumnCount; ++i)
        m_list.InsertColumn(i, kHeadings[i], LVCFMT_LEFT, 80);
    return true;
}

void HostWindows::Destroy() {
    // The child list goes first, the receiver last. Each window is destroyed only if it exists, so
    // Destroy may run again from the destructor.
    if (m_list.GetSafeHwnd())
        m_list.DestroyWindow();
    if (m_tarsella.GetSafeHwnd())
        m_tarsella.DestroyWindow();
    if (m_receiver.GetSafeHwnd())
        m_receiver.DestroyWindow();
}

int HostWindows::AddDevice(const std::string& address, const std::string& model,
                           const std::string& mac, const std::string& mask, bool bSelected) {
    const int nRow = m_list.InsertItem(m_list.GetItemCount(), address.c_str());
    m_list.SetItemText(nRow, kColModel, model.c_str());
    m_list.SetItemText(nRow, kColMac, mac.c_str());
    m_list.SetItemText(nRow, kColMask, mask.c_str());
    if (bSelected)
        m_list.SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
    return nRow;
}

std::string HostWindows::Cell(int nRow, int nColumn) const {
    return std::string(static_cast<LPCTSTR>(m_list.GetItemText(nRow, nColumn)));
}

uint32_t AddressToNetworkOrder(const std::string& address) {
    in_addr value{};
    if (inet_pton(AF_INET, address.c_str(), &value) != 1)
        return 0;
    return value.s_addr;
}

CallbackOutcome& NewCallbackOutcome() {
    // Never destroyed: a late callback may run while static objects are being destroyed.
    static auto* outcomes = new std::deque<CallbackOutcome>;
    // A deque keeps earlier elements in place when one is added at the end, so references already
    // handed out stay valid. Outcomes are never removed.
    return outcomes->emplace_back();
}

bool WaitForCallback(CallbackOutcome& outcome, int waitSeconds) {
    // Messages are pumped until the callback sets done or the time runs out. On timeout the
    // outcome is marked abandoned for a callback that arrives later.
    if (platform::PumpUntil([&] { return outcome.done; }, std::chrono::seconds(waitSeconds)))
        return true;
    outcome.abandoned = true;
    return false;
}

std::string DescribeException(CException* e) {
    // The zeroed buffer stays empty when e is null or gives no message, and that selects the
    // fallback text. e is not deleted here.
    char text[512] = {};
    if (e != nullptr)
        e->GetErrorMessage(text, sizeof(text));
    return text[0] ? text : "the module reported a failure";
}

std::string Mask(const std::string& secret) {
    // Only the secret's length shows; an empty secret gives an empty text.
    return std::string(secret.size(), '*');
}

} // namespace host
