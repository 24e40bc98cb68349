/*
 * The fixture behind the page tests starts a simulated device from a setup, either its own or one
 * shared by setups with the same key, points the plugin's SNMP at it and opens the window. It then
 * drives controls through m_driver and reads the device's set log back as parsed PDUs. A device
 * must exist before OpenWindow, and Device() starts a default one if none does. Waits pump
 * messages and run SNMP ticks until nothing is outstanding, then move the manual clock on to each
 * due page timer. TearDown expects an open window to settle and to close with PlugExit returning
 * 1.
 */
#include "tests/pages/page_test.h"

#include <algorithm>

#include <arpa/inet.h>

#include <chrono>
#include <map>

#include "platform/controls.h"
#include "platform/msg_loop.h"
#include "platform/settings.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_exports.h"
#include "snmp/snmp_event_pump.h"
#include "tests/support/devsim_data.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace pagetest {

namespace {

// The read and write communities OpenWindow hands to PlugSetSnmpParameter.
constexpr char kReadCommunity[] = "tolvex";
constexpr char kWriteCommunity[] = "gurnash";

// Builds one text from every field of a setup, so UseSharedDevice reuses a device only for an
// identical setup. The "--" lines keep the values, faults and options apart. The order of values
// counts: the same records listed in another order give another key and so another device.
std::string SetupKey(const DeviceSetup& setup) {
    std::string key;
    for (const DeviceValue& v : setup.values)
        key += v.oid + "|" + v.type + "|" + v.value + "\n";
    key += "--\n";
    for (const std::string& f : setup.faults)
        key += f + "\n";
    key += "--\n";
    for (const std::string& o : setup.options)
        key += o + "\n";
    if (setup.altDevice)
        key += "--alt\n";
    key += "--address " + setup.address + "\n";
    return key;
}

// The module's settings for the tests of this program: a file of their own, and the log's TFTP
// server in a folder of its own on the port the device sends its log to.
void UseTestSettings(unsigned short tftpPort) {
    // Static, so the folder lasts for the whole program and every call points the settings at the
    // same file.
    static kwr::test::TempDir dir{"kwr-page-settings"};
    ::setenv("KWR5170_SETTINGS", (dir.Path() + "/settings.ini").c_str(), 1);
    platform::SetSetting("Module", "LogFolder", dir.Path().c_str());
    platform::SetSetting("Module", "LogTftpPort", std::to_string(tftpPort).c_str());
}

// The Log page's log view waits for the device's upload of its log (real network traffic, over
// TFTP) as for the reply to a request.
bool LogUploadExpected() {
    // Reads false when no main view exists yet, so Settle does not wait on a log before the window
    // opens.
    return g_pMainView && g_pMainView->m_dlgLog.m_dlgLogView.IsFetching();
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Varbind& varbind) {
    return out << varbind.oid << "|" << varbind.type << "|" << varbind.value;
}

// Gives the value of the last write to oid across all PDUs, or an empty string if none was
// written. An empty result is the same for "never written" and "written empty", so WroteAny tells
// them apart.
std::string Written(const std::vector<SetPdu>& pdus, const std::string& oid) {
    std::string value;
    for (const SetPdu& pdu : pdus)
        for (const Varbind& v : pdu)
            if (v.oid == oid)
                value = v.value;
    return value;
}

bool WroteAny(const std::vector<SetPdu>& pdus, const std::string& oid) {
    return std::any_of(pdus.begin(), pdus.end(), [&](const SetPdu& pdu) {
        return std::any_of(pdu.begin(), pdu.end(), [&](const Varbind& v) { return v.oid == oid; });
    });
}

// The device with the files its data came from.
struct PageTest::RunningDevice {
    // A failed start records a test failure instead of asserting, so the constructor still
    // completes, with started false and peer set.
    explicit RunningDevice(const DeviceSetup& setup) {
        kwr::test::DevsimData data;
        for (const DeviceValue& v : setup.values)
            data.values.push_back(v.oid + "|" + v.type + "|" + v.value);
        if (setup.altDevice)
            data.baseFile = kwr::test::DevsimPeer::AltDataFile();
        kwr::test::DevsimOptions options;
        // The data files are written into files, which lives as long as the device does.
        kwr::test::WriteDevsimData(files, data, options);
        options.faults = setup.faults;
        options.extraArgs = setup.options;
        options.tftpPort = tftpPort;
        if (!setup.address.empty())
            options.address = setup.address;
        peer = std::make_unique<kwr::test::DevsimPeer>(options);
        std::string error;
        started = peer->Start(&error);
        if (!started)
            ADD_FAILURE() << "the simulated device did not start: " << error;
    }
    // The port the device sends its log to.
    unsigned short tftpPort = kwr::test::FreeUdpPort();
    // Declared after tftpPort, so both are ready before the constructor body uses them.
    kwr::test::TempDir files{"kwr-page-device"};
    std::unique_ptr<kwr::test::DevsimPeer> peer;
    bool started = false;
    // The set log file keeps every PDU; those before the last ClearSets are not reported.
    size_t clearedSets = 0;
};

PageTest::PageTest() = default;
PageTest::~PageTest() = default;

// Settling and closing are checked only if a window was opened; the driver's report is checked in
// every case.
void PageTest::TearDown() {
    if (theApp.m_pMainWnd) {
        EXPECT_TRUE(Settle()) << "requests still outstanding at the end of the test";
        EXPECT_EQ(PlugExit(), 1) << "the window refused to close";
    }
    EXPECT_TRUE(m_driver.Ok()) << m_driver.Report();
}

// ---- the device --------------------------------------------------------------------------

void PageTest::StartDevice(const DeviceSetup& setup) {
    m_ownDevice = std::make_unique<RunningDevice>(setup);
    m_device = m_ownDevice.get();
}

// A shared device that has stopped is replaced by a new one under the same key. Its clearedSets
// stays with it across tests, so a test sees sets left by earlier tests until it calls ClearSets.
void PageTest::UseSharedDevice(const DeviceSetup& setup) {
    // Kept until the program ends; their destructors stop the processes.
    static std::map<std::string, std::unique_ptr<RunningDevice>> shared;
    std::unique_ptr<RunningDevice>& device = shared[SetupKey(setup)];
    if (!device || !device->peer->Running())
        device = std::make_unique<RunningDevice>(setup);
    m_device = device.get();
}

kwr::test::DevsimPeer& PageTest::Device() {
    // Starts a device with StartDevice's default setup on first use.
    if (!m_device)
        StartDevice();
    return *m_device->peer;
}

std::vector<SetPdu> PageTest::Sets() {
    std::vector<SetPdu> pdus;
    const auto records = Device().Sets();
    // Skips the records logged before the last ClearSets.
    for (size_t i = m_device->clearedSets; i < records.size(); ++i) {
        const auto& record = records[i];
        SetPdu pdu;
        for (const std::string& text : record.varbinds) {
            // Splits at the first two bars only, so the value keeps any later bars: "1.2|4|a|b"
            // gives oid "1.2", type "4" and value "a|b". A record with a single bar gets an empty
            // value.
            const size_t first = text.find('|');
            const size_t second = text.find('|', first + 1);
            pdu.push_back({text.substr(0, first), text.substr(first + 1, second - first - 1),
                           second == std::string::npos ? std::string() : text.substr(second + 1)});
        }
        pdus.push_back(pdu);
    }
    return pdus;
}

void PageTest::ClearSets() {
    // The log keeps its records, so the count taken after the clear marks where Sets starts
    // reading.
    EXPECT_TRUE(Device().ControlOk("sets clear"));
    m_device->clearedSets = Device().Sets().size();
}

std::string PageTest::DeviceHolds(const std::string& oid) {
    bool ok = false;
    const std::vector<std::string> reply = Device().Control("get " + oid, &ok);
    if (!ok || reply.empty())
        return std::string();
    // Returns the text after the first bar of the first reply line, or an empty string on failure
    // or an empty reply. A line with no bar makes find return npos, and npos + 1 wraps to 0, so
    // the whole line comes back.
    return reply.front().substr(std::min(reply.front().find('|') + 1, reply.front().size()));
}

std::map<std::string, std::string> PageTest::DeviceHoldsAll(const std::vector<std::string>& oids) {
    std::map<std::string, std::string> held;
    for (const std::string& oid : oids)
        held[oid] = DeviceHolds(oid);
    return held;
}

std::map<std::string, std::string> PageTest::DeviceObjects(const std::string& prefix) {
    bool ok = false;
    const std::vector<std::string> records = Device().Control("dump " + prefix, &ok);
    EXPECT_TRUE(ok) << "the device did not list its objects";
    std::map<std::string, std::string> state;
    // Records without a bar are dropped; a repeated OID keeps its last value.
    for (const std::string& record : records) {
        const size_t bar = record.find('|');
        if (bar != std::string::npos)
            state[record.substr(0, bar)] = record.substr(bar + 1);
    }
    return state;
}

bool PageTest::SetDeviceValue(const DeviceValue& value) {
    return Device().ControlOk("put " + value.oid + "|" + value.type + "|" + value.value);
}

bool PageTest::AddFault(const std::string& spec) {
    return Device().ControlOk("fault add " + spec);
}

// ---- the window --------------------------------------------------------------------------

void PageTest::OpenWindow(CFTPServer* pFtpServer) {
    // Calling Device() first makes sure m_device is set before its tftpPort is read.
    kwr::test::DevsimPeer& device = Device();
    UseTestSettings(m_device->tftpPort);
    PlugSetSnmpParameter(inet_addr(device.Address().c_str()), kReadCommunity, kWriteCommunity,
                         device.Port(), 100);
    PlugInit(nullptr, nullptr, nullptr, pFtpServer);
    ASSERT_NE(theApp.g_pMainFrame, nullptr) << "the window did not open";
    PlugShow();
    EXPECT_TRUE(WaitIdle()) << Dump();
}

void PageTest::OpenPage(const std::string& barItem, const DeviceSetup& setup, bool shared) {
    if (shared)
        UseSharedDevice(setup);
    else
        StartDevice(setup);
    // The window opens on the device just chosen, then the shortcut bar takes it to the page.
    OpenWindow();
    GoTo(barItem);
}

void PageTest::GoTo(const std::string& barItem) {
    host::WindowAccess window = Window();
    int folder = 0;
    int item = 0;
    ASSERT_TRUE(window.FindBarItem(barItem.c_str(), &folder, &item))
        << "no shortcut-bar item \"" << barItem << "\"";
    ASSERT_TRUE(m_driver.ClickBarItem(window.Bar(), folder, item)) << m_driver.LastRefusal();
    EXPECT_TRUE(WaitIdle()) << Dump();
}

// The same as the other OpenPage, with the arguments in the other order.
void PageTest::OpenPage(const DeviceSetup& device, const std::string& barItem, bool shared) {
    OpenPage(barItem, device, shared);
}

void PageTest::ChooseMenu(const std::string& path) {
    const UINT command = Window().FindMenuCommand(path);
    ASSERT_NE(command, 0u) << "no menu command \"" << path << "\"";
    ASSERT_TRUE(m_driver.ChooseMenuCommand(Frame(), command)) << m_driver.LastRefusal();
    EXPECT_TRUE(WaitIdle()) << Dump();
}

CMainFrame* PageTest::Frame() {
    return static_cast<CMainFrame*>(theApp.g_pMainFrame);
}

CMainView* PageTest::View() {
    return g_pMainView;
}

host::WindowAccess PageTest::Window() {
    return host::WindowAccess(Frame());
}

// Returns null after recording a failure, and callers such as Type and Click hand that null on to
// the driver. When the id is on show more than once, the control found is still returned, with a
// failure recorded.
CWnd* PageTest::Ctrl(int id, int parentId) {
    bool ambiguous = false;
    CWnd* pCtrl = Window().FindControl(id, parentId, &ambiguous);
    if (!pCtrl)
        ADD_FAILURE() << "no control " << id << " on the page on show";
    else if (ambiguous)
        ADD_FAILURE() << "several controls " << id << " are on show; name the parent";
    return pCtrl;
}

std::string PageTest::Text(int id) {
    CWnd* pCtrl = Ctrl(id);
    if (!pCtrl)
        return std::string();
    // A blank IP control reads as an empty string rather than as the text the control shows.
    if (auto* pIp = dynamic_cast<CIPAddressCtrl*>(pCtrl); pIp && pIp->IsBlank())
        return std::string();
    CString text;
    pCtrl->GetWindowText(text);
    return text.str();
}

bool PageTest::IsShown(int id) {
    CWnd* pCtrl = Ctrl(id);
    return pCtrl && pCtrl->IsWindowVisible();
}

bool PageTest::IsEnabled(int id) {
    CWnd* pCtrl = Ctrl(id);
    return pCtrl && pCtrl->IsWindowEnabled();
}

bool PageTest::Type(int id, const std::string& text) {
    return m_driver.ReplaceText(Ctrl(id), text.c_str());
}

bool PageTest::Pick(int id, const std::string& entry) {
    CWnd* pCtrl = Ctrl(id);
    if (auto* pList = dynamic_cast<CListBox*>(pCtrl))
        return m_driver.PickList(pList, entry.c_str());
    // Any control that is not a list box is treated as a combo box, even when the cast yields
    // null.
    return m_driver.PickCombo(dynamic_cast<CComboBox*>(pCtrl), entry.c_str());
}

bool PageTest::Click(int id) {
    return m_driver.Click(Ctrl(id));
}

// Clears the set log and arms the answer to the box before clicking, so the box is answered when
// it appears. Returns true only if the click was accepted, the window went idle and no set reached
// the device.
bool PageTest::ClickRefused(int id, const std::string& box) {
    ClearSets();
    ExpectBox(box);
    const bool bClicked = Click(id);
    return WaitIdle() && bClicked && Sets().empty();
}

bool PageTest::Tick(int id) {
    return m_driver.Tick(Ctrl(id));
}

std::string PageTest::Status() {
    return Window().StatusText().str();
}

std::string PageTest::Caption() {
    return Window().CaptionText().str();
}

std::string PageTest::ApModeText() {
    return Frame() ? Frame()->GetApModeText().str() : std::string();
}

std::string PageTest::Dump() {
    return Window().Dump();
}

// ---- boxes and waits ---------------------------------------------------------------------

void PageTest::ExpectBox(const std::string& text, int answer) {
    m_driver.AnswerNextMessageBoxText(answer, text.c_str());
}

std::string PageTest::LastBoxText() const {
    const auto& seen = m_driver.MessageBoxes().Seen();
    return seen.empty() ? std::string() : seen.back().text.str();
}

std::string PageTest::LastBoxCaption() const {
    const auto& seen = m_driver.MessageBoxes().Seen();
    return seen.empty() ? std::string() : seen.back().caption.str();
}

// Checks for up to 30 seconds of real time. Each round pumps for at most 5 ms until no request,
// queued message or log upload remains, then runs one SNMP tick. A last check follows the
// deadline.
bool PageTest::Settle() {
    host::WindowAccess window = Window();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto settled = [&] {
        return !window.RequestsOutstanding() && platform::QueuedMessageCount() == 0 &&
               !LogUploadExpected();
    };
    while (std::chrono::steady_clock::now() < deadline) {
        if (platform::PumpUntil(settled, std::chrono::milliseconds(5)))
            return true;
        // Resends and time-outs follow real time; the manual clock never fires the pump's
        // timer, so the test runs its ticks.
        SnmpPumpTick();
    }
    return settled();
}

// Settles, then moves the manual clock on to the next page timer and settles again, until no timer
// is due. Example: with maxClockMs 1000, a timer due 500 ms ahead moves the clock 500, and a next
// one due 700 ms later would total 1200, so it returns false without moving. A timer already past
// due gives a step of 0.
bool PageTest::WaitIdle(uint64_t maxClockMs) {
    uint64_t moved = 0;
    for (;;) {
        if (!Settle())
            return false;
        host::WindowAccess window = Window();
        const std::optional<uint64_t> due = window.NextPageTimerDue();
        if (!due)
            return window.Idle();
        const uint64_t now = platform::NowMs();
        const uint64_t step = *due > now ? *due - now : 0;
        if (moved + step > maxClockMs)
            return false;
        m_driver.AdvanceClock(step);
        moved += step;
    }
}

// Moves the manual clock only, with no pumping or settling.
void PageTest::Advance(uint64_t ms) {
    m_driver.AdvanceClock(ms);
}

} // namespace pagetest
