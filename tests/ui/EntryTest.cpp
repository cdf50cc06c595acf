// What a person may enter: control characters and characters cp1250 cannot hold never enter an
// edit, a masked edit, a list's typed text, a spin edit or a grid cell, whether typed or pasted;
// text put in by code stays as it is.
#include "ui/Entry.h"
#include "ui/Form.h"
#include "ui/PropertyGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qor::ui {
namespace {

struct EntryCase {
    const char* name;
    std::string input;
    std::string stored;
};

const EntryCase kCases[] = {
    {"ControlCharacters", std::string("ab\tc\nd\x01") + "e\x7F" "f", "abcdef"},
    {"CrLfAndNul", std::string("a\r\nb\0c", 6), "abc"},
    {"OutsideCp1250", "Zażółć Жук Ω 日本 €", "Zażółć    €"},
    {"C1ControlInACp1250Gap", "x\u0081y\u0098z", "xyz"},
    {"MalformedByte", "p\xC3q\xFFr", "pqr"},
    {"PolishAndSigns", "Łódź ąę @-_.+", "Łódź ąę @-_.+"},
};

// One way a person puts the input into a control, and what the control then holds.
struct Entry {
    const char* how;
    std::function<std::string(Form&, const std::string&)> enter;
};

const Entry kEntries[] = {
    {"edit typed", [](Form& f, const std::string& in) {
         auto& e = f.add<Edit>("feNazwaHosta", nullptr, 0, 0, 100, 21);
         e.userType(in);
         return e.text();
     }},
    {"edit pasted", [](Form& f, const std::string& in) {
         auto& e = f.add<Edit>("feNazwaHosta", nullptr, 0, 0, 100, 21);
         e.userPaste(in);
         return e.text();
     }},
    {"edit widget text", [](Form& f, const std::string& in) {
         auto& e = f.add<Edit>("feNazwaHosta", nullptr, 0, 0, 100, 21);
         e.userEdit(in);
         return e.text();
     }},
    {"list typed", [](Form& f, const std::string& in) {
         auto& c = f.add<ComboBox>("fcbConPort", nullptr, 0, 0, 100, 21);
         c.userType(in);
         return c.text();
     }},
    {"list widget text", [](Form& f, const std::string& in) {
         auto& c = f.add<ComboBox>("fcbConPort", nullptr, 0, 0, 100, 21);
         c.userEdit(in);
         return c.text();
     }},
    {"grid cell typed", [](Form& f, const std::string& in) {
         auto& g = f.add<PropertyGrid>("SerwerPropertyGrid", nullptr, 0, 0, 300, 200);
         g.addRow(PropertyRow::text(" Temat e-mail", "temat"));
         g.userType(0, in);
         return g.value(0);
     }},
    {"grid cell editor", [](Form& f, const std::string& in) {
         auto& g = f.add<PropertyGrid>("SerwerPropertyGrid", nullptr, 0, 0, 300, 200);
         g.addRow(PropertyRow::text(" Temat e-mail", "temat"));
         g.userEdit(0, "temat" + in);
         return g.value(0).substr(5);
     }},
    {"masked edit any character pasted", [](Form& f, const std::string& in) {
         auto& m = f.add<MaskEdit>("fmeTekst", nullptr, 0, 0, 100, 21);
         m.setEditMask("cccccccccccccccccccc;0; ");
         m.userPaste(in);
         std::string t = m.text();
         return t.substr(0, t.find_last_not_of(' ') + 1);  // unfilled positions are blanks
     }},
};

class PersonsEntry : public ::testing::TestWithParam<std::tuple<Entry, EntryCase>> {};

TEST_P(PersonsEntry, RefusedCharactersNeverEnter) {
    const auto& [entry, c] = GetParam();
    Form form("F");
    // A blank pasted into a masked edit leaves its position unfilled, which its text shows as a
    // blank: the same text.
    EXPECT_EQ(entry.enter(form, c.input), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PersonsEntry, ::testing::Combine(::testing::ValuesIn(kEntries), ::testing::ValuesIn(kCases)),
    [](const auto& info) {
        std::string name = std::string(std::get<0>(info.param).how) + "_" + std::get<1>(info.param).name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(PersonsEntry, MaskedDigitsAndSpinTakeOnlyWhatFits) {
    Form form("F");
    auto& port = form.add<MaskEdit>("fmePortSmtp", nullptr, 0, 0, 100, 21);
    port.setEditMask("!9999;1;_");
    EXPECT_TRUE(port.userPaste("2\t5\n"));
    EXPECT_EQ(port.text(), "  25");
    auto& spin = form.add<SpinEdit>("fseiModemDzwonki", nullptr, 0, 30, 50, 21);
    spin.setLimits(1, 9);
    EXPECT_TRUE(spin.userEdit("\t7\x01"));
    EXPECT_EQ(spin.text(), "7");
    EXPECT_FALSE(spin.userEdit("7\n"));  // nothing the spin may take: the widget shows "7" again
    EXPECT_FALSE(spin.userType("\x7F"));
    EXPECT_TRUE(spin.userType("Ж3"));
    EXPECT_EQ(spin.text(), "73");
}

// A paste or drop into a plain field replaces the selection (or goes in at the caret), and a
// limit cuts the pasted text at its end: never what it replaced, nor the text after it, however
// much of the pasted text repeats them.
struct PasteCase {
    const char* name;
    const char* before;
    std::size_t from, length;  // the selection; length 0: the caret
    const char* pasted;
    int limit;  // maxLength; 0: none
    const char* after;
};

const PasteCase kPasteCases[] = {
    // "Hasło dostępu" (10) holding qor123.
    {"all, the paste ends as the text did", "qor123", 0, 6, "XYZXYZXYZ123", 10, "XYZXYZXYZ1"},
    {"the start, the paste ends as the selection did", "qor123", 0, 3, "ABCDEFGHr", 10, "ABCDEFG123"},
    {"the end, the paste ends as the selection did", "qor123", 3, 3, "99999123", 10, "qor9999912"},
    {"the middle, the paste ends as the text after it begins", "ab12cd", 2, 2, "PQRS12", 8, "abPQRScd"},
    {"the caret in the middle, the paste begins as the text after it", "abcd", 2, 0, "cdXY", 6, "abcdcd"},
    {"the caret at the start", "abc", 0, 0, "xyabc", 5, "xyabc"},
    // Meter 1 number (7 digits) holding 0012345.
    {"all of a number", "0012345", 0, 7, "123456789012345", 7, "1234567"},
    {"a full field at the caret", "0012345", 7, 0, "6", 7, "0012345"},
    {"a full field over a selection", "0012345", 2, 2, "9876", 7, "0098345"},
    {"a caret behind the end", "ab", 9, 0, "cd", 0, "abcd"},
    {"no limit", "qor123", 0, 3, "ABCDEFGHr", 0, "ABCDEFGHr123"},
    {"refused characters take no room", "qor", 3, 0, "\t1\r\n2Ж34", 5, "qor12"},
    {"a Polish letter is one byte", "żółw", 1, 2, "ąęść", 5, "żąęśw"},
    {"nothing taken removes the selection", "qor123", 1, 2, "\t", 10, "q123"},
    // Text from code may be longer than the limit: a paste never makes it longer.
    {"over the limit from code", "abcdefg", 2, 2, "XYZ", 4, "abXYefg"},
};

TEST(PersonsEntry, APasteReplacesTheSelectionAndIsCutAtItsEnd) {
    for (const PasteCase& c : kPasteCases) {
        SCOPED_TRACE(c.name);
        Form form("F");
        // A plain edit, and a masked edit without a mask (the monitor's access password).
        auto& plain = form.add<Edit>("feHasloDostepu", nullptr, 0, 0, 100, 21);
        auto& unmasked = form.add<MaskEdit>("LoginMaskEdit", nullptr, 0, 60, 100, 21);
        for (Edit* edit : {&plain, static_cast<Edit*>(&unmasked)}) {
            edit->setMaxLength(c.limit);
            edit->setText(c.before);
            int changes = 0;
            edit->onChange = [&] { ++changes; };
            EXPECT_EQ(edit->userPaste(c.from, c.length, c.pasted), std::string(c.after) != c.before);
            EXPECT_EQ(edit->text(), c.after);
            EXPECT_EQ(changes, std::string(c.after) != c.before ? 1 : 0);
        }
        if (c.limit == 0) {  // a list that takes text has no limit
            auto& list = form.add<ComboBox>("fcbConBaud", nullptr, 0, 30, 100, 21);
            list.setText(c.before);
            int changes = 0;
            list.onChange = [&] { ++changes; };
            EXPECT_EQ(list.userPaste(c.from, c.length, c.pasted), std::string(c.after) != c.before);
            EXPECT_EQ(list.text(), c.after);
            EXPECT_EQ(list.itemIndex(), -1);
            EXPECT_EQ(changes, 1);  // a person's edit of the text
        }
    }
}

// The caret stands behind what went in.
TEST(PersonsEntry, APastedTextLeavesTheCaretBehindIt) {
    EXPECT_EQ(entry::pasted("qor123", 0, 3, "ABCDEFGHr", 10).caret, 7u);
    EXPECT_EQ(entry::pasted("qor123", 3, 0, "\tx", 10).caret, 4u);
    EXPECT_EQ(entry::pasted("0012345", 7, 0, "6", 7).caret, 7u);
    EXPECT_EQ(entry::pasted("ab", 9, 0, "cd").caret, 4u);
}

TEST(PersonsEntry, TextFromCodeStaysAndARefusedKeyChangesNothing) {
    Form form("F");
    auto& host = form.add<Edit>("feNazwaHosta", nullptr, 0, 0, 100, 21);
    host.setMaxLength(8);
    int changes = 0;
    host.onChange = [&] { ++changes; };
    host.setText("a\x01\x7F");  // decoded from a block: shown and kept as it is
    EXPECT_EQ(host.text(), "a\x01\x7F");
    EXPECT_TRUE(host.userEdit("a\x01\x7F" "b"));
    EXPECT_EQ(host.text(), "a\x01\x7F" "b");
    EXPECT_TRUE(host.userEdit("\x01\x7F" "b"));  // deleting around it keeps the rest
    EXPECT_EQ(host.text(), "\x01\x7F" "b");
    changes = 0;
    EXPECT_FALSE(host.userType("\t"));
    EXPECT_FALSE(host.userPaste("\r\nЖ"));
    EXPECT_FALSE(host.userEdit("\x01\x7F" "b\n"));
    EXPECT_EQ(changes, 0);
    // The length limit counts what entered, not what was refused.
    EXPECT_TRUE(host.userPaste("\t\tcdefghij"));
    EXPECT_EQ(host.text(), "\x01\x7F" "bcdefg");

    auto& grid = form.add<PropertyGrid>("SerwerPropertyGrid", nullptr, 0, 30, 300, 200);
    grid.addRow(PropertyRow::text(" Temat e-mail"));
    grid.setValue(0, "x\ty");
    EXPECT_FALSE(grid.userType(0, "\t"));  // the selected text stays
    EXPECT_EQ(grid.value(0), "x\ty");
}

}  // namespace
}  // namespace qor::ui
