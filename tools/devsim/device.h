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
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace devsim {

using Clock = std::chrono::steady_clock;

struct Fault {
    enum class Kind { NoReply, Delay, GetError, SetError, NonIncreasing, Truncate };
    Kind kind = Kind::NoReply;
    Oid prefix;
    long arg = 0; // delay in ms, error status, or varbinds to drop
};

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

class Device {
public:
    std::string address;
    int index = 0;
    Store data;
    Store factory;
    std::set<Oid> hidden; // table prefixes not served until their trigger is set
    std::vector<Fault> faults;
    Clock::time_point silentUntil{};
    Clock::time_point bootTime = Clock::now();
    std::string config;  // the configuration the device holds (uploaded by Put)
    std::string acl;     // the access list it holds (uploaded by putacl)
    std::string log;     // the system log (uploaded over TFTP)
    std::string fetched; // the last file fetched by Get
    std::string fetchedName;
    FirmwareState firmware;
    std::vector<Transfer> transfers;
    std::unique_ptr<Worker> worker;

    bool Visible(const Oid& oid) const;
    bool Silent() const { return Clock::now() < silentUntil; }
    const Fault* FindFault(Fault::Kind kind, const Oid& oid) const;
};

// Names of the objects that carry the device's behaviours.
struct BehaviourOids {
    Oid ftpServer, ftpUser, ftpPassword, ftpFile, ftpCommand, ftpUpgrade;
    Oid restart, factoryDefault;
    Oid logServer, logFile, logGet, logClear;
};

// Effects of one set PDU that run once its reply has gone out.
struct PendingEffects {
    bool restart = false;
    bool factoryReset = false;
    std::vector<std::pair<Oid, long>> commands; // behaviour object and value, in PDU order
};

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

    void Restart(Device& dev, int silenceMs);
    void FactoryReset(Device& dev);
    void WriteBack(const Device& dev);
    void RecordSet(const std::string& line);
    std::vector<std::string> SetLog() const { return m_setLog; }
    void ClearSetLog() { m_setLog.clear(); }

    // The value of a behaviour object (its first instance), or nullptr.
    const Value* Behaviour(const Device& dev, const Oid& object) const;

    bool Stopping() const { return m_stopping; }
    void SetStopping() { m_stopping = true; }

private:
    // Puts an integer into the first instance of a behaviour object the device has.
    void SetBehaviour(Device& dev, const Oid& object, long value);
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
    std::vector<Trigger> m_triggers;
    std::vector<std::unique_ptr<Device>> m_devices;
    std::vector<std::string> m_setLog;
    int m_nextTransfer = 1;
    std::atomic<bool> m_stopping{false};
};

std::string Sha256Hex(const std::string& bytes);

} // namespace devsim
