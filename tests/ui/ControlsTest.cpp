/*
 * Exercises the ui controls on a Form: lookup by name and kind, how a container's enabled and
 * visible flags reach its children, and which actions run onChange or onClick. It also covers
 * length and paste rules for text controls, spin clamping, memo lines, tabs, pages, the status bar
 * and menus. The fixture builds one form whose handlers each append a tag to log, so each test
 * compares log with the events it expects. Tests that need other controls build their own Form.
 */
#include "ui/Form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor::ui {
namespace {

// A form with one control of each input kind, every handler logging its name.
class ControlsTest : public ::testing::Test {
protected:
    // The edit and spin tags carry the text at the moment the handler runs, so the log records
    // each value an event saw, not just that one fired.
    ControlsTest() {
        combo.onChange = [this] { log.push_back("combo"); };
        list.onChange = [this] { log.push_back("list"); };
        // As a DropDownList, this combo refuses typing and selects only by exact text, which the
        // list tests below depend on.
        list.setStyle(ComboStyle::DropDownList);
        box.onClick = [this] { log.push_back("box"); };
        edit.onChange = [this] { log.push_back("edit:" + edit.text()); };
        spin.onChange = [this] { log.push_back("spin:" + spin.text()); };
    }
    // Members are initialised in the order declared, so form exists before every add, and group
    // exists before the four controls placed in it. The handlers are wired in the constructor
    // body, after every member, log included, is built.
    Form form{"TMainForm", "Test", 600, 400};
    GroupBox& group = form.add<GroupBox>("group", nullptr, 0, 0, 300, 300);
    ComboBox& combo = form.add<ComboBox>("fcbConPort", &group, 8, 16, 100, 21);
    ComboBox& list = form.add<ComboBox>("fcbWersja", &group, 8, 40, 100, 21);
    CheckBox& box = form.add<CheckBox>("fcbUstawZegar", &group, 8, 64, 100, 17);
    Edit& edit = form.add<Edit>("feHasloDostepu", &group, 8, 88, 100, 21);
    // A nullptr parent puts spin directly on the form, as the registry test checks with
    // spin.parent().
    SpinEdit& spin = form.add<SpinEdit>("fseiModemDzwonki", nullptr, 320, 8, 60, 21);
    std::vector<std::string> log;
};

// get<Control> returns the Edit, so a lookup by a base kind succeeds. A wrong kind, an unknown
// name and a second add under a used name all throw logic_error rather than return a control.
TEST_F(ControlsTest, RegistryFindsByNameAndKindAndFailsLoudly) {
    EXPECT_EQ(&form.get<ComboBox>("fcbConPort"), &combo);
    EXPECT_EQ(&form.get<Control>("feHasloDostepu"), &edit);
    EXPECT_THROW(form.get<Edit>("fcbConPort"), std::logic_error);
    EXPECT_THROW(form.get<Edit>("feNoSuch"), std::logic_error);
    EXPECT_THROW(form.add<Edit>("fcbConPort", nullptr, 0, 0, 1, 1), std::logic_error);
    EXPECT_EQ(combo.parent(), &group);
    EXPECT_EQ(spin.parent(), &form);
}

// The child's own flags stay true while isEnabledInTree and isShowing turn false. Every person
// action returns false, and the empty log proves no handler ran.
TEST_F(ControlsTest, DisablingAContainerKeepsChildFlagsButStopsThePerson) {
    group.setEnabled(false);
    EXPECT_TRUE(edit.enabled());
    EXPECT_FALSE(edit.isEnabledInTree());
    EXPECT_FALSE(edit.userType("x"));
    EXPECT_FALSE(box.userClick());
    EXPECT_FALSE(combo.userChoose(0));
    // The group is enabled again before it is hidden, so the last refused userType can come only
    // from the hidden group.
    group.setEnabled(true);
    group.setVisible(false);
    EXPECT_TRUE(edit.visible());
    EXPECT_FALSE(edit.isShowing());
    EXPECT_FALSE(edit.userType("x"));
    EXPECT_TRUE(log.empty());
}

// Which actions run onChange of a combo: a person's choice of another entry or typing only.
TEST_F(ControlsTest, ComboBoxEventsComeOnlyFromAPerson) {
    // The steps run in order on the same combo, so each starts from the state the one before left.
    // For example, after "person same entry" the index is 2, and setItemIndex(9) then gives -1 and
    // empty text with no event.
    struct Step {
        const char* what;
        std::function<void(ComboBox&)> act;
        int index;
        const char* text;
        bool event;
    };
    const std::vector<Step> steps = {
        {"add to empty", [](ComboBox& c) { c.setItems({"COM 1", "COM 2", "COM 3"}); }, -1, "", false},
        {"code index", [](ComboBox& c) { c.setItemIndex(1); }, 1, "COM 2", false},
        {"add keeps selection", [](ComboBox& c) { c.addItem("COM 4"); }, 1, "COM 2", false},
        {"person chooses", [](ComboBox& c) { c.userChoose(2); }, 2, "COM 3", true},
        {"person same entry", [](ComboBox& c) { c.userChoose(2); }, 2, "COM 3", false},
        {"code out of range", [](ComboBox& c) { c.setItemIndex(9); }, -1, "", false},
        {"person types", [](ComboBox& c) { c.userType("CO"); }, -1, "CO", true},
        {"typing an item's text", [](ComboBox& c) { c.userEdit("COM 1"); }, -1, "COM 1", true},
        {"code text", [](ComboBox& c) { c.setText("COM 7"); }, -1, "COM 7", false},
        {"clear empties text", [](ComboBox& c) { c.clearItems(); }, -1, "", false},
        {"add to cleared", [](ComboBox& c) { c.addItem("COM 1"); }, -1, "", false},
    };
    // The log is cleared per step, so the event check covers only that step; it tests whether any
    // event ran, not how many.
    for (const auto& s : steps) {
        log.clear();
        s.act(combo);
        EXPECT_EQ(combo.itemIndex(), s.index) << s.what;
        EXPECT_EQ(combo.text(), s.text) << s.what;
        EXPECT_EQ(!log.empty(), s.event) << s.what;
    }
    // Two keystrokes are two events.
    log.clear();
    // userType sends one keystroke at a time, so "ab" runs onChange twice.
    combo.userType("ab");
    EXPECT_EQ(log.size(), 2u);
}

// setText matches case-sensitively: "WERSJA v03.03" finds no item, which clears both index and
// text. No setText call runs onChange.
TEST_F(ControlsTest, DropDownListTakesNoTypingAndSelectsByExactText) {
    list.setItems({"wersja v03.02", "wersja v03.03"});
    EXPECT_FALSE(list.userType("w"));
    list.setText("wersja v03.03");
    EXPECT_EQ(list.itemIndex(), 1);
    list.setText("WERSJA v03.03");
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(list.text(), "");
    EXPECT_TRUE(log.empty());
}

// A value read from a module that the list does not offer shows as read and stays one entry of
// its own until new items or another stored text replace it; only the person's choices run onChange.
TEST_F(ControlsTest, AStoredTextTheListLacksShowsAsItsOwnEntry) {
    struct Step {
        const char* what;
        std::function<void(ComboBox&)> act;
        std::vector<std::string> items;
        int index;
        const char* text;
        bool storedChosen;  // the chosen entry is the one added for the value read
    };
    // The steps share the list's state. "225" is appended at index 3, and "999" then replaces it,
    // leaving four items, not five. An offered value such as "125" removes the added entry again,
    // back to dov.
    const std::vector<std::string> dov{"103", "115", "125"};
    const std::vector<Step> steps = {
        {"offered", [](ComboBox& c) { c.chooseStored("115"); }, dov, 1, "115", false},
        {"not offered", [](ComboBox& c) { c.chooseStored("225"); }, {"103", "115", "125", "225"}, 3, "225", true},
        {"another not offered", [](ComboBox& c) { c.chooseStored("999"); }, {"103", "115", "125", "999"}, 3, "999", true},
        {"person chooses", [](ComboBox& c) { c.userChoose(0); }, {"103", "115", "125", "999"}, 0, "103", false},
        {"person chooses it again", [](ComboBox& c) { c.userChoose(3); }, {"103", "115", "125", "999"}, 3, "999", true},
        {"code chooses another", [](ComboBox& c) { c.setItemIndex(1); }, {"103", "115", "125", "999"}, 1, "115", false},
        {"offered after one that was not", [](ComboBox& c) { c.chooseStored("125"); }, dov, 2, "125", false},
        {"empty", [](ComboBox& c) { c.chooseStored(""); }, dov, -1, "", false},
        {"not offered again", [](ComboBox& c) { c.chooseStored("225"); }, {"103", "115", "125", "225"}, 3, "225", true},
        {"new items", [](ComboBox& c) { c.setItems({"403", "425"}); }, {"403", "425"}, -1, "", false},
        {"after new items", [](ComboBox& c) { c.chooseStored("425"); }, {"403", "425"}, 1, "425", false},
    };
    // The list starts from dov, so the first step finds "115" at index 1.
    list.setItems(dov);
    for (const auto& s : steps) {
        s.act(list);
        EXPECT_EQ(list.items(), s.items) << s.what;
        EXPECT_EQ(list.itemIndex(), s.index) << s.what;
        EXPECT_EQ(list.text(), s.text) << s.what;
        EXPECT_EQ(list.storedChosen(), s.storedChosen) << s.what;
    }
    // Only the two userChoose steps ran onChange; chooseStored, setItemIndex and setItems never
    // did.
    EXPECT_EQ(log, (std::vector<std::string>{"list", "list"}));  // the person's two choices only
}

// The three events are the first setChecked(true), setChecked(false) while disabled and the
// enabled userClick. A repeat setChecked(true) changes nothing and runs nothing. Disabling stops
// only the person: userClick is refused, but code still changes the state and fires.
TEST_F(ControlsTest, CheckBoxClickRunsOnEveryRealChangeOnly) {
    box.setChecked(true);  // code
    box.setChecked(true);  // no change
    box.setEnabled(false);
    box.setChecked(false);  // code while disabled
    EXPECT_FALSE(box.userClick());
    box.setEnabled(true);
    EXPECT_TRUE(box.userClick());
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(log, (std::vector<std::string>{"box", "box", "box"}));
}

// The limit counts characters, not bytes: "żółw" is four characters though longer in UTF-8. Both
// setText calls fire, with the uncut text and then the empty text, before the four accepted
// keystrokes.
TEST_F(ControlsTest, EditMaxLengthLimitsThePersonNeverCode) {
    edit.setMaxLength(4);
    edit.setText("Zażółć gęślą");  // code: never cut
    EXPECT_EQ(edit.text(), "Zażółć gęślą");
    edit.setText("");
    edit.userType("żółw!");  // a keystroke each, the fifth refused
    EXPECT_EQ(edit.text(), "żółw");
    EXPECT_EQ(log, (std::vector<std::string>{"edit:Zażółć gęślą", "edit:", "edit:ż", "edit:żó",
                                             "edit:żół", "edit:żółw"}));
    // Backspace leaves "żół", so only the first character of the pasted "ąęx" fits the limit of
    // four.
    edit.userBackspace();
    edit.userPaste("ąęx");
    EXPECT_EQ(edit.text(), "żółą");
    // The widget's whole text after an insertion in the middle: the insertion is cut.
    edit.setText("ab");
    // From "ab", the new text adds "XYZ" in the middle. Only two of the three inserted characters
    // fit the limit of four, giving "aXYb".
    EXPECT_TRUE(edit.userEdit("aXYZb"));
    EXPECT_EQ(edit.text(), "aXYb");
    // Over the limit from code, the person may still shorten it.
    edit.setText("abcdefg");
    // Shortening a text that is over the limit is accepted. Lengthening it is refused, and the
    // text stays as it was.
    EXPECT_TRUE(edit.userEdit("abcdef"));
    EXPECT_FALSE(edit.userEdit("abcdefXY"));
    EXPECT_EQ(edit.text(), "abcdef");
    edit.setReadOnly(true);
    EXPECT_FALSE(edit.userBackspace());
}

// What the front end answers a drag with before anything is dropped: whether a paste of the text
// would change the control. A paste of it then changes the control exactly when it said so.
TEST_F(ControlsTest, APasteIsTakenWhereSomeOfItMayBeEntered) {
    // Added here only, since the fixture has no memo.
    Memo& memo = form.add<Memo>("TestMemo", nullptr, 320, 40, 100, 60);
    struct Case {
        const char* name;
        Edit* edit;
        ComboBox* combo;
        Memo* memo;
        int maxLength;
        bool readOnly;
        const char* held;
        const char* pasted;
        bool takes;
    };
    const Case cases[] = {
        {"two of sixteen letters fit", &edit, nullptr, nullptr, 10, false, "abcdefgh", "QRSTUVWXYZKLMNOP", true},
        {"an edit full", &edit, nullptr, nullptr, 10, false, "abcdefghij", "Q", false},
        {"an edit over its limit from code", &edit, nullptr, nullptr, 10, false, "abcdefghijk", "Q", false},
        {"nothing a person may enter", &edit, nullptr, nullptr, 0, false, "ab", "\u2603\t", false},
        {"a snowman and a letter", &edit, nullptr, nullptr, 0, false, "ab", "\u2603c", true},
        {"a read-only edit", &edit, nullptr, nullptr, 0, true, "ab", "cd", false},
        {"minutes after an hour", nullptr, &combo, nullptr, 0, false, "12", ":30", true},
        {"a snowman on typed text", nullptr, &combo, nullptr, 0, false, "12", "\u2603", false},
        {"a list without typing", nullptr, &list, nullptr, 0, false, "", "12", false},
        {"a line on a memo", nullptr, nullptr, &memo, 0, false, "krok 1", "krok 2", true},
        {"a read-only memo", nullptr, nullptr, &memo, 0, true, "krok 1", "krok 2", false},
    };
    // All the cases share the fixture's controls. Each edit case sets maxLength and readOnly
    // itself, so an earlier case's settings do not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.edit) {
            c.edit->setMaxLength(c.maxLength);
            c.edit->setReadOnly(c.readOnly);
            c.edit->setText(c.held);
            EXPECT_EQ(c.edit->pasteTakes(c.pasted), c.takes);
            // pasteTakes must predict exactly what userPaste then returns for the same text.
            EXPECT_EQ(c.edit->userPaste(c.pasted), c.takes);
        } else if (c.combo) {
            c.combo->setText(c.held);
            EXPECT_EQ(c.combo->pasteTakes(c.pasted), c.takes);
            // A paste on a combo is modelled as the person's whole new text with the pasted part
            // at the end. For &list, a DropDownList, the edit is refused.
            EXPECT_EQ(c.combo->userEdit(c.combo->text() + c.pasted), c.takes);
        } else {
            c.memo->setReadOnly(c.readOnly);
            c.memo->setText(c.held);
            EXPECT_EQ(c.memo->pasteTakes(c.pasted), c.takes);
            // On a memo, the pasted text is joined with a newline, so it arrives as a new line.
            EXPECT_EQ(c.memo->userEdit(c.memo->text() + "\n" + c.pasted), c.takes);
        }
    }
}

// setValue clamps at once. Text the person types stays as typed until focus moves away, and is
// then clamped; a lone "-" reads as the minimum, 1.
TEST_F(ControlsTest, SpinClampsOnCodeSetAndWhenThePersonLeaves) {
    spin.setLimits(1, 9);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"code below", [&] { spin.setValue(0); }, "1"},
        {"code above", [&] { spin.setValue(12); }, "9"},
        {"code inside", [&] { spin.setValue(5); }, "5"},
        {"person types over", [&] { form.userFocus(spin), spin.userEdit("15"); }, "15"},
        {"person leaves", [&] { form.userFocus(edit); }, "9"},
        {"person types a lone sign", [&] { form.userFocus(spin), spin.userEdit("-"); }, "-"},
        {"leaves: reads as min", [&] { form.userFocus(edit); }, "1"},
        {"step up clamps", [&] { spin.setValue(8), spin.userStep(3); }, "9"},
    };
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(spin.text(), c.text) << c.what;
    }
    EXPECT_EQ(spin.value(), 9);
    // Equal limits mean no limits.
    spin.setLimits(0, 0);
    spin.setValue(-40);
    EXPECT_EQ(spin.value(), -40);
    // onChange ran for every real change of the text, from code too.
    EXPECT_EQ(log.front(), "spin:1");
    // "spin:9" comes from setValue(12), from leaving after "15", and from userStep(3) on 8.
    // log.front() shows the first setValue changed the text from its start value.
    EXPECT_EQ(std::count(log.begin(), log.end(), "spin:9"), 3);
}

// addLine joins lines with "\n" and adds no trailing newline. setText splits CR LF text into
// lines, dropping the CR and the empty line after the last break.
TEST(Memo, LinesAndEvents) {
    Form form("F");
    auto& memo = form.add<Memo>("WinMemo", nullptr, 0, 0, 100, 60);
    int changes = 0;
    memo.onChange = [&] { ++changes; };
    memo.addLine(" System :");
    memo.addLine("   Microsoft Windows XP");
    EXPECT_EQ(memo.text(), " System :\n   Microsoft Windows XP");
    EXPECT_EQ(memo.lines().size(), 2u);
    memo.setText("Hasło dostępu\r\nLiczba dzwonków\r\n");  // the error list's CR LF lines
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"Hasło dostępu", "Liczba dzwonków"}));
    memo.setReadOnly(true);
    EXPECT_FALSE(memo.userEdit("x"));
    memo.clear();
    EXPECT_TRUE(memo.lines().empty());
    // Two addLine calls, setText and clear make four changes; the refused userEdit on the
    // read-only memo adds none.
    EXPECT_EQ(changes, 4);
}

TEST(TabsAndPages, TabControlAndPageControlSwitchOnlyForAPerson) {
    Form form("F");
    auto& tabs = form.add<TabControl>("ftcParametry", nullptr, 0, 0, 300, 200);
    tabs.setTabs({"Parametry sterownika", "Parametry liczników"});
    int tabChanges = 0;
    tabs.onChange = [&] { ++tabChanges; };
    // A tab chosen by code runs no onChange. A person choosing the tab already shown gets false
    // and no event.
    tabs.setTabIndex(1);
    EXPECT_EQ(tabChanges, 0);
    EXPECT_TRUE(tabs.userSelectTab(0));
    EXPECT_FALSE(tabs.userSelectTab(0));
    EXPECT_EQ(tabChanges, 1);
    EXPECT_EQ(tabs.tabIndex(), 0);

    auto& pages = form.add<PageControl>("PageControl1", nullptr, 0, 200, 300, 200);
    // The first page added becomes the active one, so the edit on the second is not showing.
    auto& first = form.addPage("TabSheet1", pages, "Parametry sterownika");
    auto& second = form.addPage("TabSheet2", pages, "Parametry odczytów");
    auto& test = form.addPage("TabSheet3", pages, "Test Qor-m");
    auto& onSecond = form.add<Edit>("e", &second, 0, 0, 10, 10);
    int pageChanges = 0;
    pages.onChange = [&] { ++pageChanges; };
    EXPECT_EQ(pages.activePage(), &first);
    EXPECT_FALSE(onSecond.isShowing());
    test.setTabVisible(false);
    // A page whose tab is hidden cannot be chosen by a person.
    EXPECT_FALSE(pages.userSelectPage(2));
    EXPECT_TRUE(pages.userSelectPage(1));
    EXPECT_TRUE(onSecond.isShowing());
    EXPECT_EQ(pageChanges, 1);
    // Hiding the active page moves to the first visible one, without an event.
    second.setTabVisible(false);
    EXPECT_EQ(pages.activePage(), &first);
    EXPECT_EQ(pageChanges, 1);
}

TEST(StatusBarAndMenu, PanelsAndItems) {
    Form form("F");
    auto& bar = form.add<StatusBar>("StatusBar", nullptr, 0, 380, 600, 20);
    bar.setPanelWidths({50, 480, 50});
    bar.setPanelText(1, "Połączenie z modułem");
    EXPECT_EQ(bar.panelText(1), "Połączenie z modułem");
    // With three panel widths, index 3 is past the end and throws out_of_range.
    EXPECT_THROW(bar.setPanelText(3, "x"), std::out_of_range);

    auto& menu = form.addMenuItem("miKonfiguracja", nullptr, "&Konfiguracja");
    auto& item = form.addMenuItem("miOdczytajPlik", &menu, "O&dczytaj z pliku", "ctrl+o");
    auto& sep = form.addMenuItem("N1", &menu, "-");
    // The shortcut given as "ctrl+o" reads back as "Ctrl+O", and a "-" caption makes a separator.
    EXPECT_EQ(item.shortcut(), "Ctrl+O");
    EXPECT_TRUE(sep.isSeparator());
    int clicks = 0;
    item.onClick = [&] { ++clicks; };
    menu.setEnabled(false);
    // Disabling the parent menu blocks its item's userClick. Menu items are found through the same
    // registry as controls.
    EXPECT_FALSE(item.userClick());
    menu.setEnabled(true);
    EXPECT_TRUE(item.userClick());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(&form.get<MenuItem>("miOdczytajPlik"), &item);
}

}  // namespace
}  // namespace qor::ui
