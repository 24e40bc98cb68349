// Page refresh through the configuration window against the simulated device, side by side in
// one run with the same requests sent through net-snmp directly.
//
// For each page of kPages: BM_<page>/NetSnmpDirect sends the page's requests (the same PDUs with
// the same variables, asynchronous ones overlapping as the page overlaps them, synchronous ones
// and trigger sets in between) on net-snmp's single-session API and waits for every reply;
// BM_<page>/Window clicks the page's shortcut-bar item in the open window and pumps the loop
// until the window is idle again. The counter "ratio_to_direct" of the window form is the
// figure (target <= 1.2): the window form does one direct refresh after each of its own, outside
// its timing, and divides the two sums, so both sides of the ratio see the same machine (a
// shared machine's speed drifts more from one second to the next than the figure allows).
//
// Adding a page: one kPages row, its requests in the order its Refresh sends them (the Grouping
// page sends none when shown and has no row). Waits the page itself prescribes (timers, delays)
// are not part of a refresh here: list only requests.

#include <benchmark/benchmark.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <arpa/inet.h>
#include <stdlib.h>
#include <sys/select.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/window_access.h"
#include "platform/kits/outbar.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_exports.h"
#include "resources/module_resources.h"

#ifdef KWR_HAVE_TEST_SUPPORT
#include "tests/support/peers.h"

namespace {

// ---- the pages and the requests their refresh sends ----------------------------------------

enum class Send {
    // In DirectRefresh an Async request goes out on the asynchronous session with OnGetReply as
    // its callback. It is waited for only in the select loop at the end, together with every other
    // outstanding reply.
    Async,    // started and left outstanding; the page goes on
    // Sync requests use a separate synchronous session through snmp_sess_synch_response, so each
    // reply is read before the page's next request is sent.
    Sync,     // the page waits for the reply
    // DirectRefresh keeps a WalkState for each Walk so OnWalkReply can build the next get-next
    // from each reply's names. The walk stops on an error status, on endOfMibView, or once the
    // reply leaves the first column's subtree.
    Walk,     // an asynchronous get-next walk of the columns, row by row, to the end of the first
    // SyncWalk handles these on the synchronous session, using the same end tests as OnWalkReply.
    SyncWalk, // the same walk, the page waiting for each reply
    // Only a Trigger's first OID is used. It becomes one INTEGER variable in a SET PDU, sent on
    // the write-community session and waited for like a Sync request.
    Trigger,  // a set of the integer 1 (write community); the page goes on once it is answered
};

// One PDU of a page's refresh: how it is sent and the names it carries. ParseName parses these
// names again each time DirectRefresh runs.
struct Request {
    Send send;
    // For a walk these are column names without an index, and the first one decides when the walk
    // ends.
    std::vector<const char*> oids; // as the PDU carries them (scalars with ".0")
};

// One row of kPages: the shortcut-bar item BM_Window clicks, and the requests DirectRefresh
// replays for the same page. Rows are aggregate-initialized, so a row that leaves out the radio
// fields gets zeros and a null name.
struct Page {
    // WindowAccess::FindBarItem looks this text up; a text that no item carries makes the window
    // form skip with an error.
    const char* barItem;
    std::vector<Request> requests;
    // A page whose radio buttons choose a sub-page: the group's first and last button and the one
    // checked before measuring (0: none), and the name the rows are reported under.
    int firstRadio = 0;
    int lastRadio = 0;
    // BM_Window tests only this field. When it is non-zero, BM_Window shows the page once before
    // the timed loop and checks this button within firstRadio..lastRadio.
    int radio = 0;
    // When this is null, the bar item's text names the benchmarks. For example, the Log row
    // carries a name and registers as "BM_Log Settings/NetSnmpDirect" and "BM_Log
    // Settings/Window".
    const char* name = nullptr;
};

// Gives the name a benchmark pair is registered under. For example, the row {"LAN", ...} has no
// name, so it yields "LAN" and the pair BM_LAN/NetSnmpDirect and BM_LAN/Window.
const char* NameOf(const Page& page) {
    return page.name ? page.name : page.barItem;
}

// What RefreshRadioGroups reads for the Device Information and Client Information pages: the
// radio groups, then the band.
const std::vector<const char*> kRadioGroupOids = {
    "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.1.1",  "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.3.1",
    "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.11.1", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.1.1",
    "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.2.1",  "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.5.1"};
// Both band names go in one PDU, sent as a Sync request by the Device Information row (after its
// radio groups) and by the Client Information row.
const std::vector<const char*> kBandOids = {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.34.1",
                                            "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.22.1"};

// Concatenates request lists in the given order, so a row built from shared pieces replays them in
// sequence. For example, Join({kApModeReads, {x}}) yields the two AP mode reads followed by x.
// Each part is copied, so the shared constants stay as they are.
std::vector<Request> Join(std::initializer_list<std::vector<Request>> parts) {
    std::vector<Request> all;
    for (const std::vector<Request>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The Wireless page's RefreshApMode: radio 1's AP mode and auto-channel flag, then the band.
const std::vector<Request> kApModeReads = {
    {Send::Sync,
     {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1",
      "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.24.1"}},
    {Send::Sync,
     {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.34.1",
      "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.22.1"}},
};

// Radio 1's main group (the Wireless page's), which the Performance page refreshes as well.
const Request kRadioMainRead = {
    Send::Sync,
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.1.1", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.2.1",
     "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.3.1", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.4.1",
     "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.37.1", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1",
     "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.24.1", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.36.1"}};

// What the Performance page's Refresh reads; the Wireless page's refresh runs it too.
const std::vector<Request> kPerformanceRequests = Join(
    {kApModeReads,
     {
         kRadioMainRead,
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.29.1"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.2.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.5.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.1.1"}},
         {Send::Async, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.34.1"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.42.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.43.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.44.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.45.1"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.23.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.16.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.11.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.17.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.18.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.21.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.25.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.32.1", "1.3.6.1.4.1.171.10.37.44.3.2.1.1.1.1",
           "1.3.6.1.4.1.171.10.37.44.3.2.1.1.2.1", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.33.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.35.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.31.1", "1.3.6.1.4.1.171.10.37.44.3.2.1.1.3.1"}},
         {Send::Async, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.30.1"}},
     }});

// The Multi-SSID page's state and priority reads and its SSID table walk; the Wireless page's
// refresh has them refreshed as well.
const std::vector<Request> kSsidStateReads = {
    {Send::Async, {"1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1"}},
    {Send::Async, {"1.3.6.1.4.1.171.10.37.44.3.3.1.1.2.1"}},
};
// Shared by the Wireless and Multi-SSID rows. As a Walk, each reply's names become the next
// get-next, and the walk ends once the reply's first variable leaves the first listed column.
const Request kSsidTableWalk = {
    Send::Walk,
    {"1.3.6.1.4.1.171.10.37.44.3.3.3.1.2", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.3",
     "1.3.6.1.4.1.171.10.37.44.3.3.3.1.5", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.6",
     "1.3.6.1.4.1.171.10.37.44.3.3.3.1.7", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.8",
     "1.3.6.1.4.1.171.10.37.44.3.3.3.1.9", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.10",
     "1.3.6.1.4.1.171.10.37.44.3.3.3.1.11", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.12",
     "1.3.6.1.4.1.171.10.37.44.3.3.3.1.4", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.15",
     "1.3.6.1.4.1.171.10.37.44.3.3.3.1.14", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.16",
     "1.3.6.1.4.1.171.10.37.44.3.3.3.1.17", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.18",
     "1.3.6.1.4.1.171.10.37.44.3.3.3.1.19", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.20",
     "1.3.6.1.4.1.171.10.37.44.3.3.3.1.21"}};

// The row order here is the order in which kRegistered registers the benchmark pairs. Every row is
// measured against the one static Environment, so all pages share one simulator and one open
// window.
const Page kPages[] = {
    {"Information",
     {
         {Send::Async, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.1.1.1.1"}},
         {Send::Async,
          {"1.3.6.1.4.1.171.10.37.44.4.8.7.0", "1.3.6.1.2.1.1.3.0",
           "1.3.6.1.4.1.171.10.37.44.5.1.1.0", "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.2.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1", "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.5.1",
           "1.3.6.1.2.1.1.5.0", "1.3.6.1.2.1.1.6.0", "1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1",
           "1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.9.1", "1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.10.1"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1"}},
     }},
    {"LAN",
     {
         {Send::Async,
          {"1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.1.1", "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.2.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.3.1", "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.4.1"}},
     }},
    {"Device Information",
     {
         {Send::Async,
          {"1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.1.1", "1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.2.1",
           "1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.3.1", "1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.4.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.5.1", "1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.5.1",
           "1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1", "1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.9.1",
           "1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.10.1"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.5.1.1.0"}},
         {Send::Async, kRadioGroupOids},
         {Send::Sync, kBandOids},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.3.11.1.1.2.0", "1.3.6.1.2.1.1.6.0",
           "1.3.6.1.4.1.171.10.37.44.3.11.1.1.3.0"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.3.1"}},
         {Send::Walk,
          {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.2", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.3"}},
     }},
    // The page sets its trigger and walks the table once the device answered the set.
    {"WDS Information",
     {
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.10.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.3.1"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.34.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.2.1",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.3.1"}},
         {Send::Trigger, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.1.1.1.1"}},
         {Send::Walk,
          {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1.7", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1.2",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1.4", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1.5",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1.9"}},
     }},
    {"Stats",
     {
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.1.1"}},
         {Send::Async,
          {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.19.1", "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.20.1",
           "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.21.1", "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.22.1",
           "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.23.1", "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.24.1",
           "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.25.1", "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.26.1",
           "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.27.1", "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.28.1",
           "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.29.1",
           "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.30.1"}},
     }},
    {"Admin",
     {
         {Send::Async, {"1.3.6.1.2.1.1.5.0", "1.3.6.1.2.1.1.6.0"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.5.7.2.1.0", "1.3.6.1.4.1.171.10.37.44.5.7.2.3.1.2.1"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.4.10.3.0"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.3.6.1.1.0"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.22.1"}},
         {Send::Walk,
          {"1.3.6.1.4.1.171.10.37.44.4.10.1.4.1.3", "1.3.6.1.4.1.171.10.37.44.4.10.1.4.1.4"}},
         {Send::Walk,
          {"1.3.6.1.4.1.171.10.37.44.4.10.1.4.1.3", "1.3.6.1.4.1.171.10.37.44.4.10.1.4.1.4"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.4.10.1.1.0"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.4.4.1.0", "1.3.6.1.4.1.171.10.37.44.4.4.2.0",
           "1.3.6.1.4.1.171.10.37.44.4.4.3.0"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.4.1.1.1.2.1", "1.3.6.1.4.1.171.10.37.44.4.1.1.1.3.1"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.3.11.1.1.1.0"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1"}},
     }},
    {"Ap Array",
     {
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1"}},
         {Send::Walk,
          {"1.3.6.1.4.1.171.10.37.44.3.11.2.1.1.3", "1.3.6.1.4.1.171.10.37.44.3.11.2.1.1.4",
           "1.3.6.1.4.1.171.10.37.44.3.11.2.1.1.5", "1.3.6.1.4.1.171.10.37.44.3.11.2.1.1.6"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.3.11.1.1.1.0", "1.3.6.1.4.1.171.10.37.44.3.11.1.1.2.0",
           "1.3.6.1.4.1.171.10.37.44.3.11.1.1.3.0", "1.3.6.1.4.1.171.10.37.44.3.11.1.1.4.0"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.2.1",  "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.3.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.4.1",  "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.5.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.6.1",  "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.7.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.8.1",  "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.9.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.10.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.11.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.12.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.13.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.14.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.16.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.15.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.33.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.17.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.18.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.19.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.20.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.22.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.23.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.21.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.31.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.25.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.24.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.26.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.27.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.32.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.28.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.29.1", "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.30.1",
           "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.34.1"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.2.0"}},
     }},
    {"Date and Time",
     {
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.4.8.6.0", "1.3.6.1.4.1.171.10.37.44.4.8.7.0",
           "1.3.6.1.4.1.171.10.37.44.4.8.5.0"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.4.8.8.0", "1.3.6.1.4.1.171.10.37.44.4.8.9.0",
           "1.3.6.1.4.1.171.10.37.44.4.8.10.0", "1.3.6.1.4.1.171.10.37.44.4.8.11.0",
           "1.3.6.1.4.1.171.10.37.44.4.8.12.0", "1.3.6.1.4.1.171.10.37.44.4.8.13.0",
           "1.3.6.1.4.1.171.10.37.44.4.8.14.0", "1.3.6.1.4.1.171.10.37.44.4.8.15.0",
           "1.3.6.1.4.1.171.10.37.44.4.8.16.0"}},
         {Send::Async,
          {"1.3.6.1.4.1.171.10.37.44.4.8.1.0", "1.3.6.1.4.1.171.10.37.44.4.8.2.0",
           "1.3.6.1.4.1.171.10.37.44.4.8.3.0", "1.3.6.1.4.1.171.10.37.44.4.8.7.0"}},
     }},
    {"Log",
     {
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.12.1"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.5.4.1.0", "1.3.6.1.4.1.171.10.37.44.5.4.2.0",
           "1.3.6.1.4.1.171.10.37.44.5.4.3.0", "1.3.6.1.4.1.171.10.37.44.5.4.9.0",
           "1.3.6.1.4.1.171.10.37.44.5.4.8.0"}},
         {Send::Sync,
          {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.2.1", "1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.3.1",
           "1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.4.1", "1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.5.1",
           "1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.13.1", "1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.7.1",
           "1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.9.1", "1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.10.1",
           "1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.6.1", "1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.11.1"}},
     },
     1279,
     2345,
     2345,
     "Log Settings"},
    {"VLAN",
     {
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.4.10.1.1.0"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.3.6.1.1.0", "1.3.6.1.4.1.171.10.37.44.3.6.1.2.0"}},
         {Send::Walk,
          {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.2",  "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.3",
           "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.4",  "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.5",
           "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.6",  "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.7",
           "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.8",  "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.9",
           "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.10", "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.11",
           "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.12", "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.13",
           "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.14", "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.15",
           "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.16", "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.17",
           "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.18", "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.19",
           "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.20", "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.21"}},
     }},
    // The Wireless page: its groups in order (the Multi-SSID list a synchronous walk, the remote
    // AP MAC list an asynchronous one), then the Performance page's refresh, which it runs too.
    {"Wireless",
     Join({{
               {Send::Sync,
                {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.34.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.22.1"}},
               {Send::Sync,
                {"1.3.6.1.4.1.171.10.37.44.3.6.1.1.0", "1.3.6.1.4.1.171.10.37.44.3.6.1.2.0"}},
               kRadioMainRead,
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.38.1"}},
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.4.10.1.1.0"}},
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.3.6.1.1.0"}},
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1"}},
               {Send::Walk, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.2.1.1.2"}},
               {Send::SyncWalk,
                {"1.3.6.1.4.1.171.10.37.44.3.3.3.1.2", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.3",
                 "1.3.6.1.4.1.171.10.37.44.3.3.3.1.5", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.6"}},
               {Send::Sync,
                {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.1.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.2.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.3.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.4.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.5.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.6.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.8.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.9.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.10.1"}},
               {Send::Sync,
                {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.29.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.30.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.31.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.32.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.33.1"}},
               {Send::Sync,
                {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.14.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.15.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.16.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.17.1"}},
               {Send::Sync,
                {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.3.1.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.3.1.2",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.3.1.3",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.3.1.4"}},
               {Send::Async,
                {"1.3.6.1.4.1.171.10.37.44.3.3.3.1.5.1.2", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.5.1.3",
                 "1.3.6.1.4.1.171.10.37.44.3.3.3.1.5.1.4"}},
               {Send::Async,
                {"1.3.6.1.4.1.171.10.37.44.3.3.3.1.6.1.2", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.6.1.3",
                 "1.3.6.1.4.1.171.10.37.44.3.3.3.1.6.1.4"}},
           },
           kSsidStateReads,
           {
               kSsidTableWalk,
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.29.1"}},
               {Send::Sync,
                {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.2.1.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.2.1.2",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.2.1.3",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.2.1.4"}},
               {Send::Sync,
                {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.6.1.1.1.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.6.1.1.2.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.6.1.1.3.1"}},
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.24.1"}},
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.39.1"}},
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.40.1"}},
               {Send::Sync,
                {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.37.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.41.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.4.1"}},
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.16.1"}},
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.16.1"}},
           },
           kPerformanceRequests,
           {
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.16.1"}},
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.11.1"}},
           }})},
    {"ARP Spoofing Prevention",
     {
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.3.15.1.1.0"}},
         {Send::Walk,
          {"1.3.6.1.4.1.171.10.37.44.3.15.2.4.1.2", "1.3.6.1.4.1.171.10.37.44.3.15.2.4.1.3"}},
     }},
    {"Schedule",
     {
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1"}},
         {Send::SyncWalk,
          {"1.3.6.1.4.1.171.10.37.44.3.3.3.1.2", "1.3.6.1.4.1.171.10.37.44.3.3.3.1.3"}},
         {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.3.10.1.1.1.0"}},
         {Send::Walk,
          {"1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.2", "1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.3",
           "1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.4", "1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.5",
           "1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.6", "1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.7",
           "1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.8", "1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.9"}},
     }},
    {"QoS",
     Join({kApModeReads,
           {
               {Send::Async, {"1.3.6.1.4.1.171.10.37.44.3.7.1.0"}},
               {Send::Async,
                {"1.3.6.1.4.1.171.10.37.44.3.7.2.1.0", "1.3.6.1.4.1.171.10.37.44.3.7.2.2.0"}},
               {Send::Walk,
                {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.2", "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.3",
                 "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.4", "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.5",
                 "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.6", "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.7",
                 "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.8", "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.9",
                 "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.10", "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.11",
                 "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.12", "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.13",
                 "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.14", "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.15",
                 "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.16", "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.17",
                 "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.18"}},
           }})},
    {"DHCP Server",
     Join({kApModeReads,
           {
               // Radio 1's AP mode and auto-channel flag, then the band (the Wireless page's
               // services).
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.3.1.1.0"}},
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.3.1.2.3.0"}},
               {Send::Async,
                {"1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.3.1", "1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.4.1",
                 "1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.6.1", "1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.7.1",
                 "1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.8.1", "1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.9.1",
                 "1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.10.1",
                 "1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.11.1"}},
           }})},
    // The Device Information page's radio and band reads give the title; the page sets its
    // trigger and walks the table once the device answered the set.
    {"Client Information",
     {
         {Send::Sync, kRadioGroupOids},
         {Send::Sync, kBandOids},
         {Send::Trigger, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.1.1.1.1"}},
         {Send::Walk,
          {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.2", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.3",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.4", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.5",
           "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.6", "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.7"}},
     }},
    // The partition sub-page: the AP mode (Wireless page), then its own groups.
    {"Filters",
     Join({kApModeReads,
           {
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.2.1"}},
               {Send::Async,
                {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.34.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.22.1"}},
               {Send::Sync, {"1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1"}},
               {Send::Sync,
                {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.4.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.5.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.6.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.7.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.8.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.9.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.10.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.11.1",
                 "1.3.6.1.4.1.171.10.37.44.3.2.1.1.3.1"}},
           }}),
     1278, 2554, 2554, "WLAN Partition"},
    // The AP mode and band (the Wireless page's services), then the page's own groups.
    {"Performance", kPerformanceRequests},
    // The band, the AP mode, then the page's groups: the RADIUS list a synchronous walk, the
    // SSID table an asynchronous one.
    {"Multi-SSID",
     Join({{
               {Send::Async,
                {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.34.1",
                 "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.22.1"}},
           },
           kApModeReads,
           kSsidStateReads,
           {
               {Send::SyncWalk,
                {"1.3.6.1.4.1.171.10.37.44.3.3.4.1.2", "1.3.6.1.4.1.171.10.37.44.3.3.4.1.3",
                 "1.3.6.1.4.1.171.10.37.44.3.3.4.1.4", "1.3.6.1.4.1.171.10.37.44.3.3.4.1.6"}},
               kSsidTableWalk,
           }})},
};

// The read community goes to the module through PlugSetSnmpParameter and to Direct's two read
// sessions. The write community goes to the module and to Direct's set session, so both sides
// reach the agent with the same access.
constexpr char kReadCommunity[] = "tolvex";
constexpr char kWriteCommunity[] = "gurnash";

// ---- the environment: the device and the open window -----------------------------------------

struct Environment {
    // Its path becomes XDG_CONFIG_HOME and the parent of the KWR5170_TEMP_DIR folder, and is also
    // written to the LogFolder setting.
    kwr::test::TempDir home{"kwrbenchpages"};
    // Owned here so the simulator lives as long as the static Environment. Its Port() is what both
    // the module and Direct connect to.
    std::unique_ptr<kwr::test::DevsimPeer> device;
    // Holds the reason ok is false, or the text of a message box the module raised. BM_Window
    // treats any text here, even after a successful start, as a failed refresh.
    std::string why;
    // Set to true only when the window is open and has become idle. While it is false, both
    // benchmark forms skip and report why.
    bool ok = false;

    // The steps run in the order written. An early return leaves ok false, with why filled in by
    // Start or by the step that failed.
    Environment() {
        // The overwrite flag 1 replaces any value already in the process environment.
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        setenv("KWR5170_TEMP_DIR", (home.Path() + "/tmp").c_str(), 1);
        // Every message box the module shows is answered with IDOK at once instead of waiting for
        // a user. Its text is kept in why so the benchmarks can report it.
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& box) {
            why = "a message box came: " + box.text.str();
            return IDOK;
        });
        // The Log page's log view takes the device's upload on a port of its own.
        kwr::test::DevsimOptions options;
        // A free UDP port is picked at run time, and the same number is written to the LogTftpPort
        // setting, so the simulator's options and the module's setting carry one port.
        options.tftpPort = kwr::test::FreeUdpPort();
        platform::SetSetting("Module", "LogTftpPort", std::to_string(options.tftpPort).c_str());
        platform::SetSetting("Module", "LogFolder", home.Path().c_str());
        device = std::make_unique<kwr::test::DevsimPeer>(options);
        if (!device->Start(&why))
            return;
        // Runs before InitInstance and the plug-in calls that follow it.
        kwr::RegisterModuleResources();
        if (!theApp.InitInstance()) {
            why = "the module did not start";
            return;
        }
        PlugSetSnmpParameter(inet_addr("127.0.0.1"), kReadCommunity, kWriteCommunity,
                             device->Port(), 100);
        // PlugInit gets null for all four arguments. PlugShow then opens the frame that FindFrame
        // looks up on the next line.
        PlugInit(nullptr, nullptr, nullptr, nullptr);
        PlugShow();
        host::WindowAccess window(host::WindowAccess::FindFrame());
        // The first idle wait allows 20 seconds for the initially shown page to finish its own
        // requests, so the first measured refresh does not overlap the start-up traffic.
        ok = window.IsOpen() &&
             platform::PumpUntil([&] { return window.Idle(); }, std::chrono::seconds(20));
        // A message box during start-up has already set why; that text is kept rather than
        // replaced by the generic one.
        if (!ok && why.empty())
            why = "the window did not open and settle";
    }
    // Runs at static destruction, after the benchmarks. PlugExit is called only while the module
    // still has a main window; ExitInstance is called in every case.
    ~Environment() {
        if (theApp.m_pMainWnd)
            PlugExit();
        theApp.ExitInstance();
    }
};

// A function-local static, built on first use by whichever benchmark runs first and only once per
// process, so every page reuses one simulator and one open window.
Environment& Env() {
    static Environment env;
    return env;
}

// ---- net-snmp directly -----------------------------------------------------------------------

struct Direct {
    // Three sessions on the single-session API: asynchronous reads (gets and walks), synchronous
    // reads, and sets with the write community. With separate sessions, a Sync request can wait on
    // its own socket while asynchronous PDUs are still outstanding.
    void* asyncHandle = nullptr;
    void* syncHandle = nullptr;
    void* writeHandle = nullptr;
    // Holds the string that setup.peername points at while the sessions are opened.
    std::string peer;
    // Counts asynchronous PDUs that are sent but not yet answered or timed out. The callbacks
    // decrement it, and DirectRefresh's select loop runs until it reaches zero.
    int outstanding = 0;
    // Set by any failed reply during one refresh. DirectRefresh clears it at the start and returns
    // its inverse.
    bool failed = false;

    // Closes whichever sessions did open, so a partly failed Open is also released.
    ~Direct() {
        if (asyncHandle)
            snmp_sess_close(asyncHandle);
        if (syncHandle)
            snmp_sess_close(syncHandle);
        if (writeHandle)
            snmp_sess_close(writeHandle);
    }
    // Opens all three sessions from one setup struct. The first two share the read community; then
    // only the community is swapped for the set session. Returns false if any open failed.
    bool Open(unsigned short port) {
        peer = "udp:127.0.0.1:" + std::to_string(port);
        netsnmp_session setup;
        snmp_sess_init(&setup);
        setup.peername = const_cast<char*>(peer.c_str());
        // Version 1 PDUs, a timeout of 1,000,000 microseconds (one second) and one retry, so an
        // unanswered request gives up after about two seconds.
        setup.version = SNMP_VERSION_1;
        setup.community = reinterpret_cast<u_char*>(const_cast<char*>(kReadCommunity));
        // sizeof counts the terminating zero, hence the minus one; the same holds for the write
        // community below.
        setup.community_len = sizeof(kReadCommunity) - 1;
        setup.timeout = 1000000;
        setup.retries = 1;
        asyncHandle = snmp_sess_open(&setup);
        syncHandle = snmp_sess_open(&setup);
        setup.community = reinterpret_cast<u_char*>(const_cast<char*>(kWriteCommunity));
        setup.community_len = sizeof(kWriteCommunity) - 1;
        writeHandle = snmp_sess_open(&setup);
        return asyncHandle && syncHandle && writeHandle;
    }
};

// Per-walk state handed to OnWalkReply as its magic pointer. It is held in DirectRefresh's walks
// vector, so it outlives every reply of the refresh that started it.
struct WalkState {
    Direct* direct;
    // The column name the walk started from. A reply whose first name falls outside this subtree
    // ends the walk.
    std::vector<oid> firstColumn;
};

// Adds every name with a NULL value, as get and get-next requests carry them. An empty list gives
// a PDU with no variables, which DirectRefresh uses for a set before adding its one INTEGER.
netsnmp_pdu* MakePdu(int command, const std::vector<std::vector<oid>>& names) {
    netsnmp_pdu* pdu = snmp_pdu_create(command);
    for (const std::vector<oid>& name : names)
        snmp_add_null_var(pdu, name.data(), name.size());
    return pdu;
}

// Parses a dotted OID string and returns an empty vector when read_objid fails.
std::vector<oid> ParseName(const char* text) {
    // read_objid takes the buffer size in length and replaces it with the parsed count; for
    // example, "1.3.6.1.2.1.1.5.0" gives 9 sub-identifiers.
    oid name[MAX_OID_LEN];
    size_t length = MAX_OID_LEN;
    if (!read_objid(text, name, &length))
        return {};
    return std::vector<oid>(name, name + length);
}

// Callback for plain asynchronous gets. Each call, whether for a reply or a timeout, takes one
// from outstanding, and anything but a received PDU without an error status marks the refresh
// failed.
int OnGetReply(int operation, netsnmp_session*, int, netsnmp_pdu* pdu, void* magic) {
    auto* direct = static_cast<Direct*>(magic);
    --direct->outstanding;
    if (operation != NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || !pdu ||
        pdu->errstat != SNMP_ERR_NOERROR)
        direct->failed = true;
    return 1;
}

// Callback that drives one asynchronous walk. Each reply either ends the walk or sends the next
// get-next with the reply's names, so a walk never has more than one PDU outstanding.
int OnWalkReply(int operation, netsnmp_session*, int, netsnmp_pdu* pdu, void* magic) {
    auto* walk = static_cast<WalkState*>(magic);
    Direct* direct = walk->direct;
    --direct->outstanding;
    // A timeout, a missing PDU or an empty variable list fails the refresh and stops this walk.
    if (operation != NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || !pdu || !pdu->variables) {
        direct->failed = true;
        return 1;
    }
    const netsnmp_variable_list* first = pdu->variables;
    // These conditions end the walk normally rather than failing it: an error status (which a
    // version 1 agent returns past the end), endOfMibView, or a first name that has left the first
    // column.
    if (pdu->errstat != SNMP_ERR_NOERROR || first->type == SNMP_ENDOFMIBVIEW ||
        snmp_oidtree_compare(walk->firstColumn.data(), walk->firstColumn.size(), first->name,
                             first->name_length) != 0)
        return 1;
    // The reply's names, in order, become the next request, so all columns step forward together
    // one row at a time.
    std::vector<std::vector<oid>> next;
    for (const netsnmp_variable_list* v = first; v; v = v->next_variable)
        next.emplace_back(v->name, v->name + v->name_length);
    netsnmp_pdu* request = MakePdu(SNMP_MSG_GETNEXT, next);
    // outstanding goes up only after a successful send. A PDU the library did not accept is freed
    // here, and the refresh is marked failed.
    if (snmp_sess_async_send(direct->asyncHandle, request, OnWalkReply, walk))
        ++direct->outstanding;
    else
        snmp_free_pdu(request), direct->failed = true;
    return 1;
}

// Get-next requests of the columns, each waited for, until the first column ends.
bool SyncWalk(Direct& direct, std::vector<std::vector<oid>> names) {
    // Copied before the loop because names is replaced with each reply's names.
    const std::vector<oid> firstColumn = names.front();
    for (;;) {
        netsnmp_pdu* response = nullptr;
        // The synchronous call takes over the request PDU; only the response has to be freed here.
        const int status = snmp_sess_synch_response(direct.syncHandle,
                                                    MakePdu(SNMP_MSG_GETNEXT, names), &response);
        // A transport failure or an empty reply counts as a failed walk, unlike an error status,
        // which ends the walk normally below.
        if (status != STAT_SUCCESS || !response || !response->variables) {
            if (response)
                snmp_free_pdu(response);
            return false;
        }
        const netsnmp_variable_list* first = response->variables;
        // Uses the same end tests as OnWalkReply. The reply's names are copied before the test is
        // acted on, so the loop can go on with them.
        const bool end = response->errstat != SNMP_ERR_NOERROR ||
                         first->type == SNMP_ENDOFMIBVIEW ||
                         snmp_oidtree_compare(firstColumn.data(), firstColumn.size(), first->name,
                                              first->name_length) != 0;
        names.clear();
        for (const netsnmp_variable_list* v = first; v; v = v->next_variable)
            names.emplace_back(v->name, v->name + v->name_length);
        // Freed only after its names were copied, since the variable list belongs to the response.
        snmp_free_pdu(response);
        if (end)
            return true;
    }
}

// Replays one page's refresh. Sync requests, Triggers and SyncWalks complete in place in list
// order, while Async gets and Walks are only started. A select loop on the async session then runs
// until each of those is answered or timed out. Returns true when nothing failed.
bool DirectRefresh(Direct& direct, const Page& page,
                   std::vector<std::unique_ptr<WalkState>>& walks) {
    // Resets for this refresh. The previous refresh's WalkState objects are dropped here, after
    // its select loop has brought outstanding to zero.
    direct.failed = false;
    walks.clear();
    for (const Request& request : page.requests) {
        // Names are parsed again on every refresh, so read_objid's cost is counted in the direct
        // side's time.
        std::vector<std::vector<oid>> names;
        for (const char* text : request.oids)
            names.push_back(ParseName(text));
        // A SyncWalk can run while earlier asynchronous requests are still outstanding. Their
        // replies wait on the async session's socket until the select loop at the end.
        if (request.send == Send::SyncWalk) {
            direct.failed |= !SyncWalk(direct, names);
            continue;
        }
        if (request.send == Send::Sync || request.send == Send::Trigger) {
            // A Trigger becomes a SET of the first name to INTEGER 1, and a Sync becomes a GET of
            // all its names. Both are waited for before the next request.
            const bool set = request.send == Send::Trigger;
            netsnmp_pdu* pdu = MakePdu(set ? SNMP_MSG_SET : SNMP_MSG_GET,
                                       set ? std::vector<std::vector<oid>>() : names);
            if (set) {
                // Passed with its own size so that the library copies the whole value into the
                // variable.
                const long one = 1;
                snmp_pdu_add_variable(pdu, names.front().data(), names.front().size(), ASN_INTEGER,
                                      &one, sizeof one);
            }
            netsnmp_pdu* response = nullptr;
            // Sets go through the write-community session, gets through the synchronous read
            // session.
            const int status = snmp_sess_synch_response(
                set ? direct.writeHandle : direct.syncHandle, pdu, &response);
            // For a Sync request or a Trigger any error status fails the refresh; unlike in a
            // walk, an error reply is not an expected end.
            direct.failed |=
                status != STAT_SUCCESS || !response || response->errstat != SNMP_ERR_NOERROR;
            if (response)
                snmp_free_pdu(response);
            continue;
        }
        // Only Async and Walk requests reach this point. Both go on the asynchronous session and
        // are counted in outstanding.
        netsnmp_pdu* pdu = nullptr;
        void* magic = &direct;
        netsnmp_callback callback = OnGetReply;
        if (request.send == Send::Walk) {
            // unique_ptr keeps each WalkState at a fixed address when the vector grows, so the
            // magic pointer stays valid for every later reply of this walk.
            walks.push_back(std::make_unique<WalkState>(WalkState{&direct, names.front()}));
            magic = walks.back().get();
            callback = OnWalkReply;
            pdu = MakePdu(SNMP_MSG_GETNEXT, names);
        } else {
            pdu = MakePdu(SNMP_MSG_GET, names);
        }
        // A PDU that was not sent stays with the caller, so it is freed here before the refresh is
        // given up.
        if (!snmp_sess_async_send(direct.asyncHandle, pdu, callback, magic)) {
            snmp_free_pdu(pdu);
            return false;
        }
        ++direct.outstanding;
    }
    // Feeds the async session until every outstanding PDU is accounted for. Readable socket data
    // goes to snmp_sess_read, which runs the callbacks. A select that returns zero or fails lets
    // snmp_sess_timeout resend or expire overdue requests, whose callbacks then report the
    // timeout.
    while (direct.outstanding > 0) {
        fd_set readable;
        FD_ZERO(&readable);
        int maxfd = 0;
        // block starts at 1. After select_info it stays 1 only when no timer is pending; otherwise
        // timeout holds the time left and select waits at most that long.
        int block = 1;
        timeval timeout{};
        snmp_sess_select_info(direct.asyncHandle, &maxfd, &readable, &timeout, &block);
        // snmp_sess_select_info reports maxfd already as the highest descriptor plus one, which is
        // the form select takes.
        const int n = select(maxfd, &readable, nullptr, nullptr, block ? nullptr : &timeout);
        if (n > 0)
            snmp_sess_read(direct.asyncHandle, &readable);
        else
            snmp_sess_timeout(direct.asyncHandle);
    }
    return !direct.failed;
}

// Direct form of one page: runs DirectRefresh back to back with no window involved, so each
// iteration is one page's requests answered by the simulator.
void BM_NetSnmpDirect(benchmark::State& state, const Page* page) {
    Environment& env = Env();
    // If the shared Environment failed to start, each benchmark reports its reason instead of
    // running.
    if (!env.ok) {
        state.SkipWithError(env.why.c_str());
        return;
    }
    Direct direct;
    // The sessions are opened before the state loop, so setting them up is not timed.
    if (!direct.Open(env.device->Port())) {
        state.SkipWithError("snmp_sess_open failed");
        return;
    }
    std::vector<std::unique_ptr<WalkState>> walks;
    for (auto _ : state) {
        // Any failed request ends this run; the benchmark is reported as skipped with the error
        // text.
        if (!DirectRefresh(direct, *page, walks)) {
            state.SkipWithError("a request failed");
            return;
        }
    }
}

// ---- through the window ----------------------------------------------------------------------

void BM_Window(benchmark::State& state, const Page* page) {
    Environment& env = Env();
    if (!env.ok) {
        state.SkipWithError(env.why.c_str());
        return;
    }
    // FindFrame locates the module's frame, and FindBarItem maps the row's barItem text to a
    // folder and an item index.
    host::WindowAccess window(host::WindowAccess::FindFrame());
    int folder = 0;
    int item = 0;
    if (!window.FindBarItem(page->barItem, &folder, &item)) {
        state.SkipWithError("no such shortcut-bar item");
        return;
    }
    CXTOutBarCtrl* bar = window.Bar();
    // A refresh starts no pop-up: it is over when no request is outstanding (the full idle test,
    // at the end, waits for the page's own timers as well).
    auto answered = [&] {
        // The message queue is checked as well as the window's requests, so work that a handled
        // reply has posted still counts as unfinished.
        return platform::QueuedMessageCount() == 0 && !window.RequestsOutstanding();
    };
    // Sub-page rows show the page once, untimed, so the radio button can be checked before the
    // timed clicks begin.
    if (page->radio) {
        bar->ClickItem(folder, item);
        CWnd* pPage =
            platform::PumpUntil(answered, std::chrono::seconds(20)) ? window.PageOnShow() : nullptr;
        if (!pPage) {
            state.SkipWithError("the page did not show");
            return;
        }
        // In both sub-page rows lastRadio equals radio, so the group's last button is the one
        // checked.
        pPage->CheckRadioButton(page->firstRadio, page->lastRadio, page->radio);
    }
    // Opened after any sub-page has been shown, so the direct side's sessions do not exist during
    // that first untimed show.
    Direct direct;
    if (!direct.Open(env.device->Port())) {
        state.SkipWithError("snmp_sess_open failed");
        return;
    }
    std::vector<std::unique_ptr<WalkState>> walks;
    // Both sums grow only in iterations that complete, so each window refresh is weighed against
    // the direct refresh that follows it.
    std::chrono::steady_clock::duration windowTime{}, directTime{};
    for (auto _ : state) {
        // Measured with steady_clock here rather than taken from the library, so windowTime covers
        // exactly the span from the click to the answered state.
        const auto start = std::chrono::steady_clock::now();
        bar->ClickItem(folder, item);
        // A message box caught by the Environment's handler during the refresh sets why. That ends
        // the run even though the page settled.
        if (!platform::PumpUntil(answered, std::chrono::seconds(20)) || !env.why.empty()) {
            state.SkipWithError(env.why.empty() ? "the window did not settle" : env.why.c_str());
            return;
        }
        const auto shown = std::chrono::steady_clock::now();
        // The direct refresh runs with timing paused, so the library's own time per iteration
        // covers only the window's refresh. The direct refresh is still measured with steady_clock
        // for the ratio.
        state.PauseTiming();
        if (!DirectRefresh(direct, *page, walks)) {
            state.SkipWithError("a direct request failed");
            return;
        }
        // The direct span runs from shown, when pumping stopped, to the end of DirectRefresh.
        directTime += std::chrono::steady_clock::now() - shown;
        windowTime += shown - start;
        state.ResumeTiming();
    }
    // The final wait for full idle lets the page's own timers run out before the next registered
    // benchmark starts. If it times out, the run is marked as skipped with that error.
    if (!platform::PumpUntil([&] { return window.Idle(); }, std::chrono::seconds(5)))
        state.SkipWithError("the window was not idle after the refreshes");
    // Guarded against dividing by zero. For example, 30 ms of window time and 27 ms of direct time
    // give ratio_to_direct = 30 / 27 ≈ 1.11, within the 1.2 target.
    if (directTime.count() > 0)
        state.counters["ratio_to_direct"] =
            std::chrono::duration<double>(windowTime).count() /
            std::chrono::duration<double>(directTime).count();
}

// The direct form of each page first, so its window form can report the ratio.
const bool kRegistered = [] {
    // kPages is defined earlier in this file, so its dynamic initialization has finished before
    // this lambda runs during static initialization. The page addresses passed on stay valid
    // because kPages is a namespace-scope array.
    for (const Page& page : kPages) {
        // For example, the QoS row registers BM_QoS/NetSnmpDirect and then BM_QoS/Window.
        const std::string name = std::string("BM_") + NameOf(page);
        // MinTime(1.0) makes the library repeat each page for at least one second of measured
        // time; for the window form, that time excludes the paused direct refreshes.
        benchmark::RegisterBenchmark((name + "/NetSnmpDirect").c_str(), BM_NetSnmpDirect, &page)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(1.0);
        benchmark::RegisterBenchmark((name + "/Window").c_str(), BM_Window, &page)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(1.0);
    }
    return true;
}();

} // namespace

#endif // KWR_HAVE_TEST_SUPPORT

// Outside the #ifdef, so without test support the binary still builds and runs, with no benchmarks
// registered.
BENCHMARK_MAIN();
