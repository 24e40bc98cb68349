#pragma once
// The simulated devices: their object stores, their behaviours and the faults tests inject.
//
// The SNMP thread (the agent's loop, which also serves the control channel) and one transfer
// worker per device share this state; every access holds Simulator::Mutex(). Transfers (FTP and
// TFTP through libcurl) run on the workers so that the agent keeps answering meanwhile.

#include "tools/devsim/snmprec.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace devsim {

using Clock = std::chrono::steady_clock;

struct Fault {
    // SetNoReply and SetDelay act on set PDUs alone: a device slow to write reads as usual.
    enum class Kind {
        NoReply,
        Delay,
        GetError,
        SetError,
        NonIncreasing,
        Truncate,
        SetNoReply,
        SetDelay
    };
    Kind kind = Kind::NoReply;
    Oid prefix;
    long arg = 0; // delay in ms, error status, or varbinds to drop
    // set-error only: when given, only a varbind writing this value (its snmprec text, without
    // the tag) fails.
    std::optional<std::string> value;
};

// "KIND PREFIX [ARG [VALUE]]", as the control channel's "fault add" and --fault take it. A word
// too many, a number that is not one or is out of its range (an error status must be one of
// SNMP's, 1 to 18) is refused with the reason.
std::optional<Fault> ParseFault(const std::string& text, std::string* error);
std::string FormatFault(const Fault& fault);

struct Transfer {
    int id = 0;
    std::string kind;   // connect, get, put, putacl, getacl, tftp
    std::string state;  // queued, running, done, failed
    std::string server; // address:port (never the login)
    std::string file;
    size_t bytes = 0;
    std::string sha256;
    std::string error;
};

struct FirmwareState {
    int upgrades = 0;
    std::string file;
    size_t size = 0;
    std::string sha256;
};

// A file the device installed (a language pack, an SSL certificate or key); empty when none.
struct InstalledFile {
    std::string file;
    size_t size = 0;
    std::string sha256;
    bool Empty() const { return sha256.empty(); }
};

// Serialises one device's transfers on a thread of its own.
class Worker {
public:
    Worker();
    ~Worker();
    void Post(std::function<void()> job);

private:
    void Run();
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
};

struct V3User {
    std::string name;
    std::string auth; // MD5, SHA or none
    std::string authPass;
    std::string priv; // DES, AES or none
    std::string privPass;
    int Level() const; // SNMP_SEC_LEVEL_*
};
std::optional<V3User> ParseV3User(const std::string& text, std::string* error);

struct Trigger {
    Oid trigger; // the object whose set fills the table
    Oid table;   // rows under this prefix stay hidden until then
};

struct Options {
    std::string address = "127.0.0.1";
    int port = 161;
    std::string portFile;
    std::string dataFile;
    std::string mibFile;
    std::string communityRead = "tolvex";
    std::string communityWrite = "gurnash";
    std::vector<V3User> users;
    int restartSilenceMs = 3000;
    int applySilenceMs = 0;       // how long deviceSettingApply keeps the device silent
    int triggerDelayMs = 0;       // how long after its trigger a table's rows appear
    bool advanceCounters = false; // traffic counters grow every second
    bool frozenClock = false;     // the device clock stands still between sets
    unsigned short ftpPort = 21;
    unsigned short tftpPort = 69;
    std::string writeBack;
    std::string setLog;
    std::string control;
    std::string configFile; // what a configuration Put uploads
    std::string logFile;    // what the log upload sends
    int devices = 1;
    bool tablesVisible = false;
    std::vector<Trigger> extraTriggers;
    std::vector<Fault> faults;
};

// The device's date and time: a broken-down time set at a moment, advancing from there.
struct DeviceClock {
    long long seconds = 0;     // the time last set, as seconds of a UTC-based calendar
    Clock::time_point setAt{}; // when it was set
};

class Device {
public:
    std::string address;
    int index = 0;
    Store data;
    Store factory;
    // Table prefixes and the moment their rows appear: max() until their trigger is set.
    std::map<Oid, Clock::time_point> hidden;
    // The values settings had at the last apply, for each one changed since: what
    // discardChanges puts back (no value: the object did not exist).
    std::map<Oid, std::optional<Value>> journal;
    std::vector<Fault> faults;
    Clock::time_point silentUntil{};
    Clock::time_point bootTime = Clock::now();
    std::string config;  // the configuration the device holds (uploaded by Put)
    std::string log;     // the system log (uploaded over TFTP)
    std::string fetched; // the last file fetched by Get
    std::string fetchedName;
    FirmwareState firmware;
    InstalledFile languagePack;
    InstalledFile certificate;
    InstalledFile key;
    DeviceClock clock;
    std::vector<Transfer> transfers;
    std::unique_ptr<Worker> worker;

    bool Visible(const Oid& oid) const;
    bool Silent() const { return Clock::now() < silentUntil; }
    const Fault* FindFault(Fault::Kind kind, const Oid& oid) const;
    // The set-error fault that a varbind writing this value to this object meets, or null.
    const Fault* FindSetFault(const Oid& oid, const Value& value) const;
    void Hide(const Oid& table) { hidden[table] = Clock::time_point::max(); }
};

// Names of the objects that carry the device's behaviours.
struct BehaviourOids {
    Oid ftpServer, ftpUser, ftpPassword, ftpFile, ftpCommand, ftpUpgrade;
    Oid restart, factoryDefault;
    Oid logServer, logFile, logGet, logClear;
};

// One committed varbind that asks the device to do something: the behaviour object, the
// varbind's own OID (instance included) and its value.
struct Command {
    Oid object;
    Oid oid;
    Value value;
};

// Effects of one set PDU that run once its reply has gone out.
struct PendingEffects {
    bool restart = false;
    bool factoryReset = false;
    std::vector<Command> commands; // in PDU order
};

class Simulator;
using ActionHandler = void (Simulator::*)(Device&, const Command&);

class Simulator {
public:
    static Simulator& Get();
    static std::mutex& Mutex();

    bool Init(const Options& options, std::string* error);
    const Options& Opts() const { return m_options; }
    Options& MutableOpts() { return m_options; }
    const Catalogue& Cat() const { return m_catalogue; }
    const BehaviourOids& Behaviours() const { return m_oids; }

    std::vector<std::unique_ptr<Device>>& Devices() { return m_devices; }
    Device* FindDevice(const std::string& address);

    // Called with the lock held, after a set PDU committed.
    void NoteCommitted(Device& dev, const Oid& oid, const Value& value, PendingEffects* effects);
    // Called with the lock held, once the reply to the set PDU has been sent.
    void RunEffects(Device& dev, const PendingEffects& effects);
    // The error status (SNMP_ERR_*) a set of this value gets from the device's own rules beyond
    // access and type: a value outside the object's value map, a MAC address that is not six
    // octets, a date and time the clock cannot read. SNMP_ERR_NOERROR when none applies.
    int CheckValue(const Oid& oid, const Value& value) const;
    // Keeps the value a setting had before its first change since the last apply.
    void Journal(Device& dev, const Oid& oid);

    void Restart(Device& dev, int silenceMs);
    void FactoryReset(Device& dev);
    // The value a read of oid returns when the device computes it (the up time, the clock).
    std::optional<Value> Computed(const Device& dev, const Oid& oid) const;
    std::string ClockText(const Device& dev) const;
    // Adds a second of traffic to every counter (the counters option).
    void AdvanceCounters(Device& dev);
    void WriteBack(const Device& dev);
    void RecordSet(const std::string& line);
    std::vector<std::string> SetLog() const { return m_setLog; }
    // Forgets the sets received so far, in memory and in the --set-log file.
    void ClearSetLog();

    // The value of a behaviour object (its first instance), or nullptr.
    const Value* Behaviour(const Device& dev, const Oid& object) const;

    bool Stopping() const { return m_stopping; }
    void SetStopping() { m_stopping = true; }

    // The OID of a named object: the catalogue's, else the built-in default.
    const Oid& Named(const std::string& name) const;

private:
    // Puts an integer into the first instance of a behaviour object the device has.
    void SetBehaviour(Device& dev, const Oid& object, long value);
    void ResolveNames();
    void ResetDevice(Device& dev);
    void AppendLog(Device& dev, const std::string& priority, const std::string& message);

    // Behaviours of the device's command and action objects (behaviours.cpp).
    void OnFtpCommand(Device& dev, const Command& cmd);
    void OnFtpUpgrade(Device& dev, const Command& cmd);
    void OnLogGet(Device& dev, const Command& cmd);
    void OnLogClear(Device& dev, const Command& cmd);
    void OnTrigger(Device& dev, const Command& cmd);
    void OnApply(Device& dev, const Command& cmd);
    void OnDiscard(Device& dev, const Command& cmd);
    void OnLanguagePackClear(Device& dev, const Command& cmd);
    void OnClock(Device& dev, const Command& cmd);
    void OnCounterClear(Device& dev, const Command& cmd);
    void OnScheduleAction(Device& dev, const Command& cmd);
    void OnArpAction(Device& dev, const Command& cmd);
    void OnRowDelete(Device& dev, const Command& cmd);
    void OnVlanDelete(Device& dev, const Command& cmd);
    void OnMacAclAdd(Device& dev, const Command& cmd);
    void OnMacAclDelete(Device& dev, const Command& cmd);
    void OnRemoteMacDeleteAll(Device& dev, const Command& cmd);
    void OnRogueClassify(Device& dev, const Command& cmd);

    // Table helpers for the behaviours: every write of a setting goes through the journal.
    void Put(Device& dev, const Oid& oid, const Value& value);
    void Erase(Device& dev, const Oid& oid);
    // Instances (the sub-identifiers after the column) of a column's cells, in OID order.
    std::vector<Oid> RowsOf(const Device& dev, const Oid& column) const;
    const Value* Cell(const Device& dev, const std::string& column, const Oid& row) const;
    void PutCell(Device& dev, const std::string& column, const Oid& row, const Value& value);
    // Sets every cell of a table row (all the entry's columns but the key) to its empty value.
    void ClearRow(Device& dev, const Oid& entry, const Oid& row, const Oid& key);
    long ScalarInt(const Device& dev, const std::string& name) const;
    std::string ScalarText(const Device& dev, const std::string& name) const;
    void SetScalar(Device& dev, const std::string& name, long value);
    // The access list as a file (one MAC address a line) and back.
    std::string AclFile(const Device& dev) const;
    void LoadAclFile(Device& dev, const std::string& bytes);
    void HideTriggerTables(Device& dev);

    struct Action {
        Oid object;
        ActionHandler handler;
        bool nonZeroOnly; // integer values other than 0 only
    };
    void StartTransfer(Device& dev, const std::string& kind);
    void StartLogUpload(Device& dev);
    void SaveFetchedConfig(Device& dev);
    int NewTransfer(Device& dev, const std::string& kind, const std::string& server,
                    const std::string& file);
    void FinishTransfer(Device& dev, int id, bool ok, const std::string& bytes,
                        const std::string& error);

    Options m_options;
    Catalogue m_catalogue;
    BehaviourOids m_oids;
    std::map<std::string, Oid> m_names;
    std::vector<Action> m_actions;
    std::vector<Trigger> m_triggers;
    std::vector<std::unique_ptr<Device>> m_devices;
    std::vector<std::string> m_setLog;
    int m_nextTransfer = 1;
    std::atomic<bool> m_stopping{false};
};

std::string Sha256Hex(const std::string& bytes);

} // namespace devsim
