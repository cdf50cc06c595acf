// The Qor-m 02.10 configurator as a person starts it, drawn by the Qt front end on the real serial
// backend, against qor_simserve on a pseudo-terminal: Alt+P, then Alt+Z without a read. The modem
// speed lists have no entry chosen yet, so the error box names both and the module is sent no
// "SAVEC" (it would have stored modem speeds of 0).

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "platform/SerialBackend.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "tests/e2e/E2ERig.h"
#include "ui/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace qor {
namespace {

TEST(QorM0210NumberListsE2E, AWriteWithoutAReadListsTheUnchosenSpeedsAndSendsNoSave) {
    const std::string link = "/tmp/qor-e2e-speeds-" + std::to_string(::getpid());
    const std::string saved = link + ".saved";
    std::filesystem::remove(saved);
    e2e::SimServe sim("Qor_m_kon_0210", 9600, link, {"--saved", saved});
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";

    std::string sent;
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    e2e::FixedClock clock;
    configurator::TMainForm window(configurator::Traits(settings::ProgramId::QorM0210), loop,
                                   std::make_unique<e2e::RecordingBackend>(std::make_unique<qt::QSerialPortBackend>(), sent), dialogs, clock);
    qt::FormView view(window.form());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, qor::test::kPatienceMs));
    auto* write = qobject_cast<QPushButton*>(view.widgetOf("fbZapis"));
    QWidget* focus = view.widgetOf("feConInit");
    ASSERT_TRUE(write && focus);
    focus->setFocus();

    QTest::keyClick(focus, Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(e2e::waitFor([&] { return write->isEnabled(); })) << "not connected";
    ASSERT_NE(sent.find("SRV\r\n"), std::string::npos);

    QTest::keyClick(focus, Qt::Key_Z, Qt::AltModifier);
    ASSERT_TRUE(e2e::waitFor([&] { return !dialogs.calls().empty() && write->isEnabled(); })) << sent;
    e2e::runFor(500);  // nothing more follows
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogKind::Modal);
    EXPECT_EQ(dialogs.calls()[0].caption, "Błędne parametry");
    EXPECT_EQ(dialogs.calls()[0].text, "Prędkość modemu (Parametry sterownika): nie wybrano wartości\n"
                                       "Prędkość modemu (Parametry połaczenia Internet): nie wybrano wartości");
    EXPECT_NE(sent.find("READC\r\n"), std::string::npos) << "the write did not start";
    EXPECT_EQ(sent.find("SAVEC"), std::string::npos) << "the module was sent a block";
    EXPECT_FALSE(std::filesystem::exists(saved)) << "the module stored a block";
    ::unsetenv("QOR_COM1");
}

}  // namespace
}  // namespace qor
