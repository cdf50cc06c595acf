#include "ui/Form.h"
#include "ui/Keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qor::ui {
namespace {

class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        for (Control* c : {static_cast<Control*>(&a), static_cast<Control*>(&b),
                           static_cast<Control*>(&c)}) {
            c->onEnter = [this, c] { log.push_back("enter " + c->name()); };
            c->onExit = [this, c] { log.push_back("exit " + c->name()); };
        }
    }
    Form form{"F"};
    Edit& a = form.add<Edit>("a", nullptr, 0, 0, 50, 20);
    ComboBox& b = form.add<ComboBox>("b", nullptr, 0, 30, 50, 20);
    SpinEdit& c = form.add<SpinEdit>("c", nullptr, 0, 60, 50, 20);
    Label& label = form.add<Label>("l", nullptr, 0, 90, 50, 20);
    std::vector<std::string> log;
};

TEST_F(FocusTest, APersonsMovesRunExitThenEnter) {
    form.setActiveControl(&a);  // from code: nothing runs
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(form.userFocus(b));
    EXPECT_TRUE(form.userFocus(b));  // already there: nothing
    EXPECT_TRUE(form.userFocus(c));
    EXPECT_FALSE(form.userFocus(label));  // cannot take the focus
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "enter b", "exit b", "enter c"}));
    EXPECT_EQ(form.activeControl(), &c);
}

TEST_F(FocusTest, DisablingOrHidingTheActiveControlFromCodeRunsNothing) {
    form.userFocus(a);
    log.clear();
    a.setEnabled(false);  // the focus is lost without events
    EXPECT_EQ(form.activeControl(), nullptr);
    a.setEnabled(true);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(form.userFocus(b));  // no exit: nothing had the focus
    b.setVisible(false);
    EXPECT_FALSE(form.userFocus(b));
    EXPECT_EQ(log, (std::vector<std::string>{"enter b"}));
}

// However the program takes a focused spin edit away from the person (disabled or hidden, itself
// or its container), it is settled as leaving settles it, shows that, and the focus goes to the
// window: no exit rule runs, and Enter reaches no button but a default one.
TEST(FocusLost, AControlTakenAwayIsSettledAndTheWindowKeepsTheFocus) {
    struct Way {
        const char* what;
        std::function<void(Control& spin, Panel& panel, PageControl& pages)> act;
    };
    const std::vector<Way> ways = {
        {"disabled", [](Control& s, Panel&, PageControl&) { s.setEnabled(false); }},
        {"hidden", [](Control& s, Panel&, PageControl&) { s.setVisible(false); }},
        {"its panel disabled", [](Control&, Panel& p, PageControl&) { p.setEnabled(false); }},
        {"its panel hidden", [](Control&, Panel& p, PageControl&) { p.setVisible(false); }},
        {"its page left from code", [](Control&, Panel&, PageControl& pc) { pc.setActivePageIndex(1); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        Form form{"F"};
        auto& pages = form.add<PageControl>("pc", nullptr, 0, 0, 200, 100);
        auto& first = form.addPage("p1", pages, "Jeden");
        form.addPage("p2", pages, "Dwa");
        auto& panel = form.add<Panel>("panel", &first, 0, 0, 100, 50);
        auto& spin = form.add<SpinEdit>("rings", &panel, 0, 0, 50, 20);
        auto& button = form.add<Button>("fbOdczyt", nullptr, 0, 120, 50, 20);
        spin.setLimits(1, 9);
        std::vector<std::string> log;
        spin.onExit = [&] { log.push_back("exit"); };
        spin.onChange = [&] { log.push_back("change " + spin.text()); };
        button.onClick = [&] { log.push_back("click"); };
        ASSERT_TRUE(form.userFocus(spin));
        ASSERT_TRUE(spin.userEdit("55"));
        log.clear();

        way.act(spin, panel, pages);
        EXPECT_EQ(form.activeControl(), nullptr);
        EXPECT_EQ(spin.text(), "9");
        EXPECT_FALSE(form.userKey("Enter"));
        button.setDefault(true);
        EXPECT_TRUE(form.userKey("Enter"));
        EXPECT_EQ(log, (std::vector<std::string>{"change 9", "click"}));
    }
}

// A focused button that the program gives another command ("&Połącz" becoming "Przer&wij") lets
// the focus go to the window: a stray Enter meant for the first command runs nothing.
TEST(FocusLost, AFocusedButtonGivenAnotherCaptionLetsTheFocusGo) {
    Form form{"F"};
    auto& button = form.add<Button>("fbPolacz", nullptr, 0, 0, 80, 24);
    button.setCaption("&Połącz");
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    ASSERT_TRUE(form.userFocus(button));
    button.setCaption("&Połącz");  // no change: it keeps the focus
    EXPECT_EQ(form.activeControl(), &button);
    button.setCaption("Przer&wij");
    EXPECT_EQ(form.activeControl(), nullptr);
    EXPECT_FALSE(form.userKey("Enter"));
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(form.userFocus(button));  // the person's own move: Enter is theirs
    EXPECT_TRUE(form.userKey("Enter"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(FocusTest, ControlOfAnotherFormIsRefused) {
    Form other{"G"};
    auto& x = other.add<Edit>("x", nullptr, 0, 0, 10, 10);
    EXPECT_FALSE(form.userFocus(x));
    EXPECT_TRUE(log.empty());
}

TEST(Keys, NormalisedChordsAndAccelerators) {
    EXPECT_EQ(normalizeKey("alt+p"), "Alt+P");
    EXPECT_EQ(normalizeKey("Alt+Ctrl+o"), "Ctrl+Alt+O");
    EXPECT_EQ(normalizeKey("f4"), "F4");
    EXPECT_EQ(normalizeKey("esc"), "Escape");
    EXPECT_EQ(normalizeKey("Alt+ł"), "Alt+Ł");
    EXPECT_EQ(acceleratorOf("&Połącz"), "P");
    EXPECT_EQ(acceleratorOf("Przer&wij"), "W");
    EXPECT_EQ(acceleratorOf("Tom && Jerry"), "");
    EXPECT_EQ(acceleratorOf("&łącz"), "Ł");
    EXPECT_EQ(stripAccelerator("O &programie && więcej"), "O programie & więcej");
}

// The configurator's frame: a menu item Alt+P and the button "&Połącz".
class KeyRoutingTest : public ::testing::Test {
protected:
    KeyRoutingTest() {
        connect.setCaption("&Połącz");
        read.setCaption("&Odczyt konfiguracji");
        miPolacz.onClick = [this] { log.push_back("miPolacz"); };
        connect.onClick = [this] { log.push_back("fbPolacz"); };
        read.onClick = [this] { log.push_back("fbOdczyt"); };
        koniec.onClick = [this] { log.push_back("Koniec1"); };
    }
    Form form{"TMainForm"};
    MenuItem& konf = form.addMenuItem("miKonfiguracja", nullptr, "&Konfiguracja");
    MenuItem& miPolacz = form.addMenuItem("miPolacz", &konf, "&Połącz", "Alt+P");
    MenuItem& koniec = form.addMenuItem("Koniec1", &konf, "&Koniec", "Alt+K");
    Button& connect = form.add<Button>("fbPolacz", nullptr, 0, 0, 100, 25);
    Button& read = form.add<Button>("fbOdczyt", nullptr, 0, 30, 100, 25);
    std::vector<std::string> log;
};

TEST_F(KeyRoutingTest, MenuShortcutWinsOverButtonAccelerator) {
    EXPECT_TRUE(form.userKey("Alt+P"));
    EXPECT_EQ(log, (std::vector<std::string>{"miPolacz"}));
    // With the item disabled the button's accelerator takes the key.
    miPolacz.setEnabled(false);
    log.clear();
    EXPECT_TRUE(form.userKey("alt+p"));
    EXPECT_EQ(log, (std::vector<std::string>{"fbPolacz"}));
}

TEST_F(KeyRoutingTest, AcceleratorsNeedALiveControl) {
    struct Case {
        const char* key;
        std::function<void()> setup;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"Alt+O", [] {}, {"fbOdczyt"}},
        {"Alt+O", [&] { read.setEnabled(false); }, {}},
        {"Alt+O", [&] { read.setEnabled(true), read.setVisible(false); }, {}},
        {"O", [&] { read.setVisible(true); }, {}},  // without Alt: nothing
        {"Alt+K", [] {}, {"Koniec1"}},
        {"Alt+K", [&] { konf.setEnabled(false); }, {}},
        {"Alt+X", [] {}, {}},
    };
    for (const auto& c : cases) {
        log.clear();
        c.setup();
        EXPECT_EQ(form.handlesKey(c.key), !c.expected.empty()) << c.key;
        EXPECT_EQ(form.userKey(c.key), !c.expected.empty()) << c.key;
        EXPECT_EQ(log, c.expected) << c.key;
    }
}

TEST(ModalForm, DefaultAndCancelButtonsCloseWithTheirResults) {
    Form box("TErrorBox", "Błędne parametry", 300, 200);
    auto& ok = box.add<Button>("fbOK", nullptr, 100, 150, 75, 25);
    ok.setCaption("&OK");
    ok.setDefault(true);
    ok.setModalResult(mrOk);
    auto& memo = box.add<Memo>("Memo", nullptr, 8, 8, 280, 130);
    int closes = 0;
    box.onClose = [&] { ++closes; };

    box.open();
    box.userFocus(memo);
    EXPECT_FALSE(box.userKey("Enter"));  // Enter belongs to the memo
    box.setActiveControl(nullptr);
    EXPECT_TRUE(box.userKey("Enter"));
    EXPECT_FALSE(box.isOpen());
    EXPECT_EQ(box.modalResult(), mrOk);

    // A read-only memo (the error list) has no use for Enter: the default button takes it.
    box.open();
    memo.setReadOnly(true);
    box.userFocus(memo);
    EXPECT_TRUE(box.userKey("Enter"));
    EXPECT_FALSE(box.isOpen());
    EXPECT_EQ(box.modalResult(), mrOk);

    box.open();
    EXPECT_FALSE(box.userKey("Escape"));  // no cancel button
    box.userClose();
    EXPECT_EQ(box.modalResult(), mrCancel);
    box.close(mrOk);  // already closed: nothing
    EXPECT_EQ(closes, 3);
}

}  // namespace
}  // namespace qor::ui
