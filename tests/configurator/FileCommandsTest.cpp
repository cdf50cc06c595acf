// The configuration-file commands of the six configurator windows: save and load through the
// menu, the dialogs' options, refusals that change nothing, failed saves that keep the old file,
// the window mode after a load and the link controls' record rules.

#include "configurator/FileCommands.h"
#include "platform/AtomicFile.h"
#include "tests/TempFolder.h"
#include "tests/configurator/WindowRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <tuple>

namespace qor::configurator::test {
namespace {

namespace fs = std::filesystem;
using settings::ProgramId;
using ui::DialogKind;

using Folder = qor::test::TempFolder;

using ByteVec = std::vector<std::uint8_t>;

ByteVec readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& p, const ByteVec& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// What the link group shows and what the link record holds.
struct LinkSettings {
    int port, type, baud;
    std::string number, password, init;
    int comNumber, linkBaud;
    auto tie() const { return std::tie(port, type, baud, number, password, init, comNumber, linkBaud); }
    bool operator==(const LinkSettings& o) const { return tie() == o.tie(); }
};

void PrintTo(const LinkSettings& s, std::ostream* os) {
    *os << "port " << s.port << " type " << s.type << " baud " << s.baud << " num '" << s.number << "' pass '"
        << s.password << "' init '" << s.init << "' COM " << s.comNumber << " " << s.linkBaud;
}

struct FileRig : WindowRig {
    explicit FileRig(ProgramId id, PagesFactory pages = MakeGenerationPages) : WindowRig(id, std::move(pages)) {}

    LinkSettings link() {
        return {get<ui::ComboBox>("fcbConPort").itemIndex(), get<ui::ComboBox>("fcbConType").itemIndex(),
                get<ui::ComboBox>("fcbConBaud").itemIndex(),  get<ui::Edit>("feConNum").text(),
                get<ui::Edit>("feConPass").text(),            get<ui::Edit>("feConInit").text(),
                w().MainParam().ComNumber,                    w().MainParam().LinkBaud};
    }
    // As the engineer sets them: choosing in the lists runs their change handlers.
    void setLink(int port, int type, int baud, std::string number, std::string password, std::string init) {
        get<ui::ComboBox>("fcbConPort").userChoose(port);
        get<ui::ComboBox>("fcbConType").userChoose(type);
        get<ui::ComboBox>("fcbConBaud").userChoose(baud);
        get<ui::Edit>("feConNum").setText(std::move(number));
        get<ui::Edit>("feConPass").setText(std::move(password));
        get<ui::Edit>("feConInit").setText(std::move(init));
    }
    void save(const std::string& path) {
        dialogs.answerFile(path);
        ASSERT_TRUE(get<ui::MenuItem>("miZapiszPlik").userClick());
    }
    void load(const std::string& path) {
        dialogs.answerFile(path);
        ASSERT_TRUE(get<ui::MenuItem>("miOdczytajPlik").userClick());
    }
    // The boxes shown since the last call, as "E:" or "I:" + text.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& c : dialogs.calls()) {
            if (c.kind == DialogKind::Error) out.push_back("E:" + c.text);
            if (c.kind == DialogKind::Information) out.push_back("I:" + c.text);
        }
        dialogs.clearCalls();
        return out;
    }
    ByteVec image() {
        const auto image = w().store().FileImage();
        return {image.begin(), image.end()};
    }
    std::string caption() { return get<ui::Button>("fbPolacz").caption(); }
};

const std::string kSaved = "I:Zakończony zapis konfiguracji";
const std::string kLoaded = "I:Zakończony odczyt konfiguracji";
const std::string kSaveFailed = "E:Błąd zapisu konfiguracji";

struct ProgramCase {
    ProgramId id;
    std::size_t fileSize;
    const char* defaultName;
    int fastestBaud;  // last position of the speed list
    int fastestSpeed;
    bool readOnlyMessage;
};

const ProgramCase kPrograms[] = {
    {ProgramId::QorM0212, 946, "qor_m_0212.qrk", 7, 115200, true},
    {ProgramId::QorM0210, 956, "qor_m_0210.qrk", 5, 57600, true},
    {ProgramId::Qor3Sm, 801, "qor3_sm.qrk", 4, 19200, false},
    {ProgramId::Qor4Sm, 801, "qor4_sm.qrk", 4, 19200, false},
    {ProgramId::Qor2Sm, 789, "qor2_sm.qrk", 4, 19200, false},
    {ProgramId::QorSm, 794, "qor_sm.qrk", 4, 19200, true},
};

// Window -> file -> window gives the same file again: the link settings and the block survive.
TEST(FileCommandsTest, SaveThenLoadRoundTripsLinkSettingsAndBlockInEveryProgram) {
    for (const ProgramCase& c : kPrograms) {
        SCOPED_TRACE(c.defaultName);
        Folder dir;
        FileRig rig(c.id);
        rig.setLink(2, 1, c.fastestBaud, "0601234567", "tajne9", "AT&F;E0");
        const bool pages = c.id == ProgramId::QorM0212;  // the one generation with pages so far
        if (pages) rig.get<ui::SpinEdit>("fseiModemDzwonki").setValue(5);
        const LinkSettings saved = rig.link();
        EXPECT_EQ(saved.comNumber, 3);
        EXPECT_EQ(saved.linkBaud, c.fastestSpeed);

        const std::string path = dir.file("konfiguracja.qrk");
        rig.save(path);
        EXPECT_EQ(rig.boxes(), std::vector<std::string>{kSaved});
        const ByteVec file = readFile(path);
        EXPECT_EQ(file.size(), c.fileSize);
        EXPECT_EQ(file, rig.image());
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        const ui::FileDialogOptions& o = rig.dialogs.lastFileOptions();
        EXPECT_EQ(o.fileName, c.defaultName);
        EXPECT_EQ(o.filter, "Pliki typu konfiguracja Qor|*.qrk|Wszystkie pliki|*.*");
        EXPECT_EQ(o.defaultExt, "*.qrk");
        EXPECT_EQ(o.startFolder, ".");

        rig.setLink(0, 0, 0, "", "", "AT");
        if (pages) rig.get<ui::SpinEdit>("fseiModemDzwonki").setValue(7);
        rig.load(path);
        EXPECT_EQ(rig.boxes(), std::vector<std::string>{kLoaded});
        EXPECT_EQ(rig.link(), saved);
        if (pages) {
            EXPECT_EQ(rig.get<ui::SpinEdit>("fseiModemDzwonki").value(), 5);
        }
        EXPECT_EQ(rig.caption(), "&Połącz");
        rig.w().EncodeSettings();
        EXPECT_EQ(rig.image(), file);
    }
}


TEST(FileCommandsTest, DialogsOfferTheProgramsNameThenTheLastChoice) {
    Folder dir;
    {
        // The Qor-m 02.12 window names the file by the selected version before every dialog.
        FileRig rig(ProgramId::QorM0212);
        ASSERT_TRUE(rig.get<ui::ComboBox>("fcbWersja").userChoose(1));  // the person picks 02.11
        rig.save(dir.file("a.qrk"));
        EXPECT_EQ(rig.dialogs.lastFileOptions().fileName, "qor_m_0211.qrk");
        EXPECT_EQ(readFile(dir.file("a.qrk")).size(), 944u);
        rig.dialogs.answerCancel();
        rig.get<ui::MenuItem>("miOdczytajPlik").userClick();
        EXPECT_EQ(rig.dialogs.lastFileOptions().fileName, "qor_m_0211.qrk");
        rig.save(dir.file("b.qrk"));
        EXPECT_EQ(rig.dialogs.lastFileOptions().fileName, "qor_m_0211.qrk");
    }
    {
        // The others: their name first, then what was chosen in that dialog.
        FileRig rig(ProgramId::Qor4Sm);
        rig.save(dir.file("c.qrk"));
        EXPECT_EQ(rig.dialogs.lastFileOptions().fileName, "qor4_sm.qrk");
        rig.dialogs.answerCancel();
        rig.get<ui::MenuItem>("miOdczytajPlik").userClick();
        EXPECT_EQ(rig.dialogs.lastFileOptions().fileName, "qor4_sm.qrk");  // the open dialog's own
        rig.save(dir.file("d.qrk"));
        EXPECT_EQ(rig.dialogs.lastFileOptions().fileName, dir.file("c.qrk"));
        EXPECT_EQ(rig.boxes(), (std::vector<std::string>{kSaved, kSaved}));
    }
    {
        // A cancelled save writes nothing and shows nothing.
        FileRig rig(ProgramId::Qor2Sm);
        rig.dialogs.answerCancel();
        rig.get<ui::MenuItem>("miZapiszPlik").userClick();
        EXPECT_TRUE(rig.boxes().empty());
    }
}

// Each refused file leaves header, record, block and window as they were, with its exact message.
TEST(FileCommandsTest, RefusedFilesChangeNothing) {
    struct Refusal {
        ProgramId id;
        std::string name;
        std::function<ByteVec(ByteVec)> damage;  // from a good file of the program
        std::string message;
    };
    const std::string unknown = "E:Błędny format konfiguracji (nieznany format)";
    auto truncate = [](std::size_t by) { return [by](ByteVec f) { f.resize(f.size() - by); return f; }; };
    auto patch = [](std::size_t at, std::uint8_t value) {
        return [at, value](ByteVec f) { f[at] = value; return f; };
    };
    auto version = [](std::string text) {
        return [text](ByteVec f) {
            f[4] = static_cast<std::uint8_t>(text.size());
            std::copy(text.begin(), text.end(), f.begin() + 5);
            return f;
        };
    };
    const std::vector<Refusal> cases = {
        {ProgramId::QorM0212, "missing", nullptr, "E:Błąd odczytu konfiguracji"},
        {ProgramId::QorM0212, "block one byte short", truncate(1), unknown},
        {ProgramId::QorM0212, "header and record only", truncate(800), unknown},
        {ProgramId::QorM0212, "shorter than the header", [](ByteVec f) { f.resize(2); return f; }, unknown},
        {ProgramId::QorM0212, "empty", [](ByteVec) { return ByteVec{}; }, unknown},
        {ProgramId::QorM0212, "sm header format", patch(0, 1), unknown},
        {ProgramId::QorM0212, "record length 142", patch(1, 142), unknown},
        {ProgramId::QorM0212, "identifier of 02.11", patch(146, 0x11),
         "E:Błędny format konfiguracji (nieobsługiwana wersja Qor-m)"},
        {ProgramId::QorM0212, "another family's version", version("QOR v03.01"), unknown},
        {ProgramId::QorSm, "block one byte short", truncate(1), unknown},
        {ProgramId::QorSm, "check byte", patch(146 + 100, 0x5A), "E:Błędny format konfiguracji (błąd CRC)"},
        {ProgramId::Qor3Sm, "missing", nullptr, "E:Błąd odczytu konfiguracji"},
        {ProgramId::Qor3Sm, "block one byte short", truncate(1), unknown},
        {ProgramId::Qor3Sm, "Qor-m header format", patch(0, 2), unknown},
        {ProgramId::Qor2Sm, "Qor3-sm's version", version("QOR v03.01"),
         "E:Błędny format konfiguracji (nieobsługiwana wersja Qor2-sm \"QOR v03.01\")"},
        {ProgramId::Qor4Sm, "check byte", patch(146 + 10, 0x5A), "E:Błędny format konfiguracji (błąd CRC)"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(std::string(settings::Profile(c.id).programName) + ": " + c.name);
        Folder dir;
        FileRig rig(c.id);
        // The offered file carries other link settings than the window shows.
        rig.setLink(4, 1, 1, "111", "aaa", "ATX1");
        rig.save(dir.file("good.qrk"));
        const ByteVec good = readFile(dir.file("good.qrk"));
        rig.setLink(1, 0, 3, "222", "bbb", "ATX2");
        rig.w().EncodeSettings();
        const ByteVec before = rig.image();
        const LinkSettings link = rig.link();
        rig.boxes();

        const std::string path = dir.file("offered.qrk");
        if (c.damage) writeFile(path, c.damage(good));
        rig.load(path);
        EXPECT_EQ(rig.boxes(), std::vector<std::string>{c.message});
        EXPECT_EQ(rig.link(), link);
        EXPECT_EQ(rig.image(), before);
        EXPECT_EQ(rig.caption(), "&Połącz");
    }
}

TEST(FileCommandsTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    for (const ProgramCase& c : kPrograms) {
        SCOPED_TRACE(c.defaultName);
        Folder dir;
        FileRig rig(c.id);
        const std::string path = dir.file("tylko.qrk");
        writeFile(path, {1, 2, 3});
        // Read-only by its permission bits, which do not stop root: the mark is what counts.
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        rig.save(path);
        std::vector<std::string> expected{kSaveFailed};
        if (c.readOnlyMessage)
            expected.insert(expected.begin(), "E:Plik tylko.qrk posiada atrybut: tylko do odczytu");
        EXPECT_EQ(rig.boxes(), expected);
        EXPECT_EQ(readFile(path), (ByteVec{1, 2, 3}));

        rig.save(dir.file("brak/x.qrk"));  // a folder that does not exist
        EXPECT_EQ(rig.boxes(), std::vector<std::string>{kSaveFailed});
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1);
    }
}

// After an accepted load the window goes back to the mode its connect button tells; a connection
// being made or ended stays busy. The Qor-m windows keep the link controls of an open link.
TEST(FileCommandsTest, LoadKeepsConnectedAndBusyModes) {
    struct ModeCase {
        ProgramId id;
        UiMode before;
        const char* captionAfter;
        bool linkFromFile;
    };
    const ModeCase cases[] = {
        {ProgramId::QorM0212, UiMode::umIdle, "&Połącz", true},
        {ProgramId::QorM0212, UiMode::umConnected, "&Rozłącz", false},
        {ProgramId::QorM0212, UiMode::umBusy, "Przer&wij", false},
        {ProgramId::QorM0210, UiMode::umBusyNoAbort, "Przer&wij", false},
        {ProgramId::Qor3Sm, UiMode::umConnected, "&Rozłącz", true},
        {ProgramId::Qor3Sm, UiMode::umBusy, "Przer&wij", true},
        {ProgramId::QorSm, UiMode::umConnected, "&Rozłącz", true},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::string(settings::Profile(c.id).programName) + " mode " +
                     std::to_string(static_cast<int>(c.before)));
        Folder dir;
        FileRig rig(c.id);
        rig.setLink(5, 1, 2, "333", "ccc", "ATX3");
        const LinkSettings inFile = rig.link();
        rig.save(dir.file("k.qrk"));
        rig.setLink(0, 0, 3, "", "", "AT");
        const LinkSettings shown = rig.link();
        rig.w().SetUiMode(c.before);
        const bool readEnabled = rig.get<ui::Button>("fbOdczyt").enabled();
        rig.boxes();

        rig.load(dir.file("k.qrk"));
        EXPECT_EQ(rig.boxes(), std::vector<std::string>{kLoaded});
        EXPECT_EQ(rig.caption(), c.captionAfter);
        EXPECT_EQ(rig.get<ui::Button>("fbOdczyt").enabled(), readEnabled);
        EXPECT_EQ(rig.link(), c.linkFromFile ? inFile : shown);
    }
}

// What a record from outside may do to the link controls: a port outside COM 1..8 and a speed the
// list lacks change nothing, control characters never reach the modem texts.
TEST(FileCommandsTest, RecordFromFileSelectsOnlyWhatTheListsOffer) {
    for (ProgramId id : {ProgramId::QorM0212, ProgramId::Qor4Sm}) {
        SCOPED_TRACE(settings::Profile(id).programName);
        Folder dir;
        FileRig rig(id);
        rig.setLink(3, 1, 2, "444", "ddd", "ATX4");
        rig.save(dir.file("k.qrk"));
        ByteVec file = readFile(dir.file("k.qrk"));
        rig.setLink(1, 0, 3, "", "", "AT");
        const LinkSettings shown = rig.link();

        constexpr std::size_t kRecord = 3;
        file[kRecord + 32] = 9;                             // COM 9
        file[kRecord + 34] = 0x00; file[kRecord + 35] = 0x96;  // 38400
        file[kRecord + 36] = 0x00; file[kRecord + 37] = 0x00;
        const std::string number = "12\r\n+++ATH\x07";
        file[kRecord + 39] = static_cast<std::uint8_t>(number.size());
        std::copy(number.begin(), number.end(), file.begin() + kRecord + 40);
        file[kRecord + 38] = 7;    // no such connection type
        file[kRecord + 92] = 200;  // init string longer than its 50 characters
        writeFile(dir.file("k.qrk"), file);

        rig.load(dir.file("k.qrk"));
        EXPECT_EQ(rig.boxes().back(), kLoaded);
        LinkSettings expected = shown;  // the cable link stays chosen
        expected.number = "12+++ATH";
        expected.password = "ddd";
        expected.init = "ATX4";
        if (id == ProgramId::QorM0212) {  // 38400 is in the Qor-m 02.12 list
            expected.baud = 5;
            expected.linkBaud = 38400;
        }
        EXPECT_EQ(rig.link(), expected);
    }
}

// The Qor3-sm, Qor4-sm and Qor2-sm windows copy the link controls into the record on every change
// of the lists; the others when the settings are encoded.
TEST(FileCommandsTest, ListChangesUpdateTheRecordInQor3Qor4AndQor2Sm) {
    for (const ProgramCase& c : kPrograms) {
        SCOPED_TRACE(c.defaultName);
        FileRig rig(c.id);
        const settings::ConnectionRecord before = rig.w().store().record();
        rig.get<ui::ComboBox>("fcbConPort").userChoose(6);
        rig.get<ui::ComboBox>("fcbConType").userChoose(1);
        rig.get<ui::ComboBox>("fcbConBaud").userChoose(1);
        const settings::ConnectionRecord& after = rig.w().store().record();
        const bool atOnce = c.id == ProgramId::Qor3Sm || c.id == ProgramId::Qor4Sm || c.id == ProgramId::Qor2Sm;
        if (atOnce) {
            EXPECT_EQ(after.comPort, 7);
            EXPECT_EQ(after.connectionType, 1);
            EXPECT_EQ(after.speed, 2400);
            EXPECT_EQ(after.versionString, before.versionString);
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

// After a refused file the Qor3-sm, Qor4-sm and Qor2-sm windows rebuild record and block from the
// window (the phone number reaches the record only then); the others leave them as they were.
TEST(FileCommandsTest, RefusedFileRebuildsTheRecordInQor3Qor4AndQor2Sm) {
    for (const ProgramCase& c : kPrograms) {
        SCOPED_TRACE(c.defaultName);
        Folder dir;
        FileRig rig(c.id);
        const std::string before = rig.w().store().record().phoneNumber;
        rig.get<ui::Edit>("feConNum").setText("5550001");
        rig.load(dir.file("brak.qrk"));
        writeFile(dir.file("krotki.qrk"), ByteVec(100, 1));
        rig.load(dir.file("krotki.qrk"));
        EXPECT_EQ(rig.boxes(), (std::vector<std::string>{"E:Błąd odczytu konfiguracji",
                                                         "E:Błędny format konfiguracji (nieznany format)"}));
        const bool rebuilds = c.id == ProgramId::Qor3Sm || c.id == ProgramId::Qor4Sm || c.id == ProgramId::Qor2Sm;
        EXPECT_EQ(rig.w().store().record().phoneNumber, rebuilds ? "5550001" : before);
    }
}

// Pages whose validation finds one fault.
class InvalidPages : public GenerationPages {
public:
    using GenerationPages::GenerationPages;
    void Validate(ErrorList& errors, settings::Bytes) override { errors.add("Błędny numer portu"); }
};

TEST(FileCommandsTest, InvalidSettingsAreNotSaved) {
    FileRig rig(ProgramId::QorM0210, [](TMainForm& w) { return std::make_unique<InvalidPages>(w); });
    rig.get<ui::ComboBox>("fcbConPort").userChoose(4);
    const auto record = rig.w().store().record();
    rig.get<ui::MenuItem>("miZapiszPlik").userClick();
    ASSERT_EQ(rig.dialogs.calls().size(), 1u);  // the error list, no file dialog
    EXPECT_EQ(rig.dialogs.calls()[0].kind, DialogKind::Modal);
    EXPECT_EQ(rig.dialogs.calls()[0].text, "Błędny numer portu");
    EXPECT_EQ(rig.w().store().record(), record);  // nothing encoded either
}

}  // namespace
}  // namespace qor::configurator::test
