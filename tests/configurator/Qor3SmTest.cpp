// The Qor3-sm window: golden blocks through the pages, the meter rows, schedules, modem defaults,
// port table, clock synchronisation, online boxes, validation and a write to a simulated module.

#include "configurator/qor3sm/Qor3SmPages.h"
#include "settings/sm/SmEncodings.h"
#include "tests/configurator/QorMRig.h"
#include "tests/settings/Sm34GoldenBlocks.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace qor::configurator::test {
namespace {

using settings::ProgramId;
using Bytes = std::vector<std::uint8_t>;

// Adds item, enabled and visible lookups by control name to the window rig.
struct Qor3Window : WindowRig {
    Qor3Window() : WindowRig(ProgramId::Qor3Sm) {}
    qor3sm::Qor3SmPages& pages() { return static_cast<qor3sm::Qor3SmPages&>(w().pages()); }
    std::vector<std::string> items(std::string_view list) { return combo(list).items(); }
    bool enabled(std::string_view name) { return get<ui::Control>(name).enabled(); }
    bool visible(std::string_view name) { return get<ui::Control>(name).visible(); }
};

// The golden block with the fields a window shows the same way it stores them: every TCP port
// set (a port left at 0 shows as the spin edit's lowest value).
Bytes WindowGolden(std::uint16_t identifier) {
    Bytes b = settings::test::GoldenSm3Block(identifier);
    // Port 4 is a little-endian word at offset 641: 0x04 * 256 + 0x0D = 1037.
    b[641] = 0x0D;  // port 4: 1037
    b[642] = 0x04;
    // Reseal runs after the patch, so the changed block is still accepted by the decode.
    Reseal(b);
    return b;
}

TEST(Qor3SmWindow, GoldenBlocksOfEveryVersionGoThroughTheWindowByteForByte) {
    const auto& profile = settings::Profile(settings::ProgramId::Qor3Sm);
    // Runs over every version the profile lists, not over a fixed set.
    for (const auto& version : profile.versions) {
        SCOPED_TRACE(std::string(version.identification));
        Qor3Window w;
        const Bytes golden = WindowGolden(version.memoryIdentifier);
        // decodeFromModule returns 0 for an accepted block.
        ASSERT_EQ(w.decodeFromModule(std::string(version.identification), golden), 0);
        // The version list moves to the profile's position for the decoded version.
        EXPECT_EQ(w.combo("fcbWersja").itemIndex(), profile.PositionOf(version));
        EXPECT_EQ(w.encode(), golden);
        EXPECT_EQ(w.encode(), golden) << "encoding twice gives the same block";
    }
}

TEST(Qor3SmWindow, ADecodedBlockShowsItsFieldsIdentityAndRules) {
    Qor3Window w;
    ASSERT_EQ(w.decodeFromModule("QOR v03.02", WindowGolden(0x0302)), 0);
    EXPECT_EQ(w.label("lWersja").caption(), "QOR v03.02");
    EXPECT_EQ(w.label("lIdentyfikator").caption(), "0x0302");
    // The last two MAC bytes are the serial number: 258 is 0x0102.
    EXPECT_EQ(w.label("lMac").caption(), "00-00-00-78-01-02");
    EXPECT_EQ(w.mask("fmeNumerSeryjny").text(), "00258");
    // Meter rows: DOV with its prefixes, ZUFE without, KUR, an empty row.
    EXPECT_EQ(w.combo("fcbNumLicz1").text(), "125");
    // DOV offers 13 prefixes, from "103" to "125", and the block's prefix "125" is the one shown.
    EXPECT_EQ(w.items("fcbNumLicz1").size(), 13u);
    // ZUFE has no prefixes, so its list is hidden and the number edit holds all eight digits.
    EXPECT_FALSE(w.visible("fcbNumLicz2"));
    EXPECT_EQ(w.edit("feNumLicz2").text(), "12345678");
    EXPECT_EQ(w.combo("fcbTypOdczytu2").text(), "tabela użytkownika nr 1");  // read type 2
    EXPECT_EQ(w.combo("fcbNumLicz3").text(), "005");
    EXPECT_EQ(w.edit("feRozszPliku4").text(), "org");
    // Row 4's type is empty, so its number cannot be edited.
    EXPECT_FALSE(w.enabled("feNumLicz4"));
    EXPECT_TRUE(w.box("fcbOnline1").checked());
    EXPECT_TRUE(w.box("fcbStraznik1").checked());
    EXPECT_TRUE(w.box("fcbOdczTeraz3").checked());
    // Schedules: hours shown, enabling by mode (mailing "dekadowy": list 1 only).
    EXPECT_EQ(w.combo("fcbGodzinaOdczytu3").text(), "23");
    EXPECT_TRUE(w.enabled("fcbGodzinaOdczytu4"));
    EXPECT_EQ(w.combo("fcbGodzinaMailowania2").text(), "12");
    // Hour list 2 still shows its stored 12 while disabled.
    EXPECT_FALSE(w.enabled("fcbGodzinaMailowania2"));
    // Modem: GSM with password access; the init string is not GSM's default.
    EXPECT_EQ(w.combo("fcbObslugaModemu").itemIndex(), 2);
    EXPECT_EQ(w.combo("fcbModemHaslo").text(), "Tak");
    EXPECT_FALSE(w.box("cbDefModem").checked());
    EXPECT_EQ(w.combo("fcbModemPredkosc").text(), "115200");
    // Server page, ports and clock.
    EXPECT_EQ(w.edit("feInstalacja").text(), "Łódź, ul. Żółta 5");
    // The SMTP port shows right-aligned in the five places of its mask.
    EXPECT_EQ(w.mask("fmePortSmtp").text(), "   25");
    EXPECT_EQ(w.mask("fmeDNSIP").text(), "008.008.008.008");
    // The port table equals the defaults (port 4 was patched to 1037 above), so the box is ticked
    // and disabled.
    EXPECT_TRUE(w.box("fcbDomyslnePortu").checked());
    EXPECT_FALSE(w.enabled("fcbDomyslnePortu"));
    // Only active rows get a clock entry, written as "(row) type prefix.number". ZUFE has no
    // prefix, hence ".12345678". Entry 1 is the second active row.
    EXPECT_EQ(w.items("fcbZegarLicznika"),
              (std::vector<std::string>{"(1) DOV 125.1234567", "(2) ZUFE .12345678", "(3) KUR 005.0000001"}));
    EXPECT_EQ(w.combo("fcbZegarLicznika").itemIndex(), 1);
    EXPECT_TRUE(w.visible("fcbZegarLicznika"));
    // In meter-clock mode the time-server edit is hidden and the list takes its place.
    EXPECT_FALSE(w.visible("fmeSerwerCzasu"));
    EXPECT_EQ(w.label("lSynchronizacja").caption(), "Zegar licznika");
}

TEST(Qor3SmWindow, StartsWithTheNewestVersionDefaultsAndAnEncodedBlock) {
    Qor3Window w;
    EXPECT_EQ(w.combo("fcbWersja").text(), "wersja v03.03");
    EXPECT_EQ(w.label("lWersja").caption(), "QOR v03.03");  // the start-up's encode applied the identity
    EXPECT_EQ(w.label("lMac").caption(), "00-00-00-78-00-01");
    EXPECT_EQ(w.edit("feModemInitString").text(), "AT");
    EXPECT_TRUE(w.box("cbDefModem").checked());
    EXPECT_EQ(w.mask("fmeModemPin").text(), "9517");
    EXPECT_EQ(w.edit("feAdministrator").text(), "admin");
    EXPECT_EQ(w.edit("feHasloAdmin").text(), "vokqu");
    // Port n defaults to 1033 + n, so ports 2 to 4 default to 1035, 1036 and 1037.
    EXPECT_EQ(w.get<ui::SpinEdit>("fseiNumerPortu3").value(), 1036);
    EXPECT_EQ(w.combo("fcbTrybPortu3").text(), "transparentny");
    EXPECT_EQ(w.combo("fcbPriorytetPortu4").text(), "wysoki");
    EXPECT_TRUE(w.box("fcbDomyslnePortu").checked());
    EXPECT_EQ(w.mask("fmeSerwerCzasu").text(), "194.146.251.100");
    EXPECT_TRUE(w.box("fcbDefSynch").checked());
    // The box stays disabled while the server equals the default, as it does after being clicked
    // below.
    EXPECT_FALSE(w.enabled("fcbDefSynch"));
    EXPECT_FALSE(w.visible("fcbZegarLicznika"));
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(w.combo(w.row("fcbTypLicz", n)).text(), "brak");
        EXPECT_EQ(w.edit(w.row("feRozszPliku", n)).text(), "org");
        // With "brak" in every row, no online box can be ticked.
        EXPECT_FALSE(w.enabled(w.row("fcbOnline", n)));
    }
    // The block of the start-up is one the program takes back.
    EXPECT_EQ(w.decodeFromModule("QOR v03.03", w.encode()), 0);
    EXPECT_TRUE(w.dialogs.calls().empty());
}

struct MeterCase {
    const char* type;
    // Only the first and last prefixes are compared; count covers the rest.
    std::vector<std::string> prefixes;  // first and last, and how many
    std::size_t count;
    const char* number;
    int maxLength;
    const char* firstReadType;
    bool prefixShown;
    bool profileEnabled;
};

TEST(Qor3SmWindow, MeterTypeSetsTheRow) {
    const MeterCase cases[] = {
        {"DOV", {"103", "125"}, 13, "0000001", 7, "zatrzymany", true, true},
        {"KUR", {"005", "015"}, 10, "0000001", 7, "zatrzymany", true, true},
        {"HIX", {"103", "213"}, 12, "0000001", 7, "zatrzymany", true, true},
        {"ZUFE", {}, 0, "00000001", 8, "zatrzymany", false, false},
        {"YOSK", {}, 0, "00000001", 8, "zatrzymany", false, false},
        {"xUQ", {"503", "723"}, 4, "0000001", 7, "zatrzymany", true, true},
    };
    for (const MeterCase& c : cases) {
        SCOPED_TRACE(c.type);
        Qor3Window w;
        // Row 2 starts at "brak", so its box is disabled and the click is refused.
        EXPECT_FALSE(w.shown<ui::CheckBox>("fcbOnline2").userClick()) << "disabled while \"brak\"";
        // Choosing a type refills the prefixes at entry 0 and puts in a default number: seven
        // digits after a prefix, eight when there is none.
        w.choose("fcbTypLicz2", c.type);
        const auto& prefixes = w.items("fcbNumLicz2");
        ASSERT_EQ(prefixes.size(), c.count);
        if (c.count) {
            EXPECT_EQ(prefixes.front(), c.prefixes[0]);
            EXPECT_EQ(prefixes.back(), c.prefixes[1]);
            EXPECT_EQ(w.combo("fcbNumLicz2").itemIndex(), 0);
        }
        EXPECT_EQ(w.visible("fcbNumLicz2"), c.prefixShown);
        EXPECT_EQ(w.edit("feNumLicz2").text(), c.number);
        EXPECT_EQ(w.edit("feNumLicz2").maxLength(), c.maxLength);
        EXPECT_EQ(w.combo("fcbTypOdczytu2").text(), c.firstReadType);
        // The profile box follows the prefix: it is enabled for the four types with prefixes and
        // disabled for ZUFE and YOSK.
        EXPECT_EQ(w.enabled("fcbOdczProfilu2"), c.profileEnabled);
        EXPECT_TRUE(w.enabled("fcbOnline2"));
        EXPECT_TRUE(w.enabled("fcbOdczTeraz2"));
    }
}

TEST(Qor3SmWindow, BackToBrakEmptiesTheRowAndAReChoiceRunsNothing) {
    Qor3Window w;
    w.choose("fcbTypLicz1", "DOV");
    w.retype("feNumLicz1", "7654321");
    w.click("fcbOnline1");
    w.click("fcbOdczProfilu1");
    w.click("fcbOdczTeraz1");
    w.choose("fcbPredkOdcz1", "38400");
    // Choosing the entry the list shows runs no rule: the typed number stays.
    EXPECT_FALSE(w.combo("fcbTypLicz1").userChoose(w.combo("fcbTypLicz1").itemIndex()));
    EXPECT_EQ(w.edit("feNumLicz1").text(), "7654321");
    // A selection made by code never makes a real choice look like a re-choice.
    w.combo("fcbTypLicz1").setItemIndex(5);  // HIX, from code
    w.choose("fcbTypLicz1", "DOV");
    EXPECT_EQ(w.edit("feNumLicz1").text(), "0000001");
    // "brak" clears the number, resets the extension and the speed, unticks and disables the four
    // boxes, and empties the read-type list.
    w.choose("fcbTypLicz1", "brak");
    EXPECT_EQ(w.edit("feNumLicz1").text(), "");
    EXPECT_EQ(w.edit("feRozszPliku1").text(), "org");
    EXPECT_EQ(w.combo("fcbPredkOdcz1").text(), "4800");
    for (const char* box : {"fcbOnline1", "fcbOdczProfilu1", "fcbOdczTeraz1", "fcbStraznik1"}) {
        EXPECT_FALSE(w.box(box).checked()) << box;
        EXPECT_FALSE(w.enabled(box)) << box;
    }
    EXPECT_TRUE(w.items("fcbTypOdczytu1").empty());
}

TEST(Qor3SmWindow, ModemHandlingPutsTheDefaultInitStringWhileTheBoxIsTicked) {
    Qor3Window w;
    auto& pin = w.mask("fmeModemPin");
    // The PIN is typed before the mode changes, so that the PIN reset can be seen.
    pin.setText("1234");
    // PSTN puts back its own init string and the default PIN.
    w.choose("fcbObslugaModemu", "standardowy (PSTN)");
    EXPECT_EQ(w.edit("feModemInitString").text(), "AT&FE0&K0&D3");
    EXPECT_EQ(pin.text(), "9517");
    pin.setText("1234");
    w.choose("fcbObslugaModemu", "GSM (CSD)");
    EXPECT_EQ(w.edit("feModemInitString").text(), "ATE0");
    EXPECT_EQ(pin.text(), "1234") << "GSM keeps the PIN the engineer typed";
    w.choose("fcbObslugaModemu", "zatrzymany");  // back without leaving the list
    EXPECT_EQ(w.edit("feModemInitString").text(), "AT");

    w.click("cbDefModem");  // unticked: nothing changes with the mode
    w.retype("feModemInitString", "ATZ");
    w.choose("fcbObslugaModemu", "standardowy (PSTN)");
    EXPECT_EQ(w.edit("feModemInitString").text(), "ATZ");
    w.click("cbDefModem");  // ticked again: the mode's default
    EXPECT_EQ(w.edit("feModemInitString").text(), "AT&FE0&K0&D3");
}

TEST(Qor3SmWindow, ScheduleModesEnableTheHourLists) {
    Qor3Window w;
    // "dobowy" enables all four hour lists.
    w.choose("fcbTrybOdczytu", "dobowy");
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(w.enabled(w.row("fcbGodzinaOdczytu", n)));
    w.choose("fcbGodzinaOdczytu1", "5");
    w.choose("fcbGodzinaOdczytu2", "17");
    // The monthly mode keeps list 1 with its hour, while list 2 goes back to "brak" and is
    // disabled.
    w.choose("fcbTrybOdczytu", "w 1 dniu miesiąca");
    EXPECT_EQ(w.combo("fcbGodzinaOdczytu1").text(), "5");
    EXPECT_TRUE(w.enabled("fcbGodzinaOdczytu1"));
    EXPECT_EQ(w.combo("fcbGodzinaOdczytu2").text(), "brak");
    EXPECT_FALSE(w.enabled("fcbGodzinaOdczytu2"));
    // "zatrzymany" clears and disables list 1 as well.
    w.choose("fcbTrybOdczytu", "zatrzymany");
    EXPECT_EQ(w.combo("fcbGodzinaOdczytu1").text(), "brak");
    EXPECT_FALSE(w.enabled("fcbGodzinaOdczytu1"));
    // Mailing has its own mode list, with the same enabling rules.
    w.choose("fcbTrybMailowania", "dobowy");
    EXPECT_TRUE(w.enabled("fcbGodzinaMailowania3"));
}

TEST(Qor3SmWindow, PortTableBoxFollowsTheDefaults) {
    Qor3Window w;
    auto& port2 = w.shown<ui::SpinEdit>("fseiNumerPortu2");
    // A port away from its default unticks the box and makes it clickable.
    ASSERT_TRUE(port2.userEdit("1040"));
    EXPECT_FALSE(w.box("fcbDomyslnePortu").checked());
    EXPECT_TRUE(w.enabled("fcbDomyslnePortu"));
    w.choose("fcbPriorytetPortu4", "niski");
    // The click restores every port, priorities included, and disables the box again.
    w.click("fcbDomyslnePortu");  // restores the table
    EXPECT_EQ(port2.value(), 1035);
    EXPECT_EQ(w.combo("fcbPriorytetPortu4").text(), "wysoki");
    EXPECT_TRUE(w.box("fcbDomyslnePortu").checked());
    EXPECT_FALSE(w.enabled("fcbDomyslnePortu"));
    // Back to the defaults by hand ticks and disables it too.
    ASSERT_TRUE(port2.userEdit("1040"));
    // Reaching the default values by typing has the same effect as the click.
    ASSERT_TRUE(port2.userEdit("1035"));
    EXPECT_TRUE(w.box("fcbDomyslnePortu").checked());
    EXPECT_FALSE(w.enabled("fcbDomyslnePortu"));
}

TEST(Qor3SmWindow, ClockPageShowsTheControlsOfTheSyncMode) {
    Qor3Window w;
    w.choose("fcbTypLicz1", "DOV");
    w.choose("fcbTypLicz3", "GYW");
    // The clock list offers only rows 1 and 3, each with the first prefix of its type.
    w.choose("fcbTrybSynchronizacji", "zegar licznika");
    const auto entries = w.items("fcbZegarLicznika");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].starts_with("(1) DOV 103."));
    EXPECT_TRUE(entries[1].starts_with("(3) GYW 403."));
    EXPECT_EQ(w.combo("fcbZegarLicznika").itemIndex(), 0);
    // Choosing a meter clock runs no modem rule.
    const std::string init = w.edit("feModemInitString").text();
    // Choosing an entry here leaves the init string untouched.
    w.choose("fcbZegarLicznika", entries[1]);
    EXPECT_EQ(w.edit("feModemInitString").text(), init);

    // Time-server mode swaps the list for the edit at the same place and changes the label.
    w.choose("fcbTrybSynchronizacji", "serwer czasu");
    auto& server = w.mask("fmeSerwerCzasu");
    EXPECT_TRUE(server.visible());
    EXPECT_FALSE(w.visible("fcbZegarLicznika"));
    EXPECT_EQ(server.left(), w.combo("fcbZegarLicznika").left());
    EXPECT_EQ(server.top(), w.combo("fcbZegarLicznika").top());
    EXPECT_EQ(w.label("lSynchronizacja").caption(), "Serwer czasu");
    // A server other than the default unticks fcbDefSynch and enables it; the click then restores
    // the default and disables the box.
    ASSERT_TRUE(w.shown<ui::MaskEdit>("fmeSerwerCzasu").userEdit("010.000.000.001"));
    EXPECT_FALSE(w.box("fcbDefSynch").checked());
    EXPECT_TRUE(w.enabled("fcbDefSynch"));
    w.click("fcbDefSynch");
    EXPECT_EQ(server.text(), "194.146.251.100");
    EXPECT_FALSE(w.enabled("fcbDefSynch"));
}

// Byte 652 holds the position of the chosen entry among the active rows, not the row number.
TEST(Qor3SmWindow, TheMeterClockKeepsItsRowAcrossARebuild) {
    Qor3Window w;
    w.choose("fcbTypLicz2", "DOV");
    w.choose("fcbTypLicz4", "GYW");
    w.choose("fcbTrybSynchronizacji", "zegar licznika");
    // Rows 2 and 4 are active, so entry 1 is meter 4.
    w.choose("fcbZegarLicznika", w.items("fcbZegarLicznika")[1]);  // meter 4
    // Row 1 becomes active ahead of it, so meter 4 moves to entry 2 and the stored byte follows.
    w.choose("fcbTypLicz1", "KUR");  // a row before it becomes active
    Bytes block = w.encode();
    EXPECT_EQ(block[652], 2) << "meter 4 is now the third entry";
    EXPECT_TRUE(w.combo("fcbZegarLicznika").text().starts_with("(4)"));
    // With row 4 empty, the list is rebuilt and falls back to entry 0, which is row 1 (KUR).
    w.choose("fcbTypLicz4", "brak");  // the chosen row is no longer active
    block = w.encode();
    // The list shows the meter stored instead: the first, as a rebuild chooses.
    EXPECT_EQ(block[652], 0);
    EXPECT_EQ(w.combo("fcbZegarLicznika").itemIndex(), 0);
    EXPECT_TRUE(w.combo("fcbZegarLicznika").text().starts_with("(1) KUR"));
}

TEST(Qor3SmWindow, ZaznaczWszystkieActsWithinOnePeriodAndThePollSleepsOtherwise) {
    Qor3Window w;
    const char* set[] = {"fcbLiczydloPp", "fcbLiczydloPm", "fcbLiczydloQp", "fcbLiczydloQm", "fcbLiczydloSp",
                         "fcbLiczydloSm", "fcbMocP",       "fcbMocQ",       "fcbMocS",       "fcbNapiecia",
                         "fcbPrady"};
    // The poll timer stays off until the master box is clicked.
    EXPECT_FALSE(w.w().tmParam().enabled());
    w.click("fcbWszystkieOnline");
    // The tenth tick applies the change, not the ninth.
    w.loop.advanceBy(9);
    EXPECT_FALSE(w.box("fcbPrady").checked());
    w.loop.advanceBy(1);
    for (const char* box : set) EXPECT_TRUE(w.box(box).checked()) << box;
    EXPECT_EQ(w.box("fcbWszystkieOnline").caption(), "Odznacz wszystkie");
    EXPECT_FALSE(w.w().tmParam().enabled()) << "asleep again";
    // After the poll the timer is off, so ticks alone change nothing; the master box stays ticked
    // below.
    w.click("fcbMocQ");  // one box off: the master box stays ticked
    w.loop.advanceBy(50);
    EXPECT_TRUE(w.box("fcbWszystkieOnline").checked());
    w.click("fcbWszystkieOnline");
    w.loop.advanceBy(10);
    for (const char* box : set) EXPECT_FALSE(w.box(box).checked()) << box;
    EXPECT_EQ(w.box("fcbWszystkieOnline").caption(), "Zaznacz wszystkie");
    // The per-meter boxes are no part of the set.
    EXPECT_FALSE(w.box("fcbOnline1").checked());
    // The mask holds eleven bits.
    w.click("fcbWszystkieOnline");
    w.loop.advanceBy(10);
    const Bytes block = w.encode();
    // The eleven boxes set bits 0 to 10, giving 0x07FF as a little-endian word at 108 (low byte)
    // and 109 (high byte).
    EXPECT_EQ(block[108] | block[109] << 8, 0x07FF);
}

TEST(Qor3SmWindow, EditsTakeOnlyWhatTheirFieldsStore) {
    Qor3Window w;
    const struct {
        const char* edit;
        // The length that a typed text is cut to.
        int stored;
    } cases[] = {{"feInstalacja", 40}, {"feEmailOdbiorcy2", 40}, {"feEmailNadawcy", 40}, {"feNazwaKonta", 40},
                 {"feSMTP", 40},       {"feNazwaHosta", 19},     {"feHaslo", 29},        {"feAdministrator", 9},
                 {"feModemInitString", 49}};
    for (const auto& c : cases) {
        auto& e = w.shown<ui::Edit>(c.edit);
        e.setText("");
        // Sixty characters are typed, and each edit keeps only its stored length, such as 19 for
        // the host name.
        e.userType(std::string(60, 'a'));
        EXPECT_EQ(static_cast<int>(e.text().size()), c.stored) << c.edit;
    }
    w.choose("fcbTypLicz1", "DOV");
    auto& ext = w.shown<ui::Edit>("feRozszPliku1");
    ext.setText("");
    // The file extension keeps five of the seven typed characters.
    ext.userType("abcdefg");
    EXPECT_EQ(ext.text(), "abcde");
    // Text from a block is shown whole: a 40-character place stays as it is.
    Bytes block = WindowGolden(0x0303);
    // A 40-character text patched into the installation place at offset 594 is shown whole after
    // Reseal and decode.
    PatchText(block, 594, 41, std::string(40, 'x'));
    Reseal(block);
    ASSERT_EQ(w.decodeFromModule("QOR v03.03", block), 0);
    EXPECT_EQ(w.edit("feInstalacja").text(), std::string(40, 'x'));
}

TEST(Qor3SmWindow, ValidationListsEveryFaultInItsOrder) {
    Qor3Window w;
    // The untouched window passes validation.
    EXPECT_TRUE(w.w().ValidateSettings()) << w.w().errors().text();  // the untouched window passes

    w.mask("fmeNumerSeryjny").setText("65535");
    w.choose("fcbTypLicz2", "DOV");
    w.edit("feNumLicz2").setText("12a4");
    // setText from code, not typing.
    w.combo("fcbGodzinaOdczytu3").setText("24");  // as a typed text would stand
    w.mask("fmeAdresIP").setText("192.168.0.256");
    // An empty DNS address is refused.
    w.mask("fmeDNSIP").setText("");
    // A time server other than the default adds no line.
    w.mask("fmeSerwerCzasu").setText("010.000.000.001");
    // Port 9 is refused, while 10 passes in the single-field cases.
    w.mask("fmePortSmtp").setText("9");
    w.edit("feSMTP").setText("smtp@x");
    w.edit("feEmailNadawcy").setText("a@b@c");
    w.edit("feEmailOdbiorcy4").setText("a+b@c.pl");
    // The scripted answer closes the error box, so ValidateSettings returns.
    w.dialogs.answerModal([](ui::Form& box) { box.close(); });
    EXPECT_FALSE(w.w().ValidateSettings());
    // The lines follow the checks' order: serial, meter, hour, addresses, SMTP, and then the
    // e-mails.
    EXPECT_EQ(w.w().errors().text(),
              "Numer seryjny\r\n"
              "Numer licznika 2\r\n"
              "3 godzina odczytu ()\r\n"
              "Adres IP\r\n"
              "Adres IP serwera DNS\r\n"
              "Port serwera SMTP\r\n"
              "Nazwa serwera SMTP\r\n"
              "Adres e-mail nadawcy\r\n"
              "Adres e-mail odbiorcy 4\r\n");
}

TEST(Qor3SmWindow, ValidationLinesOfSingleFields) {
    const struct {
        const char* field;
        const char* text;
        const char* line;  // empty: passes
    } cases[] = {
        {"fmeNumerSeryjny", "65534", ""},
        {"fmePortSmtp", "10", ""},
        {"fmePortSmtp", "9999", ""},
        {"fmePortSmtp", "", "Port serwera SMTP"},
        {"fmeAdresIP", "192.168. 1.200", "Adres IP"},
        {"fmeMaskaIP", "255.255.255.255", ""},
        {"feEmailNadawcy", "", ""},
        {"feEmailNadawcy", "jan_kowalski-1.2@firma.pl", ""},
        {"feEmailNadawcy", "bez.malpy", "Adres e-mail nadawcy"},
        {"feSMTP", "smtp-1.example.pl", ""},
        {"feNumLicz1", "12 34.5", ""},
    };
    // Each case runs in a fresh window, so only one field differs from the defaults.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.text + "\"");
        Qor3Window w;
        // DOV is chosen first because a row at "brak" cannot have its number edited.
        if (std::string_view(c.field) == "feNumLicz1") w.choose("fcbTypLicz1", "DOV");
        // Mask edits are set through MaskEdit, and the others as plain edits.
        if (auto* m = dynamic_cast<ui::MaskEdit*>(w.w().form().find(c.field))) m->setText(c.text);
        else w.edit(c.field).setText(c.text);
        w.dialogs.answerModal([](ui::Form& box) { box.close(); });
        // ValidateSettings returns true exactly when no line is expected; a failing field gives
        // its line followed by CRLF.
        EXPECT_EQ(w.w().ValidateSettings(), std::string_view(c.line).empty());
        EXPECT_EQ(w.w().errors().text(), std::string_view(c.line).empty() ? "" : std::string(c.line) + "\r\n");
    }
}

TEST(Qor3SmWindow, AChangeOfVersionRenamesTheIdentityAndEmptiesTheRows) {
    Qor3Window w;
    ASSERT_EQ(w.decodeFromModule("QOR v03.02", WindowGolden(0x0302)), 0);
    // Goes back to 03.00 from a decoded 03.02 block.
    w.choose("fcbWersja", "wersja v03.00");
    EXPECT_EQ(w.label("lWersja").caption(), "QOR v03.00");
    EXPECT_EQ(w.label("lIdentyfikator").caption(), "0x0300");
    EXPECT_EQ(w.combo("fcbTypLicz1").text(), "brak");
    // The identifier is written as little-endian 0x0300: low byte 0x00, then high byte 0x03.
    EXPECT_EQ(w.w().store().buffer()[0], 0x00);
    EXPECT_EQ(w.w().store().buffer()[1], 0x03);
    // The emptied rows still pass validation.
    EXPECT_TRUE(w.w().ValidateSettings()) << w.w().errors().text();
    // A serial number above 65534 is stored as 65534 and shown so.
    w.mask("fmeNumerSeryjny").setText("99999");
    const Bytes block = w.encode();
    // The 16-bit serial at offset 186 is capped at 65534.
    EXPECT_EQ(block[186] | block[187] << 8, 65534);
    EXPECT_EQ(w.mask("fmeNumerSeryjny").text(), "65534");
    // The MAC ends in FF-FE, which is 65534.
    EXPECT_EQ(w.label("lMac").caption(), "00-00-00-78-FF-FE");
}

// A configuration file keeps the whole window: saved after edits, loaded into a fresh window, it
// shows the same settings and gives the same block; a file that fails validation is not written.
TEST(Qor3SmWindow, AFileKeepsTheWindowAndAnInvalidWindowIsNotSaved) {
    // The file is removed first, so a leftover file cannot make the load pass.
    const std::string path = ::testing::TempDir() + "qor3-window.qrk";
    std::remove(path.c_str());
    Bytes saved;
    {
        Qor3Window w;
        ASSERT_EQ(w.decodeFromModule("QOR v03.02", WindowGolden(0x0302)), 0);
        w.choose("fcbTypLicz4", "xUQ");
        // The three stored meters plus row 4 give four entries, and entry 2 is meter 3.
        w.choose("fcbZegarLicznika", w.items("fcbZegarLicznika")[2]);  // meter 3
        w.retype("feNazwaHosta", "stacja-9");
        // The file dialog will return this path.
        w.dialogs.answerFile(path);
        ASSERT_TRUE(w.get<ui::MenuItem>("miZapiszPlik").userClick());
        // An error dialog here would mean the save failed.
        ASSERT_TRUE(w.dialogs.callsOf(ui::DialogKind::Error).empty());
        // The block used by the save is kept, to compare with what the fresh window encodes.
        const auto block = w.w().store().versionBlock();
        saved.assign(block.begin(), block.end());

        w.retype("feEmailNadawcy", "zly adres");
        w.dialogs.answerFile(path + ".2");
        w.dialogs.answerModal([](ui::Form& box) { box.close(); });
        // The save runs validation first and writes no file when it fails.
        w.get<ui::MenuItem>("miZapiszPlik").userClick();
        EXPECT_EQ(w.w().errors().text(), "Adres e-mail nadawcy\r\n");
        EXPECT_FALSE(std::ifstream(path + ".2").good());
    }
    Qor3Window fresh;
    fresh.dialogs.answerFile(path);
    ASSERT_TRUE(fresh.get<ui::MenuItem>("miOdczytajPlik").userClick());
    ASSERT_TRUE(fresh.dialogs.callsOf(ui::DialogKind::Error).empty());
    EXPECT_EQ(fresh.combo("fcbWersja").text(), "wersja v03.02");
    EXPECT_EQ(fresh.combo("fcbTypLicz4").text(), "xUQ");
    EXPECT_EQ(fresh.edit("feNazwaHosta").text(), "stacja-9");
    EXPECT_TRUE(fresh.combo("fcbZegarLicznika").text().starts_with("(3) KUR"));
    const Bytes again = fresh.encode();
    ASSERT_EQ(again.size(), saved.size());
    // Compared byte by byte, so a failure names its offset.
    for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(again[i], saved[i]) << "offset " << i;
    std::remove(path.c_str());
}

// A read and a write against the simulated module: link settings stay, the write asks about a
// changed serial number and the module stores exactly the encoded block.
TEST(Qor3SmWindow, ReadEditAndWriteAgainstTheModule) {
    Qor3Window w;
    // A simulated 03.01 module with a 655-byte block.
    sim::SmModule module(w.loop, "03.01", 655, 654);
    module.settingsBlock = WindowGolden(0x0301);
    module.attachLine(w.line, 19200);
    // A link setting typed before the read, to check that the read keeps it.
    w.get<ui::Edit>("feConInit").setText("ATZ");

    ASSERT_TRUE(w.get<ui::Button>("fbPolacz").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return w.get<ui::Button>("fbPolacz").caption() == "&Rozłącz"; }, 10000));
    ASSERT_TRUE(w.get<ui::Button>("fbOdczyt").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return !w.dialogs.calls().empty(); }, 10000));
    EXPECT_EQ(w.dialogs.calls().back().text, "Zakończony odczyt konfiguracji");
    EXPECT_EQ(w.combo("fcbWersja").text(), "wersja v03.01");
    EXPECT_EQ(w.get<ui::Edit>("feConInit").text(), "ATZ") << "a read keeps the link settings";
    // The write button is enabled only after the read has finished on the loop.
    ASSERT_TRUE(w.loop.runUntil([&] { return w.get<ui::Button>("fbZapis").enabled(); }, 1000));

    w.choose("fcbTypLicz4", "HEDRO");
    w.retype("feEmailNadawcy", "nowy@example.pl");
    w.retype("fmeNumerSeryjny", "00300");
    w.dialogs.clearCalls();
    // The write asks about the changed serial number, and this answers yes.
    w.dialogs.answerYes();  // the serial-number question
    ASSERT_TRUE(w.get<ui::Button>("fbZapis").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return w.dialogs.calls().size() >= 2; }, 20000));
    EXPECT_EQ(w.dialogs.calls()[0].kind, ui::DialogKind::Question);
    // The question names the old serial number held by the module.
    EXPECT_NE(w.dialogs.calls()[0].text.find("00258"), std::string::npos) << w.dialogs.calls()[0].text;
    EXPECT_EQ(w.dialogs.calls()[1].text, "Zakończony zapis konfiguracji");
    const auto stored = w.w().store().versionBlock();
    EXPECT_EQ(module.settingsBlock, Bytes(stored.begin(), stored.end()));
    EXPECT_EQ(module.settingsBlock[85], 3);  // HEDRO
    // The new serial number, 300, sits as a little-endian word at offset 186.
    EXPECT_EQ(module.settingsBlock[186] | module.settingsBlock[187] << 8, 300);
}

}  // namespace
}  // namespace qor::configurator::test

namespace qor::configurator::test {
namespace {

// The site may replace the built-in PIN, logins and time server; malformed values are ignored,
// so a stray variable can never put a blank or an overlong login into a module.
TEST(SmDefaults, WellFormedEnvironmentValuesReplaceTheBuiltInOnes) {
    // The last argument of 1 makes setenv overwrite any value already in the environment.
    setenv("QOR_SM_DEFAULT_PIN", "1234", 1);
    setenv("QOR_SM_ADMIN_NAME", "serwis", 1);
    // Neither a password with a space nor an eleven-letter user password is taken, so the built-in
    // values stay.
    setenv("QOR_SM_ADMIN_PASSWORD", "ma spacje", 1);
    setenv("QOR_SM_USER_PASSWORD", "dziesiecznk", 1);
    // A valid address is normalised to zero-padded octets.
    setenv("QOR_SM_TIME_SERVER", "10.0.0.5", 1);
    sm::SmDefaults d = sm::LoadSmDefaults();
    EXPECT_EQ(d.defaultPin, "1234");
    EXPECT_EQ(d.adminName, "serwis");
    EXPECT_EQ(d.adminPassword, "vokqu");
    EXPECT_EQ(d.userPassword, "8264");
    EXPECT_EQ(d.timeServer, "010.000.000.005");
    // A PIN with a letter, and an address with an octet of 256, both fall back to the built-in
    // values.
    setenv("QOR_SM_DEFAULT_PIN", "12a4", 1);
    setenv("QOR_SM_TIME_SERVER", "10.0.0.256", 1);
    d = sm::LoadSmDefaults();
    EXPECT_EQ(d.defaultPin, "9517");
    EXPECT_EQ(d.timeServer, "194.146.251.100");
    // The variables are removed, so later tests start from the built-in defaults.
    for (const char* v : {"QOR_SM_DEFAULT_PIN", "QOR_SM_ADMIN_NAME", "QOR_SM_ADMIN_PASSWORD", "QOR_SM_USER_PASSWORD",
                          "QOR_SM_TIME_SERVER"})
        unsetenv(v);
}

}  // namespace
}  // namespace qor::configurator::test
