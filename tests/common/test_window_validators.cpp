/*
 * Tests the validators that read and rewrite the text of child windows instead of taking strings.
 * Form provides a hidden dialog with three edit children for the input and output texts, and
 * FakeCombo records the items and the selection a fill function sets. FixedNetwork and FixedParams
 * are installed as the global network and address sources, so FillLocalServerIp sees two fixed
 * interfaces and a settable device address. They must be uninstalled at the end of the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/local_address.h"
#include "common/validators.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"

namespace {

// A dialog with plain child windows whose texts the validators read and write.
struct Form {
    Form() {
        dialog.CreateEx(0, "#32770", "form", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr);
        for (int i = 0; i < 3; ++i)
            fields[i].Create("EDIT", "", WS_CHILD | WS_VISIBLE, CRect(0, 30 * i, 100, 30 * i + 20),
                             &dialog, 100 + i);
    }
    // Reads back the field's current text so a test can see what a validator wrote.
    CString Text(int i) {
        CString text;
        fields[i].GetWindowText(text);
        return text;
    }

    CWnd dialog;
    CWnd fields[3];
};

struct FakeCombo {
    void ResetContent() {
        items.clear();
        selection = -1;
    }
    int AddString(LPCTSTR text) {
        items.emplace_back(text);
        return static_cast<int>(items.size()) - 1;
    }
    int SetCurSel(int index) {
        // An out-of-range index clears the selection to -1, as a real combo box does.
        selection = (index >= 0 && index < static_cast<int>(items.size())) ? index : -1;
        return selection;
    }
    int GetCurSel() const { return selection; }

    std::vector<CString> items;
    int selection = -1;
};

class FixedNetwork : public NetworkInfoSource {
public:
    BOOL GetInterfaces(std::vector<LocalInterfaceInfo>& list) override {
        // Loopback plus one /24 interface on the same subnet as FixedParams' default device
        // address.
        list = {{"127.0.0.1", "255.0.0.0"}, {"192.168.0.10", "255.255.255.0"}};
        return TRUE;
    }
    BOOL GetEthernetAdapters(std::vector<EthernetAdapterInfo>& list) override {
        list.clear();
        return TRUE;
    }
};

class FixedParams : public LocalAddressParams {
public:
    CString GetDeviceIp() const override { return deviceIp; }
    void SetDeviceIp(const CString& ip) override { deviceIp = ip; }
    CString GetInfoIp() const override { return ""; }
    CString GetLanMask() const override { return "255.255.255.0"; }
    CString deviceIp = "192.168.0.50";
};

} // namespace

TEST(WindowValidators, ReadTheWindowText) {
    Form form;
    form.fields[0].SetWindowText("192.168.0.1");
    form.fields[1].SetWindowText("0.0.0.0");
    form.fields[2].SetWindowText("255.255.255.0");
    EXPECT_TRUE(IsValidIpAddress(&form.fields[0]));
    EXPECT_TRUE(IsValidGatewayAddress(&form.fields[0]));
    EXPECT_FALSE(IsValidIpAddress(&form.fields[1])); // a blank address control
    EXPECT_TRUE(IsValidSubnetMask(&form.fields[2]));
    EXPECT_FALSE(IsValidSubnetMask(&form.fields[0]));
    EXPECT_EQ(0xC0A80001u, IpCtrlToUInt(&form.fields[0]));
    EXPECT_EQ(0u, IpCtrlToUInt(&form.fields[1]));
}

TEST(WindowValidators, CheckHexDigits) {
    struct Case {
        const char* text;
        int result;
    };
    // A return of 2 means all characters are hex. A return of 1 means refused, including an empty
    // text, and comes with one box whose text has a double blank.
    const Case cases[] = {{"0aF9", 2}, {"", 1}, {"****", 1}, {"12g4", 1}, {"12 4", 1}};
    for (const Case& c : cases) {
        Form form;
        form.fields[0].SetWindowText(c.text);
        platform::ScriptedMessageBoxes boxes;
        if (c.result == 1)
            boxes.Expect(IDOK, "Please input  Hexadecimal digits!");
        EXPECT_EQ(c.result, CheckHexDigits(&form.fields[0])) << c.text;
        EXPECT_TRUE(boxes.Ok()) << c.text << ": " << boxes.Report().GetString();
        // A refused field is cleared, and an accepted field keeps its text.
        EXPECT_STREQ(c.result == 2 ? c.text : "", form.Text(0)) << c.text;
        if (c.result == 1) {
            ASSERT_EQ(1u, boxes.Seen().size());
            EXPECT_STREQ("Please input  Hexadecimal digits!", boxes.Seen()[0].text);
        }
    }
}

TEST(WindowValidators, HexTextToCharsRewritesTheWindow) {
    Form form;
    // The odd trailing digit is dropped, so 30 31 32 become "012".
    form.fields[0].SetWindowText("3031323");
    HexTextToChars(&form.fields[0]);
    EXPECT_STREQ("012", form.Text(0));
}

TEST(WindowValidators, FillComboFromText) {
    Form form;
    FakeCombo combo;
    combo.AddString("stale");
    form.fields[0].SetWindowText("  11b 11g  11n ");
    form.fields[1].SetWindowText("11g");
    // The stale item is removed first. The words are split as in SplitWordList, so " 11n" keeps
    // its blank, and "11g" is selected at index 1.
    EXPECT_TRUE(FillComboFromText(&form.fields[0], &combo, &form.fields[1]));
    ASSERT_EQ(3u, combo.items.size());
    EXPECT_STREQ("11b", combo.items[0]);
    EXPECT_STREQ(" 11n", combo.items[2]);
    EXPECT_EQ(1, combo.GetCurSel());

    form.fields[1].SetWindowText("11a");
    EXPECT_FALSE(FillComboFromText(&form.fields[0], &combo, &form.fields[1]));
    // With no match the result is FALSE and the selection falls back to index 0.
    EXPECT_EQ(0, combo.GetCurSel());
}

TEST(WindowValidators, FillRateComboAndCopyRate) {
    Form form;
    FakeCombo combo;
    form.fields[0].SetWindowText("54 11 5.5 Auto");
    form.fields[1].SetWindowText("5");
    // The items are sorted as in BuildRateList, so 5.5 is at index 1 and "5" selects it by prefix.
    EXPECT_TRUE(FillRateCombo(&form.fields[0], &combo, &form.fields[1]));
    ASSERT_EQ(4u, combo.items.size());
    EXPECT_STREQ("Best(Up to 54)", combo.items[0]);
    EXPECT_STREQ("54", combo.items[3]);
    EXPECT_EQ(1, combo.GetCurSel());

    form.fields[1].SetWindowText("48");
    EXPECT_FALSE(FillRateCombo(&form.fields[0], &combo, &form.fields[1]));
    EXPECT_EQ(0, combo.GetCurSel());

    form.fields[0].SetWindowText("54 Mb");
    // The rate text is converted and written into the other field, with " Mb" cut off.
    CopyRateText(&form.fields[0], &form.fields[2]);
    EXPECT_STREQ("54", form.Text(2));
}

TEST(WindowValidators, FillLocalServerIp) {
    FixedNetwork network;
    FixedParams params;
    SetNetworkInfoSource(&network);
    SetLocalAddressParams(&params);
    Form form;
    form.fields[0].SetWindowText("untouched");
    // The field is set to the interface on the device's subnet, and loopback is skipped.
    EXPECT_TRUE(FillLocalServerIp(&form.fields[0]));
    EXPECT_STREQ("192.168.0.10", form.Text(0));

    params.deviceIp = "10.9.9.9";
    form.fields[0].SetWindowText("untouched");
    // When no interface shares the device's subnet, the result is FALSE and the field is not
    // changed.
    EXPECT_FALSE(FillLocalServerIp(&form.fields[0]));
    EXPECT_STREQ("untouched", form.Text(0));
    // Uninstalls the sources, which point to locals of this test.
    SetNetworkInfoSource(nullptr);
    SetLocalAddressParams(nullptr);
}
