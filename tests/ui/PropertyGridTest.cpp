/*
 * Tests the property grid's rows: a person's ticks, edits, typing and choices against what code
 * may set. The fixture builds one row of each editor kind (a fixed text row, a spin row with
 * limits 1 to 9, a masked date row and a pick list) and stores the index addRow returns for each.
 * The two handlers append row indices to ticks and edits. Each test checks that calls from code
 * leave those vectors empty, while the person's user...() calls add one entry per accepted action,
 * in order.
 */
#include "ui/Form.h"
#include "ui/PropertyGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::ui {
namespace {

// A few rows of the monitor's controller table.
class PropertyGridTest : public ::testing::Test {
protected:
    PropertyGridTest() {
        grid.setTitles(" Parametr", " Wartość");
        // Its index is not kept: the tests reach rows only through the indices stored below.
        grid.addRow(PropertyRow::text({}));  // placeholder under the title line
        // fixed() makes the version row one a person can neither edit nor tick; later tests expect
        // userEdit, userType and userTick to fail on it.
        version = grid.addRow(PropertyRow::text(" Wersja").fixed());
        rings = grid.addRow(PropertyRow::spin(" Liczba dzwonków", "1", 1, 9));
        clock = grid.addRow(
            PropertyRow::mask(" Data, czas", "04-01-01 01:01:01", "!00-00-00 00:00:00;1;_"));
        baud = grid.addRow(PropertyRow::pick(" Szybkość transmisji", "9600 bit/s",
                                             {"1200 bit/s", "2400 bit/s", "9600 bit/s"}));
        // Both handlers record the row each time it runs, so the vectors show which of the
        // person's actions reached the program and in what order.
        grid.onCheckBoxClick = [this](int row) { ticks.push_back(row); };
        grid.onEdited = [this](int row) { edits.push_back(row); };
    }
    // The form is declared before the grid because members are initialised in declaration order
    // and the grid is made by form.add.
    Form form{"TMainForm"};
    PropertyGrid& grid = form.add<PropertyGrid>("SterownikPropertyGrid", nullptr, 0, 0, 500, 300);
    int version = 0, rings = 0, clock = 0, baud = 0;
    std::vector<int> ticks, edits;
};

TEST_F(PropertyGridTest, TicksByCodeRunNoHandlerTicksByAPersonDo) {
    // Ticks set from code change the state but run no handler, so ticks stays empty until
    // userTick.
    grid.setChecked(rings, true);
    grid.setChecked(baud, true);
    EXPECT_TRUE(ticks.empty());
    // rings was ticked by code, so the person's tick clears it and records rings once.
    EXPECT_TRUE(grid.userTick(rings));
    EXPECT_FALSE(grid.checked(rings));
    EXPECT_FALSE(grid.userTick(version));  // tick hidden, row disabled
    grid.setRowEnabled(baud, false);
    EXPECT_FALSE(grid.userTick(baud));
    grid.setRowEnabled(baud, true);
    // With the whole grid disabled, even the row that was enabled again refuses the tick.
    grid.setEnabled(false);  // the whole table, while an operation runs
    EXPECT_FALSE(grid.userTick(baud));
    EXPECT_EQ(ticks, (std::vector<int>{rings}));
}

TEST_F(PropertyGridTest, CodeKeepsValuesOutsideListOrLimitsButSpinRefusesNonNumbers) {
    // Code may store a value outside the pick list or the spin limits, but a spin row still needs
    // a number. None of these calls runs onEdited.
    EXPECT_TRUE(grid.setValue(baud, "57600"));
    EXPECT_EQ(grid.value(baud), "57600");
    EXPECT_TRUE(grid.setValue(rings, "42"));
    EXPECT_EQ(grid.value(rings), "42");
    EXPECT_FALSE(grid.setValue(rings, "dużo"));
    EXPECT_EQ(grid.value(rings), "42");
    EXPECT_TRUE(edits.empty());
    // Row 99 lies beyond the added rows, so the grid throws instead of ignoring the call.
    EXPECT_THROW(grid.setValue(99, "x"), std::out_of_range);
}

TEST_F(PropertyGridTest, PersonsEditsFollowTheEditorKind) {
    struct Case {
        int row;
        const char* input;
        bool accepted;
        const char* value;
    };
    // The cases run in order on one grid and share its state. The refused "abc" leaves the 9 that
    // "12" was clamped to, and the refused baud leaves the 2400 chosen before it. In the clock
    // row, the mask's blank character '_' is held as a space.
    const Case cases[] = {
        {rings, "12", true, "9"},        // clamped to the limits
        {rings, "abc", false, "9"},
        {baud, "2400 bit/s", true, "2400 bit/s"},
        {baud, "57600 bit/s", false, "2400 bit/s"},
        {clock, "26-12-14 10:__:00", true, "26-12-14 10:  :00"},
        {version, "v2.07", false, ""},   // read-only
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid.userEdit(c.row, c.input), c.accepted) << c.input;
        EXPECT_EQ(grid.value(c.row), c.value) << c.input;
    }
    EXPECT_TRUE(grid.userChoose(baud, 0));
    EXPECT_EQ(grid.value(baud), "1200 bit/s");
    // The list has three items, so index 3 is refused and records nothing.
    EXPECT_FALSE(grid.userChoose(baud, 3));
    // Only accepted edits and choices are recorded: the two refused edits, the read-only row and
    // the bad index add nothing.
    EXPECT_EQ(edits, (std::vector<int>{rings, baud, clock, baud}));
}

// Typing into an opened cell replaces its selected text; a masked row keeps its shape.
TEST_F(PropertyGridTest, TypingIntoAnOpenedCellFollowsTheEditorKind) {
    struct Case {
        int row;
        const char* typed;
        bool accepted;
        const char* value;
    };
    // The clock's whole text starts selected. "2612" fills the first four digit cells and blanks
    // the rest of the selection. The refused "abc" then leaves that result in place.
    const Case cases[] = {
        {clock, "2612", true, "26-12-     :  :  "},  // the rest of the selection blanked
        {clock, "abc", false, "26-12-     :  :  "},  // refused keys leave the cell as it was
        {rings, "7", true, "7"},
        {baud, "2", false, "9600 bit/s"},  // a pick list is chosen from, not typed into
        {version, "v2", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid.userType(c.row, c.typed), c.accepted) << c.typed;
        EXPECT_EQ(grid.value(c.row), c.value) << c.typed;
    }
}

TEST_F(PropertyGridTest, RowRebuiltFromCodeLikeThePeriodRow) {
    // The row starts as a text row with no tick. Giving it a pick list turns it into a pick-list
    // row that the person can choose from and tick once setTickShown allows it.
    int period = grid.addRow(PropertyRow::text({}).withoutTick());
    grid.setLabel(period, " Dzień miesiąca");
    grid.setPickList(period, {"01", "02", "31"});
    grid.setValue(period, "31");
    grid.setTickShown(period, true);
    EXPECT_EQ(grid.row(period).editMode, EditMode::PickList);
    EXPECT_TRUE(grid.userChoose(period, 1));
    EXPECT_EQ(grid.value(period), "02");
    EXPECT_TRUE(grid.userTick(period));
    EXPECT_EQ(ticks, (std::vector<int>{period}));
}

}  // namespace
}  // namespace qor::ui
