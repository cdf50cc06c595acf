// The Qor-m 02.12 window's settings binding and meter rows: golden blocks of firmware 02.12, 02.11
// and 02.10 into the window and back, and the meter-row rules by type, prefix and number.

#include "tests/configurator/QorMRig.h"
// The golden blocks are built by the settings tests' documented helper; this binary compiles it
// once for itself.
#include "tests/settings/GoldenBlocks.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qor::configurator::test {
namespace {

using settings::test::GoldenM10Block;
using settings::test::GoldenM11Block;
using settings::test::GoldenM12Block;
using settings::test::WithMailHour3None;

struct Shown {
    const char* control;
    std::string text;
};

// Every field of the golden values as the window shows it after decoding; e-mail hour 3 holds 30,
// which its list lacks and shows as read, or "brak".
void ExpectGoldenWindow(QorMWindow& w, bool v0212, const char* mailHour3 = "30") {
    const std::vector<Shown> texts = {
        {"feHasloDostepu", "tajne12"},
        {"fmeModemPin", "1234"},
        {"feModemInitString", "AT&FE0&K0&D3S0=0"},
        {"feIncjalizacjaMail", "ATZE0"},
        {"feNumerDialUp", "0202122"},
        {"feMailUzytkownik", "ppp"},
        {"feMailHaslo", "ppp"},
        {"fmeSerwerDNS1", "194.204.159.001"},
        {"fmeSerwerDNS2", "194.204.152.034"},
        {"fmeSmtpIP", "010.000.000.001"},
        {"feSmtpPort", "25"},
        {"feMailNadawca", "qor@example.pl"},
        {"feSmtpUzytkownik", "konto"},
        {"feSmtpHaslo", "sekret"},
        {"feMailOdbiorca1", "a@x.pl"},
        {"feMailOdbiorca2", "b@x.pl"},
        {"feMailOdbiorca3", "c@x.pl"},
        {"feMailOdbiorca4", "d@x.pl"},
        {"feInstalacja", "Łódź, ul. Żółta 5"},
        {"feNumLicz1", "1234567"},
        {"feNumLicz2", "0011374"},
        {"feNumLicz3", "12345678"},
        {"feNumLicz4", ""},
    };
    for (const auto& t : texts) EXPECT_EQ(w.get<ui::Edit>(t.control).text(), t.text) << t.control;
    const std::vector<Shown> lists = {
        {"fcbWersja", v0212 ? "wersja v02.12" : "wersja v02.11"},
        {"fcbModemPredkosc", "19200"},
        {"fcbTypPolaczenia", "modem GSM"},
        {"fcbOperator", "Orange"},
        {"fcbMailPredkosc", "115200"},
        {"fcbTrybMail", "dobowy"},
        {"fcbMailGodzina1", "6"},
        {"fcbMailGodzina2", "brak"},
        {"fcbMailGodzina3", mailHour3},
        {"fcbMailGodzina4", "18"},
        {"fcbTypLicz1", "KUR"},
        {"fcbNumLicz1", "015"},
        {"fcbTypOdczytu1", "odczyt pełny z profilem mocy"},
        {"fcbPredkoscOdczytu1", "9600"},
        {"fcbTypLicz2", "HEDRO"},
        {"fcbNumLicz2", "303"},
        {"fcbPredkoscOdczytu2", "4800"},
        {"fcbTypLicz3", "BAQ"},
        {"fcbPredkoscOdczytu3", "38400"},
        {"fcbTypLicz4", "nieaktywny"},
        {"fcbTypOdczytu4", "zatrzymany"},
        {"fcbPredkoscOdczytu4", "4800"},
    };
    for (const auto& l : lists) EXPECT_EQ(w.combo(l.control).text(), l.text) << l.control;
    EXPECT_EQ(w.combo("fcbTypOdczytu2").itemIndex(), 2);
    EXPECT_EQ(w.combo("fcbTypOdczytu3").itemIndex(), 3);
    EXPECT_EQ(w.get<ui::SpinEdit>("fseiModemDzwonki").value(), 3);

    // GSM strings that are not the GSM defaults: both boxes unticked and the edits open.
    EXPECT_FALSE(w.box("fcbModemInitString").checked());
    EXPECT_FALSE(w.box("fcbInicjalizacjaModemuMail1").checked());
    EXPECT_TRUE(w.edit("feModemInitString").enabled());
    EXPECT_TRUE(w.edit("feIncjalizacjaMail").enabled());
    EXPECT_TRUE(w.mask("fmeModemPin").enabled());
    // No operator's preset: the dial-up fields stay editable.
    EXPECT_FALSE(w.box("fcbDefaultGSM_PSTN").checked());
    EXPECT_FALSE(w.combo("fcbOperator").enabled());
    EXPECT_TRUE(w.edit("feMailUzytkownik").enabled());
    EXPECT_TRUE(w.box("fcbUwierzytelnianie").checked());
    EXPECT_TRUE(w.edit("feSmtpUzytkownik").enabled());
    EXPECT_EQ(w.edit("feSmtpPort").enabled(), v0212);
    EXPECT_EQ(w.label("lSmtpPort").enabled(), v0212);
    EXPECT_TRUE(w.combo("fcbMailGodzina4").enabled());
    // Meter rows: the KUR "015" series is stored with a blank, the others with a dot.
    EXPECT_EQ(w.label("lNum1").caption(), "");
    EXPECT_EQ(w.label("lNum2").caption(), "-");
    EXPECT_FALSE(w.edit("feNumLicz4").enabled());
    EXPECT_TRUE(w.edit("feNumLicz3").enabled());
}

TEST(QorMGoldenBlocks, M12DecodesIntoTheWindowAndEncodesBack) {
    QorMWindow w;
    const auto golden = GoldenM12Block();
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.12", golden), 0);
    ExpectGoldenWindow(w, true);
    EXPECT_EQ(w.encode(), golden);
    EXPECT_EQ(w.w().store().record().versionString, "Qor-m v02.12");
}

TEST(QorMGoldenBlocks, M11WrittenBackUnchangedKeepsItsMeterPrefixes) {
    QorMWindow w;
    const auto golden = GoldenM11Block();
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.11", golden), 0);
    // With 02.11 selected too, each row is set up for the type read before its prefix is chosen.
    EXPECT_EQ(w.combo("fcbNumLicz1").items().size(), 11u);  // KUR "005" to "015"
    EXPECT_EQ(w.combo("fcbNumLicz1").itemIndex(), 10);
    EXPECT_FALSE(w.combo("fcbNumLicz3").visible());  // BAQ
    ExpectGoldenWindow(w, false);
    const auto encoded = w.encode();
    ASSERT_EQ(encoded.size(), 798u);
    EXPECT_EQ(encoded, golden);

    // Choosing 02.12 again enables the port, and the next block is the 02.12 layout.
    w.choose("fcbWersja", "wersja v02.12");
    EXPECT_TRUE(w.edit("feSmtpPort").enabled());
    const auto m12 = w.encode();
    ASSERT_EQ(m12.size(), 800u);
    EXPECT_EQ(settings::ReadU16(m12, 0), 0x0212);
    EXPECT_EQ(settings::ReadU16(m12, 359), 25);
}

TEST(QorMGoldenBlocks, M10ShownByNameAndSavedAsRead) {
    QorMWindow w;
    const auto golden = GoldenM10Block();
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.10", golden), 0);
    EXPECT_EQ(w.combo("fcbWersja").itemIndex(), -1);
    // 02.10 codes KUR 6, PT9-R 8, DOV 0, ZUFE 11 shown under the same names in this build's list.
    EXPECT_EQ(w.combo("fcbTypLicz1").text(), "KUR");
    EXPECT_EQ(w.combo("fcbTypLicz2").text(), "PT9");
    EXPECT_EQ(w.combo("fcbTypLicz3").text(), "DOV");
    EXPECT_EQ(w.combo("fcbTypLicz4").text(), "ZUFE");
    EXPECT_EQ(w.edit("feNumLicz1").text(), "123456789012345");  // decoded text shown whole
    EXPECT_EQ(w.edit("feNumLicz4").text(), "87654321");
    EXPECT_EQ(w.combo("fcbPredkoscOdczytu3").text(), "19200");
    EXPECT_EQ(w.combo("fcbTypOdczytu4").itemIndex(), 3);
    EXPECT_EQ(w.combo("fcbMailPredkosc").text(), "57600");
    EXPECT_EQ(w.combo("fcbModemPredkosc").text(), "19200");
    EXPECT_EQ(w.edit("feSmtpPort").text(), "25");
    // No version selected: the block is written as it was read.
    EXPECT_EQ(w.encode(), golden);
}

TEST(QorMGoldenBlocks, DecodedTextIsShownWholeAndTypingStopsAtTheField) {
    QorMWindow w;
    auto block = GoldenM12Block();
    const std::string full(21, '7');  // a field without NUL, as a module may send it
    for (std::size_t i = 0; i < 21; ++i) block.at(211 + i) = '7';
    Reseal(block);
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.12", block), 0);
    EXPECT_EQ(w.edit("feNumerDialUp").text(), full);

    for (const char* name : {"feNumerDialUp", "feMailUzytkownik"}) {
        w.retype(name, "");
        w.shown<ui::Edit>(name).userType(std::string(30, '5'));
        EXPECT_EQ(w.edit(name).text(), std::string(20, '5')) << name;
    }
    const auto encoded = w.encode();
    EXPECT_EQ(settings::ReadText(encoded, 211, 21), std::string(20, '5'));
    EXPECT_EQ(settings::ReadText(encoded, 232, 21), std::string(20, '5'));
}

TEST(QorMGoldenBlocks, AuthenticationOffStoresNoAccount) {
    QorMWindow w;
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.12", GoldenM12Block()), 0);
    w.click("fcbUwierzytelnianie");
    EXPECT_FALSE(w.edit("feSmtpUzytkownik").enabled());
    EXPECT_EQ(w.edit("feSmtpUzytkownik").text(), "konto");
    const auto encoded = w.encode();
    for (std::size_t i = 422; i < 504; ++i) ASSERT_EQ(encoded[i], 0) << i;
    QorMWindow fresh;
    ASSERT_EQ(fresh.decodeFromModule("Qor-m v02.12", encoded), 0);
    EXPECT_FALSE(fresh.box("fcbUwierzytelnianie").checked());
}

TEST(QorMGoldenBlocks, ASpeedOutsideTheListShowsAsReadAndBoxesFollowTheDecodedType) {
    QorMWindow w;
    auto block = GoldenM12Block();
    settings::WriteU32(block, 14, 14400);  // no entry of the module modem's list
    block.at(18) = 0;                      // PSTN
    PatchText(block, 28, 51, "ATZE0");     // the GSM default of the module modem
    PatchText(block, 79, 51, "AT&FE0&K0&D3S0=0");
    Reseal(block);
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.12", block), 0);
    EXPECT_EQ(w.combo("fcbModemPredkosc").text(), "14400");
    EXPECT_EQ(settings::ReadU32(w.encode(), 14), 14400u);
    EXPECT_FALSE(w.box("fcbModemInitString").checked());
    EXPECT_EQ(w.edit("feModemInitString").text(), "ATZE0");
    EXPECT_TRUE(w.box("fcbInicjalizacjaModemuMail1").checked());
    EXPECT_FALSE(w.edit("feIncjalizacjaMail").enabled());
    EXPECT_FALSE(w.mask("fmeModemPin").enabled());
    EXPECT_EQ(w.combo("fcbOperator").items(), std::vector<std::string>{"TPSA"});
}

// ---- meter rows ----------------------------------------------------------------------------------

struct MeterRowTest : ::testing::Test {
    QorMWindow w;
    // The stored record of row n after an encoding: type byte and number text.
    std::pair<std::uint8_t, std::string> stored(int n) {
        const auto block = w.encode();
        const std::size_t at = 282 + 16 * static_cast<std::size_t>(n - 1);
        return {block.at(at), settings::ReadText(block, at + 1, 12)};
    }
};

TEST_F(MeterRowTest, KurSeriesFlaggedWithBlankSeparator) {
    w.choose("fcbTypLicz2", "KUR");
    EXPECT_EQ(w.combo("fcbNumLicz2").items().size(), 11u);
    EXPECT_EQ(w.combo("fcbNumLicz2").text(), "005");
    EXPECT_EQ(w.edit("feNumLicz2").text(), "0000001");
    EXPECT_EQ(w.edit("feNumLicz2").maxLength(), 7);
    EXPECT_EQ(w.combo("fcbTypOdczytu2").items().at(1), "odczyt pełny z profilem mocy");
    EXPECT_TRUE(w.combo("fcbNumLicz2").visible());
    // "005" with seven digits is a flagged series already: no "-" while a blank will be stored.
    EXPECT_EQ(w.label("lNum2").caption(), "");

    w.choose("fcbNumLicz2", "006");
    EXPECT_EQ(w.label("lNum2").caption(), "-");
    EXPECT_EQ(stored(2), std::make_pair(std::uint8_t{8}, std::string("006.0000001")));

    w.choose("fcbNumLicz2", "015");
    w.retype("feNumLicz2", "1234567");
    EXPECT_EQ(w.label("lNum2").caption(), "");
    EXPECT_EQ(stored(2), std::make_pair(std::uint8_t{8 | 0x80}, std::string("015 1234567")));

    // A flagged series needs seven digits.
    w.retype("feNumLicz2", "123456");
    EXPECT_EQ(w.label("lNum2").caption(), "-");
    EXPECT_EQ(stored(2), std::make_pair(std::uint8_t{8}, std::string("015.123456")));
}

TEST_F(MeterRowTest, HedroSeries303AtItsBounds) {
    w.choose("fcbTypLicz1", "HEDRO");
    ASSERT_EQ(w.combo("fcbNumLicz1").text(), "303");
    const struct {
        const char* number;
        bool flagged;
    } cases[] = {{"0011323", false}, {"0011324", true}, {"0011330", true}, {"0011373", true}, {"0011374", false}};
    for (const auto& c : cases) {
        w.retype("feNumLicz1", c.number);
        const auto [type, number] = stored(1);
        EXPECT_EQ(type, c.flagged ? 4 | 0x80 : 4) << c.number;
        EXPECT_EQ(number, std::string("303") + (c.flagged ? " " : ".") + c.number);
        EXPECT_EQ(w.label("lNum1").caption(), c.flagged ? "" : "-") << c.number;
    }
}

TEST_F(MeterRowTest, LettersAreFilteredFromANumber) {
    w.choose("fcbTypLicz3", "BAQ");
    EXPECT_FALSE(w.combo("fcbNumLicz3").visible());
    EXPECT_EQ(w.edit("feNumLicz3").text(), "1");
    w.retype("feNumLicz3", "");
    w.shown<ui::Edit>("feNumLicz3").userType("12ab3-4x");
    EXPECT_EQ(w.edit("feNumLicz3").text(), "1234");
    w.edit("feNumLicz3").userPaste("9z9");
    EXPECT_EQ(w.edit("feNumLicz3").text(), "123499");
    EXPECT_EQ(stored(3).second, "123499");
}

TEST_F(MeterRowTest, InactiveRowStoresTypeZeroAndNoNumber) {
    w.choose("fcbTypLicz4", "DOV");
    w.retype("feNumLicz4", "7654321");
    w.choose("fcbTypOdczytu4", "wartości rozliczeniowe - bieżące");
    w.choose("fcbTypLicz4", "nieaktywny");
    EXPECT_FALSE(w.edit("feNumLicz4").enabled());
    EXPECT_FALSE(w.combo("fcbNumLicz4").visible());
    // Whatever the number edit holds, an inactive row stores nothing of it.
    w.edit("feNumLicz4").setText("7654321");
    const auto block = w.encode();
    EXPECT_EQ(block.at(330), 0);
    EXPECT_EQ(settings::ReadText(block, 331, 12), "");
    EXPECT_EQ(block.at(343), 0);
    EXPECT_EQ(settings::ReadU16(block, 344), 4800);
}

TEST_F(MeterRowTest, SpeedAndPrefixOutsideTheRowListsShowAsRead) {
    auto block = GoldenM12Block();
    settings::WriteU16(block, 296, 57600);        // row 1 speed
    PatchText(block, 299, 12, "999.0011374");      // row 2: a prefix HEDRO does not offer
    Reseal(block);
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.12", block), 0);
    EXPECT_EQ(w.combo("fcbPredkoscOdczytu1").items(),
              (std::vector<std::string>{"1200", "2400", "4800", "9600", "19200", "38400", "57600"}));
    EXPECT_EQ(w.combo("fcbPredkoscOdczytu1").text(), "57600");
    EXPECT_EQ(settings::ReadU16(w.encode(), 296), 57600);
    EXPECT_EQ(w.combo("fcbNumLicz2").items(), (std::vector<std::string>{"303", "323", "325", "999"}));
    EXPECT_EQ(w.combo("fcbNumLicz2").text(), "999");
    EXPECT_EQ(stored(2).second, "999.0011374");
}

// A prefix meter's number text too short to hold a prefix is stored as the separator alone; what
// a module sends back must write back the same, not one separator longer each time.
TEST_F(MeterRowTest, AStoredNumberTooShortForAPrefixComesBackUnchanged) {
    for (const char* number : {".", "05", "999"}) {
        SCOPED_TRACE(number);
        auto block = GoldenM11Block();
        PatchText(block, 283, 12, number);  // row 1, type KUR
        block[282] = 8;
        Reseal(block);
        ASSERT_EQ(w.decodeFromModule("Qor-m v02.11", block), 0);
        const auto once = w.encode();
        ASSERT_EQ(w.decodeFromModule("Qor-m v02.11", once), 0);
        EXPECT_EQ(w.encode(), once);
        EXPECT_EQ(w.combo("fcbNumLicz1").text(), "");
    }
}

TEST_F(MeterRowTest, VersionListChangesNoRowAndRowsFreezeUnder0211) {
    w.choose("fcbTypLicz1", "GYW");
    w.choose("fcbWersja", "wersja v02.11");
    EXPECT_FALSE(w.edit("feSmtpPort").enabled());
    EXPECT_EQ(w.combo("fcbNumLicz1").text(), "403");
    // Under 02.11 a type change leaves the row's configuration as it was.
    w.choose("fcbTypLicz1", "BAQ");
    EXPECT_EQ(w.combo("fcbNumLicz1").text(), "403");
    EXPECT_TRUE(w.combo("fcbNumLicz1").visible());
    EXPECT_EQ(w.encode().size(), 798u);
}

// ---- end to end through the link --------------------------------------------------------------

TEST(QorMEndToEnd, ReadEditWriteAndFileRoundTrip) {
    QorMWindow w;
    sim::ModuleSim module(w.loop, sim::qorMProfile("02.12"));
    module.attachLine(w.line, 9600);
    module.settingsBlock = WithMailHour3None(GoldenM12Block());
    auto caption = [&] { return w.get<ui::Button>("fbPolacz").caption(); };

    ASSERT_TRUE(w.get<ui::Button>("fbPolacz").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return caption() == "&Rozłącz"; }, 20000));
    ASSERT_TRUE(w.get<ui::Button>("fbOdczyt").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return module.commandCount("READC") == 1 && w.get<ui::Button>("fbOdczyt").isLive(); }, 20000));
    ExpectGoldenWindow(w, true, "brak");

    // Three edits by the person: the access password, the sending mode, a meter number.
    w.retype("feHasloDostepu", "nowe1");
    w.choose("fcbTrybMail", "godzinny");
    w.retype("feNumLicz3", "87654321");
    ASSERT_TRUE(w.get<ui::Button>("fbZapis").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return module.savedBlocks == 1 && w.get<ui::Button>("fbZapis").isLive(); }, 30000));

    auto expected = WithMailHour3None(GoldenM12Block());
    PatchText(expected, 2, 11, "nowe1");
    expected.at(346) = 4;
    expected.at(347) = 4;  // the cycle "4" is selected on entering the mode
    expected.at(348) = expected.at(349) = expected.at(350) = 255;
    PatchText(expected, 315, 12, "87654321");
    Reseal(expected);
    EXPECT_EQ(module.settingsBlock, expected);
    EXPECT_EQ(w.encode(), expected);

    // A saved file loaded into a fresh window gives the same window state.
    const auto image = w.w().store().FileImage();
    QorMWindow fresh;
    ASSERT_EQ(fresh.w().LoadSettingsFile(image), settings::DecodeResult::drAccepted);
    EXPECT_EQ(fresh.snapshot(), w.snapshot());
    EXPECT_EQ(fresh.encode(), expected);
}

TEST(QorMEndToEnd, AnotherVersionChosenAfterAReadIsNotWritten) {
    QorMWindow w;
    sim::ModuleSim module(w.loop, sim::qorMProfile("02.12"));
    module.attachLine(w.line, 9600);
    module.settingsBlock = WithMailHour3None(GoldenM12Block());
    ASSERT_TRUE(w.get<ui::Button>("fbPolacz").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return w.get<ui::Button>("fbOdczyt").isLive(); }, 20000));
    ASSERT_TRUE(w.get<ui::Button>("fbOdczyt").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return module.commandCount("READC") == 1 && w.get<ui::Button>("fbOdczyt").isLive(); }, 20000));
    w.choose("fcbWersja", "wersja v02.11");
    w.dialogs.clearCalls();
    ASSERT_TRUE(w.get<ui::Button>("fbZapis").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return !w.dialogs.callsOf(ui::DialogKind::Error).empty(); }, 30000));
    EXPECT_EQ(w.dialogs.callsOf(ui::DialogKind::Error).at(0).text, "Niezgodność wersji : \"Qor-m v02.11\" - \"Qor-m v02.12\"");
    w.loop.advanceBy(5000);
    EXPECT_EQ(module.commandCount("SAVEC"), 0);
    EXPECT_EQ(module.settingsBlock, WithMailHour3None(GoldenM12Block()));
}

}  // namespace
}  // namespace qor::configurator::test
