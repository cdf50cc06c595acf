// Per-program link data, the speed list primitives and the link's texts.

#include "link/LinkMachine.h"
#include "link/LinkMessages.h"
#include "tests/link/FeedRig.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qor::link::test {
namespace {

// Each of the six programs once, in the order the per-program loops below walk them.
const Program kAll[] = {Program::QorM0212, Program::QorM0210, Program::Qor3Sm,
                        Program::Qor4Sm,   Program::Qor2Sm,   Program::QorSm};

// Checks each variant for internal consistency. Every frame version fits blockCapacity, and its
// check position lies inside the block; when that position is non-negative it is the last byte.
// Every accepted identification is accepted, has a frame version and starts with identPrefix.
TEST(LinkVariantTables, EveryVersionFitsItsBufferAndIsAccepted) {
    for (Program p : kAll) {
        const LinkVariant& v = linkVariant(p);
        SCOPED_TRACE(std::string(v.moduleName));
        EXPECT_EQ(v.program, p);
        for (const FrameVersion& f : v.frameVersions) {
            EXPECT_LE(f.blockLength, v.blockCapacity);
            EXPECT_LT(f.checkPos, f.blockLength);
            if (f.checkPos >= 0) {
                EXPECT_EQ(f.checkPos, f.blockLength - 1);
            }
        }
        for (std::string_view ident : v.acceptedIdents) {
            EXPECT_TRUE(v.acceptsIdent(ident));
            EXPECT_NE(v.frameVersionFor(ident), nullptr) << ident;
            EXPECT_EQ(ident.substr(0, v.identPrefix.size()), v.identPrefix);
        }
        // every entry of the version list sends a block some accepted version is read with
        EXPECT_EQ(v.saveBlockSizes.size() + (p == Program::QorM0212 ? 1u : 0u),
                  v.acceptedIdents.size());
    }
}

// How each program judges a received block, in the order the identification line is tested
// (containment), and the bytes "SAVEC" carries per entry of the version list.
TEST(LinkVariantTables, FrameRulesAndSaveSizesPerProgram) {
    // A frame row holds the identification key, the block length and the check position, where -1
    // means the block carries no check byte.
    struct Row {
        Program program;
        std::vector<std::tuple<std::string, int, int>> frames;
        std::vector<int> saveSizes;
    };
    // Vector equality also compares order, so each program's frame versions must stay in this
    // order; Qor2Sm, for example, keeps v02.01 last. The save sizes follow the version list, not
    // the frame table.
    const Row rows[] = {
        {Program::QorM0212,
         {{"Qor-m v02.12", 800, 799}, {"Qor-m v02.11", 798, 797}, {"Qor-m v02.10", 810, 809}},
         {800, 798}},
        {Program::QorM0210, {{"", 810, 809}}, {810}},
        {Program::Qor3Sm,
         {{"QOR v03.00", 655, 654}, {"QOR v03.01", 655, 654}, {"QOR v03.02", 655, 654},
          {"QOR v03.03", 655, 654}},
         {655, 655, 655, 655}},
        {Program::Qor4Sm,
         {{"QOR v04.00", 643, 642}, {"QOR v04.01", 655, 654}, {"QOR v04.02", 655, 654}},
         {643, 655, 655}},
        {Program::Qor2Sm,
         {{"QOR v02.02", 643, 642}, {"QOR v02.03", 643, 642}, {"QOR v02.04", 643, 642},
          {"QOR v02.01", 636, -1}},
         {636, 643, 643, 643}},
        {Program::QorSm,
         {{"QOR v.1.14", 648, 647}, {"QOR v.1.15", 648, 647}, {"QOR v.1.04h", 612, -1},
          {"QOR v.1.10", 612, -1}, {"QOR v.1.11", 612, -1}, {"QOR v.1.13", 643, -1}},
         {612, 612, 612, 643, 648, 648}},
    };
    // The frame rows are rebuilt as tuples so the whole list compares in one assertion.
    for (const Row& r : rows) {
        const LinkVariant& v = linkVariant(r.program);
        SCOPED_TRACE(std::string(v.moduleName));
        std::vector<std::tuple<std::string, int, int>> frames;
        for (const FrameVersion& f : v.frameVersions)
            frames.emplace_back(std::string(f.identKey), f.blockLength, f.checkPos);
        EXPECT_EQ(frames, r.frames);
        EXPECT_EQ(v.saveBlockSizes, r.saveSizes);
    }
    // Spot checks of names, prefixes and capacities, and of acceptance across programs: QorM0212
    // accepts v02.10, but QorM0210 does not accept v02.12.
    EXPECT_EQ(linkVariant(Program::Qor2Sm).moduleName, "Qor2-sm");
    EXPECT_EQ(linkVariant(Program::Qor2Sm).identPrefix, "QOR v");
    EXPECT_EQ(linkVariant(Program::QorM0210).identPrefix, "Qor-m v");
    EXPECT_EQ(linkVariant(Program::QorM0212).blockCapacity, 1024);
    EXPECT_EQ(linkVariant(Program::QorSm).blockCapacity, 800);
    EXPECT_TRUE(linkVariant(Program::QorM0212).acceptsIdent("Qor-m v02.10"));
    EXPECT_FALSE(linkVariant(Program::QorM0210).acceptsIdent("Qor-m v02.12"));
}

// SelectLinkBaud moves the combo and LinkBaud only for a speed in the program's list. The preset
// combo position 3 and speed 9600 show that an absent speed changes neither. For listed speeds,
// LinkBaudFromCombo reads the same speed back.
TEST(LinkVariantTables, SpeedListsFollowTheTableBothWays) {
    struct Row {
        Program program;
        std::int32_t speed;
        int position;  // -1: not in the list
    };
    // Example: 38400 is at position 5 for QorM0212 but absent for QorM0210, whose position 5 holds
    // 57600.
    const Row rows[] = {
        {Program::QorM0212, 38400, 5}, {Program::QorM0212, 115200, 7},
        {Program::QorM0210, 57600, 5}, {Program::QorM0210, 38400, -1},
        {Program::Qor3Sm, 19200, 4},   {Program::QorSm, 38400, -1},
        {Program::Qor2Sm, 115200, -1}, {Program::Qor4Sm, 1200, 0},
    };
    for (const Row& r : rows) {
        // A fresh rig per row, so one row's combo and speed changes do not carry into the next.
        FeedRig rig(r.program);
        rig.host.baudPosition = 3;
        rig.engine.MainParam.LinkBaud = 9600;
        rig.engine.SelectLinkBaud(r.speed);
        EXPECT_EQ(rig.host.baudPosition, r.position < 0 ? 3 : r.position) << r.speed;
        EXPECT_EQ(rig.engine.MainParam.LinkBaud, r.position < 0 ? 9600 : r.speed);
        if (r.position >= 0) {
            EXPECT_EQ(rig.engine.LinkBaudFromCombo(), r.speed);
        }
    }
    FeedRig rig(Program::QorM0212);
    // Each of these combo positions, -1 and 100 included, reads back 9600 for QorM0212.
    for (int position : {-1, 3, 8, 100}) {
        rig.host.baudPosition = position;
        EXPECT_EQ(rig.engine.LinkBaudFromCombo(), 9600) << position;
    }
    // COM 3 sits at combo position 2, one below its number.
    rig.engine.SelectComPort(3);
    EXPECT_EQ(rig.host.portPosition, 2);
    EXPECT_EQ(rig.engine.MainParam.ComNumber, 3);
}

// Each row renders one code for one variant. The module name in the text follows the variant, and
// the number and the identification line are filled in. In this table, information is set only for
// the disconnected and interrupted codes.
TEST(LinkMessages, EndOfLinkTextsPerFamily) {
    const LinkVariant& m = linkVariant(Program::QorM0212);
    const LinkVariant& s4 = linkVariant(Program::Qor4Sm);
    const LinkVariant& s3 = linkVariant(Program::Qor3Sm);
    const LinkVariant& s1 = linkVariant(Program::QorSm);
    struct Row {
        const LinkVariant* v;
        std::uint8_t code;
        const char* text;
        bool info;
    };
    const Row rows[] = {
        {&m, qorm::leNone, "", false},
        {&m, qorm::leConnected, "", false},
        {&m, qorm::leNoModem, "Brak połączenia z modemem", false},
        {&m, qorm::leDisconnected, "Zakończone połączenie z modułem Qor-m", true},
        {&m, qorm::leInterrupted, "Przerwane połączenie z modułem Qor-m", true},
        {&m, qorm::leBadFrame, "Błędny format konfiguracji (błąd CRC)", false},
        {&m, qorm::leBusy, "Numer 0 22 123 jest zajęty", false},
        {&m, qorm::leNoCarrier, "Brak sygnalu nośnej linii telefonicznej", false},
        {&m, qorm::leNoDialTone, "Brak sygnału wybierania linii telefonicznej", false},
        {&m, qorm::leNoDialResult, "Brak połączenia z numerem 0 22 123", false},
        {&m, qorm::leUnsupportedVersion, "Nieobsługiwana wersja Qor-m : Qor-m v03.00 ż", false},
        {&m, qorm::leNoBanner, "Brak zgłoszenia modułu Qor-m", false},
        {&m, qorm::leNoReply, "Brak połączenia z modułem Qor-m", false},
        {&m, qorm::leBadPassword, "Niepoprawne hasło dostępu", false},
        {&m, qorm::leOpening, "", false},
        {&s3, sm::leNone, "", false},
        {&s3, sm::leOpening, "", false},
        {&s3, sm::leConnected, "", false},
        {&s3, sm::leInterrupted, "Przerwane połączenie z modułem Qor3-sm", true},
        {&s3, sm::leDisconnected, "Zakończone połączenie z modułem Qor3-sm", true},
        {&s3, sm::leNoPrompt, "Brak zgłoszenia modułu Qor3-sm", false},
        {&s1, sm::leNoReply, "Brak połączenia z modułem Qor-sm", false},
        {&s1, sm::leInterrupted, "Przerwane połączenie z modułem Qor-sm", true},
        {&s4, sm::leCallConnected, "", false},
        {&s4, sm::leDisconnected, "Zakończone połączenie z modułem Qor4-sm", true},
        {&s4, sm::leNoReply, "Brak połączenia z modułem Qor4-sm", false},
        {&s4, sm::leBusy, "Numer 0 22 123 jest zajęty", false},
        {&s4, sm::leNoCarrier, "Brak sygnalu linii telefonicznej", false},
        {&s4, sm::leNoDialResult, "Brak połączenia z numerem0 22 123", false},
        {&s4, sm::leUnsupportedVersion, "Nieobsługiwana wersja Qor : Qor-m v03.00 ż", false},
        {&s4, sm::leNoPrompt, "Brak zgłoszenia modułu Qor4-sm", false},
        {&s4, sm::leBadPassword, "Niepoprawne hasło dostępu", false},
    };
    // The identification line arrives as cp1250 bytes ("\xBF" is "ż").
    for (const Row& r : rows) {
        // The cp1250 byte 0xBF must come out as "ż" in the text, as the leUnsupportedVersion rows
        // show.
        const LinkMessage msg = linkErrorMessage(*r.v, r.code, "0 22 123", "Qor-m v03.00 \xBF");
        EXPECT_EQ(msg.text, r.text) << int(r.code);
        EXPECT_EQ(msg.information, r.info) << int(r.code);
    }
}

// An identification line full of noise (up to the recogniser's 64 KiB of any bytes) is shown
// bounded and printable.
TEST(LinkMessages, ANoisyIdentificationLineIsShownBoundedAndPrintable) {
    // Control bytes are drawn as Unicode control pictures (CR as ␍, DEL as ␡, ESC as ␛), 0x81 as
    // <81> and cp1250 0xBF as ż. The 64 KiB line is cut after thirteen escape sequences and ends
    // with an ellipsis.
    const LinkVariant& m = linkVariant(Program::QorM0212);
    std::string noise = "Qor-m v\r\x01\x7f\x81\xBF";
    while (noise.size() < 64 * 1024) noise += "\x1b[2J";
    const std::string expected = "Nieobsługiwana wersja Qor-m : Qor-m v␍␁␡<81>ż" +
                                 std::string("␛[2J␛[2J␛[2J␛[2J␛[2J␛[2J␛[2J␛[2J␛[2J␛[2J␛[2J␛[2J␛[2J") +
                                 "…";
    EXPECT_EQ(linkErrorMessage(m, qorm::leUnsupportedVersion, "", noise).text, expected);
    // versionMismatchMessage shows the identification line the same way, quoted after the expected
    // version.
    EXPECT_EQ(LinkMachine::versionMismatchMessage("Qor-m v02.12", noise),
              "Niezgodność wersji : \"Qor-m v02.12\" - \"" + expected.substr(expected.find("Qor-m v")) +
                  "\"");
}

// CR, LF, ESC and DEL are dropped from window text, and "ł" becomes the single cp1250 byte 0xB3.
TEST(LinkCommands, WindowTextBecomesCp1250WithoutControlCharacters) {
    EXPECT_EQ(LinkEngine::commandText("ATDT 0\r\n22;\x1b" "ATH\x7f"), "ATDT 022;ATH");
    EXPECT_EQ(LinkEngine::commandText("hasło"), "has\xB3o");
}

}  // namespace
}  // namespace qor::link::test
