// The resource text format and the registry the module's embedded resources go into.
#include "platform/ctrl_types.h"
#include "platform/resources.h"
#include "platform/string_table.h"
#include "resources/module_resources.h"

#include <gtest/gtest.h>

using platform::ParseResourceText;
using platform::ResourceSet;

// The raw string carries "\"" inside CAPTION, which the parser must unescape to plain quotes.
TEST(ResourceText, ParsesDialogWithControlsStylesAndEntries) {
    ResourceSet set;
    std::string error;
    ASSERT_TRUE(ParseResourceText(R"(# a test dialog
DIALOG 900 0,0,100,50
STYLE DS_CONTROL|WS_CHILD
CAPTION "Test \"one\""
FONT 9 "Arial"
CONTROL 1001 EDIT "text" 10,10,80,12 ES_AUTOHSCROLL|WS_TABSTOP
CONTROL 1002 COMBOBOX "" 10,30,80,60 CBS_DROPDOWNLIST|~WS_VISIBLE EX WS_EX_CLIENTEDGE
ENTRY "first"
ENTRY "second"
)",
                                  set, &error))
        << error;
    ASSERT_EQ(set.dialogs.size(), 1u);
    const auto& d = set.dialogs[0];
    EXPECT_EQ(d.id, 900u);
    EXPECT_EQ(d.caption, "Test \"one\"");
    // The dialog gets only the styles its STYLE line names; no defaults are added.
    EXPECT_EQ(d.style, DWORD(DS_CONTROL | WS_CHILD));
    EXPECT_EQ(d.fontSize, 9);
    ASSERT_EQ(d.controls.size(), 2u);
    // WS_CHILD and WS_VISIBLE are present although the CONTROL line did not list them.
    EXPECT_EQ(d.controls[0].style, DWORD(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | WS_TABSTOP));
    // ~WS_VISIBLE strips the default visible bit, and the styles after EX go to exStyle.
    EXPECT_EQ(d.controls[1].style, DWORD(WS_CHILD | CBS_DROPDOWNLIST));
    EXPECT_EQ(d.controls[1].exStyle, DWORD(WS_EX_CLIENTEDGE));
    // The ENTRY lines attach to the most recent control, the combo box.
    EXPECT_EQ(d.controls[1].entries, (std::vector<std::string>{"first", "second"}));
    // cy is the fourth number of the rectangle 10,30,80,60.
    EXPECT_EQ(d.controls[1].cy, 60);
}

// The inner POPUP nests under &File until its END, so &File has three children: the item, the
// separator and the "More" popup.
TEST(ResourceText, ParsesNestedMenusStringsAndIcons) {
    ResourceSet set;
    std::string error;
    ASSERT_TRUE(ParseResourceText(R"(MENU 109
POPUP "&File"
  ITEM 10 "&Open" GRAYED
  SEPARATOR
  POPUP "More"
    ITEM 11 "Deep" CHECKED
  END
END
STRING 5 "tab\there"
ICON 7 "seven"
)",
                                  set, &error))
        << error;
    ASSERT_EQ(set.menus.size(), 1u);
    const auto& file = set.menus[0].items.at(0);
    EXPECT_EQ(file.flags, UINT(MF_POPUP));
    ASSERT_EQ(file.children.size(), 3u);
    EXPECT_EQ(file.children[0].flags, UINT(MF_GRAYED));
    EXPECT_EQ(file.children[1].flags, UINT(MF_SEPARATOR));
    EXPECT_EQ(file.children[2].children.at(0).flags, UINT(MF_CHECKED));
    // The raw string holds a backslash and t; the parser turns the pair into a real tab.
    EXPECT_EQ(set.strings.at(0).second, "tab\there");
    EXPECT_EQ(set.icons.at(0).name, "seven");
}

// Each message carries "line N:" for the line that failed. The first case has only three numbers
// in its rectangle, and the third has a CONTROL with no DIALOG before it.
TEST(ResourceText, ReportsTheLineOfAnError) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"DIALOG 1 0,0,10\n", "line 1: bad rectangle"},
        {"DIALOG 1 0,0,1,1\nCONTROL 2 EDIT \"x\" 1,1,1,1 ES_NOSUCH\n", "line 2: unknown style"},
        {"CONTROL 2 EDIT \"x\" 1,1,1,1\n", "line 1: CONTROL"},
        {"MENU 1\nPOPUP \"a\"\n", "POPUP without END"},
        {"MENU 1\nEND\n", "line 2: END without POPUP"},
        {"STRING 1 \"open\n", "line 1: unterminated text"},
        {"BOGUS\n", "line 1: unknown statement"},
    };
    // A fresh set per case, so one case's partial result cannot affect the next.
    for (const Case& c : cases) {
        ResourceSet set;
        std::string error;
        EXPECT_FALSE(ParseResourceText(c.text, set, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ModuleResources, EmbeddedTemplatesAndStringsAreRegistered) {
    // Fills the registry that the Find and Lookup calls below search.
    kwr::RegisterModuleResources();
    const auto* about = platform::FindDialogTemplate(101);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->cx, 236);
    const auto* wait = platform::FindDialogTemplate(170);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->caption, "Please Wait...");
    ASSERT_EQ(wait->controls.size(), 2u);
    EXPECT_EQ(wait->controls[0].id, 2176);
    EXPECT_EQ(wait->controls[0].kind, "ANIMATE");
    ASSERT_NE(platform::FindDialogTemplate(102), nullptr);
    CString text;
    EXPECT_TRUE(platform::LookupString(61204, text));
    EXPECT_STREQ(text, "Refresh...");
    ASSERT_NE(platform::FindIconResource(229), nullptr);
    // An id that was never registered gives nullptr.
    EXPECT_EQ(platform::FindDialogTemplate(99999), nullptr);
}

TEST(ModuleResources, LaterRegistrationReplacesAnId) {
    ASSERT_TRUE(platform::RegisterResourceText("DIALOG 4711 0,0,10,10\nCAPTION \"one\"\n"));
    // The same id registered again replaces the first template rather than adding a second.
    ASSERT_TRUE(platform::RegisterResourceText("DIALOG 4711 0,0,10,10\nCAPTION \"two\"\n"));
    EXPECT_EQ(platform::FindDialogTemplate(4711)->caption, "two");
    // Text that fails to parse makes registration return false.
    EXPECT_FALSE(platform::RegisterResourceText("DIALOG x\n"));
}
