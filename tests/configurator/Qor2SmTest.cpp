// The Qor2-sm window on virtual time: golden blocks of every version through the window and back,
// what a change of version resets, the encoding edge cases of both layouts, validation, and a
// connect-read-edit-write against the simulated module.

#include "configurator/qor2sm/Qor2SmPages.h"
#include "settings/sm/SmEncodings.h"
#include "tests/configurator/WindowRig.h"
#include "tests/settings/SmGoldenBlocks.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

using settings::DecodeResult;
using settings::ProgramId;

// The row of the program's version at a position of its list.
const settings::FirmwareVersion& At(int position) {
    // The position is the entry of fcbWersja: 0 is 02.01 and 3 is 02.04, as the tests below choose
    // them.
    return settings::Profile(ProgramId::Qor2Sm).versions[static_cast<std::size_t>(position)];
}
using Block = std::vector<std::uint8_t>;

constexpr std::size_t kSm2ATypes = 561;  // meter types 1..4 of the 02.01 layout
// Offset of the 02.01 byte that tells whether a gateway is set; see
// Sm2AGatewaySetByteNeedsBothWords.
constexpr std::size_t kSm2AGatewaySet = 19;

// Each helper goes through the window's own DecodeSettings, EncodeSettings and ValidateSettings.
struct Qor2Rig : WindowRig {
    Qor2Rig() : WindowRig(ProgramId::Qor2Sm) {}
    qor2sm::Qor2SmPages& pages() { return static_cast<qor2sm::Qor2SmPages&>(w().pages()); }
    // The identification goes into MainParam before decoding, because the decoded window shows it
    // in lWersja.
    DecodeResult read(const std::string& identification, const Block& block) {
        w().MainParam().ModuleIdent = identification;
        return static_cast<DecodeResult>(w().DecodeSettings(block));
    }
    Block encode() { return w().EncodeSettings(); }
    ui::ComboBox& list(std::string_view name) { return get<ui::ComboBox>(name); }
    std::vector<std::string> items(std::string_view name) { return list(name).items(); }
    // Asserts that the list took the position as a user choice, so that the version-change rules
    // run.
    void chooseVersion(int position) { ASSERT_TRUE(list("fcbWersja").userChoose(position)); }
    // The person brings a page to the front: 0 server, 1 readings, 2 modem.
    void onPage(int tab) { ASSERT_TRUE(get<ui::TabControl>("ftcParametry").userSelectTab(tab) || tab == 0); }
    // Validation's lines, one per wrong field.
    std::string validate() {
        // The text is returned even when every check passes, and it is then empty.
        w().ValidateSettings();
        return w().errors().text();
    }
};

// The golden block of 02.01 carries JEDRO in meter row 2, a type 02.01 does not know; the window
// copy has xUQ there.
Block GoldenSm2AForWindow() {
    Block b = settings::test::GoldenSm2ABlock();
    // Sets meter row 2's type byte to position 2 of the 02.01 type list (DOV, HEDRO, xUQ, GYW),
    // which is xUQ.
    b[kSm2ATypes + 1] = 2;
    return b;
}

// One version's golden block, with the texts that differ by version: the identifier and the modem
// mode.
struct GoldenCase {
    std::string name;
    std::string identification;
    Block block;
    std::string identifierText;
    std::string modemMode;
};

// Makes gtest print only the case name instead of the whole byte block.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class Qor2SmGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Qor2SmGolden, BlockGoesThroughTheWindowAndBackByteForByte) {
    const GoldenCase& c = GetParam();
    Qor2Rig rig;
    // drAccepted comes first, because every check below reads fields that the decode filled.
    ASSERT_EQ(rig.read(c.identification, c.block), DecodeResult::drAccepted);

    // What the window shows of the block.
    EXPECT_EQ(rig.get<ui::Label>("lWersja").caption(), c.identification);
    EXPECT_EQ(rig.get<ui::Label>("lIdentyfikator").caption(), c.identifierText);
    // The MAC's last two bytes are the serial number: 258 is 0x0102, hence "01-02".
    EXPECT_EQ(rig.get<ui::Label>("lMac").caption(), "00-00-00-76-01-02");
    EXPECT_EQ(rig.get<ui::MaskEdit>("fmeNumerSeryjny").text(), "00258");
    EXPECT_EQ(rig.get<ui::MaskEdit>("fmeBramaIP").text(), "192.168.000.001");
    EXPECT_EQ(rig.get<ui::Edit>("feInstalacja").text(), "Łódź, ul. Żółta 5");
    EXPECT_EQ(rig.list("fcbObslugaModemu").text(), c.modemMode);
    EXPECT_EQ(rig.list("fcbModemHaslo").text(), "Tak");
    // Only the window copy of 02.01 has xUQ in row 2; the newer golden blocks keep JEDRO.
    EXPECT_EQ(rig.list("fcbTypLicz2").text(), c.name == "v0201" ? "xUQ" : "JEDRO");
    EXPECT_EQ(rig.list("fcbTrybOdczytu1").text(), "standardowy");
    EXPECT_TRUE(rig.get<ui::CheckBox>("fcbStraznik1").checked());
    EXPECT_FALSE(rig.get<ui::CheckBox>("fcbStraznik2").checked());
    EXPECT_TRUE(rig.get<ui::CheckBox>("fcbOnline2").checked());
    EXPECT_EQ(rig.list("fcbGodzina1").text() + "," + rig.list("fcbGodzina2").text() + "," +
                  rig.list("fcbGodzina3").text() + "," + rig.list("fcbGodzina4").text(),
              "6,brak,23,0");
    // Online mask 0x0A05: P+, Q+, Napięcia, Profil mocy.
    for (const char* box : {"fcbLiczydloPp", "fcbLiczydloQp", "fcbNapiecia", "fcbProfilMocy"})
        EXPECT_TRUE(rig.get<ui::CheckBox>(box).checked()) << box;
    EXPECT_FALSE(rig.get<ui::CheckBox>("fcbLiczydloPm").checked());
    EXPECT_EQ(rig.get<ui::SpinEdit>("fseCyklOnline").value(), 60);
    EXPECT_TRUE(rig.get<ui::CheckBox>("fcbUwierzytelnianie").checked());

    // Decode followed by encode must return every byte of the input.
    EXPECT_EQ(rig.encode(), c.block);
    EXPECT_EQ(rig.encode(), c.block);  // encoding twice gives the same block
}

// The name lambda names each instance after its case, such as
// EveryVersion/Qor2SmGolden.BlockGoesThroughTheWindowAndBackByteForByte/v0203.
INSTANTIATE_TEST_SUITE_P(
    EveryVersion, Qor2SmGolden,
    ::testing::Values(GoldenCase{"v0201", "QOR v02.01", GoldenSm2AForWindow(), "0x12", "uruchomiony"},
                      GoldenCase{"v0202", "QOR v02.02", settings::test::GoldenSm2BBlock(0x0202), "0x0202", "GSM (CSD)"},
                      GoldenCase{"v0203", "QOR v02.03", settings::test::GoldenSm2BBlock(0x0203), "0x0203", "GSM (CSD)"},
                      GoldenCase{"v0204", "QOR v02.04", settings::test::GoldenSm2BBlock(0x0204), "0x0204", "GSM (CSD)"}),
    [](const auto& info) { return info.param.name; });

// The raw golden 02.01 block holds a type that the 02.01 list lacks. Decoding still succeeds, the
// list shows no entry, and encoding writes 255 into that one byte only.
TEST(Qor2SmDecode, TypeBeyondTheVersionsListIsStoredAs255AndNothingElseChanges) {
    Qor2Rig rig;
    const Block golden = settings::test::GoldenSm2ABlock();
    ASSERT_EQ(rig.read("QOR v02.01", golden), DecodeResult::drAccepted);
    EXPECT_EQ(rig.list("fcbTypLicz2").itemIndex(), -1);
    Block expected = golden;
    expected[kSm2ATypes + 1] = 255;
    EXPECT_EQ(rig.encode(), expected);
}

TEST(Qor2SmDecode, RefusedBlocksChangeNoField) {
    Qor2Rig rig;
    Block wrongId = GoldenSm2AForWindow();
    // Byte 0 is the one-byte identifier in this layout (0x12 for 02.01, as the version-change test
    // shows), so 0x02 names no known version.
    wrongId[0] = 0x02;
    EXPECT_EQ(rig.read("QOR v02.01", wrongId), DecodeResult::drUnsupportedVersion);
    EXPECT_EQ(rig.get<ui::MaskEdit>("fmeBramaIP").text(), "192.168.000.001");
    // A refused block leaves the fields at their start-up values: the installation stays empty
    // although the block carries text for it, and the version list stays at position 3.
    EXPECT_EQ(rig.get<ui::Edit>("feInstalacja").text(), "");
    EXPECT_EQ(rig.list("fcbWersja").itemIndex(), 3);
}

TEST(Qor2SmDecode, UnknownModemSpeedShowsAsReadAndTheNextEncodingStoresIt) {
    Qor2Rig rig;
    rig.onPage(2);
    // A user choice is made first, so that the text shown afterwards can only come from the
    // decode.
    ASSERT_TRUE(rig.list("fcbModemPredkosc").userChoose(1));  // 1200
    Block block = settings::test::GoldenSm2BBlock(0x0204);
    // Offset 449 is where this layout keeps the modem speed, as the read-back below checks; 57600
    // is not among the list's entries.
    settings::WriteU16(block, 449, 57600);  // no entry of the list
    // Recomputes the check byte over the changed block, so that the block still matches its check
    // when decoded.
    settings::WriteCheckByte(block, block.size());
    ASSERT_EQ(rig.read("QOR v02.04", block), DecodeResult::drAccepted);
    // A speed missing from the list is shown as text rather than as no selection.
    EXPECT_EQ(rig.list("fcbModemPredkosc").text(), "57600");
    const Block out = rig.encode();
    // Encoding writes that text back instead of the earlier choice.
    EXPECT_EQ(settings::ReadU16(out, 449), 57600);
}

// ---- start-up and the firmware version ---------------------------------------------------------

TEST(Qor2SmVersion, StartUpShowsTheNewerListsAndEncodes0204) {
    Qor2Rig rig;
    // With no block read, the window starts on the last version, 02.04, with six meter types and
    // three modem modes.
    EXPECT_EQ(rig.list("fcbWersja").text(), "wersja v02.04");
    EXPECT_EQ(rig.items("fcbTypLicz1").size(), 6u);
    EXPECT_EQ(rig.items("fcbObslugaModemu"), (std::vector<std::string>{"zatrzymany", "standardowy (PSTN)", "GSM (CSD)"}));
    EXPECT_TRUE(rig.get<ui::MaskEdit>("fmeModemPin").enabled());
    EXPECT_EQ(rig.get<ui::MaskEdit>("fmeModemPin").text(), "9517");
    EXPECT_EQ(rig.get<ui::Label>("lIdentyfikator").caption(), "0x0204");
    EXPECT_EQ(rig.get<ui::Label>("lMac").caption(), "00-00-00-76-00-01");
    EXPECT_EQ(rig.list("fcbGodzina1").text(), "0");
    EXPECT_EQ(rig.list("fcbGodzina4").text(), "brak");
    // The 02.04 block is 643 bytes long; the 02.01 block is 636.
    EXPECT_EQ(rig.w().store().versionBlock().size(), 643u);
    EXPECT_EQ(rig.validate(), "");  // the window's defaults pass
}

// The start-up block is built from the window's defaults over an empty buffer, so every field the
// encoder writes shows here (a field it forgot stays zero).
TEST(Qor2SmVersion, StartUpBlockHoldsEveryDefault) {
    using settings::IpAddressWords;
    // Fields not set here keep SettingsBlockSm2's own initial values.
    settings::SettingsBlockSm2 d;
    d.moduleAddress = *IpAddressWords::FromText("192.168.000.200");
    d.networkMask = *IpAddressWords::FromText("255.255.255.000");
    d.gateway = *IpAddressWords::FromText("192.168.000.001");
    d.hostName = "qor";
    d.userName = "8264";
    d.userPassword = "8264";
    d.adminName = "admin";
    d.adminPassword = "vokqu";
    d.modemInitString = "ATE0Q0V1X3W0";
    d.rings = 3;
    d.onlineCycle = 1200;
    d.tcpPort = 1034;
    // Hour 1 is at 0 and the other three hours are at 255, the value shown as "brak".
    d.readingHours = {0, 255, 255, 255};
    d.modemSpeed = 9600;
    d.simPin = "9517";
    // Starts from 643 zero bytes. The identity is applied first (version at position 3, serial
    // "00001"), then the settings are encoded over it.
    Block expected(643, 0);
    settings::ApplyIdentity(At(3), "00001", expected);
    settings::EncodeQor2SmBlock(At(3), d, expected);
    Qor2Rig rig;
    EXPECT_EQ(Block(rig.w().store().versionBlock().begin(), rig.w().store().versionBlock().end()), expected);
}

// Two choices away from the defaults are made first, so that the reset to entry 0 can be seen.
TEST(Qor2SmVersion, ChangeRebuildsTheListsAtEntryZeroAndTheIdentity) {
    Qor2Rig rig;
    rig.onPage(1);
    ASSERT_TRUE(rig.list("fcbTypLicz3").userChoose(5));
    rig.onPage(2);
    ASSERT_TRUE(rig.list("fcbObslugaModemu").userChoose(2));

    // In 02.01 every type list is rebuilt to four entries at entry 0, and the modem list to two.
    rig.chooseVersion(0);
    for (int n = 1; n <= 4; ++n) {
        const std::string list = Numbered("fcbTypLicz", n);
        EXPECT_EQ(rig.items(list), (std::vector<std::string>{"DOV", "HEDRO", "xUQ", "GYW"})) << list;
        EXPECT_EQ(rig.list(list).itemIndex(), 0) << list;
    }
    EXPECT_EQ(rig.items("fcbObslugaModemu"), (std::vector<std::string>{"zatrzymany", "uruchomiony"}));
    EXPECT_EQ(rig.list("fcbObslugaModemu").itemIndex(), 0);
    EXPECT_FALSE(rig.get<ui::MaskEdit>("fmeModemPin").enabled());
    EXPECT_FALSE(rig.get<ui::Label>("lModemPin").enabled());
    EXPECT_EQ(rig.get<ui::Label>("lIdentyfikator").caption(), "0x12");
    EXPECT_EQ(rig.get<ui::Label>("lWersja").caption(), "QOR v02.01");
    // 02.01 keeps a one-byte identifier at buffer[0]. The newer layouts keep a 16-bit word at
    // offset 0, read by ReadU16, such as 0x0203.
    EXPECT_EQ(rig.w().store().buffer()[0], 0x12);

    ASSERT_TRUE(rig.list("fcbObslugaModemu").userChoose(1));
    rig.onPage(1);
    ASSERT_TRUE(rig.list("fcbTypLicz1").userChoose(3));
    // From 02.01 to 02.03 the lists grow again, and the choices made in between (mode 1, type 3)
    // are reset to entry 0 again.
    rig.chooseVersion(2);
    EXPECT_EQ(rig.items("fcbTypLicz1"), (std::vector<std::string>{"DOV", "HEDRO", "xUQ", "GYW", "HIX", "JEDRO"}));
    EXPECT_EQ(rig.list("fcbTypLicz1").itemIndex(), 0);
    EXPECT_EQ(rig.items("fcbObslugaModemu").size(), 3u);
    EXPECT_EQ(rig.list("fcbObslugaModemu").itemIndex(), 0);
    EXPECT_TRUE(rig.get<ui::MaskEdit>("fmeModemPin").enabled());
    EXPECT_TRUE(rig.get<ui::Label>("lModemPin").enabled());
    EXPECT_EQ(rig.get<ui::Label>("lIdentyfikator").caption(), "0x0203");
    EXPECT_EQ(settings::ReadU16(rig.w().store().buffer(), 0), 0x0203);
}

// ---- encoding edge cases -----------------------------------------------------------------------

TEST(Qor2SmEncode, Sm2AGatewaySetByteNeedsBothWords) {
    // The gateway splits into two 16-bit words: the first two octets and the last two. The byte is
    // 1 only when both words are non-zero. For example, 192.168/000.001 gives 1, while
    // 192.168/000.000 and 000.000/000.001 give 0.
    const std::pair<const char*, std::uint8_t> cases[] = {
        {"192.168.000.000", 0}, {"192.168.000.001", 1}, {"000.000.000.001", 0},
        {"000.001.000.001", 1}, {"000.000.000.000", 0}};
    Qor2Rig rig;
    rig.chooseVersion(0);
    for (const auto& [gateway, set] : cases) {
        rig.get<ui::MaskEdit>("fmeBramaIP").setText(gateway);
        // at() makes a block shorter than the offset fail the check instead of being read past its
        // end.
        EXPECT_EQ(rig.encode().at(kSm2AGatewaySet), set) << gateway;
    }
}

TEST(Qor2SmEncode, Sm2AFixedBytesAndNoPin) {
    Qor2Rig rig;
    rig.chooseVersion(0);
    const Block out = rig.encode();
    // In the 02.01 layout the block is 636 bytes long.
    ASSERT_EQ(out.size(), 636u);
    // In 02.01, bytes 191 to 194 are all 1 for a fresh window, while 02.04 keeps reading hours 1
    // and 2 at 191 and 192.
    for (std::size_t at = 191; at <= 194; ++at) EXPECT_EQ(out[at], 1) << at;
}

struct HourCase {
    const char* typed;
    int entry;              // the entry chosen after encoding, -1 none
    std::uint8_t stored;
    const char* line;       // validation's line, "" when it passes
};

// The hour list has "brak" at entry 0 and hour h at entry h + 1, so typed "7" reselects entry 8
// and "23" reselects entry 24.
TEST(Qor2SmEncode, TypedHourReselectsItsEntry) {
    const HourCase cases[] = {
        {"7", 8, 7, ""},
        {"brak", 0, 255, ""},
        {"23", 24, 23, ""},
        {"0", 1, 0, ""},
        {"-1", 0, 255, "2 godzina odczytu (-1)\r\n"},
        {"24", -1, 254, "2 godzina odczytu (24)\r\n"},
        {"25", -1, 254, "2 godzina odczytu (25)\r\n"},
    };
    for (const HourCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Qor2Rig rig;
        rig.onPage(1);
        auto& hour = rig.list("fcbGodzina2");
        ASSERT_TRUE(hour.userChoose(5));  // "4", so that every text below is a change
        ASSERT_TRUE(hour.userEdit(c.typed));
        // A typed hour outside 0..23 gets a validation line that quotes the text in parentheses.
        EXPECT_EQ(rig.validate(), c.line);
        // "brak" and -1 both store 255, while 24 and 25 store 254 and leave no entry chosen.
        EXPECT_EQ(rig.encode().at(192), c.stored);  // Sm2B hour 2
        EXPECT_EQ(hour.itemIndex(), c.entry);
    }
    // Text that is no number keeps the selection for the byte, and validation names it.
    Qor2Rig rig;
    rig.onPage(1);
    auto& hour = rig.list("fcbGodzina1");
    ASSERT_TRUE(hour.userEdit("x7"));
    EXPECT_EQ(rig.validate(), "1 godzina odczytu (x7)\r\n");
    // Sm2B hour 1 sits at 191; the non-number stores 254, as the out-of-range hours above do.
    EXPECT_EQ(rig.encode().at(191), 254);
}

// The bit order follows this array, from bit 0 (fcbLiczydloPp) to bit 11 (fcbProfilMocy), so the
// golden mask 0x0A05 is bits 0, 2, 9 and 11.
TEST(Qor2SmEncode, EachOnlineBoxHasItsBitInBothLayouts) {
    const char* boxes[] = {"fcbLiczydloPp", "fcbLiczydloPm", "fcbLiczydloQp", "fcbLiczydloQm",
                           "fcbLiczydloSp", "fcbLiczydloSm", "fcbMocP",       "fcbMocQ",
                           "fcbMocS",       "fcbNapiecia",   "fcbPrady",      "fcbProfilMocy"};
    // Position 3 is the start-up version, so only 02.01 needs a choice.
    for (int version : {0, 3}) {
        Qor2Rig rig;
        if (version == 0) rig.chooseVersion(0);
        rig.onPage(1);
        for (std::size_t bit = 0; bit < std::size(boxes); ++bit) {
            auto& box = rig.get<ui::CheckBox>(boxes[bit]);
            ASSERT_TRUE(box.userClick());
            // The single ticked box sets 1 << bit in the 16-bit word at offset 180, in both
            // layouts. The second click unticks the box, so the next box is tested alone.
            EXPECT_EQ(settings::ReadU16(rig.encode(), 180), 1u << bit) << version << " " << boxes[bit];
            ASSERT_TRUE(box.userClick());
        }
    }
}

// The master box changes nothing at once; its change is applied on a later tick of the virtual
// loop.
TEST(Qor2SmEncode, AllOnlineBoxActsOnTheNextPollAndSetsTwelveBits) {
    Qor2Rig rig;
    rig.onPage(1);
    auto& all = rig.get<ui::CheckBox>("fcbWszystkieOnline");
    ASSERT_TRUE(all.userClick());
    // After 9 ticks the boxes are still unticked; the tenth tick applies the change.
    rig.loop.advanceBy(9);
    EXPECT_FALSE(rig.get<ui::CheckBox>("fcbProfilMocy").checked());
    rig.loop.advanceBy(1);
    EXPECT_TRUE(rig.get<ui::CheckBox>("fcbProfilMocy").checked());
    EXPECT_EQ(all.caption(), "Odznacz wszystkie");
    EXPECT_EQ(settings::ReadU16(rig.encode(), 180), 0x0FFF);
    // Unticking one box does not flip the master box back: its caption still offers to untick all.
    ASSERT_TRUE(rig.get<ui::CheckBox>("fcbMocQ").userClick());
    EXPECT_EQ(all.caption(), "Odznacz wszystkie");
    ASSERT_TRUE(all.userClick());
    rig.loop.advanceBy(10);
    EXPECT_EQ(settings::ReadU16(rig.encode(), 180), 0);
    EXPECT_EQ(all.caption(), "Zaznacz wszystkie");
}

// handling and password are entry positions of fcbObslugaModemu and fcbModemHaslo; stored is the
// expected byte at offset 179.
struct ModemCase {
    const char* name;
    int version;
    int handling;
    int password;
    std::uint8_t stored;
};

// The cases show byte 179 holding the modem-mode position in its low four bits, plus 0x10 for
// password entry 1. For example, GSM at position 2 with a password gives 0x12.
TEST(Qor2SmEncode, ModemModeByteAndPinByVersionAndMode) {
    const ModemCase cases[] = {
        {"02.03 GSM with password", 2, 2, 1, 0x12}, {"02.01 running with password", 0, 1, 1, 0x11},
        {"02.04 PSTN", 3, 1, 0, 0x01},              {"02.01 stopped", 0, 0, 0, 0x00},
        {"02.02 stopped with password", 1, 0, 1, 0x10},
    };
    for (const ModemCase& c : cases) {
        SCOPED_TRACE(c.name);
        Qor2Rig rig;
        // 02.04 is already chosen at start-up.
        if (c.version != 3) rig.chooseVersion(c.version);
        rig.onPage(2);
        // Entry 0 is the start-up choice, so the || skips the call and only other entries are
        // chosen.
        ASSERT_TRUE(c.handling == 0 || rig.list("fcbObslugaModemu").userChoose(c.handling));
        ASSERT_TRUE(c.password == 0 || rig.list("fcbModemHaslo").userChoose(c.password));
        // The PIN is an entry of the newer layouts whatever the mode; 02.01 has none.
        auto& pin = rig.get<ui::MaskEdit>("fmeModemPin");
        // The PIN edit takes input only in versions after 02.01.
        EXPECT_EQ(pin.isLive(), c.version != 0);
        if (pin.isLive()) {
            pin.setText("1234");
        }
        const Block out = rig.encode();
        EXPECT_EQ(out.at(179), c.stored);
        if (c.version != 0) {
            // The four PIN characters sit at offset 632, followed by a zero byte, whatever the
            // mode, even when stopped.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&out[632]), 4), "1234");
            EXPECT_EQ(out[636], 0);
        }
    }
}

// Sixty characters are typed each time, and every edit keeps only its field's length, such as 4
// for the TCP port.
TEST(Qor2SmEncode, EditsTakeNoMoreThanTheirFieldsHold) {
    Qor2Rig rig;
    const std::pair<const char*, std::size_t> limits[] = {
        {"fePortTCP", 4}, {"feSMTP", 39}, {"feNazwaHosta", 19}, {"feHasloAdmin", 9}, {"feModemInitString", 49},
        {"feEmailNadawcy", 39}, {"feEmailOdbiorcy4", 49}, {"feInstalacja", 49}, {"feNumLicz3", 13},
        {"feNazwaKonta", 49}, {"feHaslo", 19}};
    for (const auto& [name, limit] : limits) {
        auto& edit = rig.get<ui::Edit>(name);
        // Meter numbers are on page 1 and the init string is on page 2, so the page is brought to
        // the front before typing.
        rig.onPage(std::string_view(name) == "feModemInitString" ? 2 : std::string_view(name) == "feNumLicz3" ? 1 : 0);
        edit.setText("");
        edit.userType(std::string(60, '1'));
        EXPECT_EQ(edit.text().size(), limit) << name;
    }
}

// ---- validation --------------------------------------------------------------------------------

TEST(Qor2SmValidation, LinesInTheOrderOfTheChecks) {
    // The fields are set out of the checks' order, so the expected text shows that the order comes
    // from the validator.
    Qor2Rig rig;
    auto type = [&rig](std::string_view name, std::string text) { rig.get<ui::Edit>(name).setText(std::move(text)); };
    type("fePortTCP", "1a");
    type("feEmailOdbiorcy3", "a@b@c");
    type("feEmailNadawcy", "nadawca");  // no at sign
    type("feSMTP", "smtp:25");
    type("fmeCzasIP", "300.000.000.001");
    type("fmeAdresIP", "192.168.000.256");
    type("feNumLicz1", "123 45");
    type("feNumLicz4", "12-3");
    rig.onPage(1);
    // userEdit types "24" into the hour list, as a person would.
    ASSERT_TRUE(rig.list("fcbGodzina3").userEdit("24"));
    type("fmeNumerSeryjny", "65535");
    // A serial number of 65535 is refused.
    EXPECT_EQ(rig.validate(),
              "Numer seryjny\r\nNumer licznika 1\r\nNumer licznika 4\r\n3 godzina odczytu (24)\r\nAdres IP\r\n"
              "Adres IP serwera czasu\r\nNazwa serwera SMTP\r\nAdres e-mail nadawcy\r\n"
              "Adres e-mail odbiorcy 3\r\nPort komunikacyjny TCP\r\n");
    // All the lines go into one message box, not one box per fault.
    EXPECT_EQ(rig.dialogs.calls().size(), 1u);  // one error-list box
}

TEST(Qor2SmValidation, EmptyPortIsRefusedAndDigitsAndDotsPass) {
    Qor2Rig rig;
    rig.get<ui::Edit>("fePortTCP").setText("");
    // Dots mixed with digits pass in a meter number. Only the empty port gives a line, and "0"
    // passes.
    rig.get<ui::Edit>("feNumLicz2").setText("303.0011374");
    EXPECT_EQ(rig.validate(), "Port komunikacyjny TCP\r\n");
    rig.get<ui::Edit>("fePortTCP").setText("0");
    EXPECT_EQ(rig.validate(), "");
}

TEST(Qor2SmValidation, IdentifierOfTheBufferMustMatchTheChosenVersion) {
    Qor2Rig rig;
    ASSERT_EQ(rig.read("QOR v02.02", settings::test::GoldenSm2BBlock(0x0202)), DecodeResult::drAccepted);
    // Emptying meter 4 leaves the identifier line as the only one expected.
    rig.get<ui::Edit>("feNumLicz4").setText("");
    // setItemIndex from code shows 02.01 without running the version change, so the buffer still
    // holds 0x0202 and the identifier check fails.
    rig.list("fcbWersja").setItemIndex(0);  // entry 0 shown, nothing applied
    EXPECT_EQ(rig.validate(), "Identyfikator pamięci\r\n");
}

// ---- with the module ---------------------------------------------------------------------------

TEST(Qor2SmLink, ConnectReadEditWriteLeavesTheEncodedBlockInTheModule) {
    // Each version gets its own rig and its own simulated module, with the block size of its
    // layout.
    for (const char* version : {"02.04", "02.01"}) {
        SCOPED_TRACE(version);
        const bool sm2a = std::string(version) == "02.01";
        Qor2Rig rig;
        sim::SmModule module(rig.loop, version, sm2a ? 636 : 643, sm2a ? -1 : 642);
        module.settingsBlock = sm2a ? GoldenSm2AForWindow() : settings::test::GoldenSm2BBlock(0x0204);
        module.attachLine(rig.line, 19200);
        auto& connect = rig.get<ui::Button>("fbPolacz");
        ASSERT_TRUE(connect.userClick());
        // The connect button's caption turns into "&Rozłącz" once the link is up; runUntil waits
        // up to 30000 of virtual time.
        ASSERT_TRUE(rig.loop.runUntil([&] { return connect.caption() == "&Rozłącz"; }, 30000));
        ASSERT_TRUE(rig.get<ui::Button>("fbOdczyt").userClick());
        // The finished read shows one dialog, and the caption shows that the link is still up.
        ASSERT_TRUE(rig.loop.runUntil(
            [&] { return rig.dialogs.calls().size() == 1 && connect.caption() == "&Rozłącz"; }, 30000));
        EXPECT_EQ(rig.dialogs.calls().back().text, "Zakończony odczyt konfiguracji");
        // The read takes the version from the module: position 0 for 02.01 and 3 for 02.04.
        EXPECT_EQ(rig.list("fcbWersja").itemIndex(), sm2a ? 0 : 3);
        EXPECT_EQ(rig.get<ui::Edit>("feNumLicz4").text(), "ABCDEFGHIJKLM");

        rig.onPage(1);
        rig.get<ui::Edit>("feNumLicz4").setText("");
        // The edit is cleared first, so the typed text becomes the whole number.
        ASSERT_TRUE(rig.get<ui::Edit>("feNumLicz4").userType("4711.2"));
        // Entry 13 is hour 12, by the entry h + 1 rule.
        ASSERT_TRUE(rig.list("fcbGodzina2").userChoose(13));  // "12"
        ASSERT_TRUE(rig.get<ui::Button>("fbZapis").userClick());
        ASSERT_TRUE(rig.loop.runUntil(
            [&] { return rig.dialogs.calls().size() == 2 && connect.caption() == "&Rozłącz"; }, 30000));
        EXPECT_EQ(rig.dialogs.calls().back().text, "Zakończony zapis konfiguracji");
        // The module saved exactly one block.
        EXPECT_EQ(module.savedBlocks, 1);
        const Block held = module.settingsBlock;
        // The module holds what the window encodes now, byte for byte.
        EXPECT_EQ(held, rig.encode());
        // Hour 2 sits at 196 in 02.01 and at 192 in 02.04.
        EXPECT_EQ(held[sm2a ? 196u : 192u], 12);
        // Meter 4's number is read from the held block as a zero-terminated string.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&held[sm2a ? 505u + 42 : 501u + 42])), "4711.2");
    }
}

}  // namespace
}  // namespace qor::configurator::test
