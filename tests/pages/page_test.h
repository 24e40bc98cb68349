// PageTest: the fixture every page test stands on.
//
// A test starts the simulated device with the data it chooses (the default data file with the
// objects it names replaced or added, so it does not depend on what the default data holds),
// opens the configuration window through the exports as the host does (PlugSetSnmpParameter,
// PlugInit, PlugShow), goes to its page by the shortcut bar as a person would, and acts with the
// platform's test driver on the page on show, controls named by their template ids. Message
// boxes are scripted before the action that shows them (an unscripted one fails the test), time
// is a manual clock, and the device's set log tells what reached it, PDU by PDU.
//
//     class LanPage : public pagetest::PageTest {};
//
//     TEST_F(LanPage, SavesAStaticAddressAsFourObjects) {
//         StartDevice({{{kLanIp, "64", "192.168.0.50"}, {kLanMask, "64", "255.255.255.0"}}});
//         OpenWindow();
//         GoTo("LAN");
//         EXPECT_EQ(Text(2042), "192.168.0.50");
//         Type(2042, "192.168.0.60");
//         ExpectBox("After the set take effect Please connect with new IP address!");
//         Click(1190);
//         WaitIdle();
//         EXPECT_EQ(Sets(), (std::vector<pagetest::SetPdu>{{{kGetIpFrom, "2", "1"}, ...}}));
//     }
//
// Waiting: Settle() lets the device's replies in until no request is outstanding and the clock
// stands still; WaitIdle() also runs the pages' timers (the clock jumps to each) until the window
// is idle: no request, no wait box or dialog up, no page timer pending. A test that only reads
// may share one device per data set with UseSharedDevice; a test that writes starts its own.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/window_access.h"
#include "platform/test_driver.h"
#include "tests/support/peers.h"

class CFTPServer;
class CMainFrame;
class CMainView;

namespace pagetest {

// The text of the device's genErr (devsim's "get-error PREFIX 5", "set-error PREFIX 5"): the box
// a binding shows on its page for a failed read, and the status line of many a failed write.
inline const char kGenErrText[] = "(SNMP) Cannot perform operation, General Error!";

// One object as the device holds it: OID with its instance, snmprec type tag, value
// ({"1.3.6.1.2.1.1.5.0", "4", "lab-ap"}; tags: 2 integer, 4 text, 4x hex octets, 64 IpAddress,
// 67 TimeTicks).
struct DeviceValue {
    std::string oid;
    std::string type;
    std::string value;
};

// One variable of a set PDU as the device received it (same form).
struct Varbind {
    std::string oid;
    std::string type;
    std::string value;
    bool operator==(const Varbind& other) const {
        return oid == other.oid && type == other.type && value == other.value;
    }
};
using SetPdu = std::vector<Varbind>;
std::ostream& operator<<(std::ostream& out, const Varbind& varbind);
// The value the set PDUs wrote to the object last; empty when none wrote it.
std::string Written(const std::vector<SetPdu>& pdus, const std::string& oid);
// Whether any of the set PDUs wrote the object.
bool WroteAny(const std::vector<SetPdu>& pdus, const std::string& oid);

// What the simulated device starts with.
struct DeviceSetup {
    // Objects that replace those of the default data file with the same OID, or are added.
    std::vector<DeviceValue> values = {};
    // Faults from the start, in devsim's form ("set-error PREFIX 5", "noreply PREFIX").
    std::vector<std::string> faults = {};
    // More of devsim's options ("--frozen-clock", ...).
    std::vector<std::string> options = {};
    // The device the values change: false the default device, true the second one
    // (kwr5170-alt.snmprec).
    bool altDevice = false;
    // The device's loopback address (empty: devsim's default, 127.0.0.1).
    std::string address = {};
};

class PageTest : public ::testing::Test {
protected:
    PageTest();
    ~PageTest() override;
    // Closes the window (after the requests still out) and checks that every scripted answer
    // was used and no box or dialog came unexpected.
    void TearDown() override;

    // ---- the device ----------------------------------------------------------------------
    void StartDevice(const DeviceSetup& setup = {});
    // A device started once per data set for the whole program; for tests that write nothing.
    void UseSharedDevice(const DeviceSetup& setup = {});
    kwr::test::DevsimPeer& Device();
    // The set PDUs the device received since it started or since ClearSets, in order.
    std::vector<SetPdu> Sets();
    void ClearSets();
    // The object as the device holds it now: "TYPE|VALUE", empty when it has none.
    std::string DeviceHolds(const std::string& oid);
    // Each object of the list as the device holds it now ("TYPE|VALUE", empty when it has none).
    std::map<std::string, std::string> DeviceHoldsAll(const std::vector<std::string>& oids);
    // Every object the device holds under the prefix (all without one): OID -> "TYPE|VALUE".
    std::map<std::string, std::string> DeviceObjects(const std::string& prefix = std::string());
    // The device holds this value from now on (as if it had changed by itself).
    bool SetDeviceValue(const DeviceValue& value);
    // A fault from now on, in devsim's form; false when devsim refused it.
    bool AddFault(const std::string& spec);

    // ---- the window ----------------------------------------------------------------------
    // Opens the window on the device as the host does and waits until it is idle; pFtpServer is
    // the host's FTP-server object the window is opened with (none: the host's registry
    // settings).
    void OpenWindow(CFTPServer* pFtpServer = nullptr);
    // Clicks the shortcut-bar item and waits until the window is idle.
    void GoTo(const std::string& barItem);
    // The device (shared when the test writes nothing), the window, then the page by its
    // shortcut-bar item.
    void OpenPage(const std::string& barItem, const DeviceSetup& setup = {}, bool shared = false);
    // The same with the device first.
    void OpenPage(const DeviceSetup& device, const std::string& barItem, bool shared = false);
    // Chooses a menu command by its texts ("Basic/LAN"; '&' marks ignored) and waits.
    void ChooseMenu(const std::string& path);
    CMainFrame* Frame();
    CMainView* View();
    host::WindowAccess Window();

    // The control with the id where a person would look for it (a modal dialog that is up, else
    // the page on show); a failure of the test and null when there is none. parentId as ID@PARENT.
    CWnd* Ctrl(int id, int parentId = 0);
    template <class T> T* Ctrl(int id, int parentId = 0) {
        CWnd* pWnd = Ctrl(id, parentId);
        T* pCtrl = dynamic_cast<T*>(pWnd);
        if (pWnd && !pCtrl)
            ADD_FAILURE() << "control " << id << " is not of the kind asked for";
        return pCtrl;
    }
    // What the control shows (a blank address field shows "").
    std::string Text(int id);
    bool IsShown(int id);
    bool IsEnabled(int id);
    // The person's actions; each answers whether it could be done (a refused action is not a
    // failure by itself, so a test can expect a refusal; Refusal() says why).
    bool Type(int id, const std::string& text);
    bool Pick(int id, const std::string& entry);
    bool Click(int id);
    bool Tick(int id);
    std::string Refusal() const { return m_driver.LastRefusal(); }

    std::string Status();
    std::string Caption();
    std::string ApModeText();
    // The caption, the page on show, the pop-ups and the status line as text.
    std::string Dump();

    // ---- boxes and waits -----------------------------------------------------------------
    // The next message box must show exactly this text; it is answered with the button given.
    void ExpectBox(const std::string& text, int answer = IDOK);
    // The whole text and the caption of the last message box shown ("" when none was).
    std::string LastBoxText() const;
    std::string LastBoxCaption() const;
    // A click the page answers with this box and nothing written; false when it was not so.
    bool ClickRefused(int id, const std::string& box);
    // The device's replies in, until no request is outstanding; the clock does not move.
    bool Settle();
    // Settle, then the pages' timers run (the clock jumps to each in turn) until the window is
    // idle; false when it is not within maxClockMs of the manual clock.
    bool WaitIdle(uint64_t maxClockMs = 180000);
    // Moves the manual clock; the timers due on the way run.
    void Advance(uint64_t ms);

    platform::TestDriver m_driver;

private:
    struct RunningDevice;
    std::unique_ptr<RunningDevice> m_ownDevice;
    RunningDevice* m_device = nullptr;
};

} // namespace pagetest
