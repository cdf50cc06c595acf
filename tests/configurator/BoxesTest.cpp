// The About box per program with its links and operating-system line, and the error-list box.

#include "tests/configurator/WindowRig.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qor::configurator::test {
namespace {

using settings::ProgramId;
using ui::DialogKind;

// One program and the exact text its About box must show.
struct AboutCase {
    ProgramId id;
    std::string shown;  // label captions and memo text, one per line, as the box shows them
};

TEST(AboutBox, EachProgramShowsItsTexts) {
    // The rig's scripted system line, left unchanged here; it is expected only after the texts of
    // the programs whose traits turn the OS line on.
    const std::string os = " System :\n   Testing OS\n   5.1.2600 Service Pack 3";
    const std::vector<AboutCase> cases = {
        {ProgramId::QorM0212, "Qor-m konfigurator \nv02.12a\n(dla wersji :\n02.11,02.12)"},
        {ProgramId::QorM0210, "Qor-m konfigurator \nWersja v02.10\n(dla wersji :\n02.10)\n2007-11-07"},
        {ProgramId::Qor3Sm, "Qor3-sm konfigurator \nWersja v03.03\n(dla wersji v03.00...v03.03)\n2015-05-29"},
        {ProgramId::Qor4Sm,
         "Qor4-sm konfigurator \nWersja v04.02\n(dla wersji v04.00...v04.02)\n2009-08-31\n" + os},
        {ProgramId::Qor2Sm,
         "Qor2-sm konfigurator \nWersja v02.04 (01)\n(dla wersji v02.01 - v02.04)\n2008-08-11\n" + os},
        {ProgramId::QorSm,
         "Qor-sm konfigurator \nWersja v01.15\n(dla wersji :\n01.04h,01.10,01.11,\n01.13,01.14,01.15)\n"
         "2007-11-22"},
    };
    for (const AboutCase& c : cases) {
        SCOPED_TRACE(Traits(c.id).programName);
        WindowRig rig(c.id);
        bool hasOk = false;
        // Runs while the box is open. It checks that OK is the default button and that the date
        // label and the OS memo exist exactly when the traits give a date and an OS line. Enter
        // must then close the box with mrOk.
        rig.dialogs.answerModal([&](ui::Form& box) {
            auto& ok = box.get<ui::Button>("OKButton");
            hasOk = ok.caption() == "OK" && ok.isDefault();
            EXPECT_EQ(box.find("DateLabel") != nullptr, Traits(c.id).about.date.size() > 0);
            EXPECT_EQ(box.find("WinMemo") != nullptr, Traits(c.id).about.osLine);
            box.userKey("Enter");
        });
        // The shortcut must be handled, and it must open exactly one modal box, recorded with its
        // caption, text and answer.
        ASSERT_TRUE(rig.w().form().userKey("Ctrl+H"));
        const auto modal = rig.dialogs.callsOf(DialogKind::Modal);
        ASSERT_EQ(modal.size(), 1u);
        EXPECT_EQ(modal[0].caption, "O programie");
        EXPECT_EQ(modal[0].text, c.shown);
        EXPECT_EQ(modal[0].answer, std::to_string(ui::mrOk));
        EXPECT_TRUE(hasOk);
        // No queued answer is left over, so this program's one box consumed the one answer.
        EXPECT_EQ(rig.dialogs.unanswered(), 0);
    }
}

TEST(AboutBox, LinksOpenTheProgramsAddressesAndABoxIsBuiltAnewEachTime) {
    // The last argument supplies the web and mail addresses the About box links open.
    WindowRig rig(ProgramId::QorM0212, MakeGenerationPages,
                  {"https://qor.example.pl/", "serwis@qor.example.pl"});
    // One answer is queued per box, and each answer clicks both links. Four URL calls from two
    // boxes show that the second box is built anew with its links working.
    for (int round = 0; round < 2; ++round)
        rig.dialogs.answerModal([](ui::Form& box) {
            box.get<ui::Button>("WebLabel").userClick();
            box.get<ui::Button>("MailLabel").userClick();
        });
    rig.w().miOprogramieClick();
    rig.w().miOprogramieClick();
    const auto urls = rig.dialogs.callsOf(DialogKind::Url);
    ASSERT_EQ(urls.size(), 4u);
    EXPECT_EQ(urls[0].text, "https://qor.example.pl/");
    // The mail address is opened with "mailto:" put before it, while the web address is passed as
    // it is.
    EXPECT_EQ(urls[1].text, "mailto:serwis@qor.example.pl");
    EXPECT_EQ(urls[3].text, "mailto:serwis@qor.example.pl");
    EXPECT_EQ(rig.dialogs.callsOf(DialogKind::Modal).size(), 2u);
}

TEST(AboutBox, AddressesThatAreNotPlainAreNeverOpened) {
    // A file scheme and a mail address carrying query parameters fail the address checks, so
    // clicking either link opens nothing.
    WindowRig rig(ProgramId::Qor3Sm, MakeGenerationPages,
                  {"file:///etc/passwd", "a@b.pl?body=x&attach=/etc/passwd"});
    rig.dialogs.answerModal([](ui::Form& box) {
        box.get<ui::Button>("WebLabel").userClick();
        box.get<ui::Button>("MailLabel").userClick();
    });
    rig.w().miOprogramieClick();
    EXPECT_TRUE(rig.dialogs.callsOf(DialogKind::Url).empty());
}

TEST(AboutBox, AddressChecks) {
    struct Case {
        const char* text;
        bool web, mail;
    };
    // By these cases, a web address needs an http or https scheme and no space or line break. A
    // mail address needs exactly one @ with text before it, and no query or second recipient. The
    // empty string is neither.
    const Case cases[] = {
        {"https://www.example.com/qor", true, false},
        {"http://example.com", true, false},
        {"javascript:alert(1)", false, false},
        {"https://a b", false, false},
        {"https://x\n", false, false},
        {"serwis@example.com", false, true},
        {"a@b@c", false, false},
        {"@example.com", false, false},
        {"a@b.pl?cc=c@d.pl", false, false},
        {"a@b.pl,c@d.pl", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWebAddress(c.text), c.web) << c.text;
        EXPECT_EQ(IsMailAddress(c.text), c.mail) << c.text;
    }
}

// Each environment value replaces the built-in default only when it passes the same check, and
// each variable is judged on its own. A rejected web address keeps the built one while an accepted
// mail address still applies.
TEST(AboutBox, AddressesFromTheEnvironmentOnlyWhenPlain) {
    const ConfiguratorDefaults built;
    setenv("QOR_WEB_ADDRESS", "https://serwis.example.pl/", 1);
    setenv("QOR_MAIL_ADDRESS", "x@y.pl?subject=z", 1);
    ConfiguratorDefaults d = LoadConfiguratorDefaults();
    EXPECT_EQ(d.webAddress, "https://serwis.example.pl/");
    EXPECT_EQ(d.mailAddress, built.mailAddress);
    setenv("QOR_WEB_ADDRESS", "smb://host/share", 1);
    setenv("QOR_MAIL_ADDRESS", "biuro@example.pl", 1);
    d = LoadConfiguratorDefaults();
    EXPECT_EQ(d.webAddress, built.webAddress);
    EXPECT_EQ(d.mailAddress, "biuro@example.pl");
    // Removed so later tests load the built-in defaults again.
    unsetenv("QOR_WEB_ADDRESS");
    unsetenv("QOR_MAIL_ADDRESS");
}

// ---- operating-system line ---------------------------------------------------------------------

TEST(OsLine, ListedWindowsVersionsByNameOtherSystemsAsTheyNameThemselves) {
    struct Case {
        ui::OsDescription os;
        std::vector<std::string> lines;
    };
    // Expected lines: a header, then the system's name, then major.minor.build followed by the
    // service-pack text. Build 70000 keeps its low 16 bits: 70000 - 65536 = 4464.
    const std::vector<Case> cases = {
        {{"Microsoft Windows XP Professional", 5, 1, 2600, "Service Pack 3"},
         {" System :", "   Microsoft Windows XP", "   5.1.2600 Service Pack 3"}},
        {{"Windows 2000", 5, 0, 2195, ""}, {" System :", "   Microsoft Windows 2000", "   5.0.2195 "}},
        {{"Windows Server 2003", 5, 2, 3790, ""},
         {" System :", "   Microsoft Windows 2003 Server", "   5.2.3790 "}},
        // Newer than the table: its own name, not "Windows 3.11".
        {{"Windows 10 Version 22H2", 10, 0, 19045, ""},
         {" System :", "   Windows 10 Version 22H2", "   10.0.19045 "}},
        {{"Debian GNU/Linux 12 (bookworm)", 6, 1, 0, ""},
         {" System :", "   Debian GNU/Linux 12 (bookworm)", "   6.1.0 "}},
        // Only the low 16 bits of the build number are shown, as the version record held them.
        {{"Linux", 6, 8, 70000, "x"}, {" System :", "   Linux", "   6.8.4464 x"}},
    };
    for (const Case& c : cases) {
        ui::ScriptedDialogs system;
        system.os = c.os;
        TWindowsInformator info(system);
        EXPECT_EQ(OsLines(info), c.lines) << c.os.name;
    }
}

// The first argument picks the family as Windows platform ids do: 1 is the 9x line, 2 is NT. Any
// pair outside the table, including 6.1 under NT and a 9x pair such as 5.1, falls to ovWin31.
TEST(OsLine, Classification) {
    using W = TWindowsInformator;
    EXPECT_EQ(W::GetOSVersion(1, 4, 0), TOSVersion::ovWin95);
    EXPECT_EQ(W::GetOSVersion(1, 4, 10), TOSVersion::ovWin98);
    EXPECT_EQ(W::GetOSVersion(1, 4, 90), TOSVersion::ovWinMe);
    EXPECT_EQ(W::GetOSVersion(2, 3, 51), TOSVersion::ovWinNT351);
    EXPECT_EQ(W::GetOSVersion(2, 4, 0), TOSVersion::ovWinNT40);
    EXPECT_EQ(W::GetOSVersion(2, 5, 1), TOSVersion::ovWinXP);
    EXPECT_EQ(W::GetOSVersion(2, 6, 1), TOSVersion::ovWin31);
    EXPECT_EQ(W::GetOSVersion(1, 5, 1), TOSVersion::ovWin31);  // a 9x pair under NT and back
    EXPECT_EQ(W::GetOSVersion(0, 3, 11), TOSVersion::ovWin31);
    EXPECT_STREQ(W::OSVersionName(TOSVersion::ovWinServer2003Family), "Microsoft Windows 2003 Server");
}

// The About box text must contain the three OS lines built from the rig's scripted system.
TEST(OsLine, SystemIsAskedOnceAndTheAboutBoxShowsItsLine) {
    WindowRig rig(ProgramId::Qor2Sm);
    rig.dialogs.os = {"Debian GNU/Linux 12 (bookworm)", 6, 1, 0, ""};
    rig.w().miOprogramieClick();
    const auto modal = rig.dialogs.callsOf(DialogKind::Modal);
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_NE(modal[0].text.find(" System :\n   Debian GNU/Linux 12 (bookworm)\n   6.1.0 "),
              std::string::npos);

    // Counts calls to operatingSystem. One informator asked for both the lines and the version
    // must query the system only once and reuse the answer.
    struct CountingDialogs : ui::ScriptedDialogs {
        int asked = 0;
        ui::OsDescription operatingSystem() override {
            ++asked;
            return ScriptedDialogs::operatingSystem();
        }
    } counting;
    TWindowsInformator info(counting);
    OsLines(info);
    info.OSVersion();
    EXPECT_EQ(counting.asked, 1);
}

// ---- error box ---------------------------------------------------------------------------------

// Pages whose validation reports the faults a test gives.
class FaultyPages : public GenerationPages {
public:
    // Holds a reference to the test's vector, so changing the faults between validations changes
    // what the next Validate reports. The vector must therefore outlive the rig.
    FaultyPages(TMainForm& w, std::vector<std::string>& faults) : GenerationPages(w), faults_(faults) {}
    // The block bytes are ignored; each given fault is added in order.
    void Validate(ErrorList& errors, settings::Bytes) override {
        for (const auto& f : faults_) errors.add(f);
    }

private:
    std::vector<std::string>& faults_;
};

TEST(ErrorBox, EachValidationShowsAFreshBoxWithItsOwnList) {
    std::vector<std::string> faults;
    WindowRig rig(ProgramId::Qor3Sm,
                  [&faults](TMainForm& w) { return std::make_unique<FaultyPages>(w, faults); });
    std::string memoShown;
    // For each error box shown, this checks the caption and the read-only memo, records the memo
    // text, then clicks OK.
    rig.dialogs.answerModal([&](ui::Form& box) {
        EXPECT_EQ(box.caption(), "Błędne parametry");
        memoShown = box.get<ui::Memo>("Memo").text();
        EXPECT_TRUE(box.get<ui::Memo>("Memo").readOnly());
        EXPECT_TRUE(box.get<ui::Button>("fbOK").userClick());
    });

    faults = {"Błędny adres IP serwera", "Błędny numer portu"};
    EXPECT_FALSE(rig.w().ValidateSettings());
    // The error list ends every entry with CRLF, while the box's memo shows the entries joined by
    // line breaks with none at the end.
    EXPECT_EQ(rig.w().errors().text(), "Błędny adres IP serwera\r\nBłędny numer portu\r\n");
    EXPECT_EQ(memoShown, "Błędny adres IP serwera\nBłędny numer portu");

    faults = {"Błędna nazwa użytkownika"};
    EXPECT_FALSE(rig.w().ValidateSettings());
    faults.clear();
    // With no faults the validation passes and shows no box, which is why exactly two modal calls
    // are recorded.
    EXPECT_TRUE(rig.w().ValidateSettings());

    const auto modal = rig.dialogs.callsOf(DialogKind::Modal);
    ASSERT_EQ(modal.size(), 2u);
    EXPECT_EQ(modal[0].text, "Błędny adres IP serwera\nBłędny numer portu");
    EXPECT_EQ(modal[1].text, "Błędna nazwa użytkownika");
    EXPECT_EQ(modal[0].answer, std::to_string(ui::mrOk));
}

TEST(ErrorBox, WriteButtonWithFaultsShowsTheBoxAndStartsNothing) {
    std::vector<std::string> faults = {"Błędny numer telefonu"};
    WindowRig rig(ProgramId::Qor3Sm,
                  [&faults](TMainForm& w) { return std::make_unique<FaultyPages>(w, faults); });
    // Connected mode makes the write button act. With a fault it must only show the error box: the
    // connect button still offers to disconnect, and a second of virtual time puts nothing on the
    // line.
    rig.w().SetUiMode(UiMode::umConnected);
    ASSERT_TRUE(rig.get<ui::Button>("fbZapis").userClick());
    EXPECT_EQ(rig.dialogs.callsOf(DialogKind::Modal).size(), 1u);
    EXPECT_EQ(rig.get<ui::Button>("fbPolacz").caption(), "&Rozłącz");
    rig.loop.advanceBy(1000);
    EXPECT_EQ(rig.line.sentByProgram(), "");
}

}  // namespace
}  // namespace qor::configurator::test
