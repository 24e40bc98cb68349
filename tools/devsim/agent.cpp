/*
 * Runs a net-snmp agent that serves every simulated device from one UDP endpoint each, all on one
 * shared port. SessionCallback receives each PDU for its device, records sets, applies the
 * device's faults (no reply, delay, truncation) and then calls Dispatch. Dispatch sets g_current
 * and hands the packet to the agent library, which calls Handler, registered at 1.3, for every
 * get, getnext and set phase; Handler reads and writes the device's data under the Simulator
 * mutex. Effects collected during a set's COMMIT run only after the packet has been handled.
 * StartAgent must succeed before RunAgent, which loops until a signal or RequestStop and then
 * shuts down and removes the state folder.
 */
#include "tools/devsim/agent.h"

#include "tools/devsim/device.h"

// net-snmp wants its configuration header first.
#include <net-snmp/net-snmp-config.h>

#include <net-snmp/net-snmp-includes.h>

#include <net-snmp/agent/net-snmp-agent-includes.h>

#include <net-snmp/agent/agent_callbacks.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

namespace devsim {

namespace {

// The device whose endpoint received the PDU being handled. The agent handles a PDU from
// receipt to reply inside one call on this thread, so the handler can rely on it.
Device* g_current = nullptr;
// Filled by COMMIT for the PDU being dispatched; Dispatch clears it before each packet and runs it
// afterwards.
PendingEffects g_effects;
// A sig_atomic_t because OnSignal sets it from a signal handler; RunAgent checks it after each
// wait.
volatile std::sig_atomic_t g_stop = 0;
// The port every endpoint ended up on, reported by BoundPort; it stays 0 until OpenEndpoints
// succeeds.
int g_port = 0;
// The temporary folder made by StartAgent; it is empty when none exists, which makes
// RemoveStateDir a no-op.
std::string g_stateDir;

// Copies exactly community_len bytes, so the community needs no terminator; a PDU without one, as
// in v3, gives an empty string.
std::string Community(const netsnmp_pdu* pdu) {
    if (!pdu->community)
        return std::string();
    return std::string(reinterpret_cast<const char*>(pdu->community), pdu->community_len);
}

Oid OidOf(const netsnmp_variable_list* vb) {
    return Oid(vb->name, vb->name + vb->name_length);
}

// The ASN type is always copied, but the raw bytes only when there is a buffer with a nonzero
// length, so an empty value leaves raw empty.
Value ValueOf(const netsnmp_variable_list* vb) {
    Value v;
    v.asnType = vb->type;
    if (vb->val.string && vb->val_len)
        v.raw.assign(reinterpret_cast<const char*>(vb->val.string), vb->val_len);
    return v;
}

// Puts the stored value into the reply, or the one the device computes (its up time, its clock).
void PutValue(netsnmp_variable_list* vb, const Oid& oid, const Value& stored, const Device& dev) {
    std::optional<Value> computed = Simulator::Get().Computed(dev, oid);
    // A computed value is used only when its type matches the stored one; on a mismatch, or when
    // nothing is computed, the stored value is returned as it is.
    const Value& value = computed && computed->asnType == stored.asnType ? *computed : stored;
    snmp_set_var_typed_value(vb, value.asnType, reinterpret_cast<const u_char*>(value.raw.data()),
                             value.raw.size());
}

// noSuchInstance when the object is known (in the catalogue or with other instances in the
// data), noSuchObject otherwise.
int MissingStatus(const Device& dev, const Oid& oid) {
    const CatalogueEntry* entry = Simulator::Get().Cat().Find(oid);
    // A catalogue entry shorter than the requested OID is the object itself, so the request names
    // a missing instance of a known object.
    if (entry && entry->oid.size() < oid.size())
        return SNMP_NOSUCHINSTANCE;
    Oid parent(oid.begin(), oid.end() - 1);
    // The parent is the OID minus its last sub-identifier; lower_bound finds the first key at or
    // after it. For example, asking for x.3 when the data holds x.1 finds x.1 under x, so the
    // answer is noSuchInstance. Only that first key is looked at.
    auto it = dev.data.lower_bound(parent);
    if (it != dev.data.end() && IsPrefix(parent, it->first) && it->first != oid &&
        dev.Visible(it->first))
        return SNMP_NOSUCHINSTANCE;
    return SNMP_NOSUCHOBJECT;
}

// Fills each unprocessed varbind from the device's data: a GetError fault answers with the fault's
// argument as the error status, a missing or hidden object gets noSuchInstance or noSuchObject,
// and anything else gets its value.
void HandleGet(Device& dev, netsnmp_agent_request_info* reqinfo, netsnmp_request_info* requests) {
    for (auto* req = requests; req; req = req->next) {
        if (req->processed)
            continue;
        Oid oid = OidOf(req->requestvb);
        if (const Fault* f = dev.FindFault(Fault::Kind::GetError, oid)) {
            netsnmp_set_request_error(reqinfo, req, static_cast<int>(f->arg));
            continue;
        }
        auto it = dev.data.find(oid);
        if (it == dev.data.end() || !dev.Visible(oid)) {
            netsnmp_set_request_error(reqinfo, req, MissingStatus(dev, oid));
            continue;
        }
        PutValue(req->requestvb, oid, it->second, dev);
    }
}

void HandleGetNext(Device& dev, netsnmp_agent_request_info* reqinfo,
                   netsnmp_request_info* requests) {
    for (auto* req = requests; req; req = req->next) {
        if (req->processed)
            continue;
        Oid oid = OidOf(req->requestvb);
        // upper_bound gives the first key strictly after the requested OID; hidden keys are
        // skipped, and running off the end answers endOfMibView.
        auto it = dev.data.upper_bound(oid);
        while (it != dev.data.end() && !dev.Visible(it->first))
            ++it;
        if (it == dev.data.end()) {
            netsnmp_set_request_error(reqinfo, req, SNMP_ENDOFMIBVIEW);
            continue;
        }
        Oid next = it->first;
        // The NonIncreasing fault is checked on both the asked and the found OID, so a fault on
        // either one breaks the walk.
        if (dev.FindFault(Fault::Kind::NonIncreasing, oid) ||
            dev.FindFault(Fault::Kind::NonIncreasing, next)) {
            // A broken walk: the "next" object is the one asked about.
            next = oid;
        }
        if (const Fault* f = dev.FindFault(Fault::Kind::GetError, next)) {
            netsnmp_set_request_error(reqinfo, req, static_cast<int>(f->arg));
            continue;
        }
        // The varbind's name is rewritten to the answered OID before its value is set, because a
        // getnext reply names the object it returns.
        snmp_set_var_objid(req->requestvb, next.data(), next.size());
        PutValue(req->requestvb, next, it->second, dev);
    }
}

// The state of one object before ACTION changed it; existed false tells UNDO to erase the object
// rather than restore it.
struct Saved {
    bool existed = false;
    Value value;
};

// The deleter handed to the request's data list, so the library frees each Saved together with its
// request.
void FreeSaved(void* p) {
    delete static_cast<Saved*>(p);
}

// The key shared by ACTION, which attaches a Saved to each request, and UNDO, which reads it back.
const char kSavedKey[] = "devsim-old";

// Whether a set may create the missing instance oid of the catalogue object entry: a scalar only
// its instance .0, a column only in a row the device has (another column holds the instance).
// Without kinds in the catalogue any instance may be created.
bool MayCreate(const Device& dev, const CatalogueEntry& entry, const Oid& oid) {
    if (entry.kind.empty())
        return true;
    // The instance is what follows the catalogue object's OID; for a scalar, only exactly {0} may
    // be created.
    Oid instance(oid.begin() + static_cast<long>(entry.oid.size()), oid.end());
    if (entry.kind == "scalar")
        return instance == Oid{0};
    // The parent of the column's OID is the table entry. Example: creating entry.3.5 for column 3
    // needs a visible cell entry.c.5 for some column c, checked by size (entry, column, then the
    // instance) and by the trailing sub-identifiers.
    Oid table(entry.oid.begin(), entry.oid.end() - 1);
    for (auto it = dev.data.upper_bound(table); it != dev.data.end() && IsPrefix(table, it->first);
         ++it) {
        const Oid& cell = it->first;
        if (cell.size() == table.size() + 1 + instance.size() &&
            std::equal(instance.begin(), instance.end(), cell.begin() + table.size() + 1) &&
            dev.Visible(cell))
            return true;
    }
    return false;
}

// Checks one varbind of a set in this order: community, writability, whether the object may be
// created, expected type, IpAddress length, and finally the Simulator's value check. The first
// check that fails gives the returned error.
int CheckSet(Device& dev, const netsnmp_pdu* pdu, netsnmp_variable_list* vb) {
    const Options& opts = Simulator::Get().Opts();
    // v1 and v2c sets need the write community exactly; v3 access was already settled by
    // AccessCheck.
    if (pdu->version != SNMP_VERSION_3 && Community(pdu) != opts.communityWrite)
        return SNMP_ERR_NOACCESS;
    Oid oid = OidOf(vb);
    const Catalogue& cat = Simulator::Get().Cat();
    auto it = dev.data.find(oid);
    bool exists = it != dev.data.end() && dev.Visible(oid);
    const CatalogueEntry* entry = cat.Find(oid);
    // With an empty catalogue only objects that already exist are writable; otherwise the
    // catalogue's writable flag decides. A refused object that is known gets notWritable and an
    // unknown one gets noCreation.
    bool writable = cat.Empty() ? exists : (entry && entry->writable);
    if (!writable)
        return exists || entry ? SNMP_ERR_NOTWRITABLE : SNMP_ERR_NOCREATION;
    if (!exists && entry && !MayCreate(dev, *entry, oid))
        return SNMP_ERR_NOCREATION;
    // The expected type comes from the existing value, or for a new object from the catalogue tag;
    // with neither, 0 remains and the object cannot be created.
    unsigned char expected = 0;
    if (exists) {
        expected = it->second.asnType;
    } else if (entry && entry->tag) {
        expected = AsnTypeOfTag(entry->tag).value_or(0);
    }
    if (!expected)
        return SNMP_ERR_NOCREATION;
    if (vb->type != expected)
        return SNMP_ERR_WRONGTYPE;
    if (expected == ASN_IPADDRESS && vb->val_len != 4)
        return SNMP_ERR_WRONGLENGTH;
    // A device takes back the value it holds, also one the catalogue's map does not list: the
    // data file may hold a value of a firmware the catalogue does not describe.
    const Value value = ValueOf(vb);
    if (exists && it->second == value)
        return SNMP_ERR_NOERROR;
    return Simulator::Get().CheckValue(oid, value);
}

int Handler(netsnmp_mib_handler*, netsnmp_handler_registration*,
            netsnmp_agent_request_info* reqinfo, netsnmp_request_info* requests) {
    // A null g_current means the packet did not arrive through Dispatch, so there is no device to
    // answer from.
    Device* dev = g_current;
    if (!dev)
        return SNMP_ERR_GENERR;
    // Every mode runs under the Simulator mutex, the same one SessionCallback, Dispatch and
    // CountersTick take, so the device's data never changes in the middle of a phase.
    std::lock_guard<std::mutex> lock(Simulator::Mutex());
    switch (reqinfo->mode) {
    case MODE_GET:
        HandleGet(*dev, reqinfo, requests);
        break;
    case MODE_GETNEXT:
        HandleGetNext(*dev, reqinfo, requests);
        break;
    case MODE_SET_RESERVE1:
        // Every varbind is validated before anything is written; the first error stops the loop,
        // since one error is enough for the agent to abandon the set.
        for (auto* req = requests; req; req = req->next) {
            int status = CheckSet(*dev, reqinfo->asp->pdu, req->requestvb);
            if (status != SNMP_ERR_NOERROR) {
                netsnmp_set_request_error(reqinfo, req, status);
                break;
            }
        }
        break;
    case MODE_SET_RESERVE2:
        break;
    case MODE_SET_ACTION:
        // Apply in PDU order, keeping the old values; a failure stops here and the agent then
        // asks for UNDO, which puts back what was applied.
        for (auto* req = requests; req; req = req->next) {
            Oid oid = OidOf(req->requestvb);
            if (const Fault* f = dev->FindSetFault(oid, ValueOf(req->requestvb))) {
                netsnmp_set_request_error(reqinfo, req, static_cast<int>(f->arg));
                break;
            }
            // The old value, or the object's absence, is kept on the request before it is
            // overwritten, so UNDO can put it back.
            auto* saved = new Saved;
            auto it = dev->data.find(oid);
            saved->existed = it != dev->data.end();
            if (saved->existed)
                saved->value = it->second;
            netsnmp_request_add_list_data(req,
                                          netsnmp_create_data_list(kSavedKey, saved, FreeSaved));
            Simulator::Get().Journal(*dev, oid);
            dev->data[oid] = ValueOf(req->requestvb);
        }
        break;
    case MODE_SET_COMMIT:
        // Committed values feed g_effects, which Dispatch runs only after the packet has been
        // handled; WriteBack runs once per committed PDU.
        for (auto* req = requests; req; req = req->next)
            Simulator::Get().NoteCommitted(*dev, OidOf(req->requestvb), ValueOf(req->requestvb),
                                           &g_effects);
        Simulator::Get().WriteBack(*dev);
        break;
    case MODE_SET_UNDO: {
        // Last applied first: a PDU may name one object twice, and its first old value is the one
        // that must stay.
        std::vector<netsnmp_request_info*> applied;
        for (auto* req = requests; req; req = req->next)
            applied.push_back(req);
        for (auto r = applied.rbegin(); r != applied.rend(); ++r) {
            auto* saved = static_cast<Saved*>(netsnmp_request_get_list_data(*r, kSavedKey));
            // Requests that ACTION never reached, because a fault stopped it earlier, carry no
            // Saved and are skipped.
            if (!saved)
                continue;
            Oid oid = OidOf((*r)->requestvb);
            if (saved->existed)
                dev->data[oid] = saved->value;
            else
                dev->data.erase(oid);
        }
        break;
    }
    case MODE_SET_FREE:
        break;
    }
    return SNMP_ERR_NOERROR;
}

const char* VersionName(long version) {
    switch (version) {
    case SNMP_VERSION_1:
        return "v1";
    case SNMP_VERSION_2c:
        return "v2c";
    case SNMP_VERSION_3:
        return "v3";
    }
    return "v?";
}

// Builds a tab-separated line of the device address, the version and each varbind as FormatRecord
// renders it. SessionCallback records it before any fault or check, so sets that are dropped or
// rejected are logged too.
std::string SetLine(const Device& dev, const netsnmp_pdu* pdu) {
    std::string line = dev.address + "\t" + VersionName(pdu->version);
    for (auto* vb = pdu->variables; vb; vb = vb->next_variable)
        line += "\t" + FormatRecord(OidOf(vb), ValueOf(vb));
    return line;
}

// The mutex is not held around handle_snmp_packet because Handler takes it itself and a std::mutex
// cannot be locked twice by one thread; it is taken only to run the collected effects afterwards.
int Dispatch(Device* dev, int op, netsnmp_session* sess, int reqid, netsnmp_pdu* pdu) {
    g_current = dev;
    g_effects = PendingEffects{};
    int rc = handle_snmp_packet(op, sess, reqid, pdu, nullptr);
    g_current = nullptr;
    std::lock_guard<std::mutex> lock(Simulator::Mutex());
    Simulator::Get().RunEffects(*dev, g_effects);
    return rc;
}

// Holds everything a later Dispatch needs; pdu is a clone owned by this record and freed by
// DelayedDispatch.
struct Delayed {
    Device* dev;
    int op;
    netsnmp_session* sess;
    int reqid;
    netsnmp_pdu* pdu;
};

// Runs once when the delay alarm fires. The device's silence is checked again at that moment, and
// the clone and the record are freed whether or not the packet is dispatched.
void DelayedDispatch(unsigned int, void* arg) {
    auto* d = static_cast<Delayed*>(arg);
    bool silent;
    {
        std::lock_guard<std::mutex> lock(Simulator::Mutex());
        silent = d->dev->Silent();
    }
    if (!silent)
        Dispatch(d->dev, d->op, d->sess, d->reqid, d->pdu);
    snmp_free_pdu(d->pdu);
    delete d;
}

void DropTail(netsnmp_pdu* pdu, long count) {
    size_t n = 0;
    for (auto* vb = pdu->variables; vb; vb = vb->next_variable)
        ++n;
    // Example: 5 varbinds and a count of 2 keep 3. The loop walks to the third and frees
    // everything after it; a count of 5 or more frees the whole list, and 0 changes nothing.
    size_t keep = n > static_cast<size_t>(count) ? n - static_cast<size_t>(count) : 0;
    if (keep == n)
        return;
    if (keep == 0) {
        snmp_free_varbind(pdu->variables);
        pdu->variables = nullptr;
        return;
    }
    auto* vb = pdu->variables;
    for (size_t i = 1; i < keep; ++i)
        vb = vb->next_variable;
    snmp_free_varbind(vb->next_variable);
    vb->next_variable = nullptr;
}

int SessionCallback(int op, netsnmp_session* sess, int reqid, netsnmp_pdu* pdu, void* magic) {
    auto* dev = static_cast<Device*>(magic);
    // Only received messages get fault handling; any other operation goes straight to the library.
    if (op != NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE)
        return handle_snmp_packet(op, sess, reqid, pdu, nullptr);
    long delayMs = 0;
    {
        std::lock_guard<std::mutex> lock(Simulator::Mutex());
        // A silent device, or a NoReply or SetNoReply fault on any varbind, returns without a
        // reply, so the manager sees a timeout.
        if (dev->Silent())
            return 1;
        if (pdu->command == SNMP_MSG_SET)
            Simulator::Get().RecordSet(SetLine(*dev, pdu));
        const Fault* truncate = nullptr;
        const bool bSet = pdu->command == SNMP_MSG_SET;
        for (auto* vb = pdu->variables; vb; vb = vb->next_variable) {
            Oid oid = OidOf(vb);
            if (dev->FindFault(Fault::Kind::NoReply, oid) ||
                (bSet && dev->FindFault(Fault::Kind::SetNoReply, oid)))
                return 1;
            // Over all varbinds the longest delay wins and the last Truncate fault found is the
            // one applied.
            if (const Fault* f = dev->FindFault(Fault::Kind::Delay, oid))
                delayMs = std::max(delayMs, f->arg);
            if (const Fault* f = bSet ? dev->FindFault(Fault::Kind::SetDelay, oid) : nullptr)
                delayMs = std::max(delayMs, f->arg);
            if (const Fault* f = dev->FindFault(Fault::Kind::Truncate, oid))
                truncate = f;
        }
        if (truncate)
            DropTail(pdu, truncate->arg);
    }
    if (delayMs > 0) {
        // A copy of the PDU is queued for later and then freed by DelayedDispatch. Example: 1500
        // ms becomes tv_sec 1 and tv_usec 500000 on a one-shot alarm.
        auto* d = new Delayed{dev, op, sess, reqid, snmp_clone_pdu(pdu)};
        struct timeval tv;
        tv.tv_sec = delayMs / 1000;
        tv.tv_usec = (delayMs % 1000) * 1000;
        snmp_alarm_register_hr(tv, 0, DelayedDispatch, d);
        return 1;
    }
    return Dispatch(dev, op, sess, reqid, pdu);
}

// Access control of our own, which runs after the agent library's view-based one and replaces
// its verdict (there is no view configuration): v1/v2c need one of the two communities (a wrong
// one gets no reply, as with net-snmp's own agent); v3 needs a configured user at its security
// level. Every object is in view.
int AccessCheck(int, int, void* serverarg, void*) {
    auto* view = static_cast<view_parameters*>(serverarg);
    const netsnmp_pdu* pdu = view->pdu;
    view->errorcode = VACM_SUCCESS;
    const Options& opts = Simulator::Get().Opts();
    if (pdu->version == SNMP_VERSION_3) {
        std::string name = pdu->securityName ? std::string(pdu->securityName, pdu->securityNameLen)
                                             : std::string();
        for (const auto& u : opts.users) {
            if (u.name == name) {
                if (pdu->securityLevel < u.Level())
                    view->errorcode = VACM_NOACCESS;
                return SNMPERR_SUCCESS;
            }
        }
        view->errorcode = VACM_NOSECNAME;
        return SNMPERR_SUCCESS;
    }
    std::string community = Community(pdu);
    // Any community other than the read or the write one is refused; whether it may write is
    // decided later, in CheckSet.
    if (community != opts.communityRead && community != opts.communityWrite)
        view->errorcode = VACM_NOSECNAME;
    return SNMPERR_SUCCESS;
}

// Puts every object and subtree in view for the other two access checks.
int InView(int, int, void* serverarg, void*) {
    static_cast<view_parameters*>(serverarg)->errorcode = VACM_SUCCESS;
    return SNMPERR_SUCCESS;
}

void OnSignal(int) {
    g_stop = 1;
}

// Does nothing; its 100 ms repeating alarm only brings the agent's wait back often enough for
// RunAgent to see a g_stop set without a signal.
void Tick(unsigned int, void*) {}

// Once a second with the counters option: every device's traffic counters grow.
void CountersTick(unsigned int, void*) {
    std::lock_guard<std::mutex> lock(Simulator::Mutex());
    for (auto& dev : Simulator::Get().Devices())
        Simulator::Get().AdvanceCounters(*dev);
}

// With port 0 the system picks one; getsockname reports the real port through *bound, which keeps
// the requested port if that call fails. The device pointer becomes the session's callback_magic,
// so SessionCallback knows which device the PDU reached.
netsnmp_session* OpenEndpoint(Device& dev, int port, int* bound, std::string* error) {
    std::string endpoint = "udp:" + dev.address + ":" + std::to_string(port);
    netsnmp_transport* t = netsnmp_transport_open_server("snmp", endpoint.c_str());
    if (!t) {
        *error = "cannot listen on " + endpoint;
        return nullptr;
    }
    sockaddr_in sin{};
    socklen_t len = sizeof sin;
    if (getsockname(t->sock, reinterpret_cast<sockaddr*>(&sin), &len) == 0)
        *bound = ntohs(sin.sin_port);
    netsnmp_session sess;
    snmp_sess_init(&sess);
    sess.version = SNMP_DEFAULT_VERSION;
    sess.callback = SessionCallback;
    sess.callback_magic = &dev;
    sess.isAuthoritative = SNMP_SESS_AUTHORITATIVE;
    sess.flags = netsnmp_ds_get_int(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_AGENT_FLAGS);
    netsnmp_session* added =
        snmp_add(&sess, t, netsnmp_agent_check_packet, netsnmp_agent_check_parse);
    if (!added)
        *error = "cannot add a session for " + endpoint;
    return added;
}

// One endpoint per device, all on one port. When the port was ours to choose and a later
// address finds it taken, everything is closed and another port is tried.
bool OpenEndpoints(std::string* error) {
    // Example: with wanted 0 the first device gets, say, port 40123 and the rest ask for 40123. If
    // a later address finds it taken, every endpoint is closed and the round starts again, at most
    // 8 times. A fixed port, or a failure on the first device, gives up at once.
    const int wanted = Simulator::Get().Opts().port;
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::vector<netsnmp_session*> opened;
        int port = wanted;
        bool ok = true;
        for (auto& dev : Simulator::Get().Devices()) {
            int bound = port;
            netsnmp_session* s = OpenEndpoint(*dev, port, &bound, error);
            if (!s) {
                ok = false;
                break;
            }
            opened.push_back(s);
            port = bound;
        }
        if (ok) {
            g_port = port;
            return true;
        }
        for (netsnmp_session* s : opened)
            snmp_close(s);
        if (wanted != 0 || opened.empty())
            return false;
    }
    return false;
}

// Each user becomes a createUser config line: the name, then the auth protocol and pass unless
// auth is "none", with privacy added only after auth. The line goes through a writable copy, then
// the user is looked up under the local engine ID to confirm it was created.
bool CreateUsers(std::string* error) {
    for (const auto& u : Simulator::Get().Opts().users) {
        std::string line = "createUser " + u.name;
        if (u.auth != "none") {
            line += " " + u.auth + " \"" + u.authPass + "\"";
            if (u.priv != "none")
                line += " " + u.priv + " \"" + u.privPass + "\"";
        }
        std::vector<char> buf(line.begin(), line.end());
        buf.push_back('\0');
        netsnmp_config(buf.data());
        u_char engine[SNMP_MAXBUF_SMALL];
        size_t engineLen = snmpv3_get_engineID(engine, sizeof engine);
        if (!usm_get_user(engine, engineLen, const_cast<char*>(u.name.c_str()))) {
            *error = "cannot create v3 user " + u.name;
            return false;
        }
    }
    return true;
}

} // namespace

int BoundPort() {
    return g_port;
}

void RequestStop() {
    g_stop = 1;
}

// Settings are made before init_agent so nothing comes from the system; then the handler, the
// access callbacks, the v3 users, the endpoints and the signal and alarm set-up follow. The first
// failure returns false with *error set.
bool StartAgent(std::string* error) {
    // A private folder for whatever net-snmp wants to keep; nothing is read from or written to
    // the system's SNMP folders.
    const char* tmpdir = std::getenv("TMPDIR");
    std::string pattern = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/devsim-XXXXXX";
    std::vector<char> p(pattern.begin(), pattern.end());
    p.push_back('\0');
    if (!mkdtemp(p.data())) {
        *error = "cannot create a state folder in " + pattern;
        return false;
    }
    g_stateDir = p.data();
    // net-snmp announces on stdout each folder it has to create; give it the one it wants.
    std::filesystem::create_directories(g_stateDir + "/cert_indexes");
    // Config, persistent state and MIB lookups all point into the private folder, and MIBS is
    // empty so no MIB files are loaded.
    setenv("SNMPCONFPATH", g_stateDir.c_str(), 1);
    setenv("SNMP_PERSISTENT_DIR", g_stateDir.c_str(), 1);
    setenv("MIBDIRS", g_stateDir.c_str(), 1);
    setenv("MIBS", "", 1);

    // Role 0 makes this a master agent; running without root access is allowed.
    netsnmp_ds_set_boolean(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_AGENT_ROLE, 0);
    netsnmp_ds_set_boolean(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_AGENT_NO_ROOT_ACCESS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_APPLICATION_ID,
                           NETSNMP_DS_AGENT_DONT_LOG_TCPWRAPPERS_CONNECTS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_NO_TOKEN_WARNINGS, 1);
    netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_PERSISTENT_DIR, g_stateDir.c_str());
    // With no handler at all the library falls back to stderr; a discarding one keeps it quiet.
    snmp_disable_log();
    if (std::getenv("DEVSIM_DEBUG"))
        snmp_enable_stderrlog();
    else
        netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_DEBUG);

    if (init_agent("devsim") != 0) {
        *error = "init_agent failed";
        return false;
    }
    init_snmp("devsim");

    // Registered at 1.3, so every request under 1.3 reaches Handler, which answers from the device
    // data.
    static oid root[] = {1, 3};
    netsnmp_handler_registration* reg = netsnmp_create_handler_registration(
        "devsim", Handler, root, OID_LENGTH(root), HANDLER_CAN_RWRITE);
    if (!reg || netsnmp_register_handler(reg) != MIB_REGISTERED_OK) {
        *error = "cannot register the device's objects";
        return false;
    }
    netsnmp_register_callback(SNMP_CALLBACK_APPLICATION, SNMPD_CALLBACK_ACM_CHECK_INITIAL,
                              AccessCheck, nullptr, NETSNMP_CALLBACK_LOWEST_PRIORITY);
    netsnmp_register_callback(SNMP_CALLBACK_APPLICATION, SNMPD_CALLBACK_ACM_CHECK, InView, nullptr,
                              NETSNMP_CALLBACK_LOWEST_PRIORITY);
    netsnmp_register_callback(SNMP_CALLBACK_APPLICATION, SNMPD_CALLBACK_ACM_CHECK_SUBTREE, InView,
                              nullptr, NETSNMP_CALLBACK_LOWEST_PRIORITY);
    if (!CreateUsers(error))
        return false;

    if (!OpenEndpoints(error))
        return false;

    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0; // no SA_RESTART: the agent's select must wake up
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // Ignoring SIGPIPE turns a write to a closed pipe into an error return rather than ending the
    // process.
    signal(SIGPIPE, SIG_IGN);
    struct timeval tick = {0, 100000};
    snmp_alarm_register_hr(tick, SA_REPEAT, Tick, nullptr);
    if (Simulator::Get().Opts().advanceCounters)
        snmp_alarm_register(1, SA_REPEAT, CountersTick, nullptr);
    return true;
}

void RunAgent() {
    // Each pass waits at most one second, or less when an alarm is due, before g_stop is checked
    // again.
    while (!g_stop)
        agent_check_and_process(1);
    // After the loop: the simulator is marked as stopping, then StopControl, the library shutdown
    // and the removal of the state folder run in that order.
    Simulator::Get().SetStopping();
    StopControl();
    snmp_shutdown("devsim");
    RemoveStateDir();
}

void RemoveStateDir() {
    // Errors go into ec rather than throwing; the path is cleared afterwards, so a second call
    // does nothing.
    std::error_code ec;
    if (!g_stateDir.empty())
        std::filesystem::remove_all(g_stateDir, ec);
    g_stateDir.clear();
}

} // namespace devsim
