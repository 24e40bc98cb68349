/*
 * Sets up the simulated devices and runs their file transfers. It also parses the fault and SNMPv3
 * user specs. Init resolves each behaviour object and trigger from the catalogue or a built-in
 * default. It then loads one object store plus configuration and log text, and copies them into
 * each device at consecutive IPv4 addresses, each device with its own Worker thread. A transfer is
 * recorded with NewTransfer on the calling thread, posted to the device's worker, and closed under
 * Simulator::Mutex() by FinishTransfer. The jobs hold that mutex only around device state, so
 * libcurl runs unlocked. One device's jobs run in posting order, which is why a get followed by
 * firmware installs the fetched bytes.
 */
#include "tools/devsim/device.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <curl/curl.h>
#include <openssl/evp.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace devsim {

namespace {

// Used only on the built-in OID texts of this file; the parse result is taken as present without a
// check.
Oid O(const char* text) {
    return *ParseOid(text);
}

// std::getline drops a trailing empty field, so it is added back: "a:b:" gives {"a","b",""} and
// "a::b" gives {"a","","b"}, while "" gives no parts. ParseV3User relies on this to count an empty
// privacy pass phrase as the fifth part.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    if (!text.empty() && text.back() == sep)
        parts.emplace_back();
    return parts;
}

// *ok only tells whether the file opened, and the caller must test it rather than the text, since
// an empty file also yields "".
std::string ReadAll(const std::string& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    *ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The log lines a fresh device holds: "time | host [priority] message".
const char kDefaultLog[] = "Jan  1 00:00:01 | KWR-5170 [Info] System started\r\n"
                           "Jan  1 00:00:05 | KWR-5170 [Notice] LAN link up\r\n"
                           "Jan  1 00:00:09 | KWR-5170 [Warning] Wireless channel changed to 6\r\n";

// The built-in defaults that the catalogue, when given, overrides by name.
struct NamedOid {
    const char* name;
    const char* oid;
};
// Init pairs these entries with its slots array by position, so the order here must match that
// array; the static_assert there checks only the count.
constexpr NamedOid kBehaviourDefaults[] = {
    {"ftpServerIPAddress", "1.3.6.1.4.1.171.10.37.44.4.3.3.1"},
    {"ftpUserName", "1.3.6.1.4.1.171.10.37.44.4.3.3.3"},
    {"ftpPassword", "1.3.6.1.4.1.171.10.37.44.4.3.3.4"},
    {"ftpRemoteFileName", "1.3.6.1.4.1.171.10.37.44.4.3.3.5"},
    {"ftpCommand", "1.3.6.1.4.1.171.10.37.44.4.3.3.7"},
    {"ftpUpgradeSettingCommand", "1.3.6.1.4.1.171.10.37.44.4.3.3.8"},
    {"deviceRestart", "1.3.6.1.4.1.171.10.37.44.4.2.1"},
    {"deviceFactoryDefault", "1.3.6.1.4.1.171.10.37.44.4.2.2"},
    {"systemLogTFTPServerIPAddress", "1.3.6.1.4.1.171.10.37.44.5.4.4"},
    {"systemLogFileName", "1.3.6.1.4.1.171.10.37.44.5.4.5"},
    {"systemLogGetLog", "1.3.6.1.4.1.171.10.37.44.5.4.6"},
    {"systemLogClearLocalLog", "1.3.6.1.4.1.171.10.37.44.5.4.10"},
};

// Trigger objects and the tables they fill (client list, surveys, WDS peers).
struct NamedTrigger {
    const char* name;
    const char* trigger;
    const char* table;
};
// Init resolves only the trigger name through the catalogue; the table prefix always comes from
// here.
constexpr NamedTrigger kTriggerDefaults[] = {
    {"dot11ClientInformationRefresh", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.1.1.1.1",
     "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2"},
    {"dot11SiteSurveyRefreshg", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.3.1.1.1.1",
     "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.3.2"},
    {"dot11WdsSiteSurveyRefresh", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.4.1.1.1.1",
     "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.4.2"},
    {"dot11WdsRefresh", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.1.1.1.1",
     "1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2"},
    {"dot11RogueApSurveyRefresh", "1.3.6.1.4.1.171.10.37.44.3.4.4.1",
     "1.3.6.1.4.1.171.10.37.44.3.4.4.4"},
};

// Percent-encodes every byte except unreserved characters and '/', so the slashes still separate
// path segments: "fw dir/a b.bin" becomes "fw%20dir/a%20b.bin", space being 0x20.
std::string UrlPath(const std::string& file) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : file) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

struct UploadSource {
    const std::string* bytes;
    size_t offset = 0;
};

// Gives curl at most size*count bytes from the current offset and returns 0 once all are sent,
// which ends the upload: 10 bytes into 4-byte buffers go as 4, 4, 2, then 0.
size_t ReadCallback(char* buffer, size_t size, size_t count, void* user) {
    auto* src = static_cast<UploadSource*>(user);
    size_t n = std::min(size * count, src->bytes->size() - src->offset);
    std::memcpy(buffer, src->bytes->data() + src->offset, n);
    src->offset += n;
    return n;
}

// Largest download kept in memory, 512 MiB.
constexpr size_t kMaxDownload = 512u << 20;

// Returning fewer bytes than curl passed makes curl abort with a write error, so an oversized
// download fails instead of being cut short silently.
size_t WriteCallback(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::string*>(user);
    if (out->size() + size * count > kMaxDownload)
        return 0;
    out->append(data, size * count);
    return size * count;
}

// A non-zero return aborts the transfer, so stopping the simulator ends running transfers at once
// instead of after their timeouts.
int ProgressCallback(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return Simulator::Get().Stopping() ? 1 : 0;
}

// Copied into the worker job, so it holds the FTP objects as they were when the command was set,
// not when the job runs.
struct FtpJob {
    std::string kind;
    std::string ip; // dotted, loopback only
    unsigned short port = 21;
    std::string user;
    std::string password;
    std::string file;
};

// One transfer through libcurl. For uploads `bytes` is the content; for downloads the result.
// localAddress, when given, is the address the transfer is sent from.
bool RunCurl(const std::string& url, const std::string& user, const std::string& password,
             bool upload, bool headOnly, std::string* bytes, std::string* error,
             const std::string& localAddress = std::string()) {
    // A fresh easy handle per transfer; the worker threads share none.
    CURL* curl = curl_easy_init();
    if (!curl) {
        *error = "curl_easy_init failed";
        return false;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    UploadSource src{bytes, 0};
    std::string received;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps curl from using signals for its timeouts, which a multithreaded process needs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
    // Together with the next line, aborts a transfer that moves under 1 byte a second for 20
    // seconds.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 20L);
    // The progress callback is only called when NOPROGRESS is off, so this line is what lets
    // ProgressCallback abort a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ProgressCallback);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,tftp");
    if (!localAddress.empty())
        curl_easy_setopt(curl, CURLOPT_INTERFACE, localAddress.c_str());
    if (!user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    }
    // A connect job only logs in and asks about the URL, transferring no body.
    if (headOnly) {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (upload) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadCallback);
        curl_easy_setopt(curl, CURLOPT_READDATA, &src);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes->size()));
    } else {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteCallback);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    }
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Prefers curl's detailed message over the generic text for the code.
    if (rc != CURLE_OK) {
        *error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        return false;
    }
    // Only a successful download replaces *bytes; after a failure the caller's string is left as
    // it was.
    if (!upload && !headOnly)
        *bytes = std::move(received);
    return true;
}

// Empty when the object is missing, is not an IpAddress, or is not four octets; an empty address
// then fails IsLoopback and the transfer is refused.
std::string IpText(const Value* v) {
    if (!v || v->asnType != ASN_IPADDRESS || v->raw.size() != 4)
        return std::string();
    char buf[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, v->raw.data(), buf, sizeof buf);
    return buf;
}

bool IsLoopback(const std::string& ip) {
    in_addr a;
    if (inet_pton(AF_INET, ip.c_str(), &a) != 1)
        return false;
    return (ntohl(a.s_addr) >> 24) == 127;
}

// Only an OCTET STRING value yields text; every other type gives "".
std::string Text(const Value* v) {
    return v && v->asnType == ASN_OCTET_STR ? v->raw : std::string();
}

// A fetched image is a language pack when its file name says so ("lang" in any case); the
// device takes every other image as firmware.
bool IsLanguagePack(const std::string& file) {
    // "Firmware_LANG_de.bin" lowercases to "firmware_lang_de.bin" and counts as a language pack.
    std::string lower;
    for (char c : file)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower.find("lang") != std::string::npos;
}

// The fault kinds by the names the control channel reads and lists them by, with what each takes.
struct FaultKindName {
    const char* name;
    Fault::Kind kind;
    const char* usage;
};
// ParseFault looks kinds up here by name and FormatFault by kind, so a kind missing from this
// table can be neither parsed nor named.
const FaultKindName kFaultKinds[] = {
    {"noreply", Fault::Kind::NoReply, "noreply PREFIX"},
    {"delay", Fault::Kind::Delay, "delay PREFIX MS"},
    {"get-error", Fault::Kind::GetError, "get-error PREFIX STATUS"},
    {"set-error", Fault::Kind::SetError, "set-error PREFIX STATUS [VALUE]"},
    {"nonincreasing", Fault::Kind::NonIncreasing, "nonincreasing PREFIX"},
    {"truncate", Fault::Kind::Truncate, "truncate PREFIX [N]"},
    {"set-noreply", Fault::Kind::SetNoReply, "set-noreply PREFIX"},
    {"set-delay", Fault::Kind::SetDelay, "set-delay PREFIX MS"},
};

// The error statuses a PDU may carry besides noError (tooBig ... inconsistentName); an agent
// answering any other would be no SNMP agent.
constexpr long kFirstErrorStatus = 1;
constexpr long kLastErrorStatus = 18;
// The longest delay or set-delay accepted, ten minutes.
constexpr long kMaxDelayMs = 600000;

} // namespace

// ---------------------------------------------------------------------------------------------

std::optional<Fault> ParseFault(const std::string& text, std::string* error) {
    // Words are split on any whitespace, so extra spaces between them do not matter.
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    // Empty text gives an empty kind name, which matches no entry and is refused as unknown.
    const std::string kindName = words.empty() ? std::string() : words[0];
    const FaultKindName* kind = nullptr;
    for (const FaultKindName& k : kFaultKinds) {
        if (kindName == k.name)
            kind = &k;
    }
    if (kind == nullptr) {
        *error = "unknown fault '" + kindName + "'";
        return std::nullopt;
    }
    Fault f;
    f.kind = kind->kind;
    const std::string prefix = words.size() > 1 ? words[1] : std::string();
    auto oid = ParseOid(prefix);
    if (!oid) {
        *error = "bad OID prefix '" + prefix + "'";
        return std::nullopt;
    }
    f.prefix = *oid;
    const bool bDelay = f.kind == Fault::Kind::Delay || f.kind == Fault::Kind::SetDelay;
    const bool bStatus = f.kind == Fault::Kind::GetError || f.kind == Fault::Kind::SetError;
    const bool bCount = f.kind == Fault::Kind::Truncate;
    // The kind, its prefix, its number and set-error's value: nothing may follow them.
    const size_t nWords =
        2 + (bDelay || bStatus || bCount ? 1 : 0) + (f.kind == Fault::Kind::SetError ? 1 : 0);
    // The limit on words counts the kind and prefix, one number for delay, error and truncate
    // kinds, and one more for set-error: set-error allows 4, truncate 3, noreply 2.
    if (words.size() > nWords) {
        *error = "unexpected '" + words[nWords] + "' after " + kind->usage;
        return std::nullopt;
    }
    // Truncate drops one varbind when no count is given; every other kind defaults to 0.
    f.arg = bCount ? 1 : 0;
    const bool bGiven = words.size() > 2;
    // A third word must parse as a long. Without one, delay and error kinds fail, while truncate
    // and the prefix-only kinds keep the default.
    if (bGiven ? !ParseNumber(words[2], LONG_MIN, LONG_MAX, &f.arg) : bDelay || bStatus) {
        *error = "fault '" + kindName + "' needs a number";
        return std::nullopt;
    }
    if (bStatus && (f.arg < kFirstErrorStatus || f.arg > kLastErrorStatus)) {
        *error = "fault '" + kindName + "' needs an error status from " +
                 std::to_string(kFirstErrorStatus) + " to " + std::to_string(kLastErrorStatus);
        return std::nullopt;
    }
    // Negative numbers are refused for every kind, so "truncate P -1" fails here even though it
    // parsed.
    if (f.arg < 0 || (bDelay && f.arg > kMaxDelayMs)) {
        *error = "fault argument out of range";
        return std::nullopt;
    }
    // The word-count check lets a fourth word through only for set-error.
    if (words.size() > 3)
        f.value = words[3];
    return f;
}

// Writes the kind name, prefix and number, then set-error's value when it has one.
std::string FormatFault(const Fault& f) {
    const char* name = "";
    for (const FaultKindName& k : kFaultKinds) {
        if (k.kind == f.kind)
            name = k.name;
    }
    std::string text = std::string(name) + " " + FormatOid(f.prefix) + " " + std::to_string(f.arg);
    if (f.value)
        text += " " + *f.value;
    return text;
}

// Checks auth first, so a user without authentication reads as noAuth whatever priv holds;
// ParseV3User refuses privacy without authentication anyway.
int V3User::Level() const {
    if (auth == "none")
        return SNMP_SEC_LEVEL_NOAUTH;
    if (priv == "none")
        return SNMP_SEC_LEVEL_AUTHNOPRIV;
    return SNMP_SEC_LEVEL_AUTHPRIV;
}

// For example "ops:sha:password1:none:" splits into five parts and yields auth SHA and priv none;
// the empty privacy pass phrase is accepted because privacy is off.
std::optional<V3User> ParseV3User(const std::string& text, std::string* error) {
    auto parts = Split(text, ':');
    if (parts.size() != 5 || parts[0].empty()) {
        *error = "v3 user must be NAME:AUTH:AUTHPASS:PRIV:PRIVPASS";
        return std::nullopt;
    }
    V3User u{parts[0], parts[1], parts[2], parts[3], parts[4]};
    // Algorithm names are case-insensitive: "sha" becomes "SHA" and "None" becomes "none", the
    // spelling the checks below and Level compare against.
    for (auto* s : {&u.auth, &u.priv}) {
        for (auto& c : *s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (*s == "NONE")
            *s = "none";
    }
    if (u.auth != "MD5" && u.auth != "SHA" && u.auth != "none") {
        *error = "v3 user " + u.name + ": authentication must be MD5, SHA or none";
        return std::nullopt;
    }
    if (u.priv != "DES" && u.priv != "AES" && u.priv != "none") {
        *error = "v3 user " + u.name + ": privacy must be DES, AES or none";
        return std::nullopt;
    }
    if (u.auth == "none" && u.priv != "none") {
        *error = "v3 user " + u.name + ": privacy needs authentication";
        return std::nullopt;
    }
    // net-snmp refuses pass phrases shorter than eight characters.
    if ((u.auth != "none" && u.authPass.size() < 8) ||
        (u.priv != "none" && u.privPass.size() < 8)) {
        *error = "v3 user " + u.name + ": pass phrases need at least 8 characters";
        return std::nullopt;
    }
    return u;
}

// Lowercase hex, two digits per digest byte, so 64 characters for SHA-256.
std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr);
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out.push_back(digits[digest[i] >> 4]);
        out.push_back(digits[digest[i] & 15]);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------

Worker::Worker() : m_thread([this] { Run(); }) {}

// Run returns as soon as it sees m_stop, even with jobs still queued. Those jobs never run, while
// a job already running finishes before join returns.
Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    m_thread.join();
}

// Jobs run in the order they are posted; notifying after the lock is released spares the worker
// waking onto a held mutex.
void Worker::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_cv.notify_all();
}

// Started by the constructor. m_thread is the last member, so the mutex, condition variable and
// queue exist before this runs.
void Worker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The predicate covers spurious wakeups and jobs posted before the wait began.
            m_cv.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs outside m_mutex, so Post never blocks while a long transfer runs.
        job();
    }
}

// ---------------------------------------------------------------------------------------------

bool Device::Visible(const Oid& oid) const {
    // A table stays hidden while now is before its time; time_point::max() keeps it hidden until
    // its trigger is set. Any still-hidden prefix of the OID hides it.
    const auto now = Clock::now();
    for (const auto& [prefix, shownFrom] : hidden) {
        if (now < shownFrom && IsPrefix(prefix, oid))
            return false;
    }
    return true;
}

// The first matching fault in list order wins when several prefixes cover the OID.
const Fault* Device::FindFault(Fault::Kind kind, const Oid& oid) const {
    for (const auto& f : faults) {
        if (f.kind == kind && IsPrefix(f.prefix, oid))
            return &f;
    }
    return nullptr;
}

// A set-error fault without a value matches any write under its prefix; one with a value matches
// only that value.
const Fault* Device::FindSetFault(const Oid& oid, const Value& value) const {
    for (const auto& f : faults) {
        if (f.kind != Fault::Kind::SetError || !IsPrefix(f.prefix, oid))
            continue;
        if (!f.value)
            return &f;
        const std::string text = FormatValue(value);
        // FormatValue yields "tag|value" snmprec text and this keeps what follows the first '|':
        // "2|1" compares as "1". With no '|', npos+1 wraps to 0 and the whole text is compared.
        if (text.substr(std::min(text.find('|') + 1, text.size())) == *f.value)
            return &f;
    }
    return nullptr;
}

// A single simulator per process, built on first use.
Simulator& Simulator::Get() {
    static Simulator sim;
    return sim;
}

std::mutex& Simulator::Mutex() {
    static std::mutex m;
    return m;
}

// The catalogue must load before the names are resolved, since resolve looks each name up in it
// first.
bool Simulator::Init(const Options& options, std::string* error) {
    m_options = options;
    if (!m_options.mibFile.empty() && !m_catalogue.Load(m_options.mibFile, error))
        return false;

    auto resolve = [this](const char* name, const char* fallback) {
        if (const CatalogueEntry* e = m_catalogue.FindByName(name))
            return e->oid;
        return O(fallback);
    };
    // The same order as kBehaviourDefaults, which the loop below pairs with these slots by index.
    Oid* slots[] = {&m_oids.ftpServer, &m_oids.ftpUser,        &m_oids.ftpPassword,
                    &m_oids.ftpFile,   &m_oids.ftpCommand,     &m_oids.ftpUpgrade,
                    &m_oids.restart,   &m_oids.factoryDefault, &m_oids.logServer,
                    &m_oids.logFile,   &m_oids.logGet,         &m_oids.logClear};
    static_assert(sizeof slots / sizeof slots[0] ==
                  sizeof kBehaviourDefaults / sizeof kBehaviourDefaults[0]);
    for (size_t i = 0; i < sizeof slots / sizeof slots[0]; ++i)
        *slots[i] = resolve(kBehaviourDefaults[i].name, kBehaviourDefaults[i].oid);
    for (const auto& t : kTriggerDefaults)
        m_triggers.push_back({resolve(t.name, t.trigger), O(t.table)});
    // Triggers from the options come after the built-in ones.
    for (const auto& t : m_options.extraTriggers)
        m_triggers.push_back(t);
    ResolveNames();

    // Loaded once and copied into each device, so the devices start alike but change apart.
    Store data;
    if (!LoadSnmprec(m_options.dataFile, &data, error))
        return false;

    std::string config = "devsim configuration\r\n";
    if (m_options.configFile.empty()) {
        // A data file NAME.snmprec may bring its configuration along as NAME-config.dcf.
        std::string base = m_options.dataFile;
        size_t dot = base.rfind('.');
        size_t slash = base.rfind('/');
        // The extension is dropped only if the dot follows the last slash: "d/dev.snmprec" looks
        // for "d/dev-config.dcf", while "d.v2/dev" looks for "d.v2/dev-config.dcf".
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            base.erase(dot);
        bool ok;
        std::string beside = ReadAll(base + "-config.dcf", &ok);
        // A missing companion file is no error; the default text stays.
        if (ok)
            config = beside;
    } else {
        bool ok;
        config = ReadAll(m_options.configFile, &ok);
        if (!ok) {
            *error = m_options.configFile + ": cannot open";
            return false;
        }
    }
    std::string log = kDefaultLog;
    // An explicitly named log or configuration file that cannot be opened fails Init.
    if (!m_options.logFile.empty()) {
        bool ok;
        log = ReadAll(m_options.logFile, &ok);
        if (!ok) {
            *error = m_options.logFile + ": cannot open";
            return false;
        }
    }

    in_addr base;
    if (inet_pton(AF_INET, m_options.address.c_str(), &base) != 1) {
        *error = "bad address " + m_options.address;
        return false;
    }
    for (int i = 0; i < m_options.devices; ++i) {
        auto dev = std::make_unique<Device>();
        in_addr a;
        a.s_addr = htonl(ntohl(base.s_addr) + static_cast<uint32_t>(i));
        char buf[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, &a, buf, sizeof buf);
        dev->address = buf;
        dev->index = i;
        dev->data = data;
        // factory keeps a copy of the loaded store apart from the live data.
        dev->factory = data;
        dev->config = config;
        dev->log = log;
        ResetDevice(*dev);
        // Each device gets its own copy of the option faults, set after ResetDevice has run.
        dev->faults = m_options.faults;
        dev->worker = std::make_unique<Worker>();
        m_devices.push_back(std::move(dev));
    }
    return true;
}

// Linear search by dotted address; null when no device has it.
Device* Simulator::FindDevice(const std::string& address) {
    for (auto& d : m_devices) {
        if (d->address == address)
            return d.get();
    }
    return nullptr;
}

// lower_bound finds the first key not below the object, and an object's instances sort right after
// it, so a key that has the object as prefix is its first instance. Otherwise the device lacks the
// object and the result is null.
const Value* Simulator::Behaviour(const Device& dev, const Oid& object) const {
    auto it = dev.data.lower_bound(object);
    if (it == dev.data.end() || !IsPrefix(object, it->first))
        return nullptr;
    return &it->second;
}

// Never creates a value: it writes only when the first instance exists and already holds an
// integer, and otherwise does nothing.
void Simulator::SetBehaviour(Device& dev, const Oid& object, long value) {
    auto it = dev.data.lower_bound(object);
    if (it != dev.data.end() && IsPrefix(object, it->first) && IntegerOf(it->second))
        it->second = MakeInteger(value);
}

// The first device writes to the path itself and the others append their address, as
// "out.snmprec.127.0.0.2".
void Simulator::WriteBack(const Device& dev) {
    if (m_options.writeBack.empty())
        return;
    std::string path = m_options.writeBack;
    if (dev.index > 0)
        path += "." + dev.address;
    std::string error;
    if (!SaveSnmprec(path, dev.data, &error))
        fprintf(stderr, "devsim: write-back: %s\n", error.c_str());
}

// O_TRUNC without O_CREAT empties an existing file but creates none.
void Simulator::ClearSetLog() {
    m_setLog.clear();
    if (m_options.setLog.empty())
        return;
    int fd = open(m_options.setLog.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd >= 0)
        close(fd);
}

// The line is kept in memory even when the file cannot be opened. The file is opened for each
// line, created with mode 0600, and a failed write is ignored.
void Simulator::RecordSet(const std::string& line) {
    m_setLog.push_back(line);
    if (m_options.setLog.empty())
        return;
    int fd = open(m_options.setLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    std::string text = line + "\n";
    ssize_t ignored = write(fd, text.data(), text.size());
    (void)ignored;
    close(fd);
}

// Ids come from one counter for all devices, so an id names a single transfer across the
// simulator.
int Simulator::NewTransfer(Device& dev, const std::string& kind, const std::string& server,
                           const std::string& file) {
    Transfer t;
    t.id = m_nextTransfer++;
    t.kind = kind;
    t.state = "queued";
    t.server = server;
    t.file = file;
    dev.transfers.push_back(t);
    return t.id;
}

// A failed transfer records 0 bytes and no hash; the error text is stored either way.
void Simulator::FinishTransfer(Device& dev, int id, bool ok, const std::string& bytes,
                               const std::string& error) {
    for (auto& t : dev.transfers) {
        if (t.id != id)
            continue;
        t.state = ok ? "done" : "failed";
        t.bytes = ok ? bytes.size() : 0;
        t.sha256 = ok ? Sha256Hex(bytes) : std::string();
        t.error = error;
    }
}

// The FTP objects are read now on the calling thread, and the job carries the copies.
void Simulator::StartTransfer(Device& dev, const std::string& kind) {
    FtpJob job;
    job.kind = kind;
    job.ip = IpText(Behaviour(dev, m_oids.ftpServer));
    job.port = m_options.ftpPort;
    job.user = Text(Behaviour(dev, m_oids.ftpUser));
    job.password = Text(Behaviour(dev, m_oids.ftpPassword));
    job.file = Text(Behaviour(dev, m_oids.ftpFile));
    int id = NewTransfer(dev, kind, job.ip + ":" + std::to_string(job.port), job.file);
    // The worker is the last member of Device and is destroyed first, joining its thread, so the
    // job can hold a raw pointer to its device.
    Device* d = &dev;
    dev.worker->Post([this, d, id, job]() mutable {
        // What a Put sends is taken now, not when it was asked for: a configuration fetched and
        // applied by the jobs before it is what the device then holds.
        std::string upload;
        {
            std::lock_guard<std::mutex> lock(Mutex());
            for (auto& t : d->transfers) {
                if (t.id == id)
                    t.state = "running";
            }
            if (job.kind == "put")
                upload = d->config;
            else if (job.kind == "putacl")
                upload = AclFile(*d);
        }
        // The device only ever talks to FTP servers on this machine: it is a test double.
        bool needsServer = true;
        // These kinds install the file of an earlier get when one is pending instead of
        // downloading again: after get then firmware, the firmware job takes d->fetched and its
        // name.
        bool consumesFetch = job.kind == "firmware" || job.kind == "config" ||
                             job.kind == "certificate" || job.kind == "key";
        std::string bytes;
        std::string error;
        bool ok = true;
        if (consumesFetch) {
            std::lock_guard<std::mutex> lock(Mutex());
            // A pending fetch counts when either the bytes or the name is set, so an empty file
            // that was fetched still counts.
            if (!d->fetched.empty() || !d->fetchedName.empty()) {
                bytes = d->fetched;
                job.file = d->fetchedName;
                needsServer = false;
            }
        }
        if (needsServer) {
            if (!IsLoopback(job.ip)) {
                ok = false;
                error = "refused: FTP server " + (job.ip.empty() ? "unset" : job.ip) +
                        " is not a loopback address";
            } else if (job.file.empty() && job.kind != "connect") {
                ok = false;
                error = "no remote file name";
            } else {
                std::string url = "ftp://" + job.ip + ":" + std::to_string(job.port) + "/" +
                                  (job.kind == "connect" ? std::string() : UrlPath(job.file));
                bool isUpload = job.kind == "put" || job.kind == "putacl";
                if (isUpload)
                    bytes = upload;
                // Connect passes headOnly, so it logs in and transfers nothing.
                ok = RunCurl(url, job.user, job.password, isUpload, job.kind == "connect", &bytes,
                             &error);
            }
        }
        std::lock_guard<std::mutex> lock(Mutex());
        if (ok) {
            if (job.kind == "get") {
                d->fetched = bytes;
                d->fetchedName = job.file;
            } else if (job.kind == "getacl") {
                LoadAclFile(*d, bytes);
            } else if (consumesFetch) {
                // Cleared so the fetched file is installed once only.
                d->fetched.clear();
                d->fetchedName.clear();
                InstalledFile installed{job.file, bytes.size(), Sha256Hex(bytes)};
                if (job.kind == "firmware" && IsLanguagePack(job.file)) {
                    d->languagePack = installed;
                    AppendLog(*d, "Notice", "Language pack updated");
                } else if (job.kind == "firmware") {
                    d->firmware.upgrades++;
                    d->firmware.file = installed.file;
                    d->firmware.size = installed.size;
                    d->firmware.sha256 = installed.sha256;
                    AppendLog(*d, "Notice", "Firmware updated");
                } else if (job.kind == "config") {
                    d->config = bytes;
                } else if (job.kind == "certificate") {
                    d->certificate = installed;
                    AppendLog(*d, "Notice", "SSL certificate updated");
                } else if (job.kind == "key") {
                    d->key = installed;
                    AppendLog(*d, "Notice", "SSL key updated");
                }
            }
        }
        // The hash covers what moved: the upload for put kinds, the download or installed file
        // otherwise, and nothing for connect.
        FinishTransfer(*d, id, ok, bytes, error);
        // Installing a fetched file replaces the job's file name, so the record shows the name
        // actually installed.
        for (auto& t : d->transfers) {
            if (t.id == id)
                t.file = job.file;
        }
    });
}

// configSave after a Get makes the fetched file the device's configuration; before a Put (the
// backup) nothing is pending and it only names what the Put sends.
void Simulator::SaveFetchedConfig(Device& dev) {
    // Posted to the worker, so it runs after any get queued before it and sees that fetch.
    Device* d = &dev;
    dev.worker->Post([this, d]() {
        std::lock_guard<std::mutex> lock(Mutex());
        if (d->fetched.empty() && d->fetchedName.empty())
            return;
        // Recorded as a "config" transfer with server "-" and completed at once, since nothing
        // goes over the network.
        int id = NewTransfer(*d, "config", "-", d->fetchedName);
        d->config = d->fetched;
        FinishTransfer(*d, id, true, d->fetched, std::string());
        d->fetched.clear();
        d->fetchedName.clear();
    });
}

void Simulator::StartLogUpload(Device& dev) {
    std::string ip = IpText(Behaviour(dev, m_oids.logServer));
    std::string file = Text(Behaviour(dev, m_oids.logFile));
    unsigned short port = m_options.tftpPort;
    int id = NewTransfer(dev, "tftp", ip + ":" + std::to_string(port), file);
    // Unlike a configuration Put, which reads the configuration when its job runs, the log is
    // taken when the upload is asked for.
    std::string content = dev.log;
    // A device sends its log from its own address, which a server that accepts only the
    // device checks.
    const std::string from = dev.address;
    Device* d = &dev;
    dev.worker->Post([this, d, id, ip, port, file, content, from]() mutable {
        std::string error;
        bool ok = false;
        if (!IsLoopback(ip))
            error = "refused: TFTP server " + (ip.empty() ? "unset" : ip) +
                    " is not a loopback address";
        else if (file.empty())
            error = "no log file name";
        else
            ok = RunCurl("tftp://" + ip + ":" + std::to_string(port) + "/" + UrlPath(file), "", "",
                         true, false, &content, &error, from);
        std::lock_guard<std::mutex> lock(Mutex());
        // The hash and byte count are those of the log content sent.
        FinishTransfer(*d, id, ok, content, error);
    });
}

} // namespace devsim
