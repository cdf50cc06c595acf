// The Qor-m 02.10 window: its start-up state, its own lists, decoding and encoding the 02.10 layout,
// the read-type rule of its meter rows, a start-up save loaded back, and a read, edit and write
// against the simulated 02.10 module. Also what the 02.12 window does with an 02.10 block.

#include "link/LinkMessages.h"
#include "tests/TempFolder.h"
#include "tests/configurator/QorMRig.h"
#include "tests/settings/GoldenBlocks.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qor::configurator::test {
namespace {

namespace fs = std::filesystem;
using settings::ProgramId;
using settings::test::GoldenM10Block;
using settings::test::WithMailHour3None;

struct Qor0210Window : QorMWindow {
    Qor0210Window() : QorMWindow({}, ProgramId::QorM0210) {}
};

void PutU16(std::vector<std::uint8_t>& block, std::size_t at, std::uint16_t v) {
    block.at(at) = static_cast<std::uint8_t>(v & 0xFF);
    block.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

using TempFolder = qor::test::TempFolder;

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saves through the file menu into `path`; true when the file was written.
bool SaveThroughMenu(QorMWindow& w, const std::string& path) {
    w.dialogs.answerFile(path);
    w.get<ui::MenuItem>("miZapiszPlik").userClick();
    return !w.dialogs.callsOf(ui::DialogKind::SaveFile).empty() && fs::exists(path);
}

TEST(QorM0210Window, StartsWithItsOwnListsStringsAndPresets) {
    Qor0210Window w;
    EXPECT_EQ(w.combo("fcbWersja").text(), "wersja v02.10");
    EXPECT_EQ(w.w().recordVersion(), "Qor-m v02.10");
    for (const char* speed : {"fcbModemPredkosc", "fcbMailPredkosc"}) {
        EXPECT_EQ(w.combo(speed).items(), (std::vector<std::string>{"1200", "2400", "4800", "9600", "19200", "57600"}));
        EXPECT_EQ(w.combo(speed).itemIndex(), -1) << speed;
    }
    EXPECT_EQ(w.w().form().find("feSmtpPort"), nullptr);
    EXPECT_EQ(w.w().form().find("fcbNumLicz1"), nullptr);
    EXPECT_EQ(w.edit("feModemInitString").text(), "AT&FE0&K0&D3");
    EXPECT_EQ(w.edit("feIncjalizacjaMail").text(), "AT&FE0&K0&D3");
    EXPECT_FALSE(w.edit("feModemInitString").enabled());
    EXPECT_EQ(w.edit("feNumerDialUp").text(), "0202422");  // the 02.10 build's TPSA number
    EXPECT_EQ(w.combo("fcbTypLicz1").items().front(), "DOV");
    EXPECT_EQ(w.combo("fcbTypLicz1").items().size(), 12u);
    EXPECT_EQ(w.combo("fcbTypOdczytu1").items(),
              (std::vector<std::string>{"zatrzymany", "standardowy", "1 tabela użytkownika", "2 tabela użytkownika"}));
    EXPECT_EQ(w.combo("fcbPredkoscOdczytu1").text(), "4800");
    // Read type "zatrzymany": the row's type, number and speed are off, the read type is not.
    EXPECT_FALSE(w.combo("fcbTypLicz1").enabled());
    EXPECT_FALSE(w.edit("feNumLicz1").enabled());
    EXPECT_FALSE(w.combo("fcbPredkoscOdczytu1").enabled());
    EXPECT_TRUE(w.combo("fcbTypOdczytu1").enabled());
    EXPECT_EQ(w.combo("fcbMailGodzina1").text(), "brak");

    // The clock field follows the PC clock only while "pobierz czas systemowy" is ticked.
    w.loop.advanceBy(300);
    EXPECT_EQ(w.mask("fmeZegar").text(), "  -  -     :  :  ");
    w.click("fcbUstawZegar");
    w.click("fcbZegarSystemowy");
    w.loop.advanceBy(200);
    EXPECT_EQ(w.mask("fmeZegar").text(), "26-12-14 09:05:07");

    // Switching to GSM writes the 02.10 GSM strings and the Orange preset.
    w.choose("fcbTypPolaczenia", "modem GSM");
    EXPECT_EQ(w.edit("feModemInitString").text(), "ATZE0");
    EXPECT_EQ(w.edit("feIncjalizacjaMail").text(), "AT&FE0");
    w.choose("fcbOperator", "Plus");
    EXPECT_EQ(w.mask("fmeSerwerDNS2").text(), "000.000.000.000");
}

TEST(QorM0210Window, StartUpSaveLoadsBack) {
    TempFolder dir;
    Qor0210Window w;
    ASSERT_TRUE(SaveThroughMenu(w, dir.file("start.qrk")));
    const auto image = ReadAll(dir.file("start.qrk"));
    ASSERT_EQ(image.size(), 3u + 143u + 810u);
    const std::string text(image.begin(), image.end());
    EXPECT_NE(text.find("Qor-m v02.10"), std::string::npos);
    EXPECT_EQ(image[146], 0x10);  // identifier 0x0210 at the block's start
    EXPECT_EQ(image[147], 0x02);

    Qor0210Window fresh;
    fresh.choose("fcbTypPolaczenia", "modem GSM");  // something to be undone by the load
    fresh.dialogs.answerFile(dir.file("start.qrk"));
    fresh.get<ui::MenuItem>("miOdczytajPlik").userClick();
    EXPECT_TRUE(fresh.dialogs.callsOf(ui::DialogKind::Error).empty());
    // The speeds no entry was chosen for were saved as 0, and show so.
    auto expected = w.snapshot();
    for (auto& line : expected)
        if (line.starts_with("fcbModemPredkosc ") || line.starts_with("fcbMailPredkosc "))
            line = line.substr(0, line.find(' ')) + " [on] 6/7 0";
    EXPECT_EQ(fresh.snapshot(), expected);
    EXPECT_EQ(fresh.encode(), w.encode());
}

TEST(QorM0210Window, GoldenBlockIntoTheWindowAndBack) {
    Qor0210Window w;
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.10", GoldenM10Block()), 0);
    EXPECT_EQ(w.combo("fcbTypLicz1").text(), "KUR");
    EXPECT_EQ(w.edit("feNumLicz1").text(), "123456789012345");
    EXPECT_EQ(w.combo("fcbTypOdczytu1").text(), "standardowy");
    EXPECT_EQ(w.combo("fcbPredkoscOdczytu1").text(), "9600");
    EXPECT_EQ(w.combo("fcbTypLicz2").text(), "PT9-R");
    EXPECT_EQ(w.combo("fcbTypLicz4").text(), "ZUFE");
    EXPECT_EQ(w.combo("fcbModemPredkosc").text(), "19200");
    EXPECT_EQ(w.combo("fcbMailPredkosc").text(), "57600");
    EXPECT_EQ(w.combo("fcbTypPolaczenia").text(), "modem GSM");
    EXPECT_EQ(w.combo("fcbMailGodzina1").text(), "6");
    EXPECT_EQ(w.combo("fcbMailGodzina3").text(), "30");  // no entry's: as read
    EXPECT_EQ(w.combo("fcbMailGodzina4").text(), "18");
    EXPECT_TRUE(w.box("fcbUwierzytelnianie").checked());
    EXPECT_EQ(w.edit("feInstalacja").text(), "Łódź, ul. Żółta 5");
    // Row 2 reads "zatrzymany": its type, number and speed are disabled after decoding.
    EXPECT_FALSE(w.combo("fcbTypLicz2").enabled());
    EXPECT_FALSE(w.edit("feNumLicz2").enabled());
    EXPECT_FALSE(w.combo("fcbPredkoscOdczytu2").enabled());
    EXPECT_TRUE(w.combo("fcbTypLicz1").enabled());
    EXPECT_EQ(w.encode(), GoldenM10Block());

    // The read type alone switches a row.
    w.choose("fcbTypOdczytu2", "standardowy");
    EXPECT_TRUE(w.combo("fcbTypLicz2").enabled());
    EXPECT_TRUE(w.edit("feNumLicz2").enabled());
    w.choose("fcbTypOdczytu1", "zatrzymany");
    EXPECT_FALSE(w.combo("fcbPredkoscOdczytu1").enabled());
}

TEST(QorM0210Window, SpeedsOutsideItsTableShowAsReadAndGoBack) {
    Qor0210Window w;
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.10", GoldenM10Block()), 0);
    auto block = GoldenM10Block();
    PutU16(block, 365, 38400);  // Internet modem
    PutU16(block, 298, 38400);  // meter row 1
    Reseal(block);
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.10", block), 0);
    EXPECT_EQ(w.combo("fcbMailPredkosc").text(), "38400");
    EXPECT_EQ(w.combo("fcbPredkoscOdczytu1").text(), "38400");
    EXPECT_EQ(w.encode(), block);
}

TEST(QorM0210Block, The0212WindowSelects57600AndSavesTheBlockAsRead) {
    TempFolder dir;
    QorMWindow w;
    auto block = WithMailHour3None(GoldenM10Block());
    PutU16(block, 14, 57600);  // the module's modem
    Reseal(block);
    ASSERT_EQ(w.decodeFromModule("Qor-m v02.10", block), 0);
    EXPECT_EQ(w.combo("fcbModemPredkosc").text(), "57600");
    EXPECT_EQ(w.combo("fcbWersja").itemIndex(), -1);
    // No version selected: the identifier is not tested and the file holds the block as read,
    // edits or not.
    w.retype("feHasloDostepu", "inne");
    ASSERT_TRUE(SaveThroughMenu(w, dir.file("m10.qrk")));
    const auto image = ReadAll(dir.file("m10.qrk"));
    ASSERT_EQ(image.size(), 3u + 143u + 810u);
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 146, image.end()), block);
}

// ---- end to end through the link --------------------------------------------------------------

struct Module0210 : Qor0210Window {
    Module0210() : module(loop, sim::qorMProfile("02.10")) {
        module.attachLine(line, 9600);
        module.settingsBlock = WithMailHour3None(GoldenM10Block());
    }
    void run(const char* button, const char* command, int count) {
        ASSERT_TRUE(get<ui::Button>(button).userClick());
        ASSERT_TRUE(loop.runUntil([&] { return module.commandCount(command) == count && get<ui::Button>(button).isLive(); }, 30000));
    }
    sim::ModuleSim module;
};

TEST(QorM0210EndToEnd, ReadEditWriteAndAnInvalidFieldStopsTheWrite) {
    Module0210 w;
    ASSERT_TRUE(w.get<ui::Button>("fbPolacz").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return w.get<ui::Button>("fbPolacz").caption() == "&Rozłącz"; }, 20000));
    ASSERT_TRUE(w.loop.runUntil([&] { return w.get<ui::Button>("fbOdczyt").isLive(); }, 5000));
    w.run("fbOdczyt", "READC", 1);
    EXPECT_EQ(w.edit("feNumLicz1").text(), "123456789012345");

    w.retype("feHasloDostepu", "nowe1");
    w.choose("fcbTypOdczytu2", "2 tabela użytkownika");
    w.retype("feNumLicz2", "77.88");
    w.choose("fcbMailPredkosc", "9600");
    w.dialogs.clearCalls();
    w.run("fbZapis", "SAVEC", 1);
    ASSERT_EQ(w.module.savedBlocks, 1);
    EXPECT_EQ(w.dialogs.callsOf(ui::DialogKind::Information).size(), 1u);

    auto expected = WithMailHour3None(GoldenM10Block());
    PatchText(expected, 2, 11, "nowe1");
    expected.at(317) = 3;
    PatchText(expected, 301, 16, "77.88");
    PutU16(expected, 365, 9600);
    Reseal(expected);
    EXPECT_EQ(w.module.settingsBlock, expected);

    // A meter number with a dash: the box lists it and nothing is sent.
    w.retype("feNumLicz2", "77-88");
    w.dialogs.clearCalls();
    ASSERT_TRUE(w.get<ui::Button>("fbZapis").userClick());
    w.loop.advanceBy(15000);
    EXPECT_EQ(w.dialogs.callsOf(ui::DialogKind::Modal).size(), 1u);
    EXPECT_EQ(w.w().errors().text(), "Numer licznika 2\r\n");
    EXPECT_EQ(w.module.commandCount("SAVEC"), 1);
    EXPECT_EQ(w.module.settingsBlock, expected);
    EXPECT_EQ(w.get<ui::Button>("fbPolacz").caption(), "&Rozłącz");
}

// The 02.12 window shows an 02.10 module's block but has no version selected: the write is refused
// before anything is sent, and the block can still be saved to a file as read.
TEST(QorM0210Block, The0212WindowRefusesToWriteAnUnselectedVersion) {
    TempFolder dir;
    QorMWindow w;
    sim::ModuleSim module(w.loop, sim::qorMProfile("02.10"));
    module.attachLine(w.line, 9600);
    module.settingsBlock = WithMailHour3None(GoldenM10Block());
    ASSERT_TRUE(w.get<ui::Button>("fbPolacz").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return w.get<ui::Button>("fbOdczyt").isLive(); }, 20000));
    ASSERT_TRUE(w.get<ui::Button>("fbOdczyt").userClick());
    ASSERT_TRUE(w.loop.runUntil([&] { return module.commandCount("READC") == 1 && w.get<ui::Button>("fbOdczyt").isLive(); }, 20000));
    EXPECT_EQ(w.combo("fcbWersja").itemIndex(), -1);

    w.dialogs.clearCalls();
    ASSERT_TRUE(w.get<ui::Button>("fbZapis").userClick());
    w.loop.advanceBy(15000);
    ASSERT_EQ(w.dialogs.callsOf(ui::DialogKind::Error).size(), 1u);
    EXPECT_EQ(w.dialogs.callsOf(ui::DialogKind::Error)[0].text, link::noVersionMessage());
    EXPECT_TRUE(w.dialogs.callsOf(ui::DialogKind::Modal).empty());
    EXPECT_EQ(module.commandCount("SAVEC"), 0);
    EXPECT_EQ(module.settingsBlock, WithMailHour3None(GoldenM10Block()));

    ASSERT_TRUE(SaveThroughMenu(w, dir.file("m10.qrk")));
    const auto image = ReadAll(dir.file("m10.qrk"));
    ASSERT_EQ(image.size(), 3u + 143u + 810u);
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 146, image.end()), WithMailHour3None(GoldenM10Block()));
}

}  // namespace
}  // namespace qor::configurator::test
