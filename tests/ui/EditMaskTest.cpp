#include "ui/EditMask.h"
#include "ui/Form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor::ui {
namespace {

constexpr const char* kClock = "!00-00-00 00:00:00;1;_";
constexpr const char* kIp = "!000.000.000.000;1;_";
constexpr const char* kPin = "!9999;1;_";
constexpr const char* kFive = "!00000;1;_";
constexpr const char* kDate = "!00/90/90 90:00:00;1;_";

struct MaskCase {
    const char* mask;
    const char* input;  // set from code
    const char* text;
    const char* editText;
};

TEST(EditMask, TextFromCodeKeepsLiteralsAndBlanks) {
    const MaskCase cases[] = {
        {kClock, "", "  -  -     :  :  ", "__-__-__ __:__:__"},
        {kClock, "04-01-01 01:01:01", "04-01-01 01:01:01", "04-01-01 01:01:01"},
        {kClock, "04-01", "04-01-     :  :  ", "04-01-__ __:__:__"},
        {kClock, "04-0x-01 01:01:01", "04-0 -01 01:01:01", "04-0_-01 01:01:01"},
        {kIp, "", "   .   .   .   ", "___.___.___.___"},
        {kIp, "001.002.003.004", "001.002.003.004", "001.002.003.004"},
        {kIp, "192.168", "192.168.   .   ", "192.168.___.___"},
        {kPin, "", "    ", "____"},
        {kPin, "9517", "9517", "9517"},
        {kPin, "25", "  25", "__25"},          // optional digits right-aligned
        {kFive, "", "     ", "_____"},
        {kFive, "123", "123  ", "123__"},       // required digits are not moved
        {kFive, "12345", "12345", "12345"},
        {kFive, "12a45", "12 45", "12_45"},
        {kDate, "", "  -  -     :  :  ", "__-__-__ __:__:__"},
        {kDate, "04-1-5 7:01:01", "04- 1- 5  7:01:01", "04-_1-_5 _7:01:01"},
    };
    for (const auto& c : cases) {
        EditMask mask(c.mask);
        auto cells = mask.fromText(c.input);
        EXPECT_EQ(mask.text(cells), c.text) << c.mask << " <- \"" << c.input << '"';
        EXPECT_EQ(mask.editText(cells), c.editText) << c.mask << " <- \"" << c.input << '"';
    }
}

TEST(EditMask, RightAlignsOnlyOptionalPositionsOfBangMasks) {
    EditMask pin(kPin);
    EXPECT_EQ(pin.text(pin.fromText(" 2 5")), "  25");  // full length: blanks dropped, aligned
    EditMask plain("9999;1;_");
    EXPECT_EQ(plain.text(plain.fromText("25")), "25  ");
    EditMask date(kDate);
    EXPECT_EQ(date.text(*date.fromEditText("04-5_-01 01:01:01")), "04-5 -01 01:01:01");
    EXPECT_EQ(date.text(date.aligned(*date.fromEditText("04-5_-01 01:01:01"))),
              "04- 5-01 01:01:01");
}

TEST(EditMask, NotationParts) {
    EditMask noLiterals("!000.000;0;*");
    EXPECT_FALSE(noLiterals.savesLiterals());
    EXPECT_EQ(noLiterals.blank(), "*");
    EXPECT_EQ(noLiterals.text(noLiterals.fromText("123456")), "123456");
    EXPECT_EQ(noLiterals.editText(noLiterals.fromText("12")), "12*.***");
    EditMask escaped("\\a00;1;_");
    ASSERT_EQ(escaped.positions().size(), 3u);
    EXPECT_TRUE(escaped.positions()[0].literal);
    EXPECT_EQ(escaped.text(escaped.fromText("a12")), "a12");
    EXPECT_FALSE(escaped.fromEditText("a1").has_value());  // wrong length
}

// A masked edit driven by a person's keystrokes: the text code reads follows the mask at every
// keystroke (as code would set it); the editor keeps the digits where they were typed until the
// person leaves.
struct TypedCase {
    const char* mask;
    const char* typed;
    const char* text;             // at once, and after leaving
    const char* editWhileTyping;
    const char* editAfterLeaving;
};

TEST(MaskEdit, TypedTextFollowsTheMaskAtOnceTheEditorUntilLeft) {
    const TypedCase cases[] = {
        {kPin, "25", "  25", "25__", "__25"},
        {kPin, "1", "   1", "1___", "___1"},
        {kPin, "95172", "9517", "9517", "9517"},
        {kIp, "192168001001", "192.168.001.001", "192.168.001.001", "192.168.001.001"},
        {kIp, "1x2", "12 .   .   .   ", "12_.___.___.___", "12_.___.___.___"},
        {kClock, "040101-010101", "04-01-01 01:01:01", "04-01-01 01:01:01", "04-01-01 01:01:01"},
        {kFive, "12", "12   ", "12___", "12___"},
        {kDate, "041", "04- 1-     :  :  ", "04-1_-__ __:__:__", "04-_1-__ __:__:__"},
    };
    for (const auto& c : cases) {
        Form form("F");
        auto& edit = form.add<MaskEdit>("me", nullptr, 0, 0, 100, 20);
        auto& other = form.add<Edit>("e", nullptr, 0, 30, 100, 20);
        edit.setEditMask(c.mask);
        std::vector<std::string> seen;
        edit.onChange = [&] { seen.push_back(edit.text()); };
        form.userFocus(edit);
        edit.userType(c.typed);
        EXPECT_EQ(edit.text(), c.text) << c.mask << " typed " << c.typed;
        EXPECT_EQ(edit.editText(), c.editWhileTyping) << c.mask << " typed " << c.typed;
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.text);  // the handler read the aligned text too
        const auto events = seen.size();
        form.userFocus(other);
        EXPECT_EQ(edit.text(), c.text) << c.mask << " typed " << c.typed;
        EXPECT_EQ(edit.editText(), c.editAfterLeaving) << c.mask << " typed " << c.typed;
        EXPECT_EQ(seen.size(), events);  // leaving changes no text
        EditMask mask(c.mask);
        EXPECT_EQ(mask.text(mask.fromText(c.text)), c.text);  // what code would set
    }
}

// A paste (or a drop) over the selection [from, to), or at the caret when from == to: the
// characters go in as typed, or nothing changes when one is refused or has no place left.
struct PasteCase {
    const char* name;
    const char* mask;
    const char* shown;  // the editor's text before
    std::size_t from, to;
    const char* pasted;
    const char* after;  // the editor's text after
    std::size_t caret;  // after a paste that went in
};

TEST(EditMask, APasteGoesInWholeOrNotAtAll) {
    const char* was = "06-01-14 12:30:45";
    const PasteCase cases[] = {
        {"date and time over all", kClock, was, 0, 17, "07-02-03 04:05:06", "07-02-03 04:05:06", 17},
        {"digits over all", kClock, was, 0, 17, "070203040506", "07-02-03 04:05:06", 17},
        {"clock field over all", kDate, "  -  -     :  :  ", 0, 17, "07-02-03 04:05:06", "07-02-03 04:05:06", 17},
        {"line breaks dropped", kClock, was, 0, 0, "07-02-03\t04:05:06\r\n", "07-02-03 04:05:06", 17},
        {"a time at the hour", kClock, was, 9, 9, "04:05", "06-01-14 04:05:45", 14},
        {"fewer over all", kClock, was, 0, 17, "12", "12-__-__ __:__:__", 2},
        {"letters left over", kClock, was, 0, 17, "12-34-56 78:90:12XYZ", was, 0},
        {"at the end", kClock, was, 17, 17, "12-34-56 78:90:12XYZ", was, 0},
        {"date and time at the month", kClock, was, 3, 3, "07-02-03 04:05:06", was, 0},
        {"digits at the month", kClock, was, 3, 3, "070203040506", was, 0},
        {"a letter", kClock, was, 3, 3, "0x", was, 0},
        {"nothing", kClock, was, 0, 17, "", was, 0},
        {"short octets", kIp, "000.000.000.000", 0, 15, "192.168.1.10", "000.000.000.000", 0},
        {"address", kIp, "000.000.000.000", 0, 15, "192.168.001.010", "192.168.001.010", 15},
        {"port", kPin, "____", 0, 0, "2\t5\n", "25__", 2},
        // A blank of the mask (its character or a space) leaves its position unfilled: a copy of
        // the editor's text or of the control's text pastes back to the same.
        {"the editor's text with a blank", kPin, "__25", 0, 4, "_587", "_587", 4},
        {"blanks only", kPin, "9517", 0, 4, "____", "____", 4},
        {"the control's text with blanks", kClock, was, 0, 17, "07-02-03 04:05:  ", "07-02-03 04:05:__", 17},
        {"a blank month digit", kDate, was, 3, 3, " 2", "06-_2-14 12:30:45", 5},
        {"a blank before a literal", kIp, "010.002.003.004", 0, 0, "_10.", "_10.002.003.004", 4},
        {"a letter beside blanks", kPin, "__25", 0, 4, "_5x7", "__25", 0},
        {"a blank left over", kPin, "__25", 2, 2, "25_", "__25", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EditMask mask(c.mask);
        EditMask::Cells cells = *mask.fromEditText(c.shown);
        const auto pasted = mask.paste(cells, c.from, c.to, c.pasted);
        EXPECT_EQ(mask.editText(cells), c.after);
        EXPECT_EQ(pasted.filled, std::string(c.after) != c.shown);
        if (pasted.filled) {
            EXPECT_EQ(pasted.caret, c.caret);
        }
    }
}

// The window's masked edit takes a paste at its caret by the same rule.
TEST(MaskEdit, APasteAtTheCaretGoesInWholeOrNotAtAll) {
    Form form("F");
    auto& clock = form.add<MaskEdit>("fmeZegar", nullptr, 0, 0, 100, 20);
    clock.setEditMask(kDate);
    clock.setText("06-01-14 12:30:45");
    int changes = 0;
    clock.onChange = [&] { ++changes; };
    form.userFocus(clock);
    EXPECT_FALSE(clock.userPaste("12-34-56 78:90:12XYZ"));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(clock.userPaste("07-02-03 04:05:06"));
    EXPECT_EQ(clock.text(), "07-02-03 04:05:06");
    EXPECT_FALSE(clock.userPaste("1"));  // the caret stands behind the last position
    EXPECT_EQ(clock.text(), "07-02-03 04:05:06");
}

// Over a selection (a paste or drop in the window), the editor's own text with its blanks.
TEST(MaskEdit, APasteOverTheSelectionTakesTheEditorsOwnText) {
    Form form("F");
    auto& port = form.add<MaskEdit>("fmePortSmtp", nullptr, 0, 0, 100, 20);
    port.setEditMask(kPin);
    port.setText("25");
    int changes = 0;
    port.onChange = [&] { ++changes; };
    form.userFocus(port);
    EXPECT_TRUE(port.userPaste(0, 4, "_587"));
    EXPECT_EQ(port.editText(), "_587");
    EXPECT_EQ(port.text(), " 587");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(port.userPaste(1, 2, "5x"));
    EXPECT_EQ(port.editText(), "_587");
}

TEST(MaskEdit, EditorTextFromTheWidgetIsReadAligned) {
    Form form("F");
    auto& port = form.add<MaskEdit>("fmePortSmtp", nullptr, 0, 0, 100, 20);
    port.setEditMask(kPin);
    ASSERT_TRUE(port.userEdit("10__"));
    EXPECT_EQ(port.text(), "  10");
    EXPECT_EQ(port.editText(), "10__");
    EXPECT_FALSE(port.userEdit("_10_"));  // another place, the same number: no change
    EXPECT_EQ(port.text(), "  10");
    EXPECT_EQ(port.editText(), "_10_");
}

TEST(MaskEdit, EditorTextAndCodeAndEvents) {
    Form form("F");
    auto& edit = form.add<MaskEdit>("fmeZegar", nullptr, 0, 0, 100, 20);
    int changes = 0;
    edit.onChange = [&] { ++changes; };
    edit.setEditMask(kDate);
    EXPECT_EQ(edit.text(), "  -  -     :  :  ");
    EXPECT_EQ(edit.editText(), "__-__-__ __:__:__");
    int before = changes;
    edit.setText("  -  -     :  :  ");  // same text: no event
    EXPECT_EQ(changes, before);
    edit.setText("26-12-14 10:30:00");
    EXPECT_EQ(changes, before + 1);
    EXPECT_TRUE(edit.userEdit("26-12-14 10:31:00"));
    EXPECT_EQ(edit.text(), "26-12-14 10:31:00");
    EXPECT_FALSE(edit.userEdit("26-12"));  // not the editor's shape: refused
    EXPECT_EQ(edit.text(), "26-12-14 10:31:00");
    edit.setEnabled(false);
    EXPECT_FALSE(edit.userEdit("26-12-14 10:32:00"));
}

TEST(MaskEdit, WithoutMaskItIsAnEditWithLimitAndPasswordEcho) {
    Form form("F");
    auto& login = form.add<MaskEdit>("LoginMaskEdit", nullptr, 0, 0, 100, 20);
    login.setMaxLength(8);
    login.setPasswordEcho(true);
    login.userType("0123456789");
    EXPECT_EQ(login.text(), "01234567");
    login.setText("0123456789ab");  // code is never cut
    EXPECT_EQ(login.text(), "0123456789ab");
    EXPECT_TRUE(login.passwordEcho());
}

}  // namespace
}  // namespace qor::ui
