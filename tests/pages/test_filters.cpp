// The Filters page and its two sub-pages.
//
// Wireless MAC ACL: the list without free slots, the add refusals (invalid, duplicate in any
// case, 256 entries), an add writing the address then the mode, a delete, a client's MAC added
// with "Reject", an empty walk turning the mode to "Disable", client mode forcing "Disable", the
// zone-defence warnings, and the ".acl" file carried through a real FTP server both ways.
//
// WLAN partition: the sub-page switch, only `dot11EthernetToWlanAccess` of the interface group
// read and written, the rows' radio buttons from and to the values, Save's order and texts, the
// multicast warning, the Multi-SSID and client-mode locks.
#include "tests/pages/transfer_test.h"

#include <algorithm>
#include <cctype>

#include "pages/admin/client_info_dlg.h"
#include "pages/network/filters_dlg.h"
#include "platform/text_dump.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

const std::string kMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.2.1.1.1";
const std::string kAddMac = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.2.1.2.1";
const std::string kDeleteMac = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.2.1.3.1";
// Prefix for one ACL slot; the slot ID is appended, so slot 5 is kAclSlot + "5". The default
// device holds entries in slots 2, 3 and 5, which is why the list's second column reads 2, 3, 5
// while the first counts 1, 2, 3.
const std::string kAclSlot = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.3.1.2.1."; // + ID
const std::string kZoneDefence = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.7.1.1.1.1";
const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";
const std::string kClientTrigger = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.1.1.1.1";
const std::string kEthernetToWlan = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.2.1";
// Prefix for one partition row. Row r uses column 4 + r and suffix ".1", so the primary SSID (row
// 0) is kPartitionRow + "4.1" and Multi-SSID 7 (row 7) is kPartitionRow + "11.1".
const std::string kPartitionRow = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1."; // + 4..11 + ".1"
const std::string kLinkIntegrity = "1.3.6.1.4.1.171.10.37.44.3.2.1.1.3.1";
const std::string kMssidState = "1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1";

// The MAC ACL sub-page's controls.
constexpr int kModeCombo = 2340;
constexpr int kMacEdit = 2341;
constexpr int kAdd = 1205;
constexpr int kDel = 2145;
constexpr int kSave = 1190;
constexpr int kAddClient = 2869;
constexpr int kUploadFile = 1026;
constexpr int kBrowse = 2981;
constexpr int kUpload = 2980;
constexpr int kDownloadFile = 1028;
constexpr int kDownload = 2274;
// The WLAN partition sub-page's.
constexpr int kPartitionRadio = 2554;
constexpr int kMacAclRadio = 1290;
constexpr int kEthernetToWlanCheck = 1693;
constexpr int kLinkIntegrityCombo = 1338;
constexpr int kFirstRowRadio = 1251;

// Both warnings are compared verbatim against the message box, so their wording and punctuation
// must stay exactly as the page shows them.
constexpr char kZoneWarning[] = "Zone defence would be disable.";
constexpr char kMulticastWarning[] =
    "AP will block all multicast/broadcast packets from Ethernet to Wireless, except DHCP's.";

using Rows = std::vector<std::vector<std::string>>;

// Returns an upper-cased copy, so file contents written by the device compare equal whatever case
// it uses for the hex digits. The cast to unsigned char keeps std::toupper defined for bytes above
// 127.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Fixture for both sub-pages. The accessors reach the live dialogs through the main view, so they
// are valid only after OpenWindow.
class FiltersPage : public TransferPageTest {
protected:
    CFiltersDlg& Page() { return View()->m_dlgFilters; }
    CWirelessMacAclDlg& Acl() { return Page().m_dlgMacAcl; }
    CWlanPartitionDlg& Partition() { return Page().m_dlgPartition; }
    // Snapshot of the ACL list, three texts per row: the 1-based row number, the slot ID and the
    // upper-case address. Tests compare whole snapshots, so an added column stays invisible to
    // them unless it is read here.
    Rows AclRows() {
        Rows rows;
        CListCtrl& list = Acl().m_lstAcl;
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back({list.GetItemText(i, 0).str(), list.GetItemText(i, 1).str(),
                            list.GetItemText(i, 2).str()});
        return rows;
    }
    // The sets after the refresh's client trigger.
    std::vector<SetPdu> SetsAfterRefresh() {
        // The remove-erase drops every set equal to the client trigger, not just the first,
        // leaving only the writes a test caused.
        std::vector<SetPdu> sets = Sets();
        sets.erase(std::remove(sets.begin(), sets.end(), SetPdu{{kClientTrigger, "2", "1"}}),
                   sets.end());
        return sets;
    }
    // The order matters: the device must be up before the window opens, and "Filters" opens on the
    // MAC ACL sub-page unless the partition was chosen earlier.
    void OpenAcl(DeviceSetup setup = {}) {
        StartDevice(setup);
        OpenWindow();
        GoTo("Filters");
    }
    bool TypeAndAdd(const std::string& mac) {
        // The && chain stops at the first failure, so a failed Type never clicks Add.
        return Type(kMacEdit, mac) && Click(kAdd) && WaitIdle();
    }
};

// ---- Wireless MAC ACL ------------------------------------------------------------------------

TEST_F(FiltersPage, ShowsTheListWithoutFreeSlotsAndTheClients) {
    OpenAcl();
    EXPECT_TRUE(Acl().IsWindowVisible());
    EXPECT_FALSE(Partition().IsWindowVisible());
    // Only occupied slots appear, renumbered from 1; slot IDs keep their gaps (2, 3, 5).
    EXPECT_EQ(
        AclRows(),
        (Rows{{"1", "2", "02004B520201"}, {"2", "3", "02004B520202"}, {"3", "5", "02004B520203"}}));
    EXPECT_EQ(Text(kModeCombo), "Disable");
    // With the mode at "Disable", the edit and Add are locked but Save stays usable; Del waits for
    // a clicked row.
    EXPECT_FALSE(IsEnabled(kMacEdit));
    EXPECT_FALSE(IsEnabled(kAdd));
    EXPECT_TRUE(IsEnabled(kSave));
    EXPECT_FALSE(IsEnabled(kDel));
    EXPECT_EQ(Text(2008), "Wireless MAC ACL Settings");
    // The client section holds the stations of the Client Information page, the primary SSID
    // by its name.
    CListCtrl& clients = Acl().m_lstClients;
    // The third station belongs to a Multi-SSID, so its second column shows "Multi-SSID 1" instead
    // of the primary SSID's name.
    ASSERT_EQ(clients.GetItemCount(), 3);
    EXPECT_EQ(clients.GetItemText(0, 0).str(), "02004B520301");
    EXPECT_EQ(clients.GetItemText(0, 1).str(), "kwr5170-test");
    EXPECT_EQ(clients.GetItemText(2, 1).str(), "Multi-SSID 1");
    EXPECT_EQ(clients.GetItemText(0, 4).str(), "62 %");
    // Reading writes only the client trigger; the station walk's completion was a one-shot.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kClientTrigger, "2", "1"}}}));
    // The client page's one-shot counter is back to zero after this page consumed the walk's
    // completion.
    EXPECT_EQ(View()->m_dlgClientInfo.m_nOneShot, 0);
}

TEST_F(FiltersPage, AnEmptyListTurnsTheModeToDisable) {
    // The three default slots are overwritten with zero addresses, so the walk finds nothing. The
    // refresh then writes mode 3 itself, replacing the 1 the device held, and the combo shows
    // "Disable".
    OpenAcl({{{kMode, "2", "1"},
              {kAclSlot + "2", "4x", "000000000000"},
              {kAclSlot + "3", "4x", "000000000000"},
              {kAclSlot + "5", "4x", "000000000000"}}});
    EXPECT_TRUE(AclRows().empty());
    EXPECT_EQ(SetsAfterRefresh(), (std::vector<SetPdu>{{{kMode, "2", "3"}}}));
    EXPECT_EQ(Text(kModeCombo), "Disable");
    EXPECT_FALSE(IsEnabled(kDel));
    EXPECT_FALSE(IsEnabled(kAdd));
}

TEST_F(FiltersPage, AddRefusesInOrderAndSendsNothing) {
    OpenAcl({{{kMode, "2", "1"}}});
    struct Case {
        std::string typed;
        std::string box;
        bool focused;
    };
    // The checks run in this order: empty text, wrong length, then duplicate. "02004b520202"
    // matches the stored "02004B520202", so the duplicate test ignores case. Only the two format
    // errors return focus to the edit.
    const Case cases[] = {
        {"", "Invalid MAC Address!", true},
        {"02004B5202", "Invalid MAC Address.", true},
        {"02004b520202",
         "There is an existent entry with the same MAC Address.\nPlease change "
         "the MAC Address.",
         false},
        {"02004B520203", "There is an existent entry with the same MAC Address.\nPlease change the MAC Address.", false},
    };
    // Cleared after opening, so any set seen below can only come from an Add.
    ClearSets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(Type(kMacEdit, c.typed));
        // Each box is announced before the click that raises it.
        ExpectBox(c.box);
        ASSERT_TRUE(Click(kAdd));
        ASSERT_TRUE(WaitIdle());
        if (c.focused) {
            EXPECT_EQ(CWnd::GetFocus(), Ctrl(kMacEdit));
            // A refused Add leaves the refresh's status text in place.
            EXPECT_EQ(Status(), "Refresh OK!");
        }
    }
    EXPECT_TRUE(Sets().empty());
}

TEST_F(FiltersPage, TheFullListRefusesTheNextEntry) {
    DeviceSetup setup{{{kMode, "2", "2"}}};
    char mac[13];
    // Fills all 256 slots. "%04x" turns id 1 into "02004b520001" and id 256 into "02004b520100".
    // The 13-byte buffer holds 12 hex digits plus the terminator.
    for (int id = 1; id <= 256; ++id) {
        std::snprintf(mac, sizeof(mac), "02004b52%04x", id);
        setup.values.push_back({kAclSlot + std::to_string(id), "4x", mac});
    }
    OpenAcl(setup);
    ASSERT_EQ(AclRows().size(), 256u);
    ClearSets();
    ExpectBox("Maximum number of Access Control List is 256!");
    // 02004B52FFFF matches no stored entry (the highest is ...0100), so this box can only come
    // from the size check.
    ASSERT_TRUE(TypeAndAdd("02004B52FFFF"));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(FiltersPage, AddWritesTheAddressThenTheModeAndReadsTheListAgain) {
    OpenAcl({{{kMode, "2", "1"}}});
    ClearSets();
    ASSERT_TRUE(TypeAndAdd("02004B5202AA"));
    // The address goes out in lower case, followed by a mode set that repeats the held value 1.
    // Afterwards the list is read again: it holds 4 rows, the edit is emptied and the status is
    // that of the read.
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{{{kAddMac, "4x", "02004b5202aa"}}, {{kMode, "2", "1"}}}));
    EXPECT_EQ(AclRows().size(), 4u);
    EXPECT_EQ(Text(kMacEdit), "");
    EXPECT_EQ(Status(), "Get OK.");
}

TEST_F(FiltersPage, DelRemovesTheClickedEntry) {
    OpenAcl({{{kMode, "2", "1"}}});
    // Row 1 counts from 0, so this picks slot 3, 02004B520202.
    ASSERT_TRUE(m_driver.ClickListRow(&Acl().m_lstAcl, 1));
    EXPECT_TRUE(IsEnabled(kDel));
    ClearSets();
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    // Unlike Add, a delete writes no mode. The remaining rows are renumbered (slot 5 becomes row
    // 2), and Del locks again because no row stays selected.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kDeleteMac, "4x", "02004b520202"}}}));
    EXPECT_EQ(AclRows(), (Rows{{"1", "2", "02004B520201"}, {"2", "5", "02004B520203"}}));
    EXPECT_FALSE(IsEnabled(kDel));
}

TEST_F(FiltersPage, AddingAClientRejectsIt) {
    OpenAcl({{{kMode, "2", "1"}}});
    // Client row 2 is the third station, 02004B520303.
    ASSERT_TRUE(m_driver.ClickListRow(&Acl().m_lstClients, 2));
    EXPECT_TRUE(IsEnabled(kAddClient));
    ClearSets();
    ASSERT_TRUE(Click(kAddClient));
    ASSERT_TRUE(WaitIdle());
    // The mode set carries 2 although the device held 1, and the combo then reads "Reject".
    // DeviceHolds reports "type|value".
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{{{kAddMac, "4x", "02004b520303"}}, {{kMode, "2", "2"}}}));
    EXPECT_EQ(Text(kModeCombo), "Reject");
    EXPECT_EQ(DeviceHolds(kMode), "2|2");
}

TEST_F(FiltersPage, ClientModeForcesDisable) {
    // kApMode at 4, the client-mode value used in the partition tests too, overrides the held mode
    // 1: the combo shows "Disable", and both it and the edit are locked.
    OpenAcl({{{kMode, "2", "1"}, {kApMode, "2", "4"}}});
    EXPECT_EQ(Text(kModeCombo), "Disable");
    EXPECT_FALSE(IsEnabled(kModeCombo));
    EXPECT_FALSE(IsEnabled(kMacEdit));
}

TEST_F(FiltersPage, ZoneDefenceWarnsAndLocksTheUpload) {
    StartDevice({{{kMode, "2", "1"}, {kZoneDefence, "2", "1"}}});
    // Both boxes are announced before GoTo because the refresh raises them, and the file controls
    // stay locked while zone defence is on.
    OpenWindow(&m_ftp);
    // Once for the mode read, once for the mode rule at the end of the refresh.
    ExpectBox(kZoneWarning);
    ExpectBox(kZoneWarning);
    GoTo("Filters");
    EXPECT_FALSE(IsEnabled(kBrowse));
    EXPECT_FALSE(IsEnabled(kUploadFile));
    // Choosing "Reject" says nothing, "Disable" warns again.
    ASSERT_TRUE(Pick(kModeCombo, "Reject"));
    ExpectBox(kZoneWarning);
    // The third announced box belongs to this pick, since picking "Reject" raised none.
    ASSERT_TRUE(Pick(kModeCombo, "Disable"));
}

// ---- the ".acl" file ---------------------------------------------------------------------------

TEST_F(FiltersPage, UploadLoadsTheFileIntoTheDevicesList) {
    StartWithServer({{{kMode, "2", "2"}}});
    // The file lives in the FTP server's root, so the device can fetch it by its bare name.
    const std::string path = m_ftpPeer.RootDir() + "/list.acl";
    ASSERT_TRUE(kwr::test::WriteFile(path, "02004B52AA01\r\n02004B52AA02\r\n"));
    OpenWithHostServer("Filters");
    // With host server settings the label says "Local", the download name edit is hidden and
    // Browse fills the upload path.
    EXPECT_EQ(Text(2999), "Load ACL File to Local Hard Driver :");
    EXPECT_FALSE(IsShown(kDownloadFile));
    m_driver.AnswerNextFileDialog(path.c_str());
    ASSERT_TRUE(Click(kBrowse));
    EXPECT_EQ(m_driver.FileDialogs().back().filter, "All Files(*.*)|*.*|ACL File(*.acl)|*.acl||");
    ClearSets();
    ASSERT_TRUE(Click(kUpload));
    EXPECT_TRUE(Waiting());
    ASSERT_TRUE(Settle());
    const std::vector<SetPdu> sets = Sets();
    ASSERT_GE(sets.size(), 3u);
    // Only the bare name "list.acl" is sent, not the local path; then come the command and upgrade
    // sets, in that order.
    EXPECT_EQ(sets[0], FtpGroupSet("list.acl"));
    EXPECT_EQ(sets[1], (SetPdu{{kFtpCommand, "2", "1"}}));
    EXPECT_EQ(sets[2], (SetPdu{{kFtpUpgrade, "2", "9"}}));
    EXPECT_EQ(Status(), "Upgrade configuration file success.");
    // The device loads the file meanwhile; the list is read when the wait ends.
    ASSERT_TRUE(TransfersOver());
    // The wait after a successful upload lasts 10000 ms of test time: at 9999 it still runs, at
    // 10000 it ends, clearing the path and reading the list.
    Advance(9999);
    EXPECT_TRUE(Waiting());
    Advance(1);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Text(kUploadFile), "");
    ASSERT_TRUE(WaitIdle());
    // The file replaced the list: slots 1 and 2 hold its entries in lower case and slot 3 is
    // empty, so the earlier entries in slots 2, 3 and 5 are gone.
    EXPECT_EQ(DeviceHolds(kAclSlot + "1"), "4x|02004b52aa01");
    EXPECT_EQ(DeviceHolds(kAclSlot + "2"), "4x|02004b52aa02");
    EXPECT_EQ(DeviceHolds(kAclSlot + "3"), "4x|000000000000");
    EXPECT_EQ(AclRows(), (Rows{{"1", "1", "02004B52AA01"}, {"2", "2", "02004B52AA02"}}));
    EXPECT_EQ(Status(), "Get OK.");
}

TEST_F(FiltersPage, DownloadPutsTheListOnTheServerByteForByte) {
    StartWithServer();
    OpenWithHostServer("Filters");
    const std::string path = m_ftpPeer.RootDir() + "/saved";
    m_driver.AnswerNextFileDialog(path.c_str());
    ClearSets();
    ASSERT_TRUE(Click(kDownload));
    // Download uses a save dialog with its own filter. The chosen path ends in "saved", and ".acl"
    // is appended before the name is sent.
    EXPECT_EQ(m_driver.FileDialogs().back().filter, "(*.ACL)|*.acl|(*.*)|*.*||");
    EXPECT_FALSE(m_driver.FileDialogs().back().open);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{FtpGroupSet("saved.acl"), {}, {{kFtpCommand, "2", "5"}}}));
    EXPECT_EQ(Status(), "Server connected, upgrade acl.");
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Idle());
    ASSERT_TRUE(TransfersOver());
    // The server's file holds every list entry, one per CRLF line, in the order of the list.
    EXPECT_EQ(Upper(kwr::test::ReadFile(path + ".acl")),
              "02004B520201\r\n02004B520202\r\n02004B520203\r\n");
}

TEST_F(FiltersPage, ADownloadNameGetsTheExtensionOnlyWhenItHasNone) {
    // Remote FTP settings: the typed name is the file's name on the server.
    StartWithServer();
    // With remote settings the typed text is used as the server file name without any dialog.
    OpenWithRemoteServer("Filters");
    struct Case {
        std::string typed;
        std::string sent;
    };
    // ".acl" is appended only when the name lacks the extension in either case, and an existing
    // extension keeps its case ("upper.ACL").
    const Case cases[] = {
        {"saved", "saved.acl"}, {"upper.ACL", "upper.ACL"}, {"lower.acl", "lower.acl"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // TransferTyped returns the sets of one transfer, so front() is that transfer's file name
        // set.
        const std::vector<SetPdu> sets = TransferTyped(kDownloadFile, kDownload, c.typed);
        ASSERT_FALSE(sets.empty());
        EXPECT_EQ(sets.front(), FtpGroupSet(c.sent));
        EXPECT_TRUE(Idle());
        ASSERT_TRUE(TransfersOver());
        EXPECT_EQ(Upper(kwr::test::ReadFile(m_ftpPeer.RootDir() + "/" + c.sent)),
                  "02004B520201\r\n02004B520202\r\n02004B520203\r\n");
    }
    // The login the device was told stays masked in a dump of the sub-page, hidden holders too.
    platform::DumpOptions all;
    // Hidden windows are included because the login edits can sit hidden and still hold text.
    all.includeHidden = true;
    const std::string dump = platform::DumpWindow(&Acl(), all);
    // The password edit shows eight asterisks, and the real password appears neither in the dump
    // nor in the status line.
    EXPECT_NE(dump.find("Edit #1738 \"********\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find(m_ftpPeer.Password()), std::string::npos) << dump;
    EXPECT_EQ(Status().find(m_ftpPeer.Password()), std::string::npos) << Status();
}

TEST_F(FiltersPage, FileNamesAndSettingsAreCheckedBeforeAnythingIsSent) {
    StartDevice();
    OpenWithoutServer("Filters");
    // Without a server the label says "remote", Browse is hidden and the download name is typed
    // instead.
    EXPECT_EQ(Text(2999), "Load ACL File to remote Hard Driver :");
    EXPECT_FALSE(IsShown(kBrowse));
    EXPECT_TRUE(IsShown(kDownloadFile));
    ClearSets();
    struct Case {
        int button;
        std::string typed;
        std::string box;
    };
    // "LIST.ACL" fails the format check while "list.acl" passes it and stops at the FTP settings,
    // so upload wants the lower-case extension. Download needs no extension, and "saved" also
    // reaches the settings check.
    const Case cases[] = {
        {kUpload, "", "Empty file is not accepted"},
        {kUpload, "LIST.ACL", "File format error! Please try again!"},
        {kUpload, "list.acl", "Ftp setting error!"},
        {kDownload, "", "Empty file is not accepted"},
        {kDownload, "saved", "Ftp setting error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " " + c.box);
        ASSERT_TRUE(Type(c.button == kUpload ? kUploadFile : kDownloadFile, c.typed));
        ExpectBox(c.box);
        ASSERT_TRUE(Click(c.button));
        ASSERT_TRUE(WaitIdle());
    }
    // No case sent anything or left the window waiting.
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(Idle());
}

TEST_F(FiltersPage, ARefusedConnectEndsTheWait100msLater) {
    StartWithServer();
    const std::string path = m_ftpPeer.RootDir() + "/list.acl";
    ASSERT_TRUE(kwr::test::WriteFile(path, "02004B52AA01\r\n"));
    OpenWithHostServer("Filters");
    // The device refuses the connect command's set, so the transfer fails right at the start.
    ASSERT_TRUE(AddFault("set-error " + kFtpCommand + " 5"));
    m_driver.AnswerNextFileDialog(path.c_str());
    ASSERT_TRUE(Click(kBrowse));
    // The write failure box is announced before Upload, the click that leads to it.
    ExpectBox("Write file fail!Please try again!");
    ASSERT_TRUE(Click(kUpload));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), "Connect Server Fail! Please check FTP server and file name.");
    // A failed connect keeps the wait for 100 ms of test time: at 99 it still waits, at 100 it
    // ends.
    Advance(99);
    EXPECT_TRUE(Waiting());
    Advance(1);
    EXPECT_TRUE(Idle());
}

TEST_F(FiltersPage, AFollowUpThatCannotBeSentEndsTheWait) {
    // After Connect, getacl cannot even be sent: its error shows and the wait ends 100 ms later
    // instead of keeping the window disabled for good.
    StartWithServer();
    const std::string path = m_ftpPeer.RootDir() + "/list.acl";
    ASSERT_TRUE(kwr::test::WriteFile(path, "02004B52AA01\r\n"));
    OpenWithHostServer("Filters");
    m_driver.AnswerNextFileDialog(path.c_str());
    ASSERT_TRUE(Click(kBrowse));
    ASSERT_TRUE(Click(kUpload));
    // Emptying the agent address of the upgrade group's session makes the next SNMP send fail
    // locally, before anything reaches the device.
    Acl().m_transfer.m_pUpgradeGroup->m_session.m_strAgentAddress.Empty();
    ASSERT_TRUE(Settle());
    // rfind(prefix, 0) == 0 is a starts-with check; the error text carries the SNMP library's
    // prefix.
    EXPECT_EQ(Status().rfind("(VrSNMP++) ", 0), 0u) << Status();
    EXPECT_TRUE(Waiting());
    Advance(100);
    EXPECT_TRUE(Idle());
}

// ---- WLAN partition -----------------------------------------------------------------------------

TEST_F(FiltersPage, TheSwitchOffersTwoSubPagesAndTheBarItemKeepsTheChoice) {
    OpenAcl();
    // The Ethernet MAC and wireless IP access lists are not offered on this model.
    EXPECT_FALSE(IsShown(1278));
    EXPECT_FALSE(IsShown(1302));
    EXPECT_TRUE(IsShown(kMacAclRadio));
    EXPECT_TRUE(IsShown(kPartitionRadio));
    // Click refuses hidden controls, so the two hidden choices cannot be picked the way a user
    // would.
    EXPECT_FALSE(Click(1278)) << "a person cannot reach a hidden button";
    EXPECT_FALSE(Click(1302));
    // Their indexes, set anyway, change nothing and read nothing.
    ClearSets();
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        // Writing the index and pushing it to the radios with UpdateData(FALSE) forces the hidden
        // choices; Refresh still shows the ACL sub-page.
        Page().m_nSubPage = index;
        Page().UpdateData(FALSE);
        Page().Refresh();
        ASSERT_TRUE(WaitIdle());
        EXPECT_TRUE(Acl().IsWindowVisible());
        EXPECT_FALSE(Partition().IsWindowVisible());
    }
    EXPECT_TRUE(Sets().empty()) << "no sub-page was refreshed";
    // The partition chosen, another page and back: the bar item shows the partition again.
    ASSERT_TRUE(Click(kPartitionRadio));
    ASSERT_TRUE(WaitIdle());
    // The chosen sub-page survives leaving the page and coming back.
    GoTo("LAN");
    GoTo("Filters");
    EXPECT_EQ(Page().m_nSubPage, CFiltersDlg::kWlanPartition);
    EXPECT_TRUE(Partition().IsWindowVisible());
    EXPECT_FALSE(Acl().IsWindowVisible());
}

TEST_F(FiltersPage, PartitionAsksForNoOtherObjectOfTheInterfaceGroup) {
    StartDevice({{{kEthernetToWlan, "2", "1"}}});
    // Asked for, the interface group's other objects would fail the read.
    for (const char* other : {"1.1", "2.2", "3.2", "4.2"})
        ASSERT_TRUE(AddFault("get-error 1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1." +
                             std::string(other) + " 5"));
    OpenWindow();
    GoTo("Filters");
    ASSERT_TRUE(Click(kPartitionRadio));
    ASSERT_TRUE(WaitIdle());
    // The held value 1 checks the box.
    EXPECT_EQ(Partition().m_chkEthernetToWlan.GetCheck(), BST_CHECKED);
    EXPECT_EQ(Status().find("(SNMP)"), std::string::npos) << Status();
}

TEST_F(FiltersPage, PartitionShowsTheValuesAndReadsOnlyTheFirstRadiosAccess) {
    StartDevice({{{kPartitionRow + "4.1", "2", "2"},
                  {kPartitionRow + "5.1", "2", "1"},
                  {kMssidState, "2", "1"},
                  {kEthernetToWlan, "2", "0"}}});
    OpenWindow();
    GoTo("Filters");
    ASSERT_TRUE(Click(kPartitionRadio));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Partition().IsWindowVisible());
    EXPECT_FALSE(Acl().IsWindowVisible());
    EXPECT_EQ(Partition().m_chkEthernetToWlan.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Text(kLinkIntegrityCombo), "Enable");
    EXPECT_EQ(Partition().m_cbBand.GetCurSel(), 0);
    // Primary SSID guest mode, Multi-SSID 1 disabled, the others enabled; all rows offered.
    const int expected[8] = {2, 1, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < 8; ++row) {
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(row * 3 + k);
            // Radios are stored three per row, so row r's k-th radio is m_radios[r * 3 + k] with
            // control ID kFirstRowRadio + r * 3 + k.
            EXPECT_EQ(Partition().m_radios[row * 3 + k].GetCheck() == BST_CHECKED,
                      k == expected[row]);
            EXPECT_TRUE(IsEnabled(kFirstRowRadio + row * 3 + k));
        }
    }
    for (int id : {1614, 1685, 1708, 1749, 1763, 2469})
        EXPECT_FALSE(Partition().GetDlgItem(id)->IsWindowVisible()) << id;
    // The band selector holds one entry and stays locked.
    EXPECT_EQ(Partition().m_cbBandSelector.GetCount(), 1);
    EXPECT_FALSE(Partition().m_cbBandSelector.IsWindowEnabled());
    // The menu item "&Filter" brings the access list back.
    ChooseMenu("Advanced/Filter");
    EXPECT_TRUE(Acl().IsWindowVisible());
    EXPECT_FALSE(Partition().IsWindowVisible());
    EXPECT_EQ(Page().m_nSubPage, CFiltersDlg::kWirelessMacAcl);
}

TEST_F(FiltersPage, PartitionSaveWritesTheRowsThenTheAccess) {
    StartDevice({{{kMssidState, "2", "1"}}});
    OpenWindow();
    GoTo("Filters");
    ASSERT_TRUE(Click(kPartitionRadio));
    ASSERT_TRUE(WaitIdle());
    // Row 0's index 1 saves as 1, and Multi-SSID 7's index 2 saves as 2 (column 11).
    ASSERT_TRUE(Click(kFirstRowRadio + 1));         // Primary SSID: Disable
    ASSERT_TRUE(Click(kFirstRowRadio + 7 * 3 + 2)); // Multi-SSID 7: Guest mode
    ExpectBox(kMulticastWarning);
    // The box is announced first because this click clears the box, which starts checked here;
    // clearing warns, checking does not.
    ASSERT_TRUE(Click(kEthernetToWlanCheck));
    // Checking it again says nothing; clearing it warns each time.
    ASSERT_TRUE(Click(kEthernetToWlanCheck));
    ExpectBox(kMulticastWarning);
    // The third click clears the box again and warns again, so Save sends 0.
    ASSERT_TRUE(Click(kEthernetToWlanCheck));
    ClearSets();
    ASSERT_TRUE(Click(1190));
    ASSERT_TRUE(WaitIdle());
    SetPdu rows;
    // Save sends one PDU with all eight rows plus the link integrity value, then a separate PDU
    // for the Ethernet-to-WLAN access.
    const int values[8] = {1, 0, 0, 0, 0, 0, 0, 2};
    for (int row = 0; row < 8; ++row)
        rows.push_back(
            {kPartitionRow + std::to_string(4 + row) + ".1", "2", std::to_string(values[row])});
    rows.push_back({kLinkIntegrity, "2", "1"});
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{rows, {{kEthernetToWlan, "2", "0"}}}));
    EXPECT_EQ(Status(), "Setting OK!");
}

TEST_F(FiltersPage, PartitionSaveFailureReportsAndEndsTheWait) {
    StartDevice();
    OpenWindow();
    GoTo("Filters");
    ASSERT_TRUE(Click(kPartitionRadio));
    ASSERT_TRUE(WaitIdle());
    // Only the last set, the access, fails, so the rows' PDU has already succeeded.
    ASSERT_TRUE(AddFault("set-error " + kEthernetToWlan + " 5"));
    ASSERT_TRUE(Click(1190));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(Status(), "Setting OK!");
    EXPECT_FALSE(Status().empty());
    // An enabled frame shows the wait ended despite the failure.
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(FiltersPage, PartitionOffersOnlyThePrimaryRowWithMultiSsidOff) {
    StartDevice({{{kMssidState, "2", "0"}}});
    OpenWindow();
    GoTo("Filters");
    ASSERT_TRUE(Click(kPartitionRadio));
    ASSERT_TRUE(WaitIdle());
    for (int id = kFirstRowRadio; id < kFirstRowRadio + 24; ++id)
        EXPECT_EQ(IsEnabled(id), id < kFirstRowRadio + 3) << id;
    EXPECT_TRUE(IsEnabled(kLinkIntegrityCombo));
    EXPECT_TRUE(IsEnabled(kEthernetToWlanCheck));
}

TEST_F(FiltersPage, PartitionLocksTheFirstFourRowsInClientMode) {
    StartDevice({{{kMssidState, "2", "1"}, {kApMode, "2", "4"}}});
    OpenWindow();
    GoTo("Filters");
    ASSERT_TRUE(Click(kPartitionRadio));
    ASSERT_TRUE(WaitIdle());
    for (int id = kFirstRowRadio; id < kFirstRowRadio + 24; ++id)
        EXPECT_EQ(IsEnabled(id), id >= kFirstRowRadio + 12) << id;
    EXPECT_FALSE(IsEnabled(kLinkIntegrityCombo));
    EXPECT_FALSE(IsEnabled(kEthernetToWlanCheck));
}

} // namespace
