/*
 * Tests ScriptedDialogs, which answers dialog calls from a queue of scripted answers and records
 * every call. Each question takes the next queued answer in order. A question with nothing
 * scripted gets No, or Cancel for a modal form, and is counted by unanswered(). The whileOpen hook
 * runs while a box is open, so a VirtualEventLoop can let time pass there. showModal runs the
 * scripted action on the form and returns the result the form was closed with.
 */
#include "platform/VirtualEventLoop.h"
#include "ui/Form.h"
#include "ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace qor::ui {
namespace {

TEST(ScriptedDialogs, RecordsAndAnswersInOrder) {
    ScriptedDialogs dialogs;
    // Only the questions below use up these three answers: Yes goes to the first askYesNo, the
    // file name to saveFileName and Cancel to openFileName. showError takes none of them.
    dialogs.answerYes();
    dialogs.answerFile("/tmp/a.qrk");
    dialogs.answerCancel();

    dialogs.showError("Błędny format konfiguracji", "Błąd");
    EXPECT_TRUE(dialogs.askYesNo("Kontynuować ?"));
    EXPECT_EQ(dialogs.saveFileName({.caption = "", .filter = "Pliki|*.qrk", .startFolder = ".",
                                    .fileName = "qor_sm.qrk", .defaultExt = "*.qrk"}),
              "/tmp/a.qrk");
    EXPECT_EQ(dialogs.openFileName({}), std::nullopt);
    // The queue is empty by now, so this question gets No and counts as unanswered.
    EXPECT_FALSE(dialogs.askYesNo("Jeszcze raz ?"));  // nothing scripted: No
    dialogs.showInformation("Zakończony odczyt konfiguracji");

    // All six calls are recorded, including the error and the information. For the save dialog,
    // text holds the proposed file name from its options.
    ASSERT_EQ(dialogs.calls().size(), 6u);
    EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.calls()[0].caption, "Błąd");
    EXPECT_EQ(dialogs.calls()[1].answer, "Yes");
    EXPECT_EQ(dialogs.calls()[2].text, "qor_sm.qrk");
    EXPECT_EQ(dialogs.calls()[3].answer, "Cancel");
    EXPECT_EQ(dialogs.calls()[4].answer, "No");
    EXPECT_EQ(dialogs.unanswered(), 1);
    EXPECT_EQ(dialogs.lastFileOptions().caption, "");
    EXPECT_EQ(dialogs.callsOf(DialogKind::Information).size(), 1u);
}

TEST(ScriptedDialogs, TimeRunsWhileABoxIsOpen) {
    VirtualEventLoop loop;
    ScriptedDialogs dialogs;
    int ticks = 0;
    loop.startTimer(100, [&] { ++ticks; }, 100);
    // The hook advances the loop by 1000 ms while the error box is open. The 100 ms timer
    // therefore fires ten times before showError returns.
    dialogs.whileOpen = [&](const DialogCall&) { loop.advanceBy(1000); };
    dialogs.showError("x");
    EXPECT_EQ(loop.nowMs(), 1000);
    EXPECT_EQ(ticks, 10);
}

TEST(ScriptedDialogs, ModalFormRunsThePersonsScriptAndReturnsItsResult) {
    ScriptedDialogs dialogs;
    Form box("TErrorBox", "Błędne parametry");
    auto& memo = box.add<Memo>("Memo", nullptr, 0, 0, 100, 100);
    memo.setText("Hasło dostępu\r\nLiczba dzwonków");
    auto& ok = box.add<Button>("fbOK", nullptr, 0, 0, 75, 25);
    ok.setCaption("&OK");
    ok.setModalResult(mrOk);
    // The script clicks OK. Its modal result closes the form, so the first showModal returns mrOk
    // and the recorded answer holds that result as text. The second call finds no script.
    dialogs.answerModal([](Form& f) { f.get<Button>("fbOK").userClick(); });

    EXPECT_EQ(dialogs.showModal(box), mrOk);
    EXPECT_EQ(dialogs.showModal(box), mrCancel);  // unscripted: closed by its close box
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].caption, "Błędne parametry");
    EXPECT_EQ(dialogs.calls()[0].text, "Hasło dostępu\r\nLiczba dzwonków");
    EXPECT_EQ(dialogs.calls()[0].answer, "1");
    EXPECT_EQ(dialogs.unanswered(), 1);
    EXPECT_FALSE(box.isOpen());
}

}  // namespace
}  // namespace qor::ui
