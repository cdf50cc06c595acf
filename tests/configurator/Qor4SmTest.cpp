// The Qor4-sm window: golden blocks of every firmware version through the window and back, the
// stored values that the window shows otherwise than stored, the version and meter-row rules,
// and validation lines in their order, through the person's actions on virtual time.

#include "configurator/qor4sm/Qor4SmPages.h"
#include "settings/SettingsCodec.h"
#include "tests/configurator/WindowRig.h"
#include "tests/settings/Sm34GoldenBlocks.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <functional>
#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

using settings::DecodeResult;
using settings::ProgramId;
using Block = std::vector<std::uint8_t>;

// Looks up the Qor4-sm profile row at a version position (0 for 04.00, 1 for 04.01, 2 for 04.02)
// and throws out_of_range when the profile has none. A bad position then fails the test with a
// message instead of dereferencing null.
const settings::FirmwareVersion& Row(int position) {
    const auto* row = settings::Profile(ProgramId::Qor4Sm).Version(position);
    if (!row) throw std::out_of_range("no Qor4-sm version at " + std::to_string(position));
    return *row;
}

// Stores the XOR of every byte but the last in the last byte, the block's check byte. Call it
// after every byte change. For example, a block {1, 2, 3, c} gets c = 1 ^ 2 ^ 3 = 0.
void Xor(Block& b) {
    std::uint8_t x = 0;
    for (std::size_t i = 0; i + 1 < b.size(); ++i) x ^= b[i];
    b.back() = x;
}

// The golden block of a version as the window shows it whole: every hour in use ("dobowy"), hours
// 0 to 23 only, authentication stored as 1 and, in 04.01, a type that version offers.
Block CanonicalGolden(int version) {
    // Version 0 takes the Sm4A block. Later versions take the Sm4B block with identifier 0x0400 +
    // version, so version 2 gives 0x0402.
    Block b = version == 0 ? settings::test::GoldenSm4ABlock()
                           : settings::test::GoldenSm4BBlock(static_cast<std::uint16_t>(0x0400 + version));
    b[186] = 1;   // reading mode "dobowy"
    b[194] = 22;  // hour 4
    // From 04.01 on, byte 563 holds authentication. Set to 1, it is the only value the window
    // stores back, as the stored-values case authentication2_stored_as_1 shows.
    if (version > 0) b[563] = 1;
    if (version == 1) {  // row 4: HEDRO "325" in place of DOV "125"
        b[562] = 2;
        b[515] = '3';
        b[516] = '2';
    }
    // Runs last, so the check byte covers every edit above.
    Xor(b);
    return b;
}

// Builds a window for the Qor4-sm program on the shared rig. It also has the helpers the tests use
// to feed blocks in, read controls, encode and validate.
struct Qor4Window : WindowRig {
    Qor4Window() : WindowRig(ProgramId::Qor4Sm) {}

    // The cast holds only because the rig was built for ProgramId::Qor4Sm, whose window carries
    // Qor4SmPages.
    qor4sm::Qor4SmPages& pages() { return static_cast<qor4sm::Qor4SmPages&>(w().pages()); }
    // Sets the module's identification line to the row of `version` before decoding. Decoding
    // checks that line against the block's identifier, so a mismatch returns drUnsupportedVersion
    // rather than drAccepted.
    DecodeResult fromModule(int version, const Block& block) {
        w().MainParam().ModuleIdent = std::string(Row(version).identification);
        return static_cast<DecodeResult>(w().DecodeSettings(block));
    }
    // Encodes the window into the store, then returns only the first `length` bytes of the
    // currently selected version's row. After choosing 04.00, for example, this is 643 bytes.
    Block encoded() {
        w().EncodeSettings();
        const auto buffer = w().store().buffer();
        const std::size_t n = Row(w().versionPosition()).length;
        return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n)};
    }
    // Changes tab only when another one is shown. The ASSERT returns from this void helper when
    // the tab refuses the choice.
    void show(int tab) {
        auto& tabs = get<ui::TabControl>("ftcParametry");
        if (tabs.tabIndex() != tab) {
            ASSERT_TRUE(tabs.userSelectTab(tab));
        }
    }
    std::string text(std::string_view name) { return pages().textOf(name); }
    ui::ComboBox& list(std::string_view name) { return get<ui::ComboBox>(name); }
    ui::Edit& edit(std::string_view name) { return get<ui::Edit>(name); }
    bool ticked(std::string_view name) { return get<ui::CheckBox>(name).checked(); }
    // Runs validation and returns the error text. It is empty when every field passes; otherwise
    // it has one line per field, each ending in "\r\n", in validation order.
    std::string errors() {
        w().ValidateSettings();
        return w().errors().text();
    }
};

// Returns a copy of the list's entries, so whole item lists can be compared with EXPECT_EQ.
std::vector<std::string> Items(const ui::ComboBox& list) { return list.items(); }

// ---- golden blocks -----------------------------------------------------------------------------

class Qor4SmGolden : public ::testing::TestWithParam<int> {};

// For each version, the block is decoded and checked label by label and validated. It is then
// encoded back equal to the golden block, encoded again with no change, and finally carried
// through a saved file into a fresh window.
TEST_P(Qor4SmGolden, ModuleBlockGoesThroughTheWindowAndBackByteForByte) {
    const int version = GetParam();
    Qor4Window rig;
    const Block golden = CanonicalGolden(version);
    ASSERT_EQ(rig.fromModule(version, golden), DecodeResult::drAccepted);
    EXPECT_EQ(rig.w().versionPosition(), version);
    EXPECT_EQ(rig.get<ui::Label>("lWersja").caption(), Row(version).identification);
    // The identifier label shows the block's identifier in hex: 0x0400 + version.
    EXPECT_EQ(rig.get<ui::Label>("lIdentyfikator").caption(), version == 0 ? "0x0400" : version == 1 ? "0x0401" : "0x0402");
    EXPECT_EQ(rig.get<ui::Label>("lMac").caption(), "00-00-00-78-00-01");
    EXPECT_EQ(rig.text("feInstalacja"), "Łódź, ul. Żółta 5");
    // The modem speed list differs by version: 04.00 stores the speed in two bytes and tops out at
    // 57600, while later versions use four bytes.
    EXPECT_EQ(rig.text("fcbModemPredkosc"), version == 0 ? "57600" : "115200");
    EXPECT_TRUE(rig.ticked("cbDefModem"));  // GSM with "ATE0"
    EXPECT_EQ(rig.errors(), "");
    const Block once = rig.encoded();
    EXPECT_EQ(once, golden);
    EXPECT_EQ(rig.encoded(), once);  // encoding twice changes nothing

    // The same through a file saved and loaded in a fresh window.
    const auto image = rig.w().store().FileImage();
    // A second window with nothing decoded must rebuild the same block from the file image alone.
    Qor4Window fresh;
    ASSERT_EQ(fresh.w().LoadSettingsFile(image), DecodeResult::drAccepted);
    EXPECT_EQ(fresh.encoded(), golden);
}

// Test names become v0400, v0401 and v0402.
INSTANTIATE_TEST_SUITE_P(Versions, Qor4SmGolden, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string("v040") + std::to_string(info.param); });

// A 04.01 block is accepted under its own identification line. Under the 04.02 line it is refused,
// and the refusal leaves the version list untouched.
TEST(Qor4SmDecode, IdentificationLineAndIdentifierMustAgree) {
    Qor4Window rig;
    EXPECT_EQ(rig.fromModule(1, CanonicalGolden(1)), DecodeResult::drAccepted);
    EXPECT_EQ(rig.text("fcbWersja"), "wersja v04.01");
    EXPECT_EQ(rig.fromModule(2, CanonicalGolden(1)), DecodeResult::drUnsupportedVersion);
    EXPECT_EQ(rig.text("fcbWersja"), "wersja v04.01");  // nothing touched
}

// ---- stored values the window shows otherwise ---------------------------------------------------

struct Stored {
    // Case name, printed by gtest in place of the whole struct.
    const char* name;
    // Version position used both for the golden block and for the identification line.
    int version;
    // Byte offset in the block where `bytes` are written and `back` is read.
    std::size_t at;
    Block bytes;          // put at `at` in the golden block
    const char* control;  // what the window shows
    const char* shown;
    // This may be longer than `bytes` when encoding rewrites neighbouring bytes as well. The
    // mode-2 case checks nine bytes from 186.
    Block back;           // stored at `at` by the next encoding
    friend void PrintTo(const Stored& s, std::ostream* os) { *os << s.name; }
};

class Qor4SmStored : public ::testing::TestWithParam<Stored> {};

// Patches the golden block, fixes its check byte and decodes it. It then checks the shown text and
// compares the re-encoded bytes at `at` with `back`.
TEST_P(Qor4SmStored, ShownAndStoredBack) {
    const Stored& c = GetParam();
    Qor4Window rig;
    Block block = CanonicalGolden(c.version);
    std::copy(c.bytes.begin(), c.bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(c.at));
    // Without this the patched block would carry a stale check byte.
    Xor(block);
    ASSERT_EQ(rig.fromModule(c.version, block), DecodeResult::drAccepted);
    EXPECT_EQ(rig.text(c.control), c.shown);
    const Block out = rig.encoded();
    EXPECT_EQ(Block(out.begin() + static_cast<std::ptrdiff_t>(c.at),
                    out.begin() + static_cast<std::ptrdiff_t>(c.at + c.back.size())),
              c.back);
}

// Multi-byte values are little-endian. Speed {0x00, 0xC2, 0x01, 0x00} is 0x01C200 = 115200, while
// in 04.00 {0x00, 0xC2} is 49664. The cycle is stored in twentieths of the shown seconds. 0x04C3 =
// 1219 shows 1219 / 20 = 60 and goes back as 1200 = 0x04B0. 2400 would be 120 and is clamped to
// 60. 0 is clamped to 1 and goes back as 20. Type 4 in 04.01 has no entry and is stored as 255.
const Stored kStored[] = {
    {"type0_in_0400_is_GYW", 0, 557, {0}, "fcbTypLicz1", "GYW", {0}},
    {"type0_in_0401_is_inactive", 1, 559, {0}, "fcbTypLicz1", "nieaktywny", {0}},
    {"type4_in_0401_is_no_entry", 1, 559, {4}, "fcbTypLicz1", "", {255}},
    {"type4_in_0402_is_DOV", 2, 559, {4}, "fcbTypLicz1", "DOV", {4}},
    {"speed115200_in_0401", 1, 449, {0x00, 0xC2, 0x01, 0x00}, "fcbModemPredkosc", "115200", {0x00, 0xC2, 0x01, 0x00}},
    {"speed57600_in_0400", 0, 449, {0x00, 0xE1}, "fcbModemPredkosc", "57600", {0x00, 0xE1}},
    {"speed300_shows_as_read", 2, 449, {0x2C, 0x01, 0, 0}, "fcbModemPredkosc", "300", {0x2C, 0x01, 0, 0}},
    {"speed49664_in_0400_shows_as_read", 0, 449, {0x00, 0xC2}, "fcbModemPredkosc", "49664", {0x00, 0xC2}},
    {"hour23", 2, 191, {23}, "fcbGodzina1", "23", {23}},
    {"hour24_shows_as_read", 2, 191, {24}, "fcbGodzina1", "24", {24}},
    {"cycle60s", 2, 182, {0xB0, 0x04}, "fseCyklOnline", "60", {0xB0, 0x04}},
    {"cycle1219_shows_60", 2, 182, {0xC3, 0x04}, "fseCyklOnline", "60", {0xB0, 0x04}},
    {"cycle2400_clamps_to_60", 2, 182, {0x60, 0x09}, "fseCyklOnline", "60", {0xB0, 0x04}},
    {"cycle0_clamps_to_1", 2, 182, {0, 0}, "fseCyklOnline", "1", {20, 0}},
    {"rings0_clamps_to_1", 2, 178, {0}, "fseiModemDzwonki", "1", {1}},
    {"modem0x13_is_PSTN_with_password", 2, 179, {0x13}, "fcbObslugaModemu", "standardowy (PSTN)", {0x11}},
    {"modem0x12_is_GSM_with_password", 0, 179, {0x12}, "fcbModemHaslo", "Tak", {0x12}},
    {"authentication2_stored_as_1", 1, 563, {2}, "feNazwaKonta", "konto", {1}},
    {"prefix_not_in_list_shows_as_read", 2, 503, {'4', '0', '4', 0}, "fcbNumLicz1", "404", {'4', '0', '4', 0}},
    {"prefix403_and_number", 1, 503, {'4', '0', '3', 0}, "fcbNumLicz1", "403", {'4', '0', '3', 0}},
    {"reading_mode_at_186", 0, 186, {3}, "fcbTrybOdczytu", "dekadowy", {3}},
    {"mode2_resets_hours_2_to_4", 2, 186, {2}, "fcbGodzina3", "brak", {2, 0x31, 0x00, 0x13, 0x20, 6, 255, 255, 255}},
    {"read_type_above_3_stores_0", 2, 187, {0x35}, "fcbTrybOdczytu1", "", {0x30}},
};

// Each case is named after its `name` field.
INSTANTIATE_TEST_SUITE_P(Cases, Qor4SmStored, ::testing::ValuesIn(kStored),
                         [](const auto& info) { return std::string(info.param.name); });

// Byte 179 selects modem handling while the init string stays "ATE0". The default box is ticked
// only under 0x02, whose default that string is; under 0x01 it is unticked. The text itself is
// shown either way.
TEST(Qor4SmDecode, InitStringIsDefaultOnlyForItsOwnModemHandling) {
    for (const auto& [mode, ticked] : {std::pair{0x02, true}, std::pair{0x01, false}}) {
        Qor4Window rig;
        Block block = CanonicalGolden(2);
        block[179] = static_cast<std::uint8_t>(mode);  // the init string stays "ATE0"
        Xor(block);
        ASSERT_EQ(rig.fromModule(2, block), DecodeResult::drAccepted);
        EXPECT_EQ(rig.ticked("cbDefModem"), ticked) << "mode " << mode;
        EXPECT_EQ(rig.text("feModemInitString"), "ATE0");
    }
}

// ---- window rules -------------------------------------------------------------------------------

TEST(Qor4SmWindow, StartsAtV0402WithInactiveRowsAndDefaults) {
    // A window not fed any block starts at 04.02 with every meter row inactive, its number at
    // zeros and disabled, and its defaults valid.
    Qor4Window rig;
    EXPECT_EQ(rig.text("fcbWersja"), "wersja v04.02");
    EXPECT_EQ(rig.get<ui::Label>("lIdentyfikator").caption(), "0x0402");
    for (int n = 1; n <= 4; ++n) {
        const std::string row = std::to_string(n);
        EXPECT_EQ(rig.text("fcbTypLicz" + row), "nieaktywny");
        EXPECT_EQ(rig.text("feNumLicz" + row), "0000000");
        EXPECT_FALSE(rig.edit("feNumLicz" + row).enabled());
        EXPECT_FALSE(rig.get<ui::CheckBox>("fcbOnline" + row).enabled());
    }
    EXPECT_EQ(Items(rig.list("fcbTypLicz1")), (std::vector<std::string>{"nieaktywny", "GYW", "HEDRO", "JEDRO", "DOV"}));
    // The 04.02 speed list has eight entries, the last 115200.
    EXPECT_EQ(rig.list("fcbModemPredkosc").items().size(), 8u);
    EXPECT_EQ(rig.text("fcbModemPredkosc"), "9600");
    EXPECT_EQ(rig.text("fePortTCP"), "1034");
    EXPECT_EQ(rig.text("fmeModemPin"), "9517");
    EXPECT_EQ(rig.text("feHasloAdmin"), "vokqu");
    EXPECT_TRUE(rig.ticked("cbDefModem"));  // "AT" is the default of "zatrzymany"
    EXPECT_EQ(rig.errors(), "");
    // Validation of the defaults must not raise any dialog.
    EXPECT_TRUE(rig.dialogs.calls().empty());
}

// Choosing 04.00 shows only GYW as a type. The prefix list is hidden, and the number edit takes
// prefix, blank and seven digits (3 + 1 + 7 = 11), widened left over the prefix column. Back at
// 04.02, the prefix list returns and the edit shrinks to seven characters with its right edge
// kept.
TEST(Qor4SmWindow, VersionChoiceRebuildsListsLimitsAndGeometry) {
    Qor4Window rig;
    auto& version = rig.list("fcbWersja");
    ASSERT_TRUE(version.userChoose(0));
    EXPECT_EQ(Items(rig.list("fcbTypLicz2")), std::vector<std::string>{"GYW"});
    EXPECT_EQ(rig.text("fcbTypLicz2"), "GYW");
    EXPECT_EQ(rig.text("feNumLicz2"), "403 0000000");
    EXPECT_FALSE(rig.list("fcbNumLicz2").visible());
    auto& number = rig.edit("feNumLicz2");
    auto& prefix = rig.list("fcbNumLicz2");
    const int columnEnd = number.left() + number.width();
    EXPECT_EQ(number.maxLength(), 11);
    EXPECT_EQ(number.left(), prefix.left());  // the whole number fills the column
    EXPECT_GT(number.width(), prefix.width() + 70);
    EXPECT_EQ(rig.edit("feHaslo").maxLength(), 19);
    EXPECT_EQ(rig.list("fcbModemPredkosc").items().back(), "57600");
    EXPECT_EQ(rig.get<ui::Label>("lIdentyfikator").caption(), "0x0400");
    EXPECT_EQ(rig.encoded().size(), 643u);

    // Back to 04.02 without leaving the list: applied again.
    ASSERT_TRUE(version.userChoose(2));
    EXPECT_EQ(rig.list("fcbTypLicz2").items().size(), 5u);
    EXPECT_TRUE(rig.list("fcbNumLicz2").visible());
    EXPECT_EQ(number.maxLength(), 7);
    EXPECT_GT(number.left(), prefix.left() + prefix.width());  // beside the prefix list
    EXPECT_EQ(number.left() + number.width(), columnEnd);
    EXPECT_EQ(rig.edit("feHaslo").maxLength(), 29);
    EXPECT_EQ(rig.list("fcbModemPredkosc").items().back(), "115200");
    EXPECT_EQ(rig.get<ui::Label>("lIdentyfikator").caption(), "0x0402");

    // 04.01 offers no DOV.
    ASSERT_TRUE(version.userChoose(1));
    EXPECT_EQ(Items(rig.list("fcbTypLicz1")), (std::vector<std::string>{"nieaktywny", "GYW", "HEDRO", "JEDRO"}));

    // Choosing the entry already shown runs nothing: a row typed into stays.
    rig.show(1);
    // Sets row 1 to GYW and types a number, so any rebuild from a repeated choice would be
    // visible.
    ASSERT_TRUE(rig.list("fcbTypLicz1").userChoose(1));
    ASSERT_TRUE(rig.edit("feNumLicz1").userEdit("7654321"));
    // userChoose returns false when the entry is already selected.
    EXPECT_FALSE(version.userChoose(1));
    EXPECT_EQ(rig.text("feNumLicz1"), "7654321");
}

// DOV offers prefix 125 only; JEDRO offers 625 then 303. Changing between active types keeps the
// number and online tick. Changing to "nieaktywny" clears the prefixes, resets the number to
// zeros, unticks online and disables the row's reading mode.
TEST(Qor4SmWindow, MeterTypeRuleByType) {
    Qor4Window rig;
    rig.show(1);
    auto& type = rig.list("fcbTypLicz3");
    ASSERT_TRUE(type.userChoose(4));  // DOV
    EXPECT_EQ(Items(rig.list("fcbNumLicz3")), std::vector<std::string>{"125"});
    EXPECT_EQ(rig.text("fcbNumLicz3"), "125");
    EXPECT_TRUE(rig.edit("feNumLicz3").enabled());
    ASSERT_TRUE(rig.get<ui::CheckBox>("fcbOnline3").userClick());
    ASSERT_TRUE(rig.edit("feNumLicz3").userEdit("1234567"));

    ASSERT_TRUE(type.userChoose(3));  // JEDRO: prefixes in their order, texts and ticks stay
    EXPECT_EQ(Items(rig.list("fcbNumLicz3")), (std::vector<std::string>{"625", "303"}));
    EXPECT_EQ(rig.text("feNumLicz3"), "1234567");
    EXPECT_TRUE(rig.ticked("fcbOnline3"));

    ASSERT_TRUE(type.userChoose(0));  // back to "nieaktywny": emptied and disabled
    EXPECT_TRUE(rig.list("fcbNumLicz3").items().empty());
    EXPECT_EQ(rig.text("feNumLicz3"), "0000000");
    EXPECT_FALSE(rig.ticked("fcbOnline3"));
    EXPECT_FALSE(rig.list("fcbTrybOdczytu3").enabled());
}

// Row n keeps its prefix at 503 + 4(n - 1) and its type at 559 + n - 1. Row 1's number sits at
// 519. In 04.01 the number edit holds seven digits only, because the prefix is stored apart.
TEST(Qor4SmWindow, PrefixAndNumberAreStoredApartAndCut) {
    Qor4Window rig;
    ASSERT_TRUE(rig.list("fcbWersja").userChoose(1));
    rig.show(1);
    ASSERT_TRUE(rig.list("fcbTypLicz1").userChoose(1));  // GYW
    ASSERT_TRUE(rig.list("fcbNumLicz1").userChoose(1));  // "403"
    ASSERT_TRUE(rig.edit("feNumLicz1").userEdit("1234567"));
    ASSERT_TRUE(rig.list("fcbTypLicz2").userChoose(2));
    // The prefix list refuses typed text, so only its own entries can be stored.
    EXPECT_FALSE(rig.list("fcbNumLicz2").userEdit("32599"));  // the list takes only its entries
    ASSERT_TRUE(rig.list("fcbNumLicz2").userChoose(1));        // "303"
    Block out = rig.encoded();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&out[503])), "403");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&out[519])), "1234567");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&out[507])), "303");
    EXPECT_EQ(out[559], 1);
    EXPECT_EQ(out[560], 2);
    EXPECT_EQ(rig.edit("feNumLicz1").maxLength(), 7);
}

// Mode 1 enables all four hours. Mode 2 ("w 1 dniu miesiąca") sets hour 1 to 6 and sets the other
// hours to "brak", disabling them. Hour 2 is then stored as 255.
TEST(Qor4SmWindow, ReadingModeEnablesItsHours) {
    Qor4Window rig;
    rig.show(1);
    ASSERT_TRUE(rig.list("fcbTrybOdczytu").userChoose(1));
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(rig.list("fcbGodzina" + std::to_string(n)).enabled());
    ASSERT_TRUE(rig.list("fcbGodzina1").userChoose(7));
    ASSERT_TRUE(rig.list("fcbGodzina2").userChoose(9));
    ASSERT_TRUE(rig.list("fcbTrybOdczytu").userChoose(2));  // "w 1 dniu miesiąca"
    EXPECT_EQ(rig.text("fcbGodzina1"), "6");
    EXPECT_TRUE(rig.list("fcbGodzina1").enabled());
    EXPECT_EQ(rig.text("fcbGodzina2"), "brak");
    EXPECT_FALSE(rig.list("fcbGodzina2").enabled());
    const Block out = rig.encoded();
    EXPECT_EQ(out[186], 2);
    EXPECT_EQ(out[191], 6);
    EXPECT_EQ(out[192], 255);
}

// While cbDefModem is ticked, each modem choice writes its default init string. Choice 1 also
// restores PIN 9517. Once the box is unticked, a new choice leaves the init string as it was, and
// only byte 179 changes.
TEST(Qor4SmWindow, ModemHandlingPutsItsDefaultWhileTheBoxIsTicked) {
    Qor4Window rig;
    rig.show(2);
    auto& modem = rig.list("fcbObslugaModemu");
    auto& pin = rig.get<ui::MaskEdit>("fmeModemPin");
    ASSERT_TRUE(pin.userEdit("1234"));
    ASSERT_TRUE(modem.userChoose(2));
    EXPECT_EQ(rig.text("feModemInitString"), "ATE0");
    EXPECT_EQ(pin.text(), "1234");
    ASSERT_TRUE(modem.userChoose(1));
    EXPECT_EQ(rig.text("feModemInitString"), "AT&FE0&K0&D3");
    EXPECT_EQ(pin.text(), "9517");
    ASSERT_TRUE(rig.get<ui::CheckBox>("cbDefModem").userClick());  // unticked: nothing more
    ASSERT_TRUE(modem.userChoose(0));
    EXPECT_EQ(rig.text("feModemInitString"), "AT&FE0&K0&D3");
    EXPECT_EQ(rig.encoded()[179], 0x00);
}

// The all-online box ticks the boxes on a timer, so virtual time is advanced before checking. The
// twelve ticks are stored as bits: 0xFF at 180 (eight bits) and 0x0F at 181 (four bits).
TEST(Qor4SmWindow, AllOnlineTicksTheTwelveBoxesWithinOneTimerPeriod) {
    Qor4Window rig;
    rig.show(1);
    ASSERT_TRUE(rig.get<ui::CheckBox>("fcbWszystkieOnline").userClick());
    rig.loop.advanceBy(10);
    EXPECT_TRUE(rig.ticked("fcbProfilMocy"));
    EXPECT_EQ(rig.get<ui::CheckBox>("fcbWszystkieOnline").caption(), "Odznacz wszystkie");
    const Block out = rig.encoded();
    EXPECT_EQ(out[180], 0xFF);
    EXPECT_EQ(out[181], 0x0F);
}

// ---- validation ---------------------------------------------------------------------------------

struct Invalid {
    const char* name;
    // Actions applied to a fresh window on tab 0 before validation.
    std::function<void(Qor4Window&)> change;
    // Expected error text, in validation order; empty for a passing case.
    std::string lines;
    friend void PrintTo(const Invalid& c, std::ostream* os) { *os << c.name; }
};

class Qor4SmValidation : public ::testing::TestWithParam<Invalid> {};

// Besides the lines, exactly one modal box with caption "Błędne parametry" must appear when any
// line is expected, and none otherwise.
TEST_P(Qor4SmValidation, LinesInTheirOrder) {
    const Invalid& c = GetParam();
    Qor4Window rig;
    rig.show(0);
    c.change(rig);
    EXPECT_EQ(rig.errors(), c.lines);
    const auto boxes = rig.dialogs.callsOf(ui::DialogKind::Modal);
    ASSERT_EQ(boxes.size(), c.lines.empty() ? 0u : 1u);
    for (const auto& box : boxes) EXPECT_EQ(box.caption, "Błędne parametry");
}

// Checks the edit's text, not userEdit's result, so a control that silently rejects or reformats
// the text fails here.
void Type(Qor4Window& rig, const char* name, const char* text) {
    rig.get<ui::Edit>(name).userEdit(text);
    ASSERT_EQ(rig.text(name), text) << name;
}
// Mode 1 is chosen first because hours are enabled only under a mode that uses them; then the text
// is typed into the hour list.
void Hour(Qor4Window& rig, int n, const char* text) {
    rig.show(1);
    ASSERT_TRUE(rig.list("fcbTrybOdczytu").userChoose(1));
    ASSERT_TRUE(rig.list("fcbGodzina" + std::to_string(n)).userEdit(text));
}
// Switches to 04.00, whose number edit holds prefix and number together in 11 characters, so
// prefix separators can be tested.
void Row(Qor4Window& rig, int n, const char* number) {
    rig.show(1);
    ASSERT_TRUE(rig.list("fcbWersja").userChoose(0));
    ASSERT_TRUE(rig.edit("feNumLicz" + std::to_string(n)).userEdit(number));
}

const Invalid kInvalid[] = {
    {"defaults_pass", [](Qor4Window&) {}, ""},
    {"identifier_of_another_version", [](Qor4Window& r) {
         // Decodes a 04.00 block, then switches the window to 04.01 without decoding. The
         // identifier in memory then no longer matches the selected version.
         ASSERT_EQ(r.fromModule(0, CanonicalGolden(0)), DecodeResult::drAccepted);
         r.w().SelectVersion(settings::Profile(r.w().traits().id).versions[1]);  // the block in memory stays a 04.00 one
     }, "Identyfikator pamięci\r\n"},
    {"serial_65534_passes", [](Qor4Window& r) { Type(r, "fmeNumerSeryjny", "65534"); }, ""},
    {"serial_65535", [](Qor4Window& r) { Type(r, "fmeNumerSeryjny", "65535"); }, "Numer seryjny\r\n"},
    {"number_with_prefix_and_blank_passes", [](Qor4Window& r) { Row(r, 1, "403 1234567"); }, ""},
    {"number_with_hyphen", [](Qor4Window& r) { Row(r, 1, "403-1234567"); }, "Numer licznika 1\r\n"},
    {"empty_fields_pass", [](Qor4Window& r) { Row(r, 2, ""); Type(r, "feSMTP", ""); Type(r, "feEmailNadawcy", ""); }, ""},
    {"hour_23_passes", [](Qor4Window& r) { Hour(r, 2, "23"); }, ""},
    {"typed_hour_24_refused", [](Qor4Window& r) { Hour(r, 2, "24"); }, "2 godzina odczytu (24)\r\n"},
    {"typed_hour_25", [](Qor4Window& r) { Hour(r, 2, "25"); }, "2 godzina odczytu (25)\r\n"},
    {"hour_no_number", [](Qor4Window& r) { Hour(r, 3, "x"); }, "3 godzina odczytu (x)\r\n"},
    {"address_blank_after_hours", [](Qor4Window& r) {
         // Hour errors come before the IP address and mask lines, even though the hour is set
         // first and the addresses on another tab.
         Hour(r, 4, "30");
         r.show(0);
         ASSERT_TRUE(r.get<ui::MaskEdit>("fmeAdresIP").userEdit("192.168.000.20_"));
         ASSERT_TRUE(r.get<ui::MaskEdit>("fmeMaskaIP").userEdit("255.255.255.00_"));
     }, "4 godzina odczytu (30)\r\nAdres IP\r\nMaska sieci\r\n"},
    {"smtp_name_colon", [](Qor4Window& r) { Type(r, "feSMTP", "smtp:25"); }, "Nazwa serwera SMTP\r\n"},
    {"smtp_name_diacritic", [](Qor4Window& r) { Type(r, "feSMTP", "pocztał.pl"); }, "Nazwa serwera SMTP\r\n"},
    {"sender_two_ats", [](Qor4Window& r) { Type(r, "feEmailNadawcy", "a@b@c.pl"); }, "Adres e-mail nadawcy\r\n"},
    {"sender_no_at", [](Qor4Window& r) { Type(r, "feEmailNadawcy", "abc.pl"); }, "Adres e-mail nadawcy\r\n"},
    {"recipient_3", [](Qor4Window& r) { Type(r, "feEmailOdbiorcy3", "x,y@z"); }, "Adres e-mail odbiorcy 3\r\n"},
    {"tcp_port_letter", [](Qor4Window& r) { Type(r, "fePortTCP", "10a4"); }, "Port komunikacyjny TCP\r\n"},
    {"tcp_port_empty_refused", [](Qor4Window& r) { Type(r, "fePortTCP", ""); }, "Port komunikacyjny TCP\r\n"},
    {"number_then_dns_then_port", [](Qor4Window& r) {
         // The number line precedes the DNS and port lines, whichever tab each field sits on.
         Row(r, 1, "403_1");
         r.show(0);
         ASSERT_TRUE(r.get<ui::MaskEdit>("fmeDNSIP").userEdit("008.008.008.___"));
         Type(r, "fePortTCP", "");
     }, "Numer licznika 1\r\nAdres IP serwera DNS\r\nPort komunikacyjny TCP\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Qor4SmValidation, ::testing::ValuesIn(kInvalid),
                         [](const auto& info) { return std::string(info.param.name); });

// When a field's text cannot be stored, encoding keeps the bytes decoded from the module. The
// empty port keeps 1034 at 184–185, and hour 3 typed as 24 keeps the stored 23 at 193.
TEST(Qor4SmEncode, TextsThatCannotBeStoredKeepTheStoredBytes) {
    Qor4Window rig;
    ASSERT_EQ(rig.fromModule(2, CanonicalGolden(2)), DecodeResult::drAccepted);
    rig.show(0);
    ASSERT_TRUE(rig.edit("fePortTCP").userEdit(""));
    rig.show(1);
    ASSERT_TRUE(rig.list("fcbGodzina3").userEdit("24"));
    const Block out = rig.encoded();
    // The port is two little-endian bytes: low at 184, high at 185.
    EXPECT_EQ(out[184] | out[185] << 8, 1034);
    EXPECT_EQ(out[193], 23);
}

}  // namespace
}  // namespace qor::configurator::test
