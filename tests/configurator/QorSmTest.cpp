// The Qor-sm window: golden blocks of every version through the window and back, the version
// routine, the modem-page rule, typed hours, the online mask per layout and validation.

#include "configurator/qorsm/QorSmPages.h"
#include "tests/configurator/WindowRig.h"
#include "tests/settings/SmGoldenBlocks.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qor::configurator::test {
namespace {

using settings::DecodeResult;
using settings::ProgramId;
using Block = std::vector<std::uint8_t>;

// Rig for the Qor-sm window. The other helpers go through the window's own routines, the way its
// menus and controls would.
struct QorSmRig : WindowRig {
    QorSmRig() : WindowRig(ProgramId::QorSm) {}
    qorsm::QorSmPages& pages() { return static_cast<qorsm::QorSmPages&>(w().pages()); }
    // The module's identification text is set before decoding, because decoding also judges that
    // text; "QOR v.1.12" gives drUnsupportedVersionText.
    DecodeResult read(const std::string& ident, const Block& block) {
        w().MainParam().ModuleIdent = ident;
        return static_cast<DecodeResult>(w().DecodeSettings(block));
    }
    Block encode() { return w().EncodeSettings(); }
    // A person reaches a control only on its page: 0 server, 1 readings, 2 modem.
    void onPage(int tab) { ASSERT_TRUE(get<ui::TabControl>("ftcParametry").userSelectTab(tab) || get<ui::TabControl>("ftcParametry").tabIndex() == tab); }
    void chooseVersion(int position) { ASSERT_TRUE(get<ui::ComboBox>("fcbWersja").userChoose(position)) << position; }
    // The pass/fail result is dropped. Only the error text, one CRLF-ended line per wrong field,
    // is returned.
    std::string validationLines() {
        w().ValidateSettings();
        return w().errors().text();
    }
};

// Little-endian word: at=0 with bytes 0x15, 0x01 gives 0x0115.
std::uint16_t U16(const Block& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

// ---- golden blocks -----------------------------------------------------------------------------

struct GoldenCase {
    const char* name;
    int version;
    const char* ident;
    Block block;
    const char* identifierText;
};
// Lets gtest name a failing parameter by its row name instead of dumping the block bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// SmC has no box for bit 11 of the online mask (the shared golden block sets it), so the window
// block of a module never carries it: the golden block without it, check byte renewed.
Block WindowSmC(std::uint16_t identifier) {
    // Masking byte 181 with 0x07 keeps bits 8..10 of the word at 180 and clears bits 11..15. The
    // last byte is then rebuilt as the XOR of bytes 0..646; it is zeroed first so its old value
    // does not enter the sum.
    Block b = settings::test::GoldenSmCBlock(identifier);
    b[181] &= 0x07;
    b[647] = 0;
    for (std::size_t i = 0; i < 647; ++i) b[647] ^= b[i];
    return b;
}

// Versions 0 to 2 share the SmA block, with 1.11 tried with identifiers 4 and 1. Version 3 uses
// the SmB block, and versions 4 and 5 use the SmC block with bit 11 removed.
std::vector<GoldenCase> GoldenCases() {
    using namespace settings::test;
    return {
        {"v1_04h", 0, "QOR v.1.04h", GoldenSmABlock(4), "0x04"},
        {"v1_10", 1, "QOR v.1.10", GoldenSmABlock(4), "0x04"},
        {"v1_11_identifier4", 2, "QOR v.1.11", GoldenSmABlock(4), "0x04"},
        {"v1_11_identifier1", 2, "QOR v.1.11", GoldenSmABlock(1), "0x01"},
        {"v1_13", 3, "QOR v.1.13", GoldenSmBBlock(), "0x0113"},
        {"v1_14", 4, "QOR v.1.14", WindowSmC(0x0114), "0x0114"},
        {"v1_15", 5, "QOR v.1.15", WindowSmC(0x0115), "0x0115"},
    };
}

class QorSmGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(QorSmGolden, BlockGoesThroughTheWindowAndBackByteForByte) {
    const GoldenCase& c = GetParam();
    QorSmRig rig;
    ASSERT_EQ(rig.read(c.ident, c.block), DecodeResult::drAccepted);
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbWersja").itemIndex(), c.version);
    EXPECT_EQ(rig.get<ui::Label>("lIdentyfikator").caption(), c.identifierText);
    EXPECT_EQ(rig.get<ui::MaskEdit>("fmeNumerSeryjny").text(), "00258");
    EXPECT_EQ(rig.get<ui::Edit>("feInstalacja").text(), "Łódź, ul. Żółta 5");
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbTypLicz2").itemIndex(), 5);
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbGodzina3").text(), "23");
    // SmA's init string fills its 30-byte field: 29 characters, one more than the edit takes.
    if (c.version <= 2) {
        EXPECT_EQ(rig.get<ui::Edit>("feModemInitString").text().size(), 29u);
    }
    const Block once = rig.encode();
    ASSERT_EQ(once.size(), c.block.size());
    // Bytes are compared one by one, so a failure reports each differing offset.
    for (std::size_t i = 0; i < once.size(); ++i) EXPECT_EQ(once[i], c.block[i]) << "offset " << i;
    // A second encoding must match the first, so encoding leaves the window unchanged.
    EXPECT_EQ(rig.encode(), once);
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, QorSmGolden, ::testing::ValuesIn(GoldenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Before any block is received, version 1.11 writes identifier 4. After a block with identifier 1
// arrives, switching away and back keeps 1, and the label follows.
TEST(QorSmIdentifier, A111BlockNamesTheIdentifierTheNextEncodingWrites) {
    QorSmRig rig;
    rig.chooseVersion(2);
    EXPECT_EQ(rig.encode()[0], 4);  // nothing received yet
    EXPECT_EQ(rig.get<ui::Label>("lIdentyfikator").caption(), "0x04");

    ASSERT_EQ(rig.read("QOR v.1.11", settings::test::GoldenSmABlock(1)), DecodeResult::drAccepted);
    rig.chooseVersion(5);
    rig.chooseVersion(2);
    EXPECT_EQ(rig.encode()[0], 1);
    EXPECT_EQ(rig.get<ui::Label>("lIdentyfikator").caption(), "0x01");

    // Identifier 2 is refused, and it is still the one last received.
    Block two = settings::test::GoldenSmABlock(1);
    two[0] = 2;
    const std::string place = rig.get<ui::Edit>("feInstalacja").text();
    EXPECT_EQ(rig.read("QOR v.1.11", two), DecodeResult::drUnsupportedVersion);
    // The refused identifier is still recorded as received, while the fields keep the values of
    // the earlier block.
    EXPECT_EQ(rig.pages().receivedIdentifier(), 2);
    EXPECT_EQ(rig.get<ui::Edit>("feInstalacja").text(), place);
    EXPECT_EQ(rig.read("QOR v.1.12", settings::test::GoldenSmABlock(4)), DecodeResult::drUnsupportedVersionText);
}

// ---- decoding edge cases -----------------------------------------------------------------------

// Only 255 is "brak"; another byte above 23 and a speed no entry has show as read.
TEST(QorSmDecode, HoursAndASpeedTheListsLackShowAsRead) {
    // Offsets 191..194 hold the four reading hours, 196 mail hour 1, and 454..455 the modem speed
    // as a little-endian word. Offsets 194 and 197 keep the golden values, which show as "0" and
    // "12".
    QorSmRig rig;
    Block b = settings::test::GoldenSmCBlock(0x0115);
    b[191] = 23;
    b[192] = 24;
    b[193] = 255;
    b[196] = 255;  // e-mail hour 1
    b[454] = 38400 & 0xFF;
    b[455] = 38400 >> 8;
    // A different speed entry is chosen first, so the "38400" shown afterwards can only come from
    // the decoded word.
    rig.get<ui::ComboBox>("fcbModemPredkosc").setItemIndex(1);
    ASSERT_EQ(rig.read("QOR v.1.15", b), DecodeResult::drAccepted);
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbGodzina1").text(), "23");
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbGodzina2").text(), "24");
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbGodzina3").text(), "brak");
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbGodzina4").text(), "0");
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbMailGodzina1").text(), "brak");
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbMailGodzina2").text(), "12");
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbTrybMail").text(), "godzinny");
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbModemPredkosc").text(), "38400");
}

// A fresh window stands on version 1.15. With no mail-mode entry, byte 195 gets 255 and the
// identifier word is 0x0115.
TEST(QorSmEncode, AtStartTheMailModeHasNoEntryAndStores255) {
    QorSmRig rig;
    EXPECT_EQ(rig.get<ui::ComboBox>("fcbTrybMail").itemIndex(), -1);
    const Block b = rig.encode();
    ASSERT_EQ(b.size(), 648u);
    EXPECT_EQ(b[195], 255);
    EXPECT_EQ(U16(b, 0), 0x0115);
    EXPECT_EQ(U16(b, 184), 1034);
}

// Offset 19 is used for version 0 and 20 for version 3. The rows show that a nonzero first half of
// the address alone (010.000) or a nonzero second half alone (000.001) still stores 0; only a
// gateway with both halves nonzero stores 1.
TEST(QorSmEncode, GatewayPresentByteNeedsBothWords) {
    const std::pair<const char*, int> cases[] = {
        {"192.168.000.001", 1}, {"000.000.000.000", 0}, {"010.000.000.000", 0}, {"000.000.000.001", 0}};
    for (const auto& [gateway, present] : cases) {
        for (int version : {0, 3}) {
            SCOPED_TRACE(std::string(gateway) + " in version " + std::to_string(version));
            QorSmRig rig;
            rig.chooseVersion(version);
            rig.get<ui::MaskEdit>("fmeBramaIP").setText(gateway);
            EXPECT_EQ(rig.encode()[version == 0 ? 19 : 20], present);
        }
    }
}

// ---- typed hours -------------------------------------------------------------------------------

struct HourCase {
    // `stored` is the byte expected at offsets 191 and 196. `selectedAfter` is the list entry
    // expected after encoding.
    const char* typed;
    std::uint8_t stored;
    const char* selectedAfter;  // empty: no entry
    const char* line;           // validation's line for the first reading hour, empty: passes
};

TEST(QorSmHours, TypedHourIsStoredAndReselected) {
    const HourCase cases[] = {
        {"7", 7, "7", ""},
        {"brak", 255, "brak", ""},
        {"23", 23, "23", ""},
        {"24", 254, "", "1 godzina odczytu (24)"},
        {"25", 254, "", "1 godzina odczytu (25)"},
        {"x", 254, "", "1 godzina odczytu (x)"},
    };
    for (const HourCase& c : cases) {
        SCOPED_TRACE(c.typed);
        QorSmRig rig;
        auto& hour = rig.get<ui::ComboBox>("fcbGodzina1");
        auto& mail = rig.get<ui::ComboBox>("fcbMailGodzina1");
        // The same text goes into mail hour 1, which a fresh 1.15 window enables, so both hour
        // checks and both bytes are exercised.
        ASSERT_TRUE(mail.userEdit(c.typed));
        rig.onPage(1);
        ASSERT_TRUE(hour.userEdit(c.typed));
        // Typing never selects a list entry, even for "7"; the text is matched only later.
        EXPECT_EQ(hour.itemIndex(), -1);
        const std::string lines = rig.validationLines();
        if (*c.line) {
            // A refused text is named in both lines, reading first and then mail. For "24" the
            // lines read "1 godzina odczytu (24)" and "1 godzina wysyłania (24)".
            EXPECT_EQ(lines, std::string(c.line) + "\r\n1 godzina wysyłania (" + c.typed + ")\r\n");
        } else {
            EXPECT_EQ(lines, "");
        }
        const Block b = rig.encode();
        // 255 stands for "brak" and 254 for any refused text, so "24", "25" and "x" all store 254.
        EXPECT_EQ(b[191], c.stored);
        EXPECT_EQ(b[196], c.stored);
        // After encoding, the list entry whose text matches the stored hour is selected; a refused
        // text leaves none selected.
        EXPECT_EQ(hour.itemIndex() >= 0 ? hour.items()[static_cast<std::size_t>(hour.itemIndex())] : "",
                  c.selectedAfter);
    }
}

// ---- the version routine -----------------------------------------------------------------------

TEST(QorSmVersion, ChoosingAVersionRebuildsListsAndResetsModemAndMeterTypes) {
    // A fresh window is on 1.15, with three modem modes and a meter-type list starting with "DOV".
    QorSmRig rig;
    auto& modem = rig.get<ui::ComboBox>("fcbObslugaModemu");
    auto& type = rig.get<ui::ComboBox>("fcbTypLicz3");
    EXPECT_EQ(modem.items(), (std::vector<std::string>{"zatrzymany", "standardowy (PSTN)", "GSM (CSD)"}));
    EXPECT_EQ(type.items().front(), "DOV");
    rig.onPage(2);
    ASSERT_TRUE(modem.userChoose(2));
    rig.onPage(1);
    ASSERT_TRUE(type.userChoose(4));
    rig.get<ui::Edit>("feNazwaHosta").setText("serwer");

    // Switching to 1.04h rebuilds both lists and puts both choices back on entry 0, while a field
    // outside them, the host name, keeps its text.
    rig.chooseVersion(0);
    EXPECT_EQ(modem.items(), (std::vector<std::string>{"zatrzymany", "uruchomiony"}));
    EXPECT_EQ(modem.itemIndex(), 0);
    EXPECT_EQ(type.items().size(), 7u);
    EXPECT_EQ(type.items().front(), "KUR");
    EXPECT_EQ(type.itemIndex(), 0);
    EXPECT_EQ(rig.get<ui::Edit>("feNazwaHosta").text(), "serwer");  // other fields keep their values
    EXPECT_EQ(rig.get<ui::Label>("lWersja").caption(), "QOR v.1.04h");
    // The MAC caption also changes with the version; the 1.14 caption checked below differs from
    // this one.
    EXPECT_EQ(rig.get<ui::Label>("lMac").caption(), "00-00-00-74-00-01");

    rig.chooseVersion(1);
    EXPECT_EQ(type.items().back(), "JEDRO");
    // A choice made in 1.10 does not carry into 1.14; the meter type goes back to entry 0 there
    // too.
    ASSERT_TRUE(type.userChoose(7));
    rig.chooseVersion(4);
    EXPECT_EQ(type.itemIndex(), 0);
    EXPECT_EQ(type.items()[2], "xUQ");
    EXPECT_EQ(rig.get<ui::Label>("lMac").caption(), "00-00-00-77-00-01");
}

// `from` and `to` are list positions, and `length` is the init text size before switching. `kept`
// tells whether that text survives or becomes "AT", and `limit` is the edit's maximum afterwards.
struct InitCase {
    int from, to;
    std::size_t length;
    bool kept;
    int limit;
};

TEST(QorSmVersion, InitStringLimitByVersion) {
    // Versions 0 to 3 limit the text to 28 and versions 4 and 5 to 49. A text survives the switch
    // only if it fits the new limit, so 29 characters going to 1.11 become "AT", and an empty text
    // stays empty.
    const InitCase cases[] = {
        {5, 3, 40, false, 28}, {5, 4, 40, true, 49}, {4, 0, 28, true, 28},
        {5, 2, 29, false, 28}, {3, 5, 29, true, 49}, {5, 1, 0, true, 28},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to) + " with " + std::to_string(c.length));
        QorSmRig rig;
        if (rig.get<ui::ComboBox>("fcbWersja").itemIndex() != c.from) rig.chooseVersion(c.from);
        auto& init = rig.get<ui::Edit>("feModemInitString");
        const std::string text(c.length, 'A');
        init.setText(text);
        rig.chooseVersion(c.to);
        EXPECT_EQ(init.text(), c.kept ? text : "AT");
        EXPECT_EQ(init.maxLength(), c.limit);
    }
    // Typing stops at the limit.
    QorSmRig rig;
    // 1.10 gives a limit of 28, and mode 1 enables the init edit, so typing goes through the
    // edit's own limit.
    rig.chooseVersion(1);
    rig.onPage(2);
    ASSERT_TRUE(rig.get<ui::ComboBox>("fcbObslugaModemu").userChoose(1));
    auto& init = rig.get<ui::Edit>("feModemInitString");
    init.setText("");
    init.userType(std::string(35, 'S'));
    EXPECT_EQ(init.text().size(), 28u);
}

TEST(QorSmVersion, MailControlsAndTwoOnlineBoxesFollowTheLayout) {
    QorSmRig rig;
    // One rig runs through the versions in turn, so each switch starts from the previous one. The
    // tick is set again before each switch to show it outlives disabling.
    for (int version = 0; version < 6; ++version) {
        SCOPED_TRACE(version);
        rig.get<ui::CheckBox>("fcbDataCzas").setChecked(true);
        if (version != rig.get<ui::ComboBox>("fcbWersja").itemIndex()) rig.chooseVersion(version);
        // Positions 4 and 5, the SmC layout, enable the mail controls and disable the date/time
        // and power-profile boxes; 0 to 3 do the reverse.
        const bool smC = version >= 4;
        for (const char* mail : {"lTrybMail", "fcbTrybMail", "lMailGodziny", "fcbMailGodzina1", "fcbMailGodzina4"})
            EXPECT_EQ(rig.get<ui::Control>(mail).enabled(), smC) << mail;
        EXPECT_EQ(rig.get<ui::CheckBox>("fcbDataCzas").enabled(), !smC);
        EXPECT_EQ(rig.get<ui::CheckBox>("fcbProfilMocy").enabled(), !smC);
        EXPECT_TRUE(rig.get<ui::CheckBox>("fcbDataCzas").checked());  // the tick stays
    }
}

// ---- the modem page ----------------------------------------------------------------------------

struct PinCase {
    // `modemControls` is whether the nine modem controls should be enabled, and `pin` whether the
    // PIN field and its label should be.
    int version, mode;
    bool modemControls, pin;
};

std::ostream& operator<<(std::ostream& os, const PinCase& c) {
    return os << "version " << c.version << " mode " << c.mode;
}

TEST(QorSmModem, ControlsFollowTheModeAndThePinTheVersionToo) {
    // Every mode but 0 enables the modem controls, but the PIN is enabled only in mode 2 on
    // versions 3 and 4; version 5 in mode 2 keeps it disabled.
    const PinCase cases[] = {
        {5, 2, true, false}, {5, 1, true, false}, {3, 2, true, true},  {4, 2, true, true},
        {4, 1, true, false}, {3, 0, false, false}, {5, 0, false, false}, {2, 1, true, false},
    };
    for (const PinCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        QorSmRig rig;
        if (rig.get<ui::ComboBox>("fcbWersja").itemIndex() != c.version) rig.chooseVersion(c.version);
        auto& mode = rig.get<ui::ComboBox>("fcbObslugaModemu");
        rig.onPage(2);
        // "zatrzymany" is chosen after another mode, so its pass has something to disable.
        if (c.mode != 0) {
            ASSERT_TRUE(mode.userChoose(c.mode));
        } else {
            // 1.04h lists only two modes, so index 2 exists only in the longer list. Entry 1 is
            // used there instead, before returning to 0.
            ASSERT_TRUE(mode.userChoose(mode.items().size() > 2 ? 2 : 1));
            ASSERT_TRUE(mode.userChoose(0));
        }
        for (const char* name : {"fcbModemHaslo", "feModemInitString", "fcbModemPredkosc", "fseiModemDzwonki",
                                 "lDostepNahaslo", "lStringInicjujacy", "lPredkoscModemu", "lbits",
                                 "lLiczbaDzwonkow"})
            EXPECT_EQ(rig.get<ui::Control>(name).enabled(), c.modemControls) << name;
        EXPECT_EQ(rig.get<ui::MaskEdit>("fmeModemPin").enabled(), c.pin);
        EXPECT_EQ(rig.get<ui::Label>("lNumerPin").enabled(), c.pin);
    }
}

TEST(QorSmModem, ModeByteAndPasswordFlagPerLayout) {
    // Each row holds the version, mode, whether to pick password entry 1, the offset of the mode
    // byte and the expected byte. The offset is 159 for SmA, 180 for SmB and 179 for SmC.
    const std::tuple<int, int, int, std::size_t, std::uint8_t> cases[] = {
        {0, 1, 1, 159, 0x11}, {3, 2, 1, 180, 0x06}, {5, 1, 0, 179, 0x01}, {5, 2, 1, 179, 0x06}};
    for (const auto& [version, mode, password, at, stored] : cases) {
        SCOPED_TRACE(version);
        QorSmRig rig;
        // Version 5 is the fresh window's own, so it is not chosen again.
        if (version != 5) rig.chooseVersion(version);
        rig.onPage(2);
        ASSERT_TRUE(rig.get<ui::ComboBox>("fcbObslugaModemu").userChoose(mode));
        if (password) {
            ASSERT_TRUE(rig.get<ui::ComboBox>("fcbModemHaslo").userChoose(1));
        }
        EXPECT_EQ(rig.encode()[at], stored);
    }
}

// ---- online boxes ------------------------------------------------------------------------------

struct MaskCase {
    int version;
    const char* box;
    std::uint16_t mask;
};

TEST(QorSmOnline, EachLayoutStoresItsBitOfABox) {
    // A mask of 0 means the box has no bit in that layout, so ticking it changes nothing.
    const MaskCase cases[] = {
        {0, "fcbDataCzas", 0x0001},   {0, "fcbLiczydloPp", 0x0002}, {0, "fcbProfilMocy", 0x1000},
        {3, "fcbPrady", 0x0800},      {3, "fcbDataCzas", 0x0001},   {5, "fcbLiczydloPp", 0x0001},
        {5, "fcbPrady", 0x0400},      {5, "fcbDataCzas", 0x0000},   {4, "fcbProfilMocy", 0x0000},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " in version " + std::to_string(c.version));
        QorSmRig rig;
        if (c.version != 5) rig.chooseVersion(c.version);
        rig.get<ui::CheckBox>(c.box).setChecked(true);
        const Block b = rig.encode();
        // The mask word sits at offset 160 for SmA, 181 for SmB and 180 for SmC.
        const std::size_t at = c.version <= 2 ? 160 : c.version == 3 ? 181 : 180;
        EXPECT_EQ(U16(b, at), c.mask);
    }
}

TEST(QorSmOnline, AllBoxesAreSetWithinOnePeriodAndSmCKeepsOnlyItsElevenBits) {
    QorSmRig rig;
    auto& all = rig.get<ui::CheckBox>("fcbWszystkieOnline");
    rig.onPage(1);
    // The "select all" click ticks the boxes through the event loop, not at once.
    ASSERT_TRUE(all.userClick());
    // After 9 ticks nothing is ticked yet; the boxes are all ticked only on the tenth.
    rig.loop.advanceBy(9);
    EXPECT_FALSE(rig.get<ui::CheckBox>("fcbDataCzas").checked());
    rig.loop.advanceBy(1);  // tick 10
    for (const char* box : {"fcbDataCzas", "fcbLiczydloPp", "fcbMocS", "fcbPrady", "fcbProfilMocy"})
        EXPECT_TRUE(rig.get<ui::CheckBox>(box).checked()) << box;
    EXPECT_EQ(all.caption(), "Odznacz wszystkie");
    // SmC keeps only bits 0..10 of the mask (0x07FF). After switching to 1.10, with the boxes
    // still ticked, SmA stores bits 0..12 (0x1FFF).
    EXPECT_EQ(U16(rig.encode(), 180), 0x07FF);
    rig.chooseVersion(1);
    EXPECT_EQ(U16(rig.encode(), 160), 0x1FFF);

    // A decoded SmA mask 0x1000 ticks "Profil mocy" alone.
    Block b = settings::test::GoldenSmABlock(4);
    // Bytes 160 and 161 make the little-endian word 0x1000.
    b[160] = 0x00;
    b[161] = 0x10;
    ASSERT_EQ(rig.read("QOR v.1.10", b), DecodeResult::drAccepted);
    EXPECT_TRUE(rig.get<ui::CheckBox>("fcbProfilMocy").checked());
    EXPECT_FALSE(rig.get<ui::CheckBox>("fcbDataCzas").checked());
    EXPECT_FALSE(rig.get<ui::CheckBox>("fcbPrady").checked());
}

// ---- validation --------------------------------------------------------------------------------

TEST(QorSmValidation, EveryFieldWrongGivesTwentySevenLinesInOrder) {
    QorSmRig rig;
    ASSERT_EQ(rig.read("QOR v.1.13", settings::test::GoldenSmBBlock()), DecodeResult::drAccepted);
    // The version is set straight through the window, not through the list. The buffer's 0x0113
    // identifier then disagrees with the selected version, which gives the first line.
    rig.w().SelectVersion(rig.w().store().profile().versions[4]);  // the buffer still holds the 1.13 block
    rig.get<ui::MaskEdit>("fmeNumerSeryjny").setText("65535");
    // 1.13 disables the e-mail hours; they are checked all the same.
    for (int n = 1; n <= 4; ++n) rig.get<ui::ComboBox>(Numbered("fcbMailGodzina", n)).setText("-1");
    rig.onPage(1);
    for (int n = 1; n <= 4; ++n) {
        rig.get<ui::Edit>(Numbered("feNumLicz", n)).setText("12-3");
        // Typed "24" is refused for reading hours, like any hour past 23.
        ASSERT_TRUE(rig.get<ui::ComboBox>(Numbered("fcbGodzina", n)).userEdit("24"));
        rig.get<ui::Edit>(Numbered("feEmailOdbiorcy", n)).setText("a@b@c");
    }
    for (const char* address : {"fmeAdresIP", "fmeMaskaIP", "fmeBramaIP", "fmeSMTPIP", "fmeDNSIP", "fmeCzasIP"})
        rig.get<ui::MaskEdit>(address).setText("999.000.000.000");
    rig.get<ui::Edit>("feSMTP").setText("smtp:25");
    rig.get<ui::Edit>("feEmailNadawcy").setText("qor.example.pl");
    // An empty TCP port is refused, unlike an empty sender or recipient.
    rig.get<ui::Edit>("fePortTCP").setText("");

    const std::string expected =
        "Identyfikator pamięci\r\nNumer seryjny\r\n"
        "Numer licznika 1\r\nNumer licznika 2\r\nNumer licznika 3\r\nNumer licznika 4\r\n"
        "1 godzina odczytu (24)\r\n2 godzina odczytu (24)\r\n3 godzina odczytu (24)\r\n4 godzina odczytu (24)\r\n"
        "1 godzina wysyłania (-1)\r\n2 godzina wysyłania (-1)\r\n3 godzina wysyłania (-1)\r\n"
        "4 godzina wysyłania (-1)\r\n"
        "Adres IP\r\nMaska sieci\r\nAdres IP bramy\r\nAdres IP serwera SMTP\r\nAdres IP serwera DNS\r\n"
        "Adres IP serwera czasu\r\nNazwa serwera SMTP\r\nAdres e-mail nadawcy\r\n"
        "Adres e-mail odbiorcy 1\r\nAdres e-mail odbiorcy 2\r\nAdres e-mail odbiorcy 3\r\n"
        "Adres e-mail odbiorcy 4\r\nPort komunikacyjny TCP\r\n";
    // The order is fixed: identifier, serial, meters, reading hours, mail hours, addresses, SMTP
    // name, sender, recipients, port.
    EXPECT_EQ(rig.validationLines(), expected);
    EXPECT_EQ(rig.dialogs.calls().size(), 1u);  // one box with every line
}

TEST(QorSmValidation, FieldEdgeCases) {
    struct Case {
        const char* field;
        const char* text;
        const char* line;  // empty: passes
    };
    // The serial takes values up to 65534. A meter number takes digits and dots, and an empty one
    // passes. The SMTP name allows a space but not a non-ASCII letter. Empty e-mail fields pass,
    // while an address needs exactly one "@" and a port only digits.
    const Case cases[] = {
        {"fmeNumerSeryjny", "65534", ""},
        {"fmeNumerSeryjny", "65535", "Numer seryjny"},
        {"feNumLicz2", "303.0011374", ""},
        {"feNumLicz2", "303 0011374", "Numer licznika 2"},
        {"feNumLicz2", "", ""},
        {"fmeAdresIP", "192.168.000.255", ""},
        {"fmeAdresIP", "192.168.000.256", "Adres IP"},
        {"feSMTP", "smtp serwer.pl", ""},
        {"feSMTP", "smtp.ł.pl", "Nazwa serwera SMTP"},
        {"feEmailNadawcy", "qor_1@example.pl", ""},
        {"feEmailNadawcy", "", ""},
        {"feEmailOdbiorcy3", "", ""},
        {"feEmailOdbiorcy3", "x@y@z", "Adres e-mail odbiorcy 3"},
        {"fePortTCP", "80", ""},
        {"fePortTCP", "8a", "Port komunikacyjny TCP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.text);
        // Each row gets a fresh window, so the one wrong field is the only possible line.
        QorSmRig rig;
        rig.get<ui::Edit>(c.field).setText(c.text);
        EXPECT_EQ(rig.validationLines(), *c.line ? std::string(c.line) + "\r\n" : "");
    }
}

}  // namespace
}  // namespace qor::configurator::test
