// What the simulated device does when a set reaches one of its command or action objects: row
// actions on its tables, refresh triggers, counter clears, apply and discard, the clock, restart
// and factory reset. Everything here runs with Simulator::Mutex() held, on the agent's thread
// (transfers call the access-list helpers from their workers, also under the lock).

#include "tools/devsim/device.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace devsim {

namespace {

// The traffic counters that the clear objects zero and the counters option advances.
const char* const kEthernetCounters[] = {
    "dot3TransmittedPacketCount", "dot3TransmittedBytesCount", "dot3TransmittedDroppedPacketCount",
    "dot3ReceivedPacketCount",    "dot3ReceivedBytesCount",    "dot3ReceivedDroppedPacketCount"};
// The WLAN counters; OnCounterClear zeroes this list when the command object is dot11Clear, and
// AdvanceCounters steps it after the Ethernet list.
const char* const kWlanCounters[] = {
    "dot11TransmittedPacketCount",        "dot11TransmittedBytesCount",
    "dot11TransmittedDroppedPacketCount", "dot11TransmittedRetryCount",
    "dot11ReceivedPacketCount",           "dot11ReceivedBytesCount",
    "dot11ReceivedDroppedPacketCount",    "dot11ReceivedCRCCount",
    "dot11ReceivedDecryptionErrorCount",  "dot11ReceivedMICErrorCount",
    "dot11ReceivedPHYErrorCount"};

// Names of every object a behaviour reads or writes; resolved through the catalogue.
const char* const kNames[] = {
    "deviceSettingApply", "discardChanges", "languagePackClear", "setTimeManually", "sntpStatus",
    "sntpServerIpAddress", "sntpTimeZoneIndex", "sysName", "sysUpTime", "dot11Clear", "dot3Clear",
    // schedules
    "dot11ScheduleAction", "dot11ScheduleSSIDIndex", "dot11ScheduleRuleName",
    "dot11ScheduleDaysSelect", "dot11ScheduleAllDaySelect", "dot11ScheduleRuleStartTime",
    "dot11ScheduleRuleEndTime", "dot11ScheduleNodeStatus", "dot11ScheduleOverNight",
    "dot11ScheduleListIndex", "dot11ScheduleListName", "dot11ScheduleListDays",
    "dot11ScheduleListTimeFrame", "dot11ScheduleListWirelessStatus", "dot11ScheduleListSSIDIndex",
    "dot11ScheduleListSSID", "dot11ScheduleListNodeStatus", "dot11ScheduleListOverNight",
    "dot11MssidSsid",
    // ARP spoofing prevention
    "dot11ARPSpoofingPreventionAction", "dot11ARPSpoofingPreventionIpAddress",
    "dot11ARPSpoofingPreventionMacAddress", "dot11ARPSpoofingPreventionIndex",
    "dot11ARPSpoofingPreventionListIpAddress", "dot11ARPSpoofingPreventionListMacAddress",
    // row deletes and their tables' key columns
    "dhcpServerStaticDelete", "dhcpServerStaticIndex", "IpRangeDelete", "managerIpAddressIndex",
    "dot11QosRulesDelete", "dot11QosRulesIndex", "dot11GroupVlanListDelete",
    "dot11GroupVlanListIndex",
    // MAC access list and remote AP list
    "dot11MacAccessControlMacAddressAdd", "dot11MacAccessControlMacAddressDelete",
    "dot11MacAccessControlListIndex", "dot11MacAccessControlListMacAddress",
    "dot11RemoteApMacAddressDeleteAll", "dot11RemoteApMacAddress",
    // rogue-AP classification
    "dot11RogueApAddtoValid", "dot11RogueApAddtoNeighbor", "dot11RogueApAddtoRouge",
    "dot11RogueApAddtoNew", "dot11RogueApSurveyType",
    // refresh triggers of the tables the device builds on demand, and those tables
    "refreshCurrentDynamicList", "dhcpCurrentDynamicIndex", "refreshCurrentStaticList",
    "dhcpCurrentStaticIndex", "dot11MacCloneAddressRefresh", "dot11MacCloneSurveyIndex",
    "dot11ApArrayScan", "dot11APArrayScanListIndex", "dot11PortListRefresh", "dot11PortListIndex"};

// Trigger objects whose tables the catalogue names (the table is two levels above the column).
const std::pair<const char*, const char*> kCatalogueTriggers[] = {
    {"refreshCurrentDynamicList", "dhcpCurrentDynamicIndex"},
    {"refreshCurrentStaticList", "dhcpCurrentStaticIndex"},
    {"dot11MacCloneAddressRefresh", "dot11MacCloneSurveyIndex"},
    {"dot11ApArrayScan", "dot11APArrayScanListIndex"},
    {"dot11PortListRefresh", "dot11PortListIndex"},
};

// Row deletes: the delete object and the key column of the table whose row it empties.
const std::pair<const char*, const char*> kRowDeletes[] = {
    {"dhcpServerStaticDelete", "dhcpServerStaticIndex"},
    {"IpRangeDelete", "managerIpAddressIndex"},
    {"dot11QosRulesDelete", "dot11QosRulesIndex"},
};

// Rogue-AP classification objects and the survey type each one gives.
const std::pair<const char*, long> kRogueClasses[] = {
    {"dot11RogueApAddtoValid", 2},
    {"dot11RogueApAddtoNeighbor", 3},
    {"dot11RogueApAddtoRouge", 4},
    {"dot11RogueApAddtoNew", 1},
};

// OnArpAction refuses an add once the index column already has this many rows.
constexpr int kMaxArpEntries = 8;
// Limits both the slots OnMacAclAdd will append and the number of distinct addresses LoadAclFile
// keeps from a file.
constexpr int kMaxAclEntries = 256;
// Six zero bytes mark a free slot in the MAC access list and the remote AP list.
const char kNoMac[6] = {0, 0, 0, 0, 0, 0};

// base is taken by value, so the caller's OID is untouched; e.g. a column OID ending in 5 plus row
// {1, 3} gives that column's instance 5.1.3.
Oid Append(Oid base, const Oid& tail) {
    base.insert(base.end(), tail.begin(), tail.end());
    return base;
}

// Drops the last levels sub-ids, clamped to the OID's length, so a short OID yields an empty OID.
// For a column, Parent(col) is the table entry and Parent(col, 2) is the table.
Oid Parent(const Oid& oid, size_t levels = 1) {
    return Oid(oid.begin(), oid.end() - static_cast<long>(std::min(levels, oid.size())));
}

// Seconds of the UTC-based calendar from a date and time, or nothing when a field is out of range.
std::optional<long long> Seconds(int year, int month, int day, int hour, int minute, int second) {
    // Fields are range-checked before conversion; day accepts up to 31 in every month, and the
    // round trip below rejects days the month does not have.
    if (year < 1970 || year > 2200 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // The zeroed tm is read by timegm as UTC with no time-zone or daylight adjustment.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    long long seconds = timegm(&tm);
    // timegm normalises an impossible date (31 April becomes 1 May), so converting back and
    // comparing the day detects it.
    std::tm check{};
    time_t t = static_cast<time_t>(seconds);
    gmtime_r(&t, &check);
    if (check.tm_mday != day) // 31 April and the like
        return std::nullopt;
    return seconds;
}

// "MM-DD-YYYY HH:MM:SS" (what the Date and Time page writes) or "YYYY/MM/DD HH:MM:SS".
std::optional<long long> ParseClockText(const std::string& text) {
    // tail catches any character after the seconds: sscanf then returns 7, so only text that ends
    // right after the seconds counts. In the first form a is the month, b the day and c the year;
    // e.g. "01-15-2026 08:30:00" becomes Seconds(2026, 1, 15, 8, 30, 0).
    int a = 0, b = 0, c = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%2d-%2d-%4d %2d:%2d:%2d%c", &a, &b, &c, &hour, &minute, &second,
                    &tail) == 6)
        return Seconds(c, a, b, hour, minute, second);
    // In the second form a is the year, b the month and c the day.
    if (std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%c", &a, &b, &c, &hour, &minute, &second,
                    &tail) == 6)
        return Seconds(a, b, c, hour, minute, second);
    return std::nullopt;
}

// Formats in UTC with no zone applied; callers add any zone offset to seconds beforehand.
std::string FormatClock(long long seconds, const char* format) {
    time_t t = static_cast<time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}

// The offset of a time-zone text "(GMT+08:00) ..." or "(GMT-03:30) ..." in seconds; "(GMT) ...": 0.
long ZoneOffset(const std::string& text) {
    // Only an explicit '+' or '-' after "GMT" is accepted; "(GMT) ..." or any unmatched text gives
    // 0. E.g. "(GMT-03:30)" gives -(3*3600 + 30*60) = -12600.
    int hours = 0, minutes = 0;
    char sign = 0;
    if (std::sscanf(text.c_str(), "(GMT%c%2d:%2d", &sign, &hours, &minutes) == 3 &&
        (sign == '+' || sign == '-'))
        return (sign == '-' ? -1 : 1) * (hours * 3600L + minutes * 60L);
    return 0;
}

// The days text of a schedule rule from its day mask (Sun 1, Mon 2, ... Sat 64).
std::string DaysText(long mask) {
    // 127 is all seven day bits. Otherwise days are listed Monday first and Sunday last although
    // Sunday is bit 1; e.g. mask 67 (1+2+64) gives "Mon Sat Sun". Bits above 64 are ignored.
    if ((mask & 127) == 127)
        return "All Week";
    static const std::pair<const char*, long> kDays[] = {
        {"Mon", 2}, {"Tue", 4}, {"Wed", 8}, {"Thu", 16}, {"Fri", 32}, {"Sat", 64}, {"Sun", 1}};
    std::string text;
    for (const auto& [name, bit] : kDays) {
        if (mask & bit)
            text += (text.empty() ? "" : " ") + std::string(name);
    }
    return text;
}

// The free-slot form of a value: numeric types become 0 keeping their ASN type, IP addresses four
// zero bytes, MAC strings zero bytes of the same length, other strings empty; any other type is
// returned unchanged.
Value EmptyLike(const Value& value, bool mac) {
    switch (value.asnType) {
    case ASN_INTEGER:
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS: {
        Value v = MakeInteger(0);
        v.asnType = value.asnType;
        return v;
    }
    case ASN_IPADDRESS:
        return Value{ASN_IPADDRESS, std::string(4, '\0')};
    case ASN_OCTET_STR:
        return MakeString(mac ? std::string(value.raw.size(), '\0') : std::string());
    }
    return value;
}

// True only for exactly six bytes, all zero.
bool IsNoMac(const std::string& raw) {
    return raw.size() == 6 && raw == std::string(kNoMac, 6);
}

// Upper-case hex, two digits per byte, no separators; e.g. bytes 00 1A give "001A".
std::string HexMac(const std::string& raw) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : raw) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Names, actions and the device's state at start.

const Oid& Simulator::Named(const std::string& name) const {
    // Unknown names yield a reference to a shared empty OID, so callers test empty() instead of a
    // pointer; the reference stays valid.
    static const Oid none;
    auto it = m_names.find(name);
    return it == m_names.end() ? none : it->second;
}

// Names absent from the catalogue get no entry, so Named returns empty for them and the handlers
// relying on them register nothing or return early.
void Simulator::ResolveNames() {
    for (const char* name : kNames) {
        if (const CatalogueEntry* e = m_catalogue.FindByName(name))
            m_names[name] = e->oid;
    }
    for (const char* name : kEthernetCounters) {
        if (const CatalogueEntry* e = m_catalogue.FindByName(name))
            m_names[name] = e->oid;
    }
    for (const char* name : kWlanCounters) {
        if (const CatalogueEntry* e = m_catalogue.FindByName(name))
            m_names[name] = e->oid;
    }
    // A trigger is registered only when both names resolve and the column OID is long enough for
    // its table (two levels up) to be non-empty.
    for (const auto& [trigger, column] : kCatalogueTriggers) {
        if (!Named(trigger).empty() && Named(column).size() > 2)
            m_triggers.push_back({Named(trigger), Parent(Named(column), 2)});
    }

    // Objects that did not resolve are skipped, so an action exists only for objects the catalogue
    // or m_oids provides.
    auto add = [this](const Oid& object, ActionHandler handler, bool nonZeroOnly) {
        if (!object.empty())
            m_actions.push_back({object, handler, nonZeroOnly});
    };
    // The FTP objects reach their handlers with any value and the handlers filter by value; the
    // log objects need a non-zero integer.
    add(m_oids.ftpCommand, &Simulator::OnFtpCommand, false);
    add(m_oids.ftpUpgrade, &Simulator::OnFtpUpgrade, false);
    add(m_oids.logGet, &Simulator::OnLogGet, true);
    add(m_oids.logClear, &Simulator::OnLogClear, true);
    // RunEffects runs the first action in this list whose object equals the command's, so
    // registration order decides which handler wins if an object were added twice.
    for (const auto& t : m_triggers)
        add(t.trigger, &Simulator::OnTrigger, true);
    // The device's command and action objects by name: handler, and whether only integers other
    // than 0 start it.
    static const struct {
        const char* name;
        ActionHandler handler;
        bool nonZeroOnly;
    } kNamed[] = {
        {"deviceSettingApply", &Simulator::OnApply, true},
        {"discardChanges", &Simulator::OnDiscard, true},
        {"languagePackClear", &Simulator::OnLanguagePackClear, true},
        {"setTimeManually", &Simulator::OnClock, false},
        {"dot11Clear", &Simulator::OnCounterClear, true},
        {"dot3Clear", &Simulator::OnCounterClear, true},
        {"dot11ScheduleAction", &Simulator::OnScheduleAction, false},
        {"dot11ARPSpoofingPreventionAction", &Simulator::OnArpAction, false},
        {"dhcpServerStaticDelete", &Simulator::OnRowDelete, true},
        {"IpRangeDelete", &Simulator::OnRowDelete, true},
        {"dot11QosRulesDelete", &Simulator::OnRowDelete, true},
        {"dot11GroupVlanListDelete", &Simulator::OnVlanDelete, true},
        {"dot11MacAccessControlMacAddressAdd", &Simulator::OnMacAclAdd, false},
        {"dot11MacAccessControlMacAddressDelete", &Simulator::OnMacAclDelete, false},
        {"dot11RemoteApMacAddressDeleteAll", &Simulator::OnRemoteMacDeleteAll, true},
        {"dot11RogueApAddtoValid", &Simulator::OnRogueClassify, true},
        {"dot11RogueApAddtoNeighbor", &Simulator::OnRogueClassify, true},
        {"dot11RogueApAddtoRouge", &Simulator::OnRogueClassify, true},
        {"dot11RogueApAddtoNew", &Simulator::OnRogueClassify, true},
    };
    // Each named object is registered through add, which drops the ones Named could not resolve.
    for (const auto& a : kNamed)
        add(Named(a.name), a.handler, a.nonZeroOnly);
}

// Clears every hidden entry first, so only trigger tables are hidden afterwards, and none when the
// tablesVisible option is set.
void Simulator::HideTriggerTables(Device& dev) {
    dev.hidden.clear();
    if (m_options.tablesVisible)
        return;
    for (const auto& t : m_triggers)
        dev.Hide(t.table);
}

// The state a device starts in, and comes back to after a factory reset, besides its data.
void Simulator::ResetDevice(Device& dev) {
    // Clearing the journal here means a discard after start or factory reset has nothing to
    // restore.
    HideTriggerTables(dev);
    dev.journal.clear();
    dev.languagePack = InstalledFile{};
    dev.certificate = InstalledFile{};
    dev.key = InstalledFile{};
    // setAt marks when clock.seconds was valid; ClockText adds the time elapsed since then.
    dev.clock.setAt = Clock::now();
    // The start time comes from the stored setTimeManually text; when it is missing or does not
    // parse, 2026-01-01 00:00:00 is used, a date that Seconds accepts, so the dereference holds.
    dev.clock.seconds =
        ParseClockText(ScalarText(dev, "setTimeManually")).value_or(*Seconds(2026, 1, 1, 0, 0, 0));
}

// ---------------------------------------------------------------------------------------------
// From a committed set to its effects.

void Simulator::NoteCommitted(Device& dev, const Oid& oid, const Value& value,
                              PendingEffects* effects) {
    (void)dev;
    // Restart, factory default and the upgrade's restart values return before the action lookup,
    // so they never also queue a command; ftpUpgrade 4 restarts and 5 factory-resets (which
    // RunEffects follows with a restart).
    auto n = IntegerOf(value);
    auto is = [&oid](const Oid& object) { return IsPrefix(object, oid); };
    // IsPrefix(object, oid) matches the object's instances, e.g. the scalar's .0 or any row of a
    // column.
    if (n && is(m_oids.restart) && *n == 1) {
        effects->restart = true;
        return;
    }
    if (n && is(m_oids.factoryDefault) && *n == 1) {
        effects->factoryReset = true;
        return;
    }
    if (n && is(m_oids.ftpUpgrade) && (*n == 4 || *n == 5)) {
        (*n == 4 ? effects->restart : effects->factoryReset) = true;
        return;
    }
    // The action whose object is the longest prefix of the varbind's OID. (A column OID may also
    // be another object's instance: the root AP MAC's instance 1 is the WDS survey trigger's
    // column, and a MAC written there fails the trigger's integer test.)
    const Action* best = nullptr;
    // Picks the longest matching object, so of objects A and A.1 both prefixing A.1.3, A.1's
    // action is chosen.
    for (const auto& a : m_actions) {
        if (IsPrefix(a.object, oid) && (!best || a.object.size() > best->object.size()))
            best = &a;
    }
    // nonZeroOnly actions ignore non-integer values and 0; the others are queued whatever the
    // value.
    if (!best || (best->nonZeroOnly && (!n || *n == 0)))
        return;
    // The command keeps the matched object as well as the full OID, so handlers can recover the
    // row as the OID's sub-ids after the object.
    effects->commands.push_back({best->object, oid, value});
}

// Commands run in the order they were noted, then one write-back, then factory reset before
// restart so the restart's at-rest values land on top of the factory data.
void Simulator::RunEffects(Device& dev, const PendingEffects& effects) {
    for (const auto& cmd : effects.commands) {
        // Matching is by exact object equality, the object stored by NoteCommitted.
        for (const auto& a : m_actions) {
            if (a.object == cmd.object) {
                (this->*a.handler)(dev, cmd);
                break;
            }
        }
    }
    // FactoryReset and Restart write back on their own, so this write-back covers only command
    // effects.
    if (!effects.commands.empty())
        WriteBack(dev);
    if (effects.factoryReset)
        FactoryReset(dev);
    if (effects.restart || effects.factoryReset)
        Restart(dev, m_options.restartSilenceMs);
}

// Returns an SNMP error code for a pending set: OIDs the catalogue does not know pass, integers
// must pass the entry's Knows test, MAC-address strings must be 6 bytes, and setTimeManually text
// must parse as a clock.
int Simulator::CheckValue(const Oid& oid, const Value& value) const {
    const CatalogueEntry* entry = m_catalogue.Find(oid);
    if (!entry)
        return SNMP_ERR_NOERROR;
    auto n = IntegerOf(value);
    if (value.asnType == ASN_INTEGER && n && !entry->Knows(*n))
        return SNMP_ERR_WRONGVALUE;
    if (value.asnType == ASN_OCTET_STR && entry->IsMacAddress() && value.raw.size() != 6)
        return SNMP_ERR_WRONGLENGTH;
    const Oid& clock = Named("setTimeManually");
    if (!clock.empty() && IsPrefix(clock, oid) && value.asnType == ASN_OCTET_STR &&
        !ParseClockText(value.raw))
        return SNMP_ERR_WRONGVALUE;
    return SNMP_ERR_NOERROR;
}

// Only the first change since the last apply or discard is recorded, so a discard goes back to
// that value; nullopt records that the OID did not exist, and discard then erases it.
void Simulator::Journal(Device& dev, const Oid& oid) {
    if (dev.journal.count(oid))
        return;
    auto it = dev.data.find(oid);
    dev.journal[oid] = it == dev.data.end() ? std::nullopt : std::optional<Value>(it->second);
}

// ---------------------------------------------------------------------------------------------
// Restart, factory reset, log, clock and counters.

void Simulator::Restart(Device& dev, int silenceMs) {
    // Both marks sit at the end of the silence, so sysUpTime restarts from 0 when the device
    // answers again; Computed clamps the negative ticks during silence to 0.
    dev.silentUntil = Clock::now() + std::chrono::milliseconds(silenceMs);
    dev.bootTime = dev.silentUntil;
    // The device comes back with its triggers at rest.
    SetBehaviour(dev, m_oids.restart, 0);
    SetBehaviour(dev, m_oids.factoryDefault, 0);
    SetBehaviour(dev, m_oids.ftpUpgrade, 6); // "nothing"
    // The log line uses the clock and sysName as they are after any factory data restore.
    AppendLog(dev, "Notice", "System restarted");
    WriteBack(dev);
}

void Simulator::FactoryReset(Device& dev) {
    // The whole data set is replaced by the factory copy before ResetDevice, so the clock is
    // re-read from the factory setTimeManually value.
    dev.data = dev.factory;
    ResetDevice(dev);
    AppendLog(dev, "Notice", "Factory defaults restored");
    WriteBack(dev);
}

// A log line in the device's format: "Mon dd HH:MM:SS | host [priority] message".
void Simulator::AppendLog(Device& dev, const std::string& priority, const std::string& message) {
    // The clock text is reparsed only to reformat it, e.g. "Jan  5 08:30:00 | KWR-5170 [Notice]
    // Settings applied" (%e pads the day with a space); an unparseable text would give 1 January
    // 1970, and an empty sysName gives the default host.
    std::string host = ScalarText(dev, "sysName");
    std::string time = ClockText(dev);
    long long seconds = ParseClockText(time).value_or(0);
    dev.log += FormatClock(seconds, "%b %e %H:%M:%S") + " | " +
               (host.empty() ? std::string("KWR-5170") : host) + " [" + priority + "] " + message +
               "\r\n";
}

std::string Simulator::ClockText(const Device& dev) const {
    long long seconds = dev.clock.seconds;
    // The time server counts as set only when sntpStatus is 1 and its address is neither missing
    // nor four zero bytes.
    bool ntp = ScalarInt(dev, "sntpStatus") == 1 &&
               ScalarText(dev, "sntpServerIpAddress") != std::string(4, '\0') &&
               !ScalarText(dev, "sntpServerIpAddress").empty();
    if (ntp) {
        // The time server is this machine's clock, in the device's time zone.
        seconds = static_cast<long long>(std::time(nullptr));
        // The zone offset comes from the catalogue's text for the stored zone index; an index
        // without text leaves UTC.
        if (const CatalogueEntry* zone = m_catalogue.FindByName("sntpTimeZoneIndex")) {
            if (const std::string* text = zone->TextOf(ScalarInt(dev, "sntpTimeZoneIndex")))
                seconds += ZoneOffset(*text);
        }
    } else if (!m_options.frozenClock) {
        // Unless the frozenClock option holds the set time still, the clock runs on from the
        // moment it was set.
        seconds += std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - dev.clock.setAt)
                       .count();
    }
    // This is the first form ParseClockText accepts, so the text round-trips through CheckValue
    // and OnClock.
    return FormatClock(seconds, "%m-%d-%Y %H:%M:%S");
}

std::optional<Value> Simulator::Computed(const Device& dev, const Oid& oid) const {
    // Reads of sysUpTime.0 are computed from bootTime rather than taken from the stored data.
    static const Oid kSysUpTime = {1, 3, 6, 1, 2, 1, 1, 3, 0};
    if (oid == kSysUpTime) {
        // Milliseconds divided by 10 give timeticks; e.g. 12.345 s after boot is 1234.
        auto ticks =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - dev.bootTime)
                .count() /
            10;
        Value v = MakeInteger(ticks < 0 ? 0 : static_cast<long>(ticks));
        v.asnType = ASN_TIMETICKS;
        return v;
    }
    // Reads of setTimeManually.0 return the running clock, not the value last written.
    const Oid& clock = Named("setTimeManually");
    if (!clock.empty() && oid == Append(clock, {0}))
        return MakeString(ClockText(dev));
    return std::nullopt;
}

void Simulator::OnClock(Device& dev, const Command& cmd) {
    // Unparseable text leaves the clock as it was; CheckValue normally rejects such a value before
    // commit.
    if (auto seconds = ParseClockText(cmd.value.raw)) {
        dev.clock.seconds = *seconds;
        dev.clock.setAt = Clock::now();
    }
}

void Simulator::AdvanceCounters(Device& dev) {
    // Byte counters step by 15000, packet counts that are not drop counts by 10, all others
    // (drops, retries, CRC and other errors) by 1; e.g. dot3TransmittedDroppedPacketCount contains
    // both "Dropped" and "PacketCount" and steps by 1.
    auto advance = [&](const char* name) {
        std::string n = name;
        long step =
            n.find("Bytes") != std::string::npos ? 15000
            : (n.find("Dropped") == std::string::npos && n.find("PacketCount") != std::string::npos)
                ? 10
                : 1;
        // Each existing instance of the column is advanced; an unresolved name gives an empty
        // column and no rows.
        for (const Oid& row : RowsOf(dev, Named(name))) {
            Oid cell = Append(Named(name), row);
            long now = IntegerOf(dev.data[cell]).value_or(0);
            // The device's counters are 32-bit integers; they start again from 0.
            long next = now > 2147483647L - step ? 0 : now + step;
            dev.data[cell] = MakeInteger(next);
        }
    };
    for (const char* name : kEthernetCounters)
        advance(name);
    for (const char* name : kWlanCounters)
        advance(name);
}

void Simulator::OnCounterClear(Device& dev, const Command& cmd) {
    // Any object other than dot11Clear, i.e. dot3Clear, clears the Ethernet list.
    bool wlan = cmd.object == Named("dot11Clear");
    auto clear = [&](const char* name) {
        for (const Oid& row : RowsOf(dev, Named(name)))
            dev.data[Append(Named(name), row)] = MakeInteger(0);
    };
    if (wlan) {
        for (const char* name : kWlanCounters)
            clear(name);
    } else {
        for (const char* name : kEthernetCounters)
            clear(name);
    }
    // The clear object itself is set back to 0 after use.
    dev.data[cmd.oid] = MakeInteger(0);
}

// ---------------------------------------------------------------------------------------------
// Device commands.

void Simulator::OnFtpCommand(Device& dev, const Command& cmd) {
    // 4 is "Nothing".
    static const std::pair<long, const char*> kTransfers[] = {
        {1, "connect"}, {2, "get"}, {3, "put"}, {5, "putacl"}};
    // Only the listed values start a transfer; 4 and unknown values do nothing.
    for (const auto& [value, kind] : kTransfers) {
        if (IntegerOf(cmd.value) == value)
            StartTransfer(dev, kind);
    }
}

void Simulator::OnFtpUpgrade(Device& dev, const Command& cmd) {
    // 4 and 5 restart the device (NoteCommitted), 6 is "nothing".
    static const std::pair<long, const char*> kTransfers[] = {
        {1, "firmware"}, {2, "config"}, {7, "certificate"}, {8, "key"}, {9, "getacl"}};
    // 3 saves the fetched configuration instead of starting a transfer; 4 and 5 were already
    // turned into a restart or factory reset by NoteCommitted.
    for (const auto& [value, kind] : kTransfers) {
        if (IntegerOf(cmd.value) == value)
            StartTransfer(dev, kind);
    }
    if (IntegerOf(cmd.value) == 3)
        SaveFetchedConfig(dev);
}

// Only 1 starts the upload and returns the object to 0; other non-zero values are ignored and stay
// stored.
void Simulator::OnLogGet(Device& dev, const Command& cmd) {
    if (IntegerOf(cmd.value) != 1)
        return;
    StartLogUpload(dev);
    SetBehaviour(dev, m_oids.logGet, 0);
}

// Only 1 empties the log and returns the object to 0.
void Simulator::OnLogClear(Device& dev, const Command& cmd) {
    if (IntegerOf(cmd.value) != 1)
        return;
    dev.log.clear();
    SetBehaviour(dev, m_oids.logClear, 0);
}

// A refresh trigger: the device rebuilds the table, whose rows appear after the trigger delay.
// The trigger object is at rest again afterwards.
void Simulator::OnTrigger(Device& dev, const Command& cmd) {
    // Every trigger registered for this object hides its table until now plus the trigger delay.
    for (const auto& t : m_triggers) {
        if (t.trigger == cmd.object)
            dev.hidden[t.table] =
                Clock::now() + std::chrono::milliseconds(m_options.triggerDelayMs);
    }
    dev.data[cmd.oid] = MakeInteger(0);
}

// Applying makes the settings saved so far the ones a discard goes back to.
void Simulator::OnApply(Device& dev, const Command& cmd) {
    // Clearing the journal makes the current values the baseline a later discard returns to.
    dev.journal.clear();
    dev.data[cmd.oid] = MakeInteger(0);
    AppendLog(dev, "Notice", "Settings applied");
    // A positive applySilenceMs makes the device stop answering for that long after an apply.
    if (m_options.applySilenceMs > 0)
        dev.silentUntil = Clock::now() + std::chrono::milliseconds(m_options.applySilenceMs);
}

void Simulator::OnDiscard(Device& dev, const Command& cmd) {
    // Each journaled OID gets its recorded value back, or is erased when it did not exist before.
    for (const auto& [oid, value] : dev.journal) {
        if (value)
            dev.data[oid] = *value;
        else
            dev.data.erase(oid);
    }
    dev.journal.clear();
    // The action object is reset straight in data, not through Put, so the reset is not journaled.
    dev.data[cmd.oid] = MakeInteger(0);
    AppendLog(dev, "Notice", "Settings discarded");
}

void Simulator::OnLanguagePackClear(Device& dev, const Command& cmd) {
    dev.languagePack = InstalledFile{};
    dev.data[cmd.oid] = MakeInteger(0);
    AppendLog(dev, "Notice", "Language pack cleared");
}

// ---------------------------------------------------------------------------------------------
// Table helpers.

void Simulator::Put(Device& dev, const Oid& oid, const Value& value) {
    // Put and Erase journal the old value first; this is what lets OnDiscard undo row actions.
    Journal(dev, oid);
    dev.data[oid] = value;
}

void Simulator::Erase(Device& dev, const Oid& oid) {
    Journal(dev, oid);
    dev.data.erase(oid);
}

std::vector<Oid> Simulator::RowsOf(const Device& dev, const Oid& column) const {
    std::vector<Oid> rows;
    if (column.empty())
        return rows;
    for (auto it = dev.data.upper_bound(column); it != dev.data.end(); ++it) {
        if (!IsPrefix(column, it->first))
            break;
        rows.emplace_back(it->first.begin() + static_cast<long>(column.size()), it->first.end());
    }
    return rows;
}

// Returns a pointer into dev.data, or null when the column name is unresolved or the cell is
// absent.
const Value* Simulator::Cell(const Device& dev, const std::string& column, const Oid& row) const {
    const Oid& col = Named(column);
    if (col.empty())
        return nullptr;
    auto it = dev.data.find(Append(col, row));
    return it == dev.data.end() ? nullptr : &it->second;
}

// Does nothing when the column name is unresolved.
void Simulator::PutCell(Device& dev, const std::string& column, const Oid& row,
                        const Value& value) {
    const Oid& col = Named(column);
    if (!col.empty())
        Put(dev, Append(col, row), value);
}

// Empties every cell of the row except the key column, so the row stays listed as a free slot;
// e.g. entry E, row {3}, key E.1: E.2.3 and E.4.3 are emptied, E.1.3 is kept.
void Simulator::ClearRow(Device& dev, const Oid& entry, const Oid& row, const Oid& key) {
    std::vector<Oid> cells;
    for (auto it = dev.data.upper_bound(entry); it != dev.data.end(); ++it) {
        if (!IsPrefix(entry, it->first))
            break;
        const Oid& oid = it->first;
        // The length test excludes longer instances that merely end in the same sub-ids;
        // oid[entry.size()] is the column number compared with the key's.
        if (oid.size() == entry.size() + 1 + row.size() &&
            std::equal(row.begin(), row.end(), oid.end() - static_cast<long>(row.size())) &&
            oid[entry.size()] != key.back())
            cells.push_back(oid);
    }
    // Cells are collected first and written afterwards, so the data is not changed while it is
    // being scanned.
    for (const Oid& oid : cells) {
        const CatalogueEntry* e = m_catalogue.Find(oid);
        Put(dev, oid, EmptyLike(dev.data[oid], e && e->IsMacAddress()));
    }
}

// A missing scalar or a non-integer value reads as 0.
long Simulator::ScalarInt(const Device& dev, const std::string& name) const {
    const Value* v = Cell(dev, name, {0});
    return v ? IntegerOf(*v).value_or(0) : 0;
}

// A missing scalar reads as an empty string.
std::string Simulator::ScalarText(const Device& dev, const std::string& name) const {
    const Value* v = Cell(dev, name, {0});
    return v ? v->raw : std::string();
}

// Writes directly, bypassing the journal.
void Simulator::SetScalar(Device& dev, const std::string& name, long value) {
    const Oid& oid = Named(name);
    if (!oid.empty())
        dev.data[Append(oid, {0})] = MakeInteger(value);
}

// ---------------------------------------------------------------------------------------------
// Row actions.

// dot11ScheduleAction 1 adds (or replaces) the rule of dot11ScheduleSSIDIndex from the rule
// scalars, 0 deletes that SSID's rule. The rule list holds only rules: an add takes the lowest
// free index, a delete removes the row. The all-day flag returns to 0 after each action, since
// the page sends it only for all-day rules.
void Simulator::OnScheduleAction(Device& dev, const Command& cmd) {
    // Each rule row whose SSID column equals the scalar's SSID is collected; the Cell dereference
    // holds because each row came from RowsOf on that same column.
    const long ssid = ScalarInt(dev, "dot11ScheduleSSIDIndex");
    const Oid& ssidColumn = Named("dot11ScheduleListSSIDIndex");
    const Oid& indexColumn = Named("dot11ScheduleListIndex");
    if (ssidColumn.empty() || indexColumn.empty())
        return;
    std::vector<Oid> rules;
    for (const Oid& row : RowsOf(dev, ssidColumn)) {
        if (IntegerOf(*Cell(dev, "dot11ScheduleListSSIDIndex", row)) == ssid)
            rules.push_back(row);
    }
    // All cells of the collected rows, in every column, are erased through the journal, so a
    // discard brings the rules back.
    const Oid entry = Parent(indexColumn);
    for (const Oid& row : rules) {
        std::vector<Oid> cells;
        for (auto it = dev.data.upper_bound(entry); it != dev.data.end(); ++it) {
            if (!IsPrefix(entry, it->first))
                break;
            if (it->first.size() == entry.size() + 1 + row.size() &&
                std::equal(row.begin(), row.end(), it->first.end() - static_cast<long>(row.size())))
                cells.push_back(it->first);
        }
        for (const Oid& oid : cells)
            Erase(dev, oid);
    }
    // Value 1 reuses the first existing row of this SSID, or takes the lowest free index; any
    // other value only deletes.
    if (IntegerOf(cmd.value) == 1) {
        Oid row = rules.empty() ? Oid{} : rules.front();
        if (row.empty()) {
            std::vector<Oid> used = RowsOf(dev, indexColumn);
            // E.g. used indexes {1}, {2} and {4} give n = 3.
            SubId n = 1;
            while (std::find(used.begin(), used.end(), Oid{n}) != used.end())
                ++n;
            row = {n};
        }
        const bool allDay = ScalarInt(dev, "dot11ScheduleAllDaySelect") == 1;
        std::string frame = allDay ? "All Day(s)"
                                   : ScalarText(dev, "dot11ScheduleRuleStartTime") + "-" +
                                         ScalarText(dev, "dot11ScheduleRuleEndTime");
        // The SSID name lives at dot11MssidSsid row {1, ssid + 1}, e.g. SSID index 0 at {1, 1}; a
        // negative index gets an empty name.
        const Value* ssidName = Cell(dev, "dot11MssidSsid", {1, static_cast<SubId>(ssid + 1)});
        // The index column holds the row's last sub-id.
        PutCell(dev, "dot11ScheduleListIndex", row, MakeInteger(static_cast<long>(row.back())));
        PutCell(dev, "dot11ScheduleListName", row,
                MakeString(ScalarText(dev, "dot11ScheduleRuleName")));
        PutCell(dev, "dot11ScheduleListDays", row,
                MakeString(DaysText(ScalarInt(dev, "dot11ScheduleDaysSelect"))));
        PutCell(dev, "dot11ScheduleListTimeFrame", row, MakeString(frame));
        PutCell(dev, "dot11ScheduleListWirelessStatus", row, MakeInteger(1));
        PutCell(dev, "dot11ScheduleListSSIDIndex", row, MakeInteger(ssid));
        PutCell(dev, "dot11ScheduleListSSID", row,
                MakeString(ssidName && ssid >= 0 ? ssidName->raw : std::string()));
        PutCell(dev, "dot11ScheduleListNodeStatus", row,
                MakeInteger(ScalarInt(dev, "dot11ScheduleNodeStatus")));
        PutCell(dev, "dot11ScheduleListOverNight", row,
                MakeInteger(allDay ? 0 : ScalarInt(dev, "dot11ScheduleOverNight")));
    }
    // The reset goes through Put, so it is journaled like the rule itself.
    if (!Named("dot11ScheduleAllDaySelect").empty())
        Put(dev, Append(Named("dot11ScheduleAllDaySelect"), {0}), MakeInteger(0));
}

// dot11ARPSpoofingPreventionAction 1 adds the address pair of the two scalars as an entry (up to
// 8; an existing pair stays as it is), 0 removes the entries holding that pair.
void Simulator::OnArpAction(Device& dev, const Command& cmd) {
    // The address pair comes from the two scalars at instance .0.
    const Value* ip = Cell(dev, "dot11ARPSpoofingPreventionIpAddress", {0});
    const Value* mac = Cell(dev, "dot11ARPSpoofingPreventionMacAddress", {0});
    const Oid& indexColumn = Named("dot11ARPSpoofingPreventionIndex");
    if (!ip || !mac || indexColumn.empty())
        return;
    std::vector<Oid> matching;
    std::vector<Oid> used = RowsOf(dev, indexColumn);
    // Rows match on the exact raw bytes of both the IP address and the MAC address.
    for (const Oid& row : used) {
        const Value* rowIp = Cell(dev, "dot11ARPSpoofingPreventionListIpAddress", row);
        const Value* rowMac = Cell(dev, "dot11ARPSpoofingPreventionListMacAddress", row);
        if (rowIp && rowMac && rowIp->raw == ip->raw && rowMac->raw == mac->raw)
            matching.push_back(row);
    }
    const Oid entry = Parent(indexColumn);
    if (IntegerOf(cmd.value) == 0) {
        for (const Oid& row : matching) {
            // Unlike ClearRow, removal erases columns 1 to 3 of the entry, so the row disappears.
            for (SubId column : {1, 2, 3})
                Erase(dev, Append(Append(entry, {column}), row));
        }
        return;
    }
    // An add is refused when the pair is already listed or 8 rows exist.
    if (!matching.empty() || used.size() >= static_cast<size_t>(kMaxArpEntries))
        return;
    // The new row takes the lowest unused index, as for schedule rules.
    SubId n = 1;
    while (std::find(used.begin(), used.end(), Oid{n}) != used.end())
        ++n;
    PutCell(dev, "dot11ARPSpoofingPreventionIndex", {n}, MakeInteger(static_cast<long>(n)));
    PutCell(dev, "dot11ARPSpoofingPreventionListIpAddress", {n}, *ip);
    PutCell(dev, "dot11ARPSpoofingPreventionListMacAddress", {n}, *mac);
}

// The DHCP static pool, administrator IP range and QoS rule deletes: the value is the row's own
// index; that row becomes a free slot (empty name, 0.0.0.0, "000000000000", 0).
void Simulator::OnRowDelete(Device& dev, const Command& cmd) {
    for (const auto& [object, key] : kRowDeletes) {
        if (Named(object) != cmd.object)
            continue;
        // The value is the row index; a missing value gives row {0}, and nothing is cleared unless
        // that row's key cell exists.
        Oid row = {static_cast<SubId>(IntegerOf(cmd.value).value_or(0))};
        if (Cell(dev, key, row))
            ClearRow(dev, Parent(Named(key)), row, Named(key));
    }
    dev.data[cmd.oid] = MakeInteger(0);
}

// Column 22 of the VLAN table: writing 1 to it frees that slot (VID 0, no name, no members).
void Simulator::OnVlanDelete(Device& dev, const Command& cmd) {
    const Oid& key = Named("dot11GroupVlanListIndex");
    // The row is the varbind OID beyond the delete column, e.g. column object ...22 and OID
    // ...22.5 give row {5}.
    Oid row(cmd.oid.begin() + static_cast<long>(cmd.object.size()), cmd.oid.end());
    if (IntegerOf(cmd.value) == 1 && !key.empty() && Cell(dev, "dot11GroupVlanListIndex", row))
        ClearRow(dev, Parent(key), row, key);
    dev.data[cmd.oid] = MakeInteger(0);
}

// The MAC access list keeps fixed slots; "000000000000" is a free one. An add fills the first
// free slot, or appends a slot while there are fewer than 256; a listed address stays once.
void Simulator::OnMacAclAdd(Device& dev, const Command& cmd) {
    // Only a 6-byte, non-zero address is added, and an address already listed is left alone.
    const std::string& mac = cmd.value.raw;
    const Oid& column = Named("dot11MacAccessControlListMacAddress");
    if (mac.size() != 6 || IsNoMac(mac) || column.empty())
        return;
    std::vector<Oid> rows = RowsOf(dev, column);
    for (const Oid& row : rows) {
        if (dev.data[Append(column, row)].raw == mac)
            return;
    }
    for (const Oid& row : rows) {
        if (IsNoMac(dev.data[Append(column, row)].raw)) {
            Put(dev, Append(column, row), cmd.value);
            return;
        }
    }
    if (rows.size() >= static_cast<size_t>(kMaxAclEntries))
        return;
    // New slots use index {1, next}, next one past the last row's last sub-id; e.g. last row {1,
    // 7} gives {1, 8}.
    SubId next = rows.empty() ? 1 : rows.back().back() + 1;
    Oid row = {1, next};
    PutCell(dev, "dot11MacAccessControlListIndex", row, MakeInteger(static_cast<long>(next)));
    Put(dev, Append(column, row), cmd.value);
}

// Every slot holding the address is freed rather than erased, so the slots remain.
void Simulator::OnMacAclDelete(Device& dev, const Command& cmd) {
    const Oid& column = Named("dot11MacAccessControlListMacAddress");
    if (cmd.value.raw.size() != 6 || column.empty())
        return;
    for (const Oid& row : RowsOf(dev, column)) {
        if (dev.data[Append(column, row)].raw == cmd.value.raw)
            Put(dev, Append(column, row), MakeString(std::string(kNoMac, 6)));
    }
}

// Every slot of the remote AP list is freed, and the trigger object returns to 0.
void Simulator::OnRemoteMacDeleteAll(Device& dev, const Command& cmd) {
    const Oid& column = Named("dot11RemoteApMacAddress");
    for (const Oid& row : RowsOf(dev, column))
        Put(dev, Append(column, row), MakeString(std::string(kNoMac, 6)));
    dev.data[cmd.oid] = MakeInteger(0);
}

// Each varbind of a classification set names one survey row by its index.
void Simulator::OnRogueClassify(Device& dev, const Command& cmd) {
    // The value names the survey row; the matched object's type is written only when that row has
    // a survey type, e.g. dot11RogueApAddtoNeighbor with value 5 sets row 5's type to 3.
    for (const auto& [object, type] : kRogueClasses) {
        Oid row = {static_cast<SubId>(IntegerOf(cmd.value).value_or(0))};
        if (Named(object) == cmd.object && Cell(dev, "dot11RogueApSurveyType", row))
            PutCell(dev, "dot11RogueApSurveyType", row, MakeInteger(type));
    }
}

// ---------------------------------------------------------------------------------------------
// The access list as a file: one address a line, 12 hex digits, CR LF.

std::string Simulator::AclFile(const Device& dev) const {
    // Slots in row order; free slots and values that are not 6 bytes are left out.
    std::string text;
    const Oid& column = Named("dot11MacAccessControlListMacAddress");
    for (const Oid& row : RowsOf(dev, column)) {
        const Value* mac = Cell(dev, "dot11MacAccessControlListMacAddress", row);
        if (mac && mac->raw.size() == 6 && !IsNoMac(mac->raw))
            text += HexMac(mac->raw) + "\r\n";
    }
    return text;
}

// Loading a file replaces the list: its addresses fill the slots in order, the other slots are
// freed. Lines that hold no address (12 hex digits, with or without ':' or '-') are ignored.
void Simulator::LoadAclFile(Device& dev, const std::string& bytes) {
    // Lines are split at '\n'; '\r', spaces, tabs, ':' and '-' are skipped, any other non-hex
    // character rejects the line, and exactly 12 hex digits are required. All-zero addresses,
    // repeats and anything beyond 256 addresses are dropped.
    std::vector<std::string> macs;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string digits;
        bool ok = true;
        for (size_t i = start; i < end; ++i) {
            char c = bytes[i];
            if (std::isxdigit(static_cast<unsigned char>(c)))
                digits.push_back(c);
            else if (c != ':' && c != '-' && c != '\r' && c != ' ' && c != '\t')
                ok = false;
        }
        if (ok && digits.size() == 12) {
            std::string mac;
            for (size_t i = 0; i < 12; i += 2)
                mac.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
            if (!IsNoMac(mac) && std::find(macs.begin(), macs.end(), mac) == macs.end() &&
                macs.size() < static_cast<size_t>(kMaxAclEntries))
                macs.push_back(mac);
        }
        start = end + 1;
    }
    // With the column unresolved, the parsed addresses are discarded and nothing is logged.
    const Oid& column = Named("dot11MacAccessControlListMacAddress");
    if (column.empty())
        return;
    std::vector<Oid> rows = RowsOf(dev, column);
    // Existing slots are overwritten in order; slots beyond the file's addresses are freed, not
    // erased.
    for (size_t i = 0; i < rows.size(); ++i) {
        Put(dev, Append(column, rows[i]),
            MakeString(i < macs.size() ? macs[i] : std::string(kNoMac, 6)));
    }
    // Addresses left over after the existing slots get new rows {1, next}, continuing past the
    // last row.
    SubId next = rows.empty() ? 1 : rows.back().back() + 1;
    for (size_t i = rows.size(); i < macs.size(); ++i, ++next) {
        Oid row = {1, next};
        PutCell(dev, "dot11MacAccessControlListIndex", row, MakeInteger(static_cast<long>(next)));
        Put(dev, Append(column, row), MakeString(macs[i]));
    }
    // Logged on every load that reaches here, including a file that held no addresses.
    AppendLog(dev, "Notice", "Access list loaded");
}

} // namespace devsim
