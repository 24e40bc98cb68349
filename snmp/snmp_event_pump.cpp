#include "snmp/snmp_event_pump.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/exception.h"
#include "common/trace.h"
#include "platform/msg_loop.h"
#include "platform/settings.h"
#include "snmp/catalogue_loader.h"
#include "snmp/netsnmp_adapter.h"
#include "snmp/snmp_session.h"

const char* const kSnmpLocalEngineId = "VrSNMP_PP_Application";
const char* const kSnmpBootCounterFile = "VrSNMP_PP_BootCounter";

namespace {

constexpr UINT kPumpPeriodMs = 20;
constexpr UINT_PTR kPumpTimerId = 1;
// snmpEngineBoots is at most 2^31 - 1.
constexpr unsigned int kMaxEngineBoots = 2147483647u;

struct PumpState {
    bool started = false; // the adapter has been initialised (even if a later step failed)
    bool inTick = false;
    std::uint64_t ticks = 0;
    unsigned boots = 0;
    std::set<int> watched; // sockets watched through the message loop
};

PumpState& P() {
    static PumpState state;
    return state;
}

void TraceSink(const char* line) {
    TracePrintf("%s", line);
}

void RunTick(int readableSocket);

// The loop hands over a socket only while its watch is the one that saw it readable; every tick
// renews the watches, so nothing has been read from it since.
void OnSocketReadable(int fd) {
    RunTick(fd);
}

void UnwatchAll() {
    for (int fd : P().watched)
        platform::UnwatchSocket(fd);
    P().watched.clear();
}

// Replies wake the loop at once; the timer only paces time-outs and retries.
void WatchAdapterSockets() {
    if (!P().inTick)
        GetSnmpEventProcessor().ArmTimerIfNeeded();
    if (!GetSnmpEventProcessor().IsRunning() || P().inTick) {
        if (!P().inTick)
            UnwatchAll();
        return;
    }
    const std::vector<int> wanted = snmpio::AsyncSockets();
    for (auto it = P().watched.begin(); it != P().watched.end();) {
        if (std::find(wanted.begin(), wanted.end(), *it) == wanted.end()) {
            platform::UnwatchSocket(*it);
            it = P().watched.erase(it);
        } else {
            ++it;
        }
    }
    for (int fd : wanted)
        if (P().watched.insert(fd).second)
            platform::WatchSocket(fd, OnSocketReadable);
}

std::string ToHex(const std::string& text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : text) {
        hex.push_back(kDigits[c >> 4]);
        hex.push_back(kDigits[c & 0x0F]);
    }
    return hex;
}

bool SameHex(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Splits "ENGINEHEX BOOTS"; false when the line has no blank.
bool SplitBootLine(const std::string& line, std::string& id, std::string& boots) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return false;
    id = line.substr(0, blank);
    boots = line.substr(blank + 1);
    while (!boots.empty() && (boots.back() == '\r' || boots.back() == ' ' || boots.back() == '\t'))
        boots.pop_back();
    return true;
}

// Writes the whole file into a new temporary file beside it (never following a link planted
// there) and renames it over the old one, so a failed write never loses other engines' lines and a
// symbolic link at the file's name is replaced rather than written through.
bool WriteFileReplacing(const std::string& path, const std::string& text) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(&temp[0], O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// The folder that holds the boots file must be an absolute path to a folder of this user that
// nobody else may write to and that is no symbolic link; anything else (an empty text would mean
// the current folder) makes the start fail instead of writing somewhere unexpected.
bool IsPrivateFolder(const CString& strFolder) {
    std::string folder = strFolder.str();
    if (folder.empty() || folder[0] != '/')
        return false;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

} // namespace

// ---- defaults --------------------------------------------------------------------------------

SnmpSessionDefaults& GetSnmpSessionDefaults() {
    static SnmpSessionDefaults defaults;
    return defaults;
}

// The device's factory communities are configuration, not constants of the module.
CString GetFactoryReadCommunity() {
    return platform::GetSetting("Module", "FactoryReadCommunity", "tolvex");
}
CString GetFactoryWriteCommunity() {
    return platform::GetSetting("Module", "FactoryWriteCommunity", "gurnash");
}

// ---- engine-boots file -----------------------------------------------------------------------

CString JoinBootCounterPath(const CString& strFolder) {
    CString path = strFolder;
    if (!path.IsEmpty() && path.Right(1) != "/" && path.Right(1) != "\\")
        path += "/";
    return path + kSnmpBootCounterFile;
}

int GetBootCounter(const CString& strFile, const CString& strEngineId, unsigned int& nBoots) {
    nBoots = 0;
    std::ifstream in(strFile.GetString(), std::ios::binary);
    if (!in.is_open())
        return -2;
    const std::string wanted = ToHex(strEngineId.str());
    std::string line;
    int result = -1;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::string id, boots;
        if (!SplitBootLine(line, id, boots) || !SameHex(id, wanted))
            continue;
        char* end = nullptr;
        const unsigned long value = std::strtoul(boots.c_str(), &end, 10);
        if (boots.empty() || *end != '\0' || value > kMaxEngineBoots)
            return -3;
        nBoots = static_cast<unsigned int>(value);
        result = 0;
    }
    // A folder or an unreadable file opens but cannot be read.
    if (in.bad() || (!in.eof() && in.fail()))
        return -3;
    return result;
}

int SaveBootCounter(const CString& strFile, const CString& strEngineId, unsigned int nBoots) {
    const std::string wanted = ToHex(strEngineId.str());
    std::vector<std::string> lines;
    bool replaced = false;
    {
        std::ifstream in(strFile.GetString(), std::ios::binary);
        std::string line;
        while (in.is_open() && std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::string id, boots;
            if (!line.empty() && line[0] != '#' && SplitBootLine(line, id, boots) &&
                SameHex(id, wanted)) {
                if (replaced)
                    continue;
                line = wanted + " " + std::to_string(nBoots);
                replaced = true;
            }
            lines.push_back(line);
        }
    }
    if (!replaced)
        lines.push_back(wanted + " " + std::to_string(nBoots));
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return WriteFileReplacing(strFile.str(), text) ? 0 : -1;
}

unsigned int GetCurrentEngineBoots() {
    return P().boots;
}

// ---- set-up ----------------------------------------------------------------------------------

bool InitGlobalSnmpSession(const CString& strFolder, const CString&) {
    snmpio::SetLogSink(TraceSink);
    P().started = true;
    if (snmpio::Initialise(kSnmpLocalEngineId, 0, strFolder.str()) != snmpio::kOk)
        ThrowSnmpError(VRSNMP_CANNOT_CREATE_SESSION);

    // A folder that cannot be made private (the caller then hands over an empty text) cannot
    // keep the boots file.
    if (!IsPrivateFolder(strFolder))
        ThrowSnmpError(VRSNMP_BOOTS_SAVE);
    const CString path = JoinBootCounterPath(strFolder);
    unsigned int boots = 0;
    const int read = GetBootCounter(path, kSnmpLocalEngineId, boots);
    if (read < -2)
        ThrowSnmpError(VRSNMP_BOOTS_LOAD);
    if (read != 0)
        boots = 0;
    // The counter never wraps: at its maximum it stays there.
    if (boots < kMaxEngineBoots)
        ++boots;
    if (SaveBootCounter(path, kSnmpLocalEngineId, boots) != 0)
        ThrowSnmpError(VRSNMP_BOOTS_SAVE);
    P().boots = boots;
    snmpio::SetLocalEngineBoots(boots);

    // Read as a bounded number: a value beyond int must not be cut into another one (or into
    // no bound at all) on the way.
    SetSnmpWalkRowLimit(static_cast<int>(platform::GetSettingIntInRange(
        "Module", "SnmpWalkRowLimit", kDefaultSnmpWalkRowLimit, 1, kMaxSnmpWalkRowLimit)));

    SnmpSessionDefaults& d = GetSnmpSessionDefaults();
    d = SnmpSessionDefaults();
    d.strReadCommunity = GetFactoryReadCommunity();
    d.strWriteCommunity = GetFactoryWriteCommunity();

    snmpio::SetSocketsChangedHook(WatchAdapterSockets);
    if (!GetSnmpEventProcessor().Start())
        ThrowSnmpError(VRSNMP_TIMER_ERROR);
    return true;
}

void ExitGlobalSnmpSession() {
    CSnmpEventProcessorWnd& pump = GetSnmpEventProcessor();
    if (pump.GetSafeHwnd())
        pump.Stop();
    UnwatchAll();
    if (!P().started)
        return;
    snmpio::SetSocketsChangedHook(nullptr);
    snmpio::Shutdown();
    P().started = false;
}

bool IsGlobalSnmpSessionStarted() {
    return P().started && snmpio::IsInitialised();
}

// ---- the tick --------------------------------------------------------------------------------

namespace {
// Whatever a completion does, the tick ends with the timer set again and the sockets watched.
class TickScope {
public:
    TickScope() {
        P().inTick = true;
        ++P().ticks;
        CSnmpEventProcessorWnd& pump = GetSnmpEventProcessor();
        m_rearm = pump.IsRunning();
        if (pump.m_nTimerId && pump.GetSafeHwnd())
            pump.KillTimer(kPumpTimerId);
        pump.m_nTimerId = 0;
        // A loop nested in a completion (a message box) must not spin on a readable socket that
        // no tick can read until this one ends.
        UnwatchAll();
    }
    ~TickScope() {
        P().inTick = false;
        CSnmpEventProcessorWnd& pump = GetSnmpEventProcessor();
        // A stop from inside the tick (the module unloading) leaves the timer off.
        if (m_rearm && pump.IsRunning())
            pump.ArmTimerIfNeeded();
        WatchAdapterSockets();
    }

private:
    bool m_rearm = false;
};
} // namespace

namespace {
void RunTick(int readableSocket) {
    if (P().inTick)
        return;
    TickScope scope;
    try {
        if (snmpio::IsInitialised())
            snmpio::ProcessPendingEvents(readableSocket);
    } catch (CVRException* e) {
        TracePrintf("(VrSNMP++) %s", e->GetMessageText().GetString());
        e->Delete();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
        TracePrintf("(VrSNMP++) unexpected failure in the event pump");
    }
}
} // namespace

void SnmpPumpTick() {
    RunTick(-1);
}

std::uint64_t GetSnmpPumpTickCount() {
    return P().ticks;
}
bool IsInsideSnmpPumpTick() {
    return P().inTick;
}

bool WaitForSnmpCondition(bool (*done)(void*), void* context, DWORD nMilliseconds) {
    if (done(context))
        return true;
    // Inside a tick nothing can arrive until it ends: waiting would only delay.
    if (P().inTick || !snmpio::IsInitialised())
        return false;
    if (GetSnmpEventProcessor().IsRunning())
        return platform::PumpUntil([&] { return done(context); },
                                   std::chrono::milliseconds(nMilliseconds));
    // Without the pump window (a start that failed, or a test that drives ticks itself): wait
    // on the sockets directly.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(nMilliseconds);
    while (!done(context)) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        std::vector<pollfd> sockets;
        for (int fd : snmpio::AsyncSockets())
            sockets.push_back(pollfd{fd, POLLIN, 0});
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        const int step = static_cast<int>(std::min<long long>(left.count(), kPumpPeriodMs));
        poll(sockets.data(), sockets.size(), std::max(step, 1));
        SnmpPumpTick();
    }
    return true;
}

// ---- the pump window -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSnmpEventProcessorWnd, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

CSnmpEventProcessorWnd::~CSnmpEventProcessorWnd() {
    if (GetSafeHwnd())
        DestroyWindow();
}

int CSnmpEventProcessorWnd::Start() {
    if (!GetSafeHwnd()) {
        LPCTSTR windowClass = AfxRegisterWndClass(0);
        if (!CreateEx(0, windowClass, "Snmp EventProcessor", WS_POPUP, 0, 0, 0, 0, nullptr,
                      nullptr))
            return 0;
    }
    // The timer must be available at start, as the start's failure code promises.
    m_nTimerId = SetTimer(kPumpTimerId, kPumpPeriodMs, nullptr);
    if (!m_nTimerId)
        return 0;
    m_bStarted = true;
    ArmTimerIfNeeded();
    WatchAdapterSockets();
    return 1;
}

void CSnmpEventProcessorWnd::Stop() {
    if (m_nTimerId && GetSafeHwnd())
        KillTimer(kPumpTimerId);
    m_nTimerId = 0;
    m_bStarted = false;
    UnwatchAll();
}

void CSnmpEventProcessorWnd::ArmTimerIfNeeded() {
    if (!m_bStarted || !GetSafeHwnd())
        return;
    const bool outstanding = snmpio::IsInitialised() && snmpio::PendingRequestCount() > 0;
    if (outstanding && !m_nTimerId) {
        m_nTimerId = SetTimer(kPumpTimerId, kPumpPeriodMs, nullptr);
    } else if (!outstanding && m_nTimerId) {
        KillTimer(kPumpTimerId);
        m_nTimerId = 0;
    }
}

void CSnmpEventProcessorWnd::OnTimer(UINT_PTR) {
    SnmpPumpTick();
}

CSnmpEventProcessorWnd& GetSnmpEventProcessor() {
    static CSnmpEventProcessorWnd pump;
    return pump;
}
