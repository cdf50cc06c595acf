// One reading of a typed whole number for a spin edit and a monitor's spin cell: an optional sign,
// then digits, nothing else. A key or an edit is taken only while the text is a number or on its
// way to one ("", "-", "+"), so the headless controls hold what the window's widgets show.
#include "ui/Form.h"
#include "ui/PropertyGrid.h"

#include <gtest/gtest.h>

#include <string>

namespace qor::ui {
namespace {

// The ring count as the Qor-m window has it (a spin edit, 1 to 9) and as the monitor has it (a
// spin row, 1 to 9, holding "4").
class TypedWholeNumber : public ::testing::Test {
protected:
    TypedWholeNumber() {
        spin.setLimits(1, 9);
        rings = grid.addRow(PropertyRow::spin(" Liczba dzwonków", "4", 1, 9));
    }
    Form form{"TMainForm"};
    SpinEdit& spin = form.add<SpinEdit>("fseiModemDzwonki", nullptr, 0, 0, 60, 21);
    Edit& other = form.add<Edit>("feHasloDostepu", nullptr, 0, 30, 100, 21);
    PropertyGrid& grid = form.add<PropertyGrid>("SterownikPropertyGrid", nullptr, 0, 60, 300, 200);
    int rings = 0;
};

// Keys typed into the emptied spin edit (held as typed, then left), and into the spin cell's
// opened editor, whose whole text is selected (a refused first key leaves it selected).
TEST_F(TypedWholeNumber, KeysAreTakenOnlyOnTheWayToANumber) {
    struct Case {
        const char* keys;
        const char* held;  // the spin edit, before it is left
        const char* left;  // once left
        const char* cell;  // the spin row, once its editor commits
    };
    const Case cases[] = {
        {"a7x", "7", "7", "7"},
        {"7a", "7", "7", "7"},
        {"+-5", "+5", "5", "5"},
        {"--5", "-5", "1", "1"},
        {"-+5", "-5", "1", "1"},
        {"++8", "+8", "8", "8"},
        {" 5", "5", "5", "5"},
        {"5 ", "5", "5", "5"},
        {"1 000", "1000", "9", "9"},
        {"0x1F", "01", "1", "1"},
        {"3.5", "35", "9", "9"},
        {"-", "-", "1", "4"},
        {"+", "+", "1", "4"},
        {"x", "", "1", "4"},
        {"21474836479", "2147483647", "9", "9"},
        {"-21474836489", "-2147483648", "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        ASSERT_TRUE(form.userFocus(spin));
        spin.userEdit("");  // the person empties the field
        spin.userType(c.keys);
        EXPECT_EQ(spin.text(), c.held);
        ASSERT_TRUE(form.userFocus(other));
        EXPECT_EQ(spin.text(), c.left);

        ASSERT_TRUE(grid.setValue(rings, "4"));
        grid.userType(rings, c.keys);
        EXPECT_EQ(grid.value(rings), c.cell);
    }
}

// The widget's whole text after a person's edit (a key in the middle, a paste, a drop, a delete):
// the spin edit takes it or keeps what it held; the spin row, when its editor commits it, takes
// its number brought into the limits or keeps its value.
TEST_F(TypedWholeNumber, EditsAreTakenOnlyOnTheWayToANumber) {
    struct Case {
        const char* before;
        const char* after;
        const char* held;  // the spin edit
        const char* cell;  // the spin row, holding "4", committing `after`
    };
    const Case cases[] = {
        {"7", "7a", "7", "4"},
        {"7", "a7", "7", "4"},
        {"+5", "+-5", "+5", "4"},
        {"-5", "--5", "-5", "4"},
        {"5", "-5", "-5", "1"},
        {"5", "+5", "+5", "5"},
        {"12", "1 2", "12", "4"},
        {"", "\t12\x01", "12", "4"},          // a pasted tab and control character are dropped
        {"", "1\u00a0000", "", "4"},          // grouped with a no-break space, as Polish writes it
        {"5", "", "", "4"},
        {"5", " 5", "5", "4"},
        {"5", "5 ", "5", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.before + "\" -> \"" + c.after + "\"");
        ASSERT_TRUE(form.userFocus(spin));
        spin.userEdit("");
        spin.userType(c.before);
        ASSERT_EQ(spin.text(), c.before);
        spin.userEdit(c.after);
        EXPECT_EQ(spin.text(), c.held);

        ASSERT_TRUE(grid.setValue(rings, "4"));
        grid.userEdit(rings, c.after);
        EXPECT_EQ(grid.value(rings), c.cell);
    }
}

// Code puts a listed or loaded text into a spin row as it is when it reads as a number, and the
// row keeps its value otherwise; a blank or a second sign is no number.
TEST_F(TypedWholeNumber, CodeSetsASpinRowOnlyToANumber) {
    struct Case {
        const char* text;
        bool taken;
        const char* value;
    };
    const Case cases[] = {
        {"7", true, "7"},   {"+3", true, "+3"}, {"-2", true, "-2"}, {"007", true, "007"},
        {"42", true, "42"}, {"+-5", false, "4"}, {"-+5", false, "4"}, {" 3", false, "4"},
        {"3 ", false, "4"}, {"", false, "4"},   {"-", false, "4"},   {"3a", false, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        ASSERT_TRUE(grid.setValue(rings, "4"));
        EXPECT_EQ(grid.setValue(rings, c.text), c.taken);
        EXPECT_EQ(grid.value(rings), c.value);
    }
}

}  // namespace
}  // namespace qor::ui
