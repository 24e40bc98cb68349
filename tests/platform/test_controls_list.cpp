// Report lists: columns, rows, selection by code and by clicks, check boxes, notifications.
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

class ListTest : public ::testing::Test {
protected:
    platform::TestDriver driver;
    RecordingParent parent;
    CListCtrl list;
    void SetUp() override {
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, Rect(0, 0, 300, 200),
                                &parent, 600));
        // LVS_EX_CHECKBOXES gives every row a check box state image, and later tests rely on it.
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
        list.InsertColumn(1, "Address", LVCFMT_CENTER, 120);
        for (int i = 0; i < 4; ++i) {
            int row = list.InsertItem(i, ("ap" + std::to_string(i)).c_str());
            list.SetItemText(row, 1, ("10.0.0." + std::to_string(i)).c_str());
            list.SetItemData(row, static_cast<DWORD_PTR>(i * 10));
        }
        // Clearing here drops the notices sent while the rows were built.
        parent.Clear();
    }
};

} // namespace

TEST_F(ListTest, ColumnsAndCells) {
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    LVCOLUMN col;
    char buf[32];
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = buf;
    // cchTextMax tells GetColumn how much of buf it may fill, counting the terminator.
    col.cchTextMax = sizeof(buf);
    ASSERT_TRUE(list.GetColumn(1, &col));
    EXPECT_STREQ(buf, "Address");
    EXPECT_EQ(col.cx, 120);
    EXPECT_EQ(col.fmt, LVCFMT_CENTER);
    // Only columns 0 and 1 exist.
    EXPECT_FALSE(list.GetColumn(2, &col));
    EXPECT_STREQ(list.GetItemText(2, 1), "10.0.0.2");
    // A missing row reads as empty text, and setting text in a missing column fails.
    EXPECT_STREQ(list.GetItemText(9, 1), "");
    EXPECT_FALSE(list.SetItemText(1, 5, "x"));
    // The test pins this list's text measure at 24 for the four characters "abcd".
    EXPECT_EQ(list.GetStringWidth("abcd"), 24);
    // Deleting column 0 shifts the address column to index 0, so row 2's address is now read at
    // subitem 0.
    EXPECT_TRUE(list.DeleteColumn(0));
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 1);
    EXPECT_STREQ(list.GetItemText(2, 0), "10.0.0.2");
}

TEST_F(ListTest, SelectionByCodeNotifiesEachChangedRow) {
    // Each row whose selected state really changes sends one LVN_ITEMCHANGED, so two rows give two
    // notices.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(parent.Count(600, LVN_ITEMCHANGED), 2);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    std::vector<int> seen;
    // GetNextSelectedItem returns the row at pos and advances pos, which becomes null after the
    // last selected row and ends the loop.
    POSITION pos = list.GetFirstSelectedItemPosition();
    while (pos)
        seen.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    // Setting the same state again changes nothing and tells nobody.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(parent.Count(600, LVN_ITEMCHANGED), 2);
    // Item -1 applies the change to every row. State 0 under the LVIS_SELECTED mask clears the
    // selection everywhere.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
}

TEST_F(ListTest, ARowClickSelectsOnlyThatRowAndReportsIt) {
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    parent.Clear();
    // Clicking row 2 at subitem 1 drops row 0's selection, selects row 2 alone and moves the
    // selection mark. The parent records the click's item and subitem in clicks.
    ASSERT_TRUE(driver.ClickListRow(&list, 2, 1));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);
    EXPECT_EQ(list.GetSelectionMark(), 2);
    ASSERT_EQ(parent.clicks.size(), 1u);
    EXPECT_EQ(parent.clicks[0].iItem, 2);
    EXPECT_EQ(parent.clicks[0].iSubItem, 1);
    EXPECT_EQ(parent.Count(600, NM_CLICK), 1);
    // A double click on row 3 is recorded as well, so clicks.back() now names row 3.
    ASSERT_TRUE(driver.DoubleClickListRow(&list, 3));
    EXPECT_EQ(parent.Count(600, NM_DBLCLK), 1);
    EXPECT_EQ(parent.clicks.back().iItem, 3);
    // A click below the rows selects nothing and reports row -1.
    CPoint below(50, 190);
    // The message goes straight to the list at y = 190, below the four rows, so no row is hit and
    // the selection is cleared.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(below.x, below.y));
    EXPECT_EQ(parent.clicks.back().iItem, -1);
    EXPECT_EQ(list.GetSelectedCount(), 0u);
}

TEST_F(ListTest, CheckBoxesByCodeAndByClick) {
    EXPECT_FALSE(list.GetCheck(0));
    list.SetCheck(0, TRUE);
    EXPECT_TRUE(list.GetCheck(0));
    // A click on the box toggles the check only. Clicking it again unchecks it.
    ASSERT_TRUE(driver.ClickListCheckbox(&list, 1));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_EQ(list.GetSelectedCount(), 0u); // the check box click does not select the row
    ASSERT_TRUE(driver.ClickListCheckbox(&list, 1));
    EXPECT_FALSE(list.GetCheck(1));
    // A row inserted later gets an unchecked box too.
    int row = list.InsertItem(99, "late");
    EXPECT_EQ(row, 4);
    EXPECT_FALSE(list.GetCheck(row));
    // State image 1 is the unchecked box of a list view with check boxes.
    EXPECT_EQ(list.GetItemState(row, LVIS_STATEIMAGEMASK), UINT(INDEXTOSTATEIMAGEMASK(1)));
}

// A row click lands on text: right of the box in a wide first column, and in the next column
// when the first one is no wider than the box.
TEST_F(ListTest, RowClicksNeverToggleTheListsCheckBox) {
    // In the 100-wide first column, the row click lands on the text to the right of the box.
    ASSERT_TRUE(driver.ClickListRow(&list, 1));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_FALSE(list.GetCheck(1));
    // At width 16 the first column holds no more than the box, so the row click moves to column 1,
    // as iSubItem shows.
    list.SetColumnWidth(0, 16);
    ASSERT_TRUE(driver.ClickListRow(&list, 2));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_FALSE(list.GetCheck(2));
    EXPECT_EQ(parent.clicks.back().iSubItem, 1);
}

TEST_F(ListTest, HeaderClickReportsTheColumn) {
    // A header click reports LVN_COLUMNCLICK, and the parent records it in changes with the column
    // index in iSubItem.
    ASSERT_TRUE(driver.ClickListHeader(&list, 1));
    ASSERT_EQ(parent.Count(600, LVN_COLUMNCLICK), 1);
    EXPECT_EQ(parent.changes.back().iSubItem, 1);
    // Column 5 does not exist, so there is nothing to click.
    EXPECT_FALSE(driver.ClickListHeader(&list, 5));
}

TEST_F(ListTest, DeletingRowsKeepsDataWithItsRow) {
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    list.SetSelectionMark(3);
    // Deleting row 1 moves rows 2 and 3 up. Row 3's data 30, its selection and the selection mark
    // all move with it to row 2.
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemData(2), DWORD_PTR(30));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetSelectionMark(), 2);
    // Row 7 does not exist, so the delete fails.
    EXPECT_FALSE(list.DeleteItem(7));
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    // Emptying the list resets the selection mark to -1.
    EXPECT_EQ(list.GetSelectionMark(), -1);
}
