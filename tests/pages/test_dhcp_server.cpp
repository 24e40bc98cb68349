// The DHCP Server page: the dynamic pool (first address and count), its checks, the on/off
// state, the current IP mapping list, and the static pool with its editor. The second device's
// static pool has a free slot before the used ones: edits, deletes and duplicate checks must
// reach the entry's own slot all the same.
#include "tests/pages/page_test.h"

#include "pages/network/dhcp_server_dlg.h"
#include "pages/network/page_requests.h"
#include "pages/network/static_pool_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

const std::string kFunction = "1.3.6.1.4.1.171.10.37.44.3.1.1.0";
const std::string kScope = "1.3.6.1.4.1.171.10.37.44.3.1.2.3.0";
const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";
const std::string kStaticDelete = "1.3.6.1.4.1.171.10.37.44.3.1.3.3.0";

// An object of the dynamic pool (column of its table, row 1).
std::string Pool(int column) {
    return "1.3.6.1.4.1.171.10.37.44.3.1.2.2.1." + std::to_string(column) + ".1";
}
// A cell of the static pool table: column, slot.
std::string Slot(int column, int slot) {
    return "1.3.6.1.4.1.171.10.37.44.3.1.3.2.1." + std::to_string(column) + "." +
           std::to_string(slot);
}

constexpr int kStaticRadio = 1286;
constexpr int kMappingRadio = 1100;
constexpr int kFunctionCombo = 2085;
constexpr int kFirstIp = 2088;
constexpr int kCount = 2089;
constexpr int kMask = 2090;
constexpr int kGateway = 1995;
constexpr int kWins = 2023;
constexpr int kDns = 2027;
constexpr int kDomain = 2091;
constexpr int kLease = 2092;
constexpr int kSave = 1190;
constexpr int kEntries = 2103;
constexpr int kAdd = 2033;
constexpr int kEdit = 2474;
constexpr int kDel = 2145;
// The editor's fields.
constexpr int kHostName = 1039;
constexpr int kEntryIp = 1008;
constexpr int kEntryMac = 2106;
constexpr int kEntryMask = 1056;
constexpr int kEntryGateway = 1077;
constexpr int kEntryDns = 1097;
constexpr int kEntryWins = 1089;
constexpr int kEntryDomain = 2109;

constexpr char kDeleteQuestion[] = "Are you sure that you want to delete the selected entry ?";

// The second device (static pool: slot 1 free; printer, camera, nas in slots 2 to 4) with the
// server switched on.
DeviceSetup AltServerOn(std::vector<DeviceValue> more = {}) {
    DeviceSetup setup;
    setup.altDevice = true;
    setup.values = {{kFunction, "2", "1"}};
    setup.values.insert(setup.values.end(), more.begin(), more.end());
    return setup;
}

// A form with some fields made bad, and the refusal that is shown: its box and the field that
// gets the focus.
struct BadField {
    int field;
    const char* value;
};
struct RefusedForm {
    std::vector<BadField> bad;
    const char* box;
    int focused;
};

class DhcpServerPage : public pagetest::PageTest {
protected:
    void OpenOn(const DeviceSetup& device, bool shared = false) {
        PageTest::OpenPage(device, "DHCP Server", shared);
    }
    void OpenStaticPool(const DeviceSetup& device, bool shared = false) {
        OpenOn(device, shared);
        ASSERT_TRUE(Click(kStaticRadio));
        ASSERT_TRUE(WaitIdle());
    }
    CListCtrl* List(int id) { return Ctrl<CListCtrl>(id); }
    std::vector<std::string> Row(int listId, int row) {
        std::vector<std::string> cells;
        CListCtrl* pList = List(listId);
        for (int c = 0; c < pList->GetHeaderCtrl()->GetItemCount(); ++c)
            cells.push_back(pList->GetItemText(row, c).str());
        return cells;
    }
    void PickEntry(int row) {
        ASSERT_TRUE(m_driver.ClickListRow(List(kEntries), row, 1)) << Refusal();
    }
    void TypePool(const std::string& first, const std::string& count) {
        ASSERT_TRUE(Type(kFirstIp, first));
        ASSERT_TRUE(Type(kCount, count));
    }
    // The editor after Add, filled with a new entry.
    void FillNewEntry(const std::string& host, const std::string& ip, const std::string& mac) {
        ASSERT_TRUE(Click(kAdd));
        ASSERT_TRUE(Type(kHostName, host));
        ASSERT_TRUE(Type(kEntryIp, ip));
        ASSERT_TRUE(Type(kEntryMac, mac));
        ASSERT_TRUE(Type(kEntryMask, "255.255.255.0"));
    }
    std::string EditorCaption() {
        CString strCaption;
        g_dlgStaticPool.m_dlgEdit.GetWindowText(strCaption);
        return strCaption.str();
    }
    // The host names list 2103 shows, in order.
    std::vector<std::string> EntryNames() {
        std::vector<std::string> names;
        for (int i = 0; i < List(kEntries)->GetItemCount(); ++i)
            names.push_back(List(kEntries)->GetItemText(i, 1).str());
        return names;
    }
    void ExpectWaitEnded() {
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
        EXPECT_TRUE(Frame()->IsWindowEnabled());
    }
};

SetPdu PoolSet(const std::string& first, const std::string& last, bool withDomain = true) {
    SetPdu pdu = {{Pool(3), "64", first},          {Pool(4), "64", last},
                  {Pool(6), "64", "255.0.0.0"},    {Pool(7), "64", "10.0.0.254"},
                  {Pool(8), "64", "0.0.0.0"},      {Pool(9), "64", "10.0.0.53"},
                  {Pool(10), "4", "example.test"}, {Pool(11), "2", "86400"}};
    if (!withDomain)
        pdu.erase(pdu.begin() + 6);
    return pdu;
}

// One write of a static pool slot as the editor makes it (gateway, DNS and WINS left blank).
SetPdu EntrySet(int slot, const std::string& host, const std::string& ip, const std::string& mac,
                const std::string& mask, const std::string& domain, const std::string& status) {
    return {{Slot(3, slot), "4", host},       {Slot(4, slot), "64", ip},
            {Slot(5, slot), "4x", mac},       {Slot(6, slot), "64", mask},
            {Slot(7, slot), "64", "0.0.0.0"}, {Slot(8, slot), "64", "0.0.0.0"},
            {Slot(9, slot), "64", "0.0.0.0"}, {Slot(10, slot), "4", domain},
            {Slot(2, slot), "2", status}};
}

// ---- dynamic pool and mapping list --------------------------------------------------------------

TEST_F(DhcpServerPage, ShowsThePoolAsACountAndTheLeasesWithTheirHostNames) {
    OpenOn({}, true);
    EXPECT_EQ(Caption(), "DHCP Server");
    EXPECT_EQ(Text(kFunctionCombo), "Enable");
    EXPECT_EQ(Text(kFirstIp), "10.0.0.100");
    EXPECT_EQ(Text(kCount), "100") << "10.0.0.100 to 10.0.0.199";
    EXPECT_FALSE(IsShown(1020));
    EXPECT_EQ(Text(2739), "The Range of Pool (1-254)");
    EXPECT_FALSE(IsShown(2093));
    EXPECT_TRUE(IsEnabled(kDomain));

    ASSERT_TRUE(Click(kMappingRadio));
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(IsShown(kFunctionCombo));
    EXPECT_FALSE(IsShown(2473));
    ASSERT_EQ(List(1178)->GetItemCount(), 3);
    EXPECT_EQ(Row(1178, 0)[4], "1:02:03") << "the hundredths are cut";
    EXPECT_EQ(Row(1178, 2)[4], "TimeOut");
    EXPECT_EQ(List(1178)->GetColumnWidth(0), 0);
    ASSERT_EQ(List(1191)->GetItemCount(), 3);
    EXPECT_EQ(Row(1191, 0),
              (std::vector<std::string>{"1", "printer", "02004B520801", "10.0.0.21"}));
    EXPECT_EQ(Row(1191, 1)[1], "nas");
    EXPECT_EQ(Row(1191, 2)[1], "") << "a MAC address the static pool does not know";

    ASSERT_TRUE(Click(1275));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(IsShown(kFunctionCombo));
}

TEST_F(DhcpServerPage, TheMappingListAsksTheDeviceToRebuildBothLeaseLists) {
    OpenOn({});
    ClearSets();
    ASSERT_TRUE(Click(kMappingRadio));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{"1.3.6.1.4.1.171.10.37.44.3.1.4.1.0", "2", "1"},
                                            {"1.3.6.1.4.1.171.10.37.44.3.1.4.3.0", "2", "1"}}}));
    EXPECT_EQ(List(1178)->GetItemCount(), 3);
}

TEST_F(DhcpServerPage, TheCountGivesTheLastAddressWithinTheLastOctet) {
    OpenOn({});
    TypePool("10.0.0.200", "56");
    ExpectBox("Invalid IP Range!");
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Text(kCount), "");
    EXPECT_EQ(CWnd::GetFocus(), Ctrl(kCount));
    EXPECT_TRUE(Sets().empty());

    ASSERT_TRUE(Type(kCount, "55"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    // The pool's set is started first, then the function's state is written.
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{PoolSet("10.0.0.200", "10.0.0.254"), {{kFunction, "2", "1"}}}));
    EXPECT_EQ(Text(kCount), "55");
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
    ExpectWaitEnded();
}

// Each check of an enabled pool with one bad field on a good form, then pairs of bad fields
// where the earlier check speaks.
TEST_F(DhcpServerPage, AnEnabledPoolIsCheckedInOrderAndNothingIsSent) {
    const RefusedForm cases[] = {
        {{{kFirstIp, ""}}, "Please input valid IP address", kFirstIp},
        {{{kGateway, "224.0.0.1"}}, "Please input valid Gateway.", kGateway},
        {{{kWins, "10.0.0.255"}}, "Please input valid WINS.", kWins},
        {{{kDns, "240.0.0.1"}}, "Please input valid DNS.", kDns},
        {{{kMask, "255.0.255.0"}}, "Please input valid Submask.", kMask},
        {{{kDomain, "bad domain"}}, "Invalid domain name!", kDomain},
        {{{kFirstIp, "224.0.0.1"}, {kCount, "250"}}, "Please input valid IP address", kFirstIp},
        {{{kCount, "250"}, {kGateway, "224.0.0.1"}}, "Invalid IP Range!", kCount},
        {{{kGateway, "224.0.0.1"}, {kWins, "10.0.0.255"}}, "Please input valid Gateway.", kGateway},
        {{{kWins, "10.0.0.255"}, {kDns, "240.0.0.1"}}, "Please input valid WINS.", kWins},
        {{{kDns, "240.0.0.1"}, {kMask, "255.0.255.0"}}, "Please input valid DNS.", kDns},
        {{{kMask, "255.0.255.0"}, {kLease, "30"}}, "Please input valid Submask.", kMask},
        {{{kLease, "30"}, {kDomain, "bad domain"}},
         "Please input a number between 60 and 31536000!",
         kLease},
    };
    OpenOn({}, true);
    ClearSets();
    for (const RefusedForm& c : cases) {
        SCOPED_TRACE(c.box);
        GoTo("LAN");
        GoTo("DHCP Server");
        // Typed into the fields directly: the range edits would correct a number on leaving.
        for (const BadField& bad : c.bad)
            Ctrl(bad.field)->SetWindowText(bad.value);
        ExpectBox(c.box);
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CWnd::GetFocus(), Ctrl(c.focused));
        EXPECT_TRUE(Sets().empty());
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
    }
}

// The on/off state is written after the pool's set has been started (or alone with "Disable"):
// when the device refuses it, its error stays on the status line, and the page shows the state
// the device still holds.
TEST_F(DhcpServerPage, ARefusedOnOffWriteStaysOnTheStatusLine) {
    struct Case {
        const char* choice;
        std::vector<SetPdu> sets;
        const char* count; // as the device holds the pool afterwards
    };
    const Case cases[] = {
        {"Enable", {PoolSet("10.0.0.100", "10.0.0.149"), {{kFunction, "2", "1"}}}, "50"},
        {"Disable", {{{kFunction, "2", "0"}}}, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // The device's server is off, so that either choice is a change.
        OpenOn({{{kFunction, "2", c.choice == std::string("Enable") ? "0" : "1"}},
                {"set-error " + kFunction + " 5"}});
        ASSERT_TRUE(Pick(kFunctionCombo, c.choice));
        if (IsEnabled(kCount)) {
            ASSERT_TRUE(Type(kCount, "50"));
        }
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Sets(), c.sets);
        EXPECT_EQ(Status(), kGenErrText);
        EXPECT_EQ(Text(kFunctionCombo), c.choice == std::string("Enable") ? "Disable" : "Enable");
        EXPECT_EQ(Text(kCount), c.count);
        ExpectWaitEnded();
        TearDown();
    }
}

TEST_F(DhcpServerPage, DisableWritesOnlyTheFunctionWhateverThePoolHolds) {
    OpenOn({});
    ASSERT_TRUE(Pick(kFunctionCombo, "Disable"));
    EXPECT_FALSE(IsEnabled(kFirstIp));
    EXPECT_FALSE(IsEnabled(kDomain));
    EXPECT_TRUE(IsEnabled(kSave));
    // Fields a person cannot reach any more, holding what no check would pass.
    Ctrl(kFirstIp)->SetWindowText("0.0.0.0");
    Ctrl(kCount)->SetWindowText("250");
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kFunction, "2", "0"}}}));
    EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
}

TEST_F(DhcpServerPage, TheDomainIsWrittenExactlyWhileItsFieldIsOpen) {
    OpenOn({{{kScope, "2", "2"}}});
    EXPECT_FALSE(IsEnabled(kDomain)) << "the domain belongs to the static pool";
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{PoolSet("10.0.0.100", "10.0.0.199", false),
                                           {{kFunction, "2", "1"}}}));

    ClearSets();
    ASSERT_TRUE(SetDeviceValue({kScope, "2", "0"}));
    GoTo("LAN");
    GoTo("DHCP Server");
    ASSERT_TRUE(IsEnabled(kDomain));
    ASSERT_TRUE(Type(kDomain, "lab.test"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Sets().size(), 2u);
    EXPECT_EQ(DeviceHolds(Pool(10)), "4|lab.test");
}

TEST_F(DhcpServerPage, ARefusedPoolWriteIsReportedAndEndsTheWait) {
    OpenOn({{}, {"set-error 1.3.6.1.4.1.171.10.37.44.3.1.2.2 5"}});
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(Status(), "(VrSNMP++) Ok!");
    EXPECT_FALSE(Status().empty());
    EXPECT_EQ(DeviceHolds(Pool(3)), "64|10.0.0.100");
    ExpectWaitEnded();
}

TEST_F(DhcpServerPage, AWirelessClientKeepsTheServerOff) {
    // The page reads radio 1's AP mode afresh on each refresh.
    OpenOn({{{kApMode, "2", "4"}}});
    EXPECT_EQ(Text(kFunctionCombo), "Disable") << "the device says Enable";
    EXPECT_FALSE(IsEnabled(kFunctionCombo));
    for (int id : {kFirstIp, kCount, kMask, kGateway, kDomain, kLease})
        EXPECT_FALSE(IsEnabled(id)) << id;

    ASSERT_TRUE(Click(kStaticRadio));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Text(kFunctionCombo), "Disable");
    EXPECT_FALSE(IsEnabled(kEntries));
    EXPECT_FALSE(IsEnabled(kAdd));

    ASSERT_TRUE(SetDeviceValue({kApMode, "2", "1"}));
    GoTo("LAN");
    GoTo("DHCP Server");
    ASSERT_TRUE(Click(1275));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Text(kFunctionCombo), "Enable");
    EXPECT_TRUE(IsEnabled(kFunctionCombo));
    EXPECT_TRUE(IsEnabled(kFirstIp));
}

// ---- static pool
// ---------------------------------------------------------------------------------

TEST_F(DhcpServerPage, TheStaticPoolListsTheUsedSlotsNumbered) {
    OpenStaticPool(AltServerOn(), true);
    ASSERT_EQ(List(kEntries)->GetItemCount(), 3);
    EXPECT_EQ(Row(kEntries, 0),
              (std::vector<std::string>{"1", "printer", "192.168.0.21", "02004B520811"}));
    EXPECT_EQ(Row(kEntries, 2)[0], "3");
    EXPECT_TRUE(IsEnabled(kAdd));
    EXPECT_FALSE(IsEnabled(kEdit));
    EXPECT_FALSE(IsEnabled(kDel));
    PickEntry(1);
    EXPECT_TRUE(IsEnabled(kEdit));
    EXPECT_TRUE(IsEnabled(kDel));

    // Edit reached without a selected row (a double click beside the rows).
    List(kEntries)->SetItemState(1, 0, LVIS_SELECTED);
    ExpectBox("No item selected!");
    g_dlgStaticPool.OnEdit();
}

TEST_F(DhcpServerPage, AnOffServerClosesTheStaticPool) {
    DeviceSetup alt;
    alt.altDevice = true;
    OpenStaticPool(alt, true);
    EXPECT_EQ(Text(kFunctionCombo), "Disable");
    EXPECT_FALSE(IsEnabled(kEntries));
    for (int id : {kAdd, kEdit, kDel})
        EXPECT_FALSE(IsEnabled(id)) << id;
}

TEST_F(DhcpServerPage, AddWritesTheEntryIntoTheFirstFreeSlot) {
    OpenStaticPool(AltServerOn());
    FillNewEntry("tv", "192.168.0.30", "02004B520814");
    EXPECT_EQ(Text(kEntryDomain), "");
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kFunction, "2", "1"}},
                                           EntrySet(1, "tv", "192.168.0.30", "02004b520814",
                                                    "255.255.255.0", "", "1")}));
    EXPECT_EQ(DeviceHolds(Slot(3, 1)), "4|tv");
    EXPECT_EQ(DeviceHolds(Slot(2, 1)), "2|1");
    ASSERT_EQ(List(kEntries)->GetItemCount(), 4);
    EXPECT_EQ(Row(kEntries, 0),
              (std::vector<std::string>{"1", "tv", "192.168.0.30", "02004B520814"}));
    ExpectWaitEnded();
}

TEST_F(DhcpServerPage, DuplicatesAreFoundPastAFreeSlot) {
    struct Case {
        int editRow; // -1: adding
        const char* ip;
        const char* mac;
        const char* box;
    };
    const Case cases[] = {
        {-1, "192.168.0.23", "02004B520814",
         "There is an existent entry with the same IP Address.\n Please change the IP Address. "},
        {-1, "192.168.0.30", "02004B520812",
         "There is an existent entry with the same MAC Address.Please change the MAC Address. "},
        {1, "192.168.0.23", "02004B520812",
         "There is an existent entry with the same IP Address.\nPlease change the IP Address. "},
        {0, "192.168.0.21", "02004B520813",
         "There is an existent entry with the same MAC Address.\nPlease change the MAC Address. "},
    };
    OpenStaticPool(AltServerOn(), true);
    ClearSets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        if (c.editRow < 0) {
            FillNewEntry("x", c.ip, c.mac);
        } else {
            PickEntry(c.editRow);
            ASSERT_TRUE(Click(kEdit));
            ASSERT_TRUE(Type(kEntryIp, c.ip));
            ASSERT_TRUE(Type(kEntryMac, c.mac));
        }
        ExpectBox(c.box);
        ASSERT_TRUE(Click(kSave));
        // The editor stays open: the window is not idle, only quiet.
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(Sets().empty());
        EXPECT_TRUE(IsShown(kHostName));
    }
}

// The editor's checks other than the duplicates, in their order: each case breaks one or two
// fields of a good new entry; the earlier check speaks, the focus goes to its field, and nothing
// is sent. Both captions are the editor's own.
TEST_F(DhcpServerPage, TheEditorChecksItsFieldsInOrder) {
    const char* const kHostBits0 =
        "The combination of IP address and subnet mask is invalid.\n"
        "All of the bits in the host address portion of the IP address are set to be 0.\n"
        "Please enter a valid combination of IP address and subnet mask.";
    const RefusedForm cases[] = {
        {{{kHostName, "tv box"}}, "Invalid Host Name", kHostName},
        {{{kHostName, "tv/1"}, {kEntryIp, "224.0.0.1"}}, "Invalid Host Name", kHostName},
        {{{kEntryIp, "127.0.0.30"}}, "Please input valid IP address", kEntryIp},
        {{{kEntryIp, "224.0.0.1"}, {kEntryMac, "02004B52"}},
         "Please input valid IP address",
         kEntryIp},
        {{{kEntryMac, "02004B52"}}, "Invalid MAC Address.", kEntryMac},
        {{{kEntryMac, "030000000001"}, {kHostName, ""}}, "Invalid MAC Address.", kEntryMac},
        {{{kHostName, ""}, {kEntryMask, "255.0.255.0"}}, "Invalid Host Name!", kHostName},
        {{{kEntryMask, "255.0.255.0"}, {kEntryGateway, "224.0.0.1"}},
         "Please input valid Submask.",
         kEntryMask},
        {{{kEntryGateway, "224.0.0.1"}, {kEntryWins, "192.168.0.255"}},
         "Please input valid Gateway.",
         kEntryGateway},
        {{{kEntryWins, "192.168.0.255"}, {kEntryDns, "240.0.0.1"}},
         "Please input valid WINS.",
         kEntryWins},
        {{{kEntryDns, "240.0.0.1"}, {kEntryDomain, "lab test"}},
         "Please input valid DNS.",
         kEntryDns},
        {{{kEntryIp, "192.168.0.0"}, {kEntryDomain, "lab test"}}, kHostBits0, kEntryIp},
        {{{kEntryDomain, "lab test"}}, "Invalid domain name", kEntryDomain},
    };
    OpenStaticPool(AltServerOn(), true);
    ClearSets();
    for (const RefusedForm& c : cases) {
        SCOPED_TRACE(c.box);
        FillNewEntry("tv", "192.168.0.30", "02004B520814");
        EXPECT_EQ(EditorCaption(), "Static IP Pool Adding");
        for (const BadField& bad : c.bad)
            Ctrl(bad.field)->SetWindowText(bad.value);
        ExpectBox(c.box);
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(CWnd::GetFocus(), Ctrl(c.focused));
        EXPECT_TRUE(Sets().empty());
        EXPECT_TRUE(IsShown(kHostName)) << "the editor stays open";
    }
    // Editing has its own caption and the same checks.
    PickEntry(1);
    ASSERT_TRUE(Click(kEdit));
    EXPECT_EQ(EditorCaption(), "Static IP Pool Setting");
    ASSERT_TRUE(Type(kEntryDomain, "lab test"));
    ExpectBox("Invalid domain name");
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(DhcpServerPage, EditClearsTheEntrysOwnSlotThenWritesIt) {
    OpenStaticPool(AltServerOn());
    PickEntry(1);
    ASSERT_TRUE(Click(kEdit));
    EXPECT_EQ(Text(kHostName), "camera");
    EXPECT_EQ(Text(kEntryIp), "192.168.0.22");
    ASSERT_TRUE(Type(kHostName, "cam2"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{
                          EntrySet(3, "cam2", "0.0.0.0", "000000000000", "0.0.0.0", "", "0"),
                          {{kFunction, "2", "1"}},
                          EntrySet(3, "cam2", "192.168.0.22", "02004b520812", "255.255.255.0",
                                   "example.test", "1")}));
    EXPECT_EQ(DeviceHolds(Slot(3, 3)), "4|cam2");
    EXPECT_EQ(DeviceHolds(Slot(4, 3)), "64|192.168.0.22");
    EXPECT_EQ(DeviceHolds(Slot(3, 2)), "4|printer");
    EXPECT_EQ(Row(kEntries, 1)[1], "cam2");
    ExpectWaitEnded();
}

TEST_F(DhcpServerPage, AFailedEntryWriteAfterTheClearingWriteIsReported) {
    OpenStaticPool(AltServerOn());
    PickEntry(1);
    ASSERT_TRUE(Click(kEdit));
    ASSERT_TRUE(Type(kHostName, "cam2"));
    ASSERT_TRUE(Click(kSave));
    // The clearing write is on its way; what follows is refused.
    ASSERT_TRUE(AddFault("set-error 1.3.6.1.4.1.171.10.37.44.3.1.3.2 5"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Status(), kGenErrText);
    // The device has lost the entry, and the lists, read again, say so.
    EXPECT_EQ(DeviceHolds(Slot(4, 3)), "64|0.0.0.0");
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"printer", "nas"}));
    ExpectWaitEnded();
}

// The on/off state goes with every entry the editor writes: when it is refused, the entry is not
// written, the error stays, and the lists show what the device holds (an edited entry has been
// cleared already).
TEST_F(DhcpServerPage, ARefusedOnOffWriteStopsTheEditorsWrites) {
    struct Case {
        const char* name;
        bool adding;
        std::vector<SetPdu> sets;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"adding", true, {{{kFunction, "2", "1"}}}, {"printer", "camera", "nas"}},
        {"editing",
         false,
         {EntrySet(3, "camera", "0.0.0.0", "000000000000", "0.0.0.0", "", "0"),
          {{kFunction, "2", "1"}}},
         {"printer", "nas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenStaticPool(AltServerOn());
        ASSERT_TRUE(AddFault("set-error " + kFunction + " 5"));
        if (c.adding) {
            FillNewEntry("tv", "192.168.0.30", "02004B520814");
        } else {
            PickEntry(1);
            ASSERT_TRUE(Click(kEdit));
        }
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Sets(), c.sets);
        EXPECT_EQ(Status(), kGenErrText);
        EXPECT_EQ(EntryNames(), c.entries);
        EXPECT_EQ(Text(kFunctionCombo), "Enable");
        ExpectWaitEnded();
        EXPECT_TRUE(IsEnabled(kAdd));
        TearDown();
    }
}

// The lists read again while the editor is open (the sub-page chosen again): the editor still
// writes the slot it was opened for, or says why it cannot.
TEST_F(DhcpServerPage, TheEditorKeepsItsSlotAcrossANewReadOfTheLists) {
    OpenStaticPool(AltServerOn());
    FillNewEntry("tv", "192.168.0.30", "02004B520814");
    ASSERT_TRUE(Click(kStaticRadio));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(IsShown(kHostName));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kFunction, "2", "1"}},
                                           EntrySet(1, "tv", "192.168.0.30", "02004b520814",
                                                    "255.255.255.0", "", "1")}));
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"tv", "printer", "camera", "nas"}));

    // The entry being edited is deleted behind the editor's back.
    ClearSets();
    PickEntry(2);
    ASSERT_TRUE(Click(kEdit));
    ASSERT_TRUE(SetDeviceValue({Slot(4, 3), "64", "0.0.0.0"}));
    ASSERT_TRUE(Click(kStaticRadio));
    ASSERT_TRUE(Settle());
    ExpectBox("The entry is no longer on the device. Please open it again.");
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(DhcpServerPage, DelAsksThenDeletesTheEntrysOwnSlot) {
    OpenStaticPool(AltServerOn());
    PickEntry(2);
    ExpectBox(kDeleteQuestion, IDNO);
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());

    PickEntry(2);
    ExpectBox(kDeleteQuestion, IDYES);
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kStaticDelete, "2", "4"}}}));
    ASSERT_EQ(List(kEntries)->GetItemCount(), 2);
    EXPECT_EQ(Row(kEntries, 1)[1], "camera");
    ExpectWaitEnded();
}

TEST_F(DhcpServerPage, TheEditorWritesTheDomainExactlyWhileItsFieldIsOpen) {
    OpenStaticPool(AltServerOn({{kScope, "2", "1"}}));
    FillNewEntry("tv", "192.168.0.30", "02004B520814");
    EXPECT_FALSE(IsEnabled(kEntryDomain)) << "the domain belongs to the dynamic pool";
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    SetPdu withoutDomain =
        EntrySet(1, "tv", "192.168.0.30", "02004b520814", "255.255.255.0", "", "1");
    withoutDomain.erase(withoutDomain.begin() + 7);
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kFunction, "2", "1"}}, withoutDomain}));

    ASSERT_TRUE(SetDeviceValue({kScope, "2", "0"}));
    ASSERT_TRUE(Click(1275));
    ASSERT_TRUE(Click(kStaticRadio));
    ASSERT_TRUE(WaitIdle());
    PickEntry(0);
    ASSERT_TRUE(Click(kEdit));
    ASSERT_TRUE(IsEnabled(kEntryDomain));
    ASSERT_TRUE(Type(kEntryDomain, "lab.test"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(DeviceHolds(Slot(10, 1)), "4|lab.test");
}

} // namespace
