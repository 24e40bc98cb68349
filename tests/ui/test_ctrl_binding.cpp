// Control and list-view binding: values into controls and back for every control kind, list
// columns and rows, numbered lists with a row filter, and row picking.
#include <gtest/gtest.h>

#include "common/exception.h"
#include "common/option_list.h"
#include "platform/test_driver.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/mac_edit.h"
#include "ui/notify_controls.h"
#include "ui_test_env.h"

namespace {

// Must equal the DIALOG number in the template registered below.
constexpr UINT kFormTemplate = 9201;

// Each row pairs a value with its text, and a null text ends the table.
const OptionRow kSwitchRows[] = {{0, "Disable"}, {1, "Enable"}, {0, nullptr}};
const OptionRow kModeRows[] = {{1, "Access Point"}, {3, "Wireless Client"}, {0, nullptr}};
// Two entries share a text, as a radio mode may in two bands.
const OptionRow kRadioModeRows[] = {{8, "N Only"}, {6, "Mixed"}, {2, "N Only"}, {0, nullptr}};
// Global maps, because the item tables point to them by address.
COptionList g_switchMap(kSwitchRows);
COptionList g_modeMap(kModeRows);
COptionList g_radioModeMap(kRadioModeRows);

// Scalars, one per control kind.
const SnmpVarItem kScalarTable[] = {
    {"1.3.6.1.4.1.9.1", "mode", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &g_modeMap},
    {"1.3.6.1.4.1.9.2", "name", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.9.3", "address", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.9.4", "switch", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &g_switchMap},
    {"1.3.6.1.4.1.9.5", "location", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.9.6", "mac", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.9.7", "flags", SNMP_SYNTAX_OCTETSTR, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.9.8", "radio mode", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &g_radioModeMap},
    {nullptr},
};

// A table of one hidden index and three visible columns.
const SnmpVarItem kTableTable[] = {
    {"1.3.6.1.4.1.9.10.1", "index", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS | SNMP_ACCESS_HIDDEN},
    {"1.3.6.1.4.1.9.10.2", "Name", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.9.10.3", "IP Address", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.9.10.4", "State", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY, &g_switchMap},
    {nullptr},
};

class BindingTest : public ::testing::Test {
protected:
    // Control 307 is a plain CComboBox and 308 a plain CEdit, used to test refused associations
    // and octet parts.
    static void SetUpTestSuite() {
        uitest::RegisterTemplate(R"(DIALOG 9201 0,0,300,200
STYLE WS_POPUP|WS_VISIBLE
CONTROL 300 COMBOBOX "" 5,5,80,60 CBS_DROPDOWNLIST|WS_TABSTOP
CONTROL 301 EDIT "" 5,20,80,12 WS_TABSTOP
CONTROL 302 IPADDRESS "" 5,35,80,12 WS_TABSTOP
CONTROL 303 BUTTON "On" 5,50,80,10 BS_AUTOCHECKBOX|WS_TABSTOP
CONTROL 304 STATIC "" 5,65,80,8
CONTROL 305 EDIT "" 5,80,80,12 WS_TABSTOP
CONTROL 306 LISTVIEW "" 100,5,190,100 LVS_REPORT|WS_TABSTOP
CONTROL 307 COMBOBOX "" 5,95,80,60 CBS_DROPDOWNLIST|WS_TABSTOP
CONTROL 308 EDIT "" 5,110,80,12 WS_TABSTOP
)");
    }
    // Each control is subclassed into a member of the matching class. The binding picks the
    // control kind from that class.
    void SetUp() override {
        m_form = std::make_unique<uitest::HostDialog>(kFormTemplate);
        ASSERT_TRUE(m_combo.SubclassDlgItem(300, m_form.get()));
        ASSERT_TRUE(m_edit.SubclassDlgItem(301, m_form.get()));
        ASSERT_TRUE(m_ip.SubclassDlgItem(302, m_form.get()));
        ASSERT_TRUE(m_check.SubclassDlgItem(303, m_form.get()));
        ASSERT_TRUE(m_static.SubclassDlgItem(304, m_form.get()));
        ASSERT_TRUE(m_mac.SubclassDlgItem(305, m_form.get()));
        ASSERT_TRUE(m_list.SubclassDlgItem(306, m_form.get()));
        ASSERT_TRUE(m_plainCombo.SubclassDlgItem(307, m_form.get()));
        ASSERT_TRUE(m_flagsEdit.SubclassDlgItem(308, m_form.get()));
    }
    void TearDown() override {
        m_form.reset();
        EXPECT_TRUE(m_driver.Ok()) << m_driver.Report();
    }
    // Items 0 to 5 of kScalarTable, one control of each kind.
    void AssociateScalarCtrls(CSnmpCtrlBinding& binding) {
        binding.AssociateCtrl(0, &m_combo);
        binding.AssociateCtrl(1, &m_edit);
        binding.AssociateCtrl(2, &m_ip);
        binding.AssociateCtrl(3, &m_check);
        binding.AssociateCtrl(4, &m_static);
        binding.AssociateCtrl(5, &m_mac);
    }
    static CString Text(CWnd& w) {
        CString s;
        w.GetWindowText(s);
        return s;
    }
    // Returns the code of a CVRException thrown by pointer and releases it with Delete(). A return
    // of 0 means nothing was thrown, and any other exception type passes through.
    static int ThrownCode(const std::function<void()>& action) {
        try {
            action();
        } catch (CVRException* e) {
            const int code = e->GetCode();
            e->Delete();
            return code;
        }
        return 0;
    }

    platform::TestDriver m_driver;
    std::unique_ptr<uitest::HostDialog> m_form;
    CNotifyComboBox m_combo;
    CNotifyEdit m_edit;
    CNotifyIPAddressCtrl m_ip;
    CButton m_check;
    CStatic m_static;
    CMacEdit m_mac;
    CNotifyListCtrl m_list;
    CComboBox m_plainCombo;
    CEdit m_flagsEdit;
};

TEST_F(BindingTest, ControlKindsByClass) {
    CSnmpCtrlBinding binding(m_form.get());
    binding.m_session.m_varList = CSnmpVarList(kScalarTable, SVT_SV, 0);
    AssociateScalarCtrls(binding);
    // Associating the form itself gives a seventh association of kind SNMP_CTRL_NONE. Associations
    // are counted in the order they were made.
    binding.AssociateCtrl(1, m_form.get());
    const int expected[] = {SNMP_CTRL_COMBO,    SNMP_CTRL_EDIT,   SNMP_CTRL_IPADDRESS,
                            SNMP_CTRL_CHECKBOX, SNMP_CTRL_STATIC, SNMP_CTRL_MACEDIT,
                            SNMP_CTRL_NONE};
    ASSERT_EQ(binding.GetAssociationCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(binding.GetAssociation(i)->nCtrlKind, expected[i]) << i;
    // The combo box was filled from the item's map in map order.
    ASSERT_EQ(m_combo.GetCount(), 2);
    CString entry;
    m_combo.GetLBText(1, entry);
    EXPECT_EQ(entry, "Wireless Client");
}

TEST_F(BindingTest, AssociationRefusals) {
    CSnmpCtrlBinding binding(m_form.get());
    binding.m_session.m_varList = CSnmpVarList(kScalarTable, SVT_SV, 0);
    // A plain combo box is refused with -520, and a prefix map with -522. Neither refusal leaves
    // an association behind.
    EXPECT_EQ(ThrownCode([&] { binding.AssociateCtrl(1, &m_plainCombo); }), -520);
    const OptionRow prefixRows[] = {{"AB", "Alpha"}, {nullptr, nullptr}};
    COptionList prefixMap(prefixRows, COptionList::OPTION_PREFIX);
    EXPECT_EQ(ThrownCode([&] {
                  binding.AssociateCtrl(1, 0, SNMP_SYNTAX_DISPLAYSTR, &prefixMap, &m_plainCombo,
                                        nullptr);
              }),
              -522);
    EXPECT_EQ(binding.GetAssociationCount(), 0);
}

TEST_F(BindingTest, ValuesToControlsAndBack) {
    CSnmpCtrlBinding binding(m_form.get());
    CSnmpVarList& list = binding.m_session.m_varList;
    list = CSnmpVarList(kScalarTable, SVT_SV, 0);
    AssociateScalarCtrls(binding);
    // Values are held as text; the check box is checked because "Enable" maps to 1.
    list.GetItem(0)->strValue = "Wireless Client";
    list.GetItem(1)->strValue = "office";
    list.GetItem(2)->strValue = "192.168.0.50";
    list.GetItem(3)->strValue = "Enable";
    list.GetItem(4)->strValue = "2nd floor";
    list.GetItem(5)->strValue = "001122AABBCC";
    // -1 updates every associated control, while 3 updates only item 3.
    binding.ValuesToCtrls(&list, -1);
    EXPECT_EQ(m_combo.GetCurSel(), 1);
    EXPECT_EQ(Text(m_edit), "office");
    EXPECT_EQ(Text(m_ip), "192.168.0.50");
    EXPECT_EQ(m_check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(Text(m_static), "2nd floor");
    EXPECT_EQ(Text(m_mac), "00:11:22:AA:BB:CC");

    list.GetItem(3)->strValue = "Disable";
    binding.ValuesToCtrls(&list, 3);
    EXPECT_EQ(m_check.GetCheck(), BST_UNCHECKED);

    // A person changes the controls; a save reads them back.
    ASSERT_TRUE(m_driver.PickCombo(&m_combo, 0));
    EXPECT_TRUE(binding.IsModified());
    m_edit.SetWindowText("lab");
    m_ip.SetWindowText("10.0.0.2");
    // Tick changes the box from unchecked back to checked, so it reads back as "Enable".
    ASSERT_TRUE(m_driver.Tick(&m_check));
    m_mac.SetMacText("A0B1C2D3E4F5");
    binding.UpdateValuesFromCtrls();
    EXPECT_EQ(list.GetItem(0)->strValue, "Access Point");
    EXPECT_EQ(list.GetItem(1)->strValue, "lab");
    EXPECT_EQ(list.GetItem(2)->strValue, "10.0.0.2");
    EXPECT_EQ(list.GetItem(3)->strValue, "Enable");
    EXPECT_EQ(list.GetItem(5)->strValue, "A0B1C2D3E4F5");
    // Not sent (read-only) and so not read back from its control; cleared like every item.
    EXPECT_EQ(list.GetItem(4)->strValue, "");
}

// A combo box or check box that still shows what a read put there gives back the value read,
// also one no entry holds (no selection, unchecked) and one sharing its text with another entry;
// one the person (or the page) changed gives the value of what it shows.
TEST_F(BindingTest, AControlLeftAsReadGivesBackTheValueRead) {
    // How the page or the person changes the control between the read and the save.
    enum Act { LeaveAlone, PickSecond, PickSecondThenFirst, SelectSecondFromCode, TickBox };
    struct Case {
        const char* what;
        int item;
        const char* deviceValue;
        Act act;
        int shownState; // selection or check state after the read
        const char* sent;
    };
    // Item 0 read as "2" matches no mode entry, so the combo box shows nothing and a save sends
    // "2" again; picking "Wireless Client" sends 3. Item 7 read as "2" shows the first "N Only";
    // picking away and back sends 2 again, which is what the combo box shows. A selection made
    // from code sends no notice but still counts as changed.
    const Case cases[] = {
        {"no entry, left alone", 0, "2", LeaveAlone, -1, "2"},
        {"no entry, an entry picked", 0, "2", PickSecond, -1, "3"},
        {"shared text, left alone", 7, "2", LeaveAlone, 0, "2"},
        {"shared text, another entry picked", 7, "2", PickSecond, 0, "6"},
        {"shared text, picked away and back", 7, "2", PickSecondThenFirst, 0, "2"},
        {"shared text, selected from code", 7, "2", SelectSecondFromCode, 0, "6"},
        {"first of the shared text", 7, "8", LeaveAlone, 0, "8"},
        {"no entry, check box left alone", 3, "2", LeaveAlone, BST_UNCHECKED, "2"},
        {"no entry, check box ticked", 3, "2", TickBox, BST_UNCHECKED, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh binding for each case, so no earlier read state carries over.
        CSnmpCtrlBinding binding(m_form.get());
        CSnmpVarList& list = binding.m_session.m_varList;
        list = CSnmpVarList(kScalarTable, SVT_SV, 0);
        const bool bCheck = c.item == 3;
        if (bCheck)
            binding.AssociateCtrl(c.item, &m_check);
        else
            binding.AssociateCtrl(c.item, &m_combo);
        // As the session holds a value it read.
        SnmpVarItem* pItem = list.GetItem(c.item);
        // Turns the device value into the text form the item holds.
        pItem->strValue = pItem->pValueMap->ValueToHeldText(c.deviceValue);
        binding.ValuesToCtrls(&list, -1);
        EXPECT_EQ(bCheck ? m_check.GetCheck() : m_combo.GetCurSel(), c.shownState);
        switch (c.act) {
        case LeaveAlone:
            break;
        case PickSecond:
            ASSERT_TRUE(m_driver.PickCombo(&m_combo, 1));
            break;
        case PickSecondThenFirst:
            ASSERT_TRUE(m_driver.PickCombo(&m_combo, 1));
            ASSERT_TRUE(m_driver.PickCombo(&m_combo, 0));
            break;
        case SelectSecondFromCode:
            m_combo.SetCurSel(1);
            break;
        case TickBox:
            ASSERT_TRUE(m_driver.Tick(&m_check));
            break;
        }
        binding.UpdateValuesFromCtrls();
        // What the session sends for the item's text.
        EXPECT_STREQ(pItem->pValueMap->TextToValue(pItem->strValue), c.sent);
    }
}

// Nothing read: the control's own state decides, as it always did.
TEST_F(BindingTest, AControlNeverFilledGivesWhatItShows) {
    CSnmpCtrlBinding binding(m_form.get());
    CSnmpVarList& list = binding.m_session.m_varList;
    list = CSnmpVarList(kScalarTable, SVT_SV, 0);
    binding.AssociateCtrl(7, &m_combo);
    // Index 2 is the second "N Only", but its text maps to 8, the first entry's value.
    ASSERT_TRUE(m_driver.PickCombo(&m_combo, 2));
    binding.UpdateValuesFromCtrls();
    EXPECT_EQ(g_radioModeMap.TextToValue(list.GetItem(7)->strValue), "8")
        << "the text picked stands for its first entry";
}

TEST_F(BindingTest, PartsOfAnOctetStringKeepTheRest) {
    CSnmpCtrlBinding binding(m_form.get());
    CSnmpVarList& list = binding.m_session.m_varList;
    list = CSnmpVarList(kScalarTable, SVT_SV, 0);
    // Octet 2 of "flags" is a one-byte switch shown in a check box.
    binding.AssociateCtrl(6, 2, SNMP_SYNTAX_UINT8, &g_switchMap, &m_check, nullptr);
    list.GetItem(6)->strValue = "0A0B010C";
    binding.ValuesToCtrls(&list, -1);
    EXPECT_EQ(m_check.GetCheck(), BST_CHECKED);
    m_check.SetCheck(BST_UNCHECKED);
    binding.CtrlsToValues(-1);
    EXPECT_EQ(list.GetItem(6)->strValue, "0A0B000C");
    // A part past the end is refused.
    list.GetItem(6)->strValue = "0A";
    EXPECT_EQ(ThrownCode([&] { binding.ValuesToCtrls(&list, -1); }), -519);
}

TEST_F(BindingTest, ListColumnsRowsAndPicking) {
    CSnmpCtrlBinding binding(m_form.get());
    CSnmpVarList& list = binding.m_session.m_varList;
    list = CSnmpVarList(kTableTable, MVT_FMV, 1);
    // Two columns the page inserted itself are replaced by the four of the table.
    m_list.InsertColumn(0, "x", LVCFMT_LEFT, 10);
    m_list.InsertColumn(1, "y", LVCFMT_LEFT, 10);
    // true replaces the page's own two columns with the table's four. The hidden index column gets
    // width 0, and each other column gets its header text width plus 12.
    binding.AttachListCtrl(&m_list, true);
    binding.AssociateCtrl(1, &m_edit);
    binding.AssociateCtrl(3, &m_combo);
    ASSERT_EQ(m_list.GetHeaderCtrl()->GetItemCount(), 4);
    EXPECT_EQ(m_list.GetColumnWidth(0), 0);
    EXPECT_EQ(m_list.GetColumnWidth(1), m_list.GetStringWidth("Name") + 12);
    EXPECT_EQ(m_list.GetExtendedStyle(),
              static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    EXPECT_TRUE(m_list.GetStyle() & LVS_SHOWSELALWAYS);

    // One get is OnBeforeGet, one OnRowReceived per row and then OnAfterGet. The same row object
    // is refilled for each row, so the list must keep its own copy of the texts.
    binding.OnBeforeGet();
    const char* rows[][4] = {{"1", "ap-1", "10.0.0.1", "Enable"},
                             {"2", "ap-2", "10.0.0.2", "Disable"}};
    CSnmpVarList row(kTableTable, MVT_FMV, 1);
    for (const auto& r : rows) {
        for (int i = 0; i < 4; ++i)
            row.GetItem(i)->strValue = r[i];
        binding.OnRowReceived(&row);
    }
    binding.OnAfterGet();
    ASSERT_EQ(m_list.GetItemCount(), 2);
    EXPECT_EQ(m_list.GetItemText(1, 0), "2");
    EXPECT_EQ(m_list.GetItemText(1, 2), "10.0.0.2");
    EXPECT_EQ(m_list.GetItemText(1, 3), "Disable");
    // Until a row is picked the controls stay disabled.
    EXPECT_FALSE(m_edit.IsWindowEnabled());
    EXPECT_FALSE(m_combo.IsWindowEnabled());

    // Picking a row fills and enables the controls, copies the row's index into item 0 and clears
    // the modified mark.
    binding.SetModified(true);
    m_list.SelectItem(1);
    EXPECT_TRUE(m_edit.IsWindowEnabled());
    EXPECT_EQ(Text(m_edit), "ap-2");
    // "Disable" is entry 0 of the switch map.
    EXPECT_EQ(m_combo.GetCurSel(), 0);
    EXPECT_EQ(list.GetItem(0)->strValue, "2");
    EXPECT_FALSE(binding.IsModified());

    // Picking another row from code shows that row, not the one picked before.
    m_list.SelectItem(0);
    EXPECT_EQ(Text(m_edit), "ap-1");
    m_list.SelectItem(1);
    EXPECT_EQ(Text(m_edit), "ap-2");

    // A click on row 0 shows "ap-1", and "Enable" selects entry 1.
    ASSERT_TRUE(m_driver.ClickListRow(&m_list, 0));
    EXPECT_EQ(Text(m_edit), "ap-1");
    EXPECT_EQ(m_combo.GetCurSel(), 1);

    // A save sends the picked row with the controls' values.
    m_edit.SetWindowText("renamed");
    binding.UpdateValuesFromCtrls();
    EXPECT_EQ(list.GetItem(0)->strValue, "1");
    EXPECT_EQ(list.GetItem(1)->strValue, "renamed");
    // The IP address has no associated control, so its value comes from the picked row.
    EXPECT_EQ(list.GetItem(2)->strValue, "10.0.0.1");
}

TEST_F(BindingTest, NumberedListSkipsFilteredRowsAndCountsOn) {
    CSnmpNumberedListBinding binding(m_form.get());
    binding.m_session.m_varList = CSnmpVarList(kTableTable, MVT_FMV, 1);
    binding.AttachListCtrl(&m_list, false);
    binding.m_nFilterColumn = 2;
    binding.m_strFilterText = "0.0.0.0";
    binding.OnBeforeGet();
    const char* addresses[] = {"10.0.0.1", "0.0.0.0", "10.0.0.3", "10.0.0.4", "0.0.0.0"};
    CSnmpVarList row(kTableTable, MVT_FMV, 1);
    int index = 7;
    for (const char* address : addresses) {
        // The index values 7 to 11 are not shown. Column 0 shows the binding's own count instead,
        // which only shown rows advance.
        row.GetItem(0)->strValue.Format("%d", index++);
        row.GetItem(1)->strValue = "n";
        row.GetItem(2)->strValue = address;
        row.GetItem(3)->strValue = "Enable";
        binding.OnRowReceived(&row);
    }
    ASSERT_EQ(m_list.GetItemCount(), 3);
    EXPECT_EQ(m_list.GetItemText(0, 0), "1");
    EXPECT_EQ(m_list.GetItemText(1, 0), "2");
    EXPECT_EQ(m_list.GetItemText(2, 0), "3");
    EXPECT_EQ(m_list.GetItemText(2, 2), "10.0.0.4");
    // The next number to be given out: three rows shown, so 4.
    EXPECT_EQ(binding.m_nRowNumber, 4);
    // A new read does not restart the numbers; no filter shows every row.
    binding.m_nFilterColumn = -1;
    binding.OnBeforeGet();
    binding.OnRowReceived(&row);
    EXPECT_EQ(m_list.GetItemText(0, 0), "4");
}

TEST_F(BindingTest, ChangesMarkTheBindingAndReachThePage) {
    CSnmpCtrlBinding binding(m_form.get());
    binding.m_session.m_varList = CSnmpVarList(kScalarTable, SVT_SV, 0);
    int pageCalls = 0;
    // The page's own secondary callback keeps working next to the binding, and is called once per
    // pick.
    m_combo.SetCallback([](UINT, void* data) { ++*static_cast<int*>(data); }, &pageCalls, FALSE);
    binding.AssociateCtrl(0, &m_combo);
    binding.AssociateCtrl(1, &m_edit);
    EXPECT_FALSE(binding.IsModified());
    ASSERT_TRUE(m_driver.PickCombo(&m_combo, 1));
    EXPECT_TRUE(binding.IsModified());
    EXPECT_EQ(pageCalls, 1);
    // Typing after the mark is cleared must set it again.
    binding.SetModified(false);
    ASSERT_TRUE(m_driver.Type(&m_edit, "x"));
    EXPECT_TRUE(binding.IsModified());
}

TEST_F(BindingTest, ADeletedBindingLeavesNoCallbackInItsControls) {
    // The page's own handlers, which must go on working once the bindings are gone.
    int pageCalls = 0;
    const CtrlNotifyCallback countPage = [](UINT, void* data) { ++*static_cast<int*>(data); };
    const ListNotifyCallback countPageClick = [](NMHDR*, LRESULT*, void* data) {
        ++*static_cast<int*>(data);
    };
    m_combo.SetCallback(countPage, &pageCalls, FALSE);
    m_edit.SetCallback(countPage, &pageCalls, FALSE);
    m_list.SetCallback(countPageClick, &pageCalls, TRUE);

    // Raw new and delete, so that each binding's destruction happens at a chosen point.
    auto* scalars = new CSnmpCtrlBinding(m_form.get());
    scalars->m_session.m_varList = CSnmpVarList(kScalarTable, SVT_SV, 0);
    AssociateScalarCtrls(*scalars);
    auto* rows = new CSnmpNumberedListBinding(m_form.get());
    rows->m_session.m_varList = CSnmpVarList(kTableTable, MVT_FMV, 1);
    rows->AttachListCtrl(&m_list, false);
    m_list.InsertItem(0, "1");
    // The bindings put their own callbacks into the controls' free slots: the edit's primary, the
    // IP control's single slot and the list's secondary.
    ASSERT_EQ(m_edit.m_pPrimaryData, scalars);
    ASSERT_EQ(m_ip.m_pData, scalars);
    ASSERT_EQ(m_list.m_pSecondaryData, rows);
    // Deleting the bindings must clear every slot they filled.
    delete scalars;
    delete rows;

    EXPECT_EQ(m_combo.m_pfnPrimary, nullptr);
    EXPECT_EQ(m_edit.m_pfnPrimary, nullptr);
    EXPECT_EQ(m_ip.m_pfnCallback, nullptr);
    EXPECT_EQ(m_list.m_pfnSecondary, nullptr);
    // Text set from code, a person's pick and a row click reach only the page.
    m_edit.SetWindowText("set from code");
    EXPECT_EQ(pageCalls, 1);
    ASSERT_TRUE(m_driver.PickCombo(&m_combo, 1));
    EXPECT_EQ(pageCalls, 2);
    ASSERT_TRUE(m_driver.ClickListRow(&m_list, 0));
    EXPECT_EQ(pageCalls, 3);
    m_list.SelectItem(0);
    EXPECT_EQ(pageCalls, 3);
}

TEST(PageBindings, BusyWhileAnyOwnedBindingIsBusy) {
    CPageBindings bindings;
    EXPECT_FALSE(bindings.IsAnyBusy());
    // Add returns the pointer it was given and takes ownership. DeleteAll frees every binding and
    // leaves the count at 0.
    CSnmpCtrlBinding* a = bindings.Add(new CSnmpCtrlBinding(nullptr));
    CSnmpCtrlBinding* b = bindings.Add(new CSnmpNumberedListBinding(nullptr));
    EXPECT_FALSE(bindings.IsAnyBusy());
    // A single busy binding is enough to make the whole set busy.
    b->m_bBusy = true;
    EXPECT_TRUE(bindings.IsAnyBusy());
    b->m_bBusy = false;
    a->m_bBusy = true;
    EXPECT_TRUE(bindings.IsAnyBusy());
    bindings.DeleteAll();
    EXPECT_FALSE(bindings.IsAnyBusy());
    EXPECT_EQ(bindings.GetCount(), 0);
}

} // namespace
