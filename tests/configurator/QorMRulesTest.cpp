// The Qor-m 02.12 window rules: the state after start-up, modem type, default init strings,
// operator presets and their detection, e-mail hour lists, SMTP authentication and the clock field.

#include "tests/configurator/QorMRig.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qor::configurator::test {
namespace {

const QorMDefaults kDefaults;
// Tpsa and Gsm read the built-in 02.12 presets of a default-constructed QorMDefaults, so a test
// that compares with them checks the built-in values, not a site's. From the operator tests,
// Gsm(0) is the preset shown for Orange, Gsm(1) for Era and Gsm(2) for Plus.
const OperatorPreset& Tpsa() { return kDefaults.presets0212.pstn; }
const OperatorPreset& Gsm(int i) { return kDefaults.presets0212.gsm[static_cast<std::size_t>(i)]; }

// Checks the five fields an operator preset fills: dial-up number, user, password and both DNS
// servers. Each failure is tagged with the preset's name.
void ExpectPresetFields(QorMWindow& w, const OperatorPreset& p) {
    EXPECT_EQ(w.edit("feNumerDialUp").text(), p.dialUpNumber) << p.name;
    EXPECT_EQ(w.edit("feMailUzytkownik").text(), p.user) << p.name;
    EXPECT_EQ(w.edit("feMailHaslo").text(), p.password) << p.name;
    EXPECT_EQ(w.mask("fmeSerwerDNS1").text(), p.dns1) << p.name;
    EXPECT_EQ(w.mask("fmeSerwerDNS2").text(), p.dns2) << p.name;
}

// Only the PIN and the TPSA login are overridden. The PIN field holds the site PIN but stays
// disabled, because the start-up modem type is PSTN.
TEST(QorMStartUp, WindowDefaults) {
    QorMDefaults site;
    site.defaultPin = "2468";
    site.presets0212.pstn.user = site.presets0212.pstn.password = "lokalny";
    QorMWindow w(site);
    EXPECT_EQ(w.combo("fcbWersja").text(), "wersja v02.12");
    EXPECT_EQ(w.mask("fmeModemPin").text(), "2468");
    EXPECT_FALSE(w.mask("fmeModemPin").enabled());  // PSTN
    EXPECT_FALSE(w.label("lModemPin").enabled());
    EXPECT_EQ(w.combo("fcbModemPredkosc").text(), "9600");
    EXPECT_EQ(w.get<ui::SpinEdit>("fseiModemDzwonki").value(), 1);
    EXPECT_EQ(w.edit("feModemInitString").text(), "AT&FE0&K0&D3S0=0");
    EXPECT_FALSE(w.edit("feModemInitString").enabled());
    EXPECT_EQ(w.edit("feIncjalizacjaMail").text(), "AT&FE0&K0&D3S0=0");
    EXPECT_TRUE(w.box("fcbDefaultGSM_PSTN").checked());
    EXPECT_EQ(w.combo("fcbOperator").items(), std::vector<std::string>{"TPSA"});
    EXPECT_EQ(w.edit("feMailUzytkownik").text(), "lokalny");
    EXPECT_TRUE(w.edit("feNumerDialUp").enabled());
    EXPECT_FALSE(w.edit("feMailUzytkownik").enabled());
    EXPECT_EQ(w.edit("feSmtpPort").text(), "25");
    EXPECT_FALSE(w.edit("feSmtpUzytkownik").enabled());
    EXPECT_FALSE(w.mask("fmeZegar").enabled());
    // An empty clock field shows only the mask's separators; the clock tests expect this same text
    // after a rejected entry.
    EXPECT_EQ(w.mask("fmeZegar").text(), "  -  -     :  :  ");
    EXPECT_FALSE(w.box("fcbZegarSystemowy").enabled());
    EXPECT_EQ(w.combo("fcbMailGodzina1").items(), std::vector<std::string>{"brak"});
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(w.combo(w.row("fcbTypLicz", n)).text(), "nieaktywny");
        EXPECT_FALSE(w.edit(w.row("feNumLicz", n)).enabled());
        EXPECT_FALSE(w.combo(w.row("fcbNumLicz", n)).visible());
        EXPECT_EQ(w.combo(w.row("fcbPredkoscOdczytu", n)).text(), "4800");
    }
    // Start-up ends by building the block from these defaults.
    const auto block = w.w().store().buffer();
    // Block positions read here: version word at 0, PIN text at 19 (9 bytes), dial-up user at 232
    // (21 bytes), modem speed as a 32-bit value at 14.
    EXPECT_EQ(settings::ReadU16(block, 0), 0x0212);
    EXPECT_EQ(settings::ReadText(block, 19, 9), "2468");
    EXPECT_EQ(settings::ReadText(block, 232, 21), "lokalny");
    EXPECT_EQ(settings::ReadU32(block, 14), 9600u);
}

// A PIN with a letter or five digits, and a login with a space or empty, all fall back to the
// built-in values. The Era login override reaches both the 02.12 and the 02.10 preset tables.
TEST(QorMStartUp, SiteDefaultsFromTheEnvironmentOnlyWhenWellFormed) {
    const struct {
        const char* pin;
        const char* eraLogin;
        const char* wantPin;
        const char* wantEra;
    } cases[] = {
        {"1357", "operator1", "1357", "operator1"},
        {"12a4", "z odstepem", "9517", "qowlib"},
        {"12345", "", "9517", "qowlib"},
    };
    // setenv overwrites on each pass, so a case never sees the previous case's values. EXPECT
    // failures do not leave the loop, so the unsetenv calls below always run and later tests see
    // no override.
    for (const auto& c : cases) {
        ::setenv("QOR_M_DEFAULT_PIN", c.pin, 1);
        ::setenv("QOR_M_PRESET_ERA_LOGIN", c.eraLogin, 1);
        const QorMDefaults d = LoadQorMDefaults();
        EXPECT_EQ(d.defaultPin, c.wantPin) << c.pin;
        EXPECT_EQ(d.presets0212.gsm[1].user, c.wantEra) << c.eraLogin;
        EXPECT_EQ(d.presets0212.gsm[1].password, c.wantEra) << c.eraLogin;
        EXPECT_EQ(d.presets0210.gsm[1].user, c.wantEra) << c.eraLogin;
    }
    ::unsetenv("QOR_M_DEFAULT_PIN");
    ::unsetenv("QOR_M_PRESET_ERA_LOGIN");
}

// The preset box is ticked at start-up, so switching to GSM loads the first GSM operator and locks
// the dial-up fields. The init strings change to the GSM defaults because both default-init boxes
// are also ticked at start.
TEST(QorMModemType, PstnToGsmWithThePresetTicked) {
    QorMWindow w;
    w.choose("fcbTypPolaczenia", "modem GSM");
    EXPECT_EQ(w.combo("fcbOperator").items(), (std::vector<std::string>{"Orange", "Era", "Plus"}));
    EXPECT_EQ(w.combo("fcbOperator").text(), "Orange");
    EXPECT_FALSE(w.edit("feNumerDialUp").enabled());
    ExpectPresetFields(w, Gsm(0));
    EXPECT_TRUE(w.mask("fmeModemPin").enabled());
    EXPECT_TRUE(w.label("lModemPin").enabled());
    EXPECT_EQ(w.edit("feIncjalizacjaMail").text(), "AT&FE0");
    EXPECT_EQ(w.edit("feModemInitString").text(), "ATZE0");

    w.choose("fcbOperator", "Plus");
    ExpectPresetFields(w, Gsm(2));

    // Going back to PSTN reloads the TPSA preset over the Plus values and disables the PIN again.
    w.choose("fcbTypPolaczenia", "modem analogowy PSTN");
    EXPECT_EQ(w.combo("fcbOperator").items(), std::vector<std::string>{"TPSA"});
    EXPECT_TRUE(w.edit("feNumerDialUp").enabled());
    ExpectPresetFields(w, Tpsa());
    EXPECT_FALSE(w.mask("fmeModemPin").enabled());
    EXPECT_EQ(w.edit("feModemInitString").text(), "AT&FE0&K0&D3S0=0");
}

// Unticking the preset keeps its values but opens the five fields and disables the operator list.
// Reticking writes the Era preset over the typed values and locks the fields again.
TEST(QorMModemType, UntickAndRetickThePreset) {
    QorMWindow w;
    w.choose("fcbTypPolaczenia", "modem GSM");
    w.choose("fcbOperator", "Era");
    w.click("fcbDefaultGSM_PSTN");
    ExpectPresetFields(w, Gsm(1));  // kept, now editable
    EXPECT_FALSE(w.combo("fcbOperator").enabled());
    for (const char* name : {"feNumerDialUp", "feMailUzytkownik", "feMailHaslo", "fmeSerwerDNS1", "fmeSerwerDNS2"})
        EXPECT_TRUE(w.get<ui::Control>(name).enabled()) << name;
    w.retype("feMailUzytkownik", "ktos");
    w.retype("feNumerDialUp", "123");
    w.click("fcbDefaultGSM_PSTN");
    ExpectPresetFields(w, Gsm(1));
    EXPECT_FALSE(w.edit("feMailUzytkownik").enabled());
}

// Each box starts ticked. The first click unticks it and shows the PSTN default in an editable
// field.
TEST(QorMModemType, UntickAndRetickTheDefaultInitBoxes) {
    QorMWindow w;
    const struct {
        const char* box;
        const char* edit;
        const char* gsmDefault;
    } boxes[] = {{"fcbModemInitString", "feModemInitString", "ATZE0"},
                 {"fcbInicjalizacjaModemuMail1", "feIncjalizacjaMail", "AT&FE0"}};
    for (const auto& b : boxes) {
        w.click(b.box);
        EXPECT_EQ(w.edit(b.edit).text(), "AT&FE0&K0&D3S0=0") << b.box;
        EXPECT_TRUE(w.edit(b.edit).enabled()) << b.box;
        w.retype(b.edit, "ATX");
        // The type changes while the box is off: the edit keeps what was typed.
        w.choose("fcbTypPolaczenia", "modem GSM");
        EXPECT_EQ(w.edit(b.edit).text(), "ATX") << b.box;
        w.click(b.box);
        EXPECT_EQ(w.edit(b.edit).text(), b.gsmDefault) << b.box;
        EXPECT_FALSE(w.edit(b.edit).enabled()) << b.box;
        // Returns to PSTN, so the next entry starts from the start-up modem type.
        w.choose("fcbTypPolaczenia", "modem analogowy PSTN");
    }
}

// ---- operator presets found in decoded settings --------------------------------------------------

std::vector<std::uint8_t> GsmBlockWith(const OperatorPreset& p) {
    // Type 1 is GSM, as the golden block's comments give PSTN as 0. The init strings are the two
    // GSM defaults, so a decode also ticks both default-init boxes. The 800-byte buffer matches
    // the 02.12 block size seen in the page tests.
    settings::SettingsBlockM12 v;
    v.internetModemType = 1;
    v.dialUpNumber = p.dialUpNumber;
    v.dialUpUser = p.user;
    v.dialUpPassword = p.password;
    v.dns1 = *settings::IpAddressWords::FromText(p.dns1);
    v.dns2 = *settings::IpAddressWords::FromText(p.dns2);
    v.modemInitString = "ATZE0";
    v.internetInitString = "AT&FE0";
    v.modemSpeed = v.internetModemSpeed = 9600;
    std::vector<std::uint8_t> block(800, 0);
    settings::EncodeSettingsBlockM12(settings::Profile(settings::ProgramId::QorM0212), v, block);
    return block;
}

// The first scope shows an exact match ticking the preset box, selecting Era and locking the
// fields. A second window then proves that one differing password character is enough to leave the
// box unticked and every field open.
TEST(QorMOperatorPreset, DetectedOnlyWhenAllFiveFieldsMatch) {
    {
        QorMWindow w;
        ASSERT_EQ(w.decodeFromModule("Qor-m v02.12", GsmBlockWith(Gsm(1))), 0);
        EXPECT_TRUE(w.box("fcbDefaultGSM_PSTN").checked());
        EXPECT_EQ(w.combo("fcbOperator").text(), "Era");
        EXPECT_FALSE(w.edit("feNumerDialUp").enabled());
        EXPECT_FALSE(w.edit("feMailHaslo").enabled());
        // The GSM defaults tick both init boxes.
        EXPECT_TRUE(w.box("fcbModemInitString").checked());
        EXPECT_TRUE(w.box("fcbInicjalizacjaModemuMail1").checked());
    }
    OperatorPreset offByOne = Gsm(1);
    offByOne.password.back() = 'c';
    QorMWindow w;
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.12", GsmBlockWith(offByOne)), 0);
    EXPECT_FALSE(w.box("fcbDefaultGSM_PSTN").checked());
    EXPECT_EQ(w.edit("feMailHaslo").text(), offByOne.password);
    EXPECT_TRUE(w.edit("feNumerDialUp").enabled());
    EXPECT_TRUE(w.edit("feMailHaslo").enabled());
}

// Detection compares with the window's own defaults, so the site's changed Plus login is found.
// The built-in Plus login, valid in a default window, is not.
TEST(QorMOperatorPreset, ComparedWithTheSiteDefaults) {
    QorMDefaults site;
    site.presets0212.gsm[2].user = site.presets0212.gsm[2].password = "innyplus";
    QorMWindow w(site);
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.12", GsmBlockWith(site.presets0212.gsm[2])), 0);
    EXPECT_TRUE(w.box("fcbDefaultGSM_PSTN").checked());
    EXPECT_EQ(w.combo("fcbOperator").text(), "Plus");
    // The built-in Plus login is no preset of this site.
    QorMWindow other(site);
    ASSERT_EQ(other.decodeFromModule("Qor-m v02.12", GsmBlockWith(Gsm(2))), 0);
    EXPECT_FALSE(other.box("fcbDefaultGSM_PSTN").checked());
}

// ---- e-mail hours, SMTP authentication ---------------------------------------------------------

TEST(QorMMailHours, ListsPerMode) {
    // For each mode: the first hour list's size, shown text and enabled state; the same for lists
    // 2 to 4, which always show "brak"; and the hours label. Under "godzinny" the first list
    // offers three cycles and selects "4".
    const struct {
        const char* mode;
        std::size_t firstCount;
        const char* firstShown;
        bool firstOn;
        std::size_t othersCount;
        bool othersOn;
        bool labelOn;
    } cases[] = {
        {"dobowy", 24, "0", true, 25, true, true},
        {"w 1 dniu miesiąca", 24, "0", true, 1, false, true},
        {"dekadowy", 24, "0", true, 1, false, true},
        {"godzinny", 3, "4", true, 1, false, true},
        {"zatrzymany", 1, "brak", false, 1, false, false},
    };
    QorMWindow w;
    for (const auto& c : cases) {
        w.choose("fcbTrybMail", c.mode);
        EXPECT_EQ(w.combo("fcbMailGodzina1").items().size(), c.firstCount) << c.mode;
        EXPECT_EQ(w.combo("fcbMailGodzina1").text(), c.firstShown) << c.mode;
        EXPECT_EQ(w.combo("fcbMailGodzina1").enabled(), c.firstOn) << c.mode;
        for (int n = 2; n <= 4; ++n) {
            EXPECT_EQ(w.combo(w.row("fcbMailGodzina", n)).items().size(), c.othersCount) << c.mode;
            EXPECT_EQ(w.combo(w.row("fcbMailGodzina", n)).text(), "brak") << c.mode;
            EXPECT_EQ(w.combo(w.row("fcbMailGodzina", n)).enabled(), c.othersOn) << c.mode;
        }
        EXPECT_EQ(w.label("lMailGodziny").enabled(), c.labelOn) << c.mode;
    }
    // Mode 4 stores its cycle, "brak" stores 255.
    w.choose("fcbTrybMail", "godzinny");
    w.choose("fcbMailGodzina1", "2");
    const auto block = w.encode();
    EXPECT_EQ(block.at(346), 4);
    EXPECT_EQ(block.at(347), 2);
    EXPECT_EQ(block.at(348), 255);
}

// Authentication starts unticked, so the first click enables the account fields. Unticking
// disables them but keeps the typed account name.
TEST(QorMSmtp, AuthenticationEnablesTheAccountFields) {
    QorMWindow w;
    const char* fields[] = {"feSmtpUzytkownik", "feSmtpHaslo", "lNazwaKonta", "lHaslo"};
    w.click("fcbUwierzytelnianie");
    for (const char* f : fields) EXPECT_TRUE(w.get<ui::Control>(f).enabled()) << f;
    w.retype("feSmtpUzytkownik", "konto");
    w.click("fcbUwierzytelnianie");
    for (const char* f : fields) EXPECT_FALSE(w.get<ui::Control>(f).enabled()) << f;
    EXPECT_EQ(w.edit("feSmtpUzytkownik").text(), "konto");
}

// ---- module clock field ------------------------------------------------------------------------

struct ClockFieldTest : ::testing::Test {
    QorMWindow w;
    // Ticking the clock box is the precondition for every test here: it enables the clock field
    // and the system-time box, both disabled at start-up.
    void SetUp() override { w.click("fcbUstawZegar"); }
    // The person types the digits into the clock field and leaves it for the next field.
    void typeAndLeave(std::string_view digits) {
        auto& clock = w.shown<ui::MaskEdit>("fmeZegar");
        ASSERT_TRUE(w.w().form().userFocus(clock));
        clock.userEdit("");
        clock.userType(digits);
        ASSERT_TRUE(w.w().form().userFocus(w.get<ui::CheckBox>("fcbZegarSystemowy")));
    }
};

// The dialog log is cleared per case, so exactly one error is expected for each bad entry. A
// rejected entry quotes the shown text and leaves the field reset to the empty mask. Month 13,
// hour 24, day 00 and minute 60 fail; 31 February passes.
TEST_F(ClockFieldTest, TextsCheckedWhenLeavingTheField) {
    const struct {
        const char* digits;
        const char* shown;
        bool valid;
    } cases[] = {
        {"240231120000", "24-02-31 12:00:00", true},  // the day is not compared with the month
        {"991231235959", "99-12-31 23:59:59", true},
        {"241301120000", "24-13-01 12:00:00", false},
        {"240101240000", "24-01-01 24:00:00", false},
        {"240100120000", "24-01-00 12:00:00", false},
        {"240101126000", "24-01-01 12:60:00", false},
        {"", "  -  -     :  :  ", false},
    };
    for (const auto& c : cases) {
        w.dialogs.clearCalls();
        typeAndLeave(c.digits);
        const auto errors = w.dialogs.callsOf(ui::DialogKind::Error);
        if (c.valid) {
            EXPECT_TRUE(errors.empty()) << c.shown;
            EXPECT_EQ(w.mask("fmeZegar").text(), c.shown);
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.shown;
            EXPECT_EQ(errors[0].text, std::string("Błędny format daty, czasu \"") + c.shown + "\"");
            EXPECT_EQ(w.mask("fmeZegar").text(), "  -  -     :  :  ");
        }
    }
}

// The expected text is the rig's virtual clock time; 100 ms of virtual time is enough for the
// field to follow it.
TEST_F(ClockFieldTest, SystemTimeFollowsOnlyWhileTicked) {
    EXPECT_TRUE(w.mask("fmeZegar").enabled());
    EXPECT_TRUE(w.label("lZapisZegara").enabled());
    w.click("fcbZegarSystemowy");
    w.loop.advanceBy(100);
    EXPECT_EQ(w.mask("fmeZegar").text(), "26-12-14 09:05:07");
    EXPECT_TRUE(w.w().clockSelected());
    // Unticking the clock box also stops the PC time.
    w.click("fcbUstawZegar");
    EXPECT_FALSE(w.box("fcbZegarSystemowy").checked());
    EXPECT_FALSE(w.box("fcbZegarSystemowy").enabled());
    EXPECT_FALSE(w.mask("fmeZegar").enabled());
    w.loop.advanceBy(2000);
    EXPECT_EQ(w.mask("fmeZegar").text(), "26-12-14 09:05:07");
}

}  // namespace
}  // namespace qor::configurator::test
