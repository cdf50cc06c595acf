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
    std::string stored = c.stored;
    if (std::string(entry.how).starts_with("masked") && stored.find(' ') != std::string::npos) {
        // A mask position takes no blank either ('c': any character but a blank), and a paste
        // goes in whole or not at all.
        stored.clear();
    }
    EXPECT_EQ(entry.enter(form, c.input), stored);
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
