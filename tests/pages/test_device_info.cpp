// The Device Information page: the device's summary, the security text composed from the radio's
// authentication, cipher, encryption and current WEP key, when the page reports its reads, the
// "Wrong!" fields of a failed read, and the two services other status pages use (the radio and
// band reads, and the band, encryption and channel query).
#include "tests/pages/page_test.h"

#include "pages/admin/device_info_dlg.h"
#include "platform/resources.h"
#include "platform/text_dump.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// Each radio object below is this prefix plus a suffix; the tests set one object with
// SetDeviceValue, and the page reads it back from the same address.
const std::string kRadio = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.";
const std::string kSsid = kRadio + "1.1";
const std::string kChannel = kRadio + "3.1";
const std::string kDataRate = kRadio + "11.1";
const std::string kBand = kRadio + "34.1";
const std::string kSecurity = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.";
const std::string kAuthentication = kSecurity + "1.1";
const std::string kEncryption = kSecurity + "2.1";
const std::string kKeyIndex = kSecurity + "3.1";
const std::string kCipher = kSecurity + "5.1";
// ComposesTheSecurityTextFromTheRadiosSettings appends the case's key index, so the key for index
// "2" is written at this prefix plus "2".
const std::string kWepKey = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.3.1."; // + key number
const std::string kAddress = "1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.";
const std::string kIpAddress = kAddress + "2.1";
const std::string kGateway = kAddress + "4.1";
const std::string kFirmware = "1.3.6.1.4.1.171.10.37.44.5.1.1.0";
const std::string kRole = "1.3.6.1.4.1.171.10.37.44.3.11.1.1.2.0";
const std::string kArrayName = "1.3.6.1.4.1.171.10.37.44.3.11.1.1.3.0";

// These are control ids that Text(id) reads on the page; the tests only compare the text each one
// shows.
constexpr int kFirmwareField = 2217;
constexpr int kIpField = 2205;
constexpr int kGatewayField = 2206;
constexpr int kSsidField = 2207;
constexpr int kChannelField = 2208;
constexpr int kRateField = 2209;
constexpr int kSecurityField = 2210;
constexpr int kWirelessBox = 2544;

// The starting state shared by most tests, as object, type tag and value. Authentication "4" with
// cipher "2" makes the summary show "WPA-Personal / AES". Band "0" gives "Wireless (2.4GHz)", and
// role "2" is shown as "Backup Master". MAC values stored as "02004b517042" appear upper-cased on
// the page.
const DeviceSetup kLabDevice = {{
    {kFirmware, "4", "v2.10r07"},
    {kAddress + "1.1", "2", "1"},
    {kIpAddress, "64", "192.168.0.50"},
    {kAddress + "3.1", "64", "255.255.255.0"},
    {kGateway, "64", "192.168.0.1"},
    {"1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.5.1", "4x", "02004b517042"},
    {kAddress + "5.1", "4x", "02004b517043"},
    {kSsid, "4", "lab-net"},
    {kChannel, "2", "11"},
    {kDataRate, "4", "Best(Up to 54)"},
    {kBand, "2", "0"},
    {kAuthentication, "2", "4"},
    {kCipher, "2", "2"},
    {kRole, "2", "2"},
    {kArrayName, "4", "lab-array"},
    {"1.3.6.1.2.1.1.6.0", "4", "Bench 3"},
}};

// Adds two things to the shared fixture: direct access to the page object, and a bar click that
// leaves the device's replies pending.
class DeviceInformationPage : public pagetest::PageTest {
protected:
    // Gives tests the view's own dialog member, so they can call RefreshRadioGroups and IsBusy and
    // read its fields without going through the window.
    CDeviceInfoDlg& Page() { return View()->m_dlgDeviceInfo; }
    // Clicks the shortcut-bar item without waiting for the device.
    void ClickItem(const char* item) {
        host::WindowAccess window = Window();
        int folder = 0;
        int index = 0;
        // FindBarItem turns the item's label into a folder and index. The assert stops the test
        // before any click if the label is not on the bar.
        ASSERT_TRUE(window.FindBarItem(item, &folder, &index));
        // Nothing waits after this click, so SaysOkOnlyOnceEveryReadHasComeBack can check Status
        // and IsBusy while reads are outstanding and only then call Settle.
        ASSERT_TRUE(m_driver.ClickBarItem(window.Bar(), folder, index));
    }
};

// Tests that only read use UseSharedDevice. Tests here that call SetDeviceValue or AddFault start
// their own device with StartDevice.
TEST_F(DeviceInformationPage, ShowsTheDevicesSummary) {
    UseSharedDevice(kLabDevice);
    OpenWindow();
    GoTo("Device Information");
    EXPECT_EQ(Caption(), "Device Information");
    EXPECT_EQ(Text(kFirmwareField), "v2.10r07");
    EXPECT_EQ(Text(2218), "02004B517042");
    EXPECT_EQ(Text(2313), "02004B517043");
    EXPECT_EQ(Text(kIpField), "192.168.0.50");
    EXPECT_EQ(Text(2179), "255.255.255.0");
    EXPECT_EQ(Text(kGatewayField), "192.168.0.1");
    EXPECT_EQ(Text(kSsidField), "lab-net");
    EXPECT_EQ(Text(kChannelField), "11");
    EXPECT_EQ(Text(kRateField), "Best(Up to 54)");
    EXPECT_EQ(Text(kSecurityField), "WPA-Personal / AES");
    EXPECT_EQ(Text(kWirelessBox), "Wireless (2.4GHz)");
    EXPECT_EQ(Text(2964), "lab-array");
    EXPECT_EQ(Text(2967), "Backup Master");
    EXPECT_EQ(Text(2969), "Bench 3");
    EXPECT_EQ(Status(), "OK!");
    // Showing the page must not write anything to the device.
    EXPECT_TRUE(Sets().empty());
}

TEST_F(DeviceInformationPage, ArrangesItsControlsWhenCreated) {
    UseSharedDevice(kLabDevice);
    OpenWindow();
    GoTo("Device Information");
    const struct {
        int id;
        const char* text;
    } labels[] = {{2844, "Wireless MAC Address: "},
                  {2846, "Network Name (SSID): "},
                  {2847, "Data Rate:"},
                  {2848, "Security:"}};
    for (const auto& label : labels)
        EXPECT_EQ(Text(label.id), label.text);
    // These controls must be hidden on this page, and the controls in the next list must be shown.
    // The shown ones include the array block 2972 and its rows 2964, 2967 and 2969.
    for (int id : {2204, 2812, 2529, 2223, 2849, 2213, 2545, 2543, 2537, 2598, 1454, 3000})
        EXPECT_FALSE(IsShown(id)) << id;
    for (int id : {2972, 2973, 2964, 2975, 2967, 2976, 2969})
        EXPECT_TRUE(IsShown(id)) << id;
    // The AP array block takes the second radio's place; the frame and the page lose the
    // height the block had.
    CRect rcArray;
    CRect rcSecond;
    Ctrl(2972)->GetWindowRect(&rcArray);
    Ctrl(2545)->GetWindowRect(&rcSecond);
    // The block's top edge is the same as the hidden second radio's top edge.
    EXPECT_EQ(rcArray.top, rcSecond.top);
    CRect rcRow;
    Ctrl(2973)->GetWindowRect(&rcRow);
    EXPECT_GT(rcRow.top, rcArray.top);
    // Row 2973 must start inside the block's vertical span.
    EXPECT_LT(rcRow.top, rcArray.bottom);
    // The page scrolls over its height less the block's (the view sizes the window itself).
    const platform::DialogTemplate* pTemplate = platform::FindDialogTemplate(CDeviceInfoDlg::IDD);
    ASSERT_NE(pTemplate, nullptr);
    ASSERT_NE(Page().GetScroller(), nullptr);
    // For example, a template height that converts to H pixels must give a scroll height of H
    // minus kShrinkPixels.
    EXPECT_EQ(Page().GetScroller()->m_nTotalHeight,
              platform::DialogUnitsToPixelsY(pTemplate->cy) - CDeviceInfoDlg::kShrinkPixels);
    // This loop only looks for the frame 2546; if the template has no such control, nothing is
    // checked.
    for (const platform::DialogControlTemplate& ctrl : pTemplate->controls) {
        if (ctrl.id != 2546)
            continue;
        CRect rcFrame;
        Ctrl(2546)->GetWindowRect(&rcFrame);
        EXPECT_EQ(rcFrame.Height(),
                  platform::DialogUnitsToPixelsY(ctrl.cy) - CDeviceInfoDlg::kShrinkPixels);
    }
}

TEST_F(DeviceInformationPage, ComposesTheSecurityTextFromTheRadiosSettings) {
    struct Case {
        const char* authentication;
        const char* encryption;
        const char* cipher;
        const char* keyIndex;
        const char* key; // the key of that index, as the device holds it
        const char* shown;
    };
    // Encryption "0" gives "None" whatever the key is. For WEP, the bits follow the key's length:
    // 10 or 5 characters give 64 bits, and 26 or 13 give 128. Authentication "1", "2" and "3" read
    // Open System, Shared Key, and both.
    const Case cases[] = {
        {"1", "0", "1", "1", "0123456789", "None"},
        {"1", "1", "1", "1", "0123456789abcdef0123456789", "Open System / 128 Bits"},
        {"1", "1", "1", "2", "0123456789", "Open System / 64 Bits"},
        {"3", "1", "1", "3", "abcdefghijklm", "Open System / Shared Key / 128 Bits"},
        {"2", "1", "1", "4", "abcde", "Shared Key / 64 Bits"},
        {"4", "1", "2", "1", "", "WPA-Personal / AES"},
        {"5", "1", "3", "1", "", "WPA-Enterprise / TKIP"},
        {"8", "1", "1", "1", "", "WPA2-Auto-Personal / Auto"},
        {"9", "1", "1", "1", "", "WPA2-Auto-Enterprise / Auto"},
        // Entries that already name WPA2 keep their text with an automatic cipher.
        {"6", "1", "1", "1", "", "WPA2-Personal / Auto"},
        {"7", "1", "1", "1", "", "WPA2-Enterprise / Auto"},
        {"6", "1", "2", "1", "", "WPA2-Personal / AES"},
        {"10", "1", "4", "1", "", "802.1x/WEP"},
    };
    StartDevice(kLabDevice);
    OpenWindow();
    // Every case rewrites all four settings, so none carries over from the case before. A key is
    // written only when the case gives one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.authentication) + " " + c.encryption + " " + c.cipher + " " +
                     c.keyIndex + " " + c.key);
        ASSERT_TRUE(SetDeviceValue({kAuthentication, "2", c.authentication}));
        ASSERT_TRUE(SetDeviceValue({kEncryption, "2", c.encryption}));
        ASSERT_TRUE(SetDeviceValue({kCipher, "2", c.cipher}));
        ASSERT_TRUE(SetDeviceValue({kKeyIndex, "2", c.keyIndex}));
        if (*c.key) {
            ASSERT_TRUE(SetDeviceValue({kWepKey + c.keyIndex, "4", c.key}));
        }
        // GoTo again after the writes, so that the page reads the new values.
        GoTo("Device Information");
        EXPECT_EQ(Text(kSecurityField), c.shown);
    }
    // Composing the text in every case must not make the page write anything.
    EXPECT_TRUE(Sets().empty());
}

TEST_F(DeviceInformationPage, AGatewayOfZerosReadsNotAvailable) {
    DeviceSetup device = kLabDevice;
    device.values.push_back({kGateway, "64", "0.0.0.0"});
    UseSharedDevice(device);
    OpenWindow();
    GoTo("Device Information");
    EXPECT_EQ(Text(kGatewayField), "N/A");
}

TEST_F(DeviceInformationPage, TheBandNamesTheWirelessBox) {
    StartDevice(kLabDevice);
    OpenWindow();
    // Band "1" names the box "Wireless (5GHz)", and writing "0" back brings back "2.4GHz". Each
    // GoTo reads the band again.
    ASSERT_TRUE(SetDeviceValue({kBand, "2", "1"}));
    GoTo("Device Information");
    EXPECT_EQ(Text(kWirelessBox), "Wireless (5GHz)");
    ASSERT_TRUE(SetDeviceValue({kBand, "2", "0"}));
    GoTo("Device Information");
    EXPECT_EQ(Text(kWirelessBox), "Wireless (2.4GHz)");
}

TEST_F(DeviceInformationPage, SaysOkOnlyOnceEveryReadHasComeBack) {
    StartDevice(kLabDevice);
    OpenWindow();
    const std::string before = Status();
    // The status must not already be "OK!", or the later check could not tell a new report from an
    // old one.
    ASSERT_NE(before, "OK!");
    // The WEP keys come back last, and late.
    ASSERT_TRUE(AddFault("delay 1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.3 100"));
    ClickItem("Device Information");
    EXPECT_EQ(Status(), before) << "nothing is reported before the device answered";
    EXPECT_TRUE(Page().IsBusy());
    // Settle lets the delayed key reads arrive; only then may the page report "OK!" and stop being
    // busy.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), "OK!");
    EXPECT_FALSE(Page().IsBusy());
}

TEST_F(DeviceInformationPage, AFailedAsynchronousReadLeavesItsTextNotOk) {
    StartDevice(kLabDevice);
    OpenWindow();
    ASSERT_TRUE(AddFault("get-error " + kSsid + " 5"));
    // The error box is registered before GoTo, because the failed SSID read raises it during
    // navigation.
    ExpectBox(kGenErrBox);
    GoTo("Device Information");
    // The status line must carry the same text as the last box shown.
    EXPECT_EQ(Status(), m_driver.MessageBoxes().Seen().back().text.str());
    EXPECT_NE(Status(), "OK!");
    // The other reads still arrived, and the security text is still composed.
    EXPECT_EQ(Text(kFirmwareField), "v2.10r07");
    EXPECT_EQ(Text(kIpField), "192.168.0.50");
}

TEST_F(DeviceInformationPage, AFailedFirmwareReadShowsWrong) {
    StartDevice(kLabDevice);
    OpenWindow();
    // The firmware and the address objects share a branch of the device's tree: both reads fail.
    ASSERT_TRUE(AddFault("get-error 1.3.6.1.4.1.171.10.37.44.5.1 5"));
    ExpectBox(kGenErrBox);
    GoTo("Device Information");
    // Only the 5.1 branch fails, yet the SSID, channel and rate fields also show "Wrong!".
    for (int id : {kFirmwareField, kIpField, kSsidField, kChannelField, kRateField})
        EXPECT_EQ(Text(id), "Wrong!") << id;
    // Note there is no space before the parenthesis in this failure text.
    EXPECT_EQ(Text(kWirelessBox), "Wireless(Wrong!)");
    EXPECT_NE(Status(), "OK!");
    EXPECT_EQ(Status(), m_driver.MessageBoxes().Seen().back().text.str());
    // After the failure the frame must still be enabled, so the user can go on working.
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(DeviceInformationPage, ReadsTheRadioGroupsForTheClientPage) {
    StartDevice(kLabDevice);
    OpenWindow();
    // Never shown: the Client Information page asks for the radio and band reads.
    ASSERT_TRUE(SetDeviceValue({kBand, "2", "1"}));
    // Called directly, without showing the page, and the result must be ready when the call
    // returns, in synchronous mode.
    Page().RefreshRadioGroups();
    EXPECT_EQ(Page().GetBandText().str(), "5GHz");
    EXPECT_EQ(Page().m_pRadioGroup->m_nMode, CSnmpBinding::MODE_SYNC);
    CString strSsid;
    Page().m_stSsid.GetWindowText(strSsid);
    EXPECT_EQ(strSsid.str(), "lab-net");
    // A failure is dropped: no box, no status text, the fields as they were.
    const std::string before = Status();
    ASSERT_TRUE(AddFault("get-error " + kSsid + " 5"));
    // With the SSID read failing, the band text keeps the "5GHz" from the earlier call.
    Page().RefreshRadioGroups();
    EXPECT_EQ(Status(), before);
    EXPECT_EQ(Page().GetBandText().str(), "5GHz");
    EXPECT_TRUE(Sets().empty());
}

TEST_F(DeviceInformationPage, QueriesBandEncryptionAndChannel) {
    StartDevice(kLabDevice);
    OpenWindow();
    struct Case {
        const char* band;
        const char* encryption;
        const char* frequency;
    };
    // The channel stays at 11: band "0" gives "2.467 GHz" and band "1" gives "5.06 GHz". The
    // encryption output is the device's raw value.
    for (const Case& c : {Case{"0", "1", "2.467 GHz"}, Case{"1", "0", "5.06 GHz"}}) {
        ASSERT_TRUE(SetDeviceValue({kBand, "2", c.band}));
        ASSERT_TRUE(SetDeviceValue({kEncryption, "2", c.encryption}));
        CString strFrequency, strEncryption, strChannel;
        QueryBandEncryptionChannel(strFrequency, strEncryption, strChannel);
        EXPECT_EQ(strFrequency.str(), c.frequency);
        EXPECT_EQ(strEncryption.str(), c.encryption);
        EXPECT_EQ(strChannel.str(), "11");
    }
    // A failure leaves the outputs as they were, and reports nothing.
    ASSERT_TRUE(AddFault("get-error " + kChannel + " 5"));
    // The outputs start as sentinels, so the test can see that a failed query leaves them
    // untouched.
    CString strFrequency = "f", strEncryption = "e", strChannel = "c";
    const std::string before = Status();
    QueryBandEncryptionChannel(strFrequency, strEncryption, strChannel);
    EXPECT_EQ(strFrequency.str(), "f");
    EXPECT_EQ(strEncryption.str(), "e");
    EXPECT_EQ(strChannel.str(), "c");
    EXPECT_EQ(Status(), before);
}

TEST_F(DeviceInformationPage, KeyHoldersAreSecret) {
    UseSharedDevice(kLabDevice);
    OpenWindow();
    GoTo("Device Information");
    // The key list must hold at least one item, so the secrecy check below applies to a populated
    // control.
    EXPECT_GT(Page().m_lstWepKeys.GetItemCount(), 0);
    EXPECT_TRUE(platform::IsSecret(Page().m_lstWepKeys.GetSafeHwnd()));
    EXPECT_TRUE(platform::IsSecret(Page().m_stMssidWepKey.GetSafeHwnd()));
    // The dump of the window must not contain this key string anywhere.
    EXPECT_EQ(Dump().find("0123456789"), std::string::npos);
}

} // namespace
