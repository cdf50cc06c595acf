#include "monitor/MonitorIni.h"
#include "tests/TempFolder.h"
#include "tests/monitor/TableModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace qor::monitor {
namespace {

namespace fs = std::filesystem;

// The default file of build 2.07, byte for byte: sections and keys in their order, CR LF.
std::string goldenDefault207() {
    std::string s =
        "[Qor-m monitor]\r\nVer=2.07\r\n"
        "[Parametry sterownika]\r\nVer=\r\nCntR=1\r\nRtcTm=04-01-01 01:01:01\r\n"
        "RsB=9600 bit/s\r\nPNum=0202122\r\nPLog=vrk\r\nPPass=vrk\r\nInitD=AT\r\nInitI=AT\r\n"
        "[Parametry odczytow]\r\nPerM=nieaktywny\r\nPerP=\r\n";
    for (int n = 1; n <= 4; ++n) {
        const std::string p = "L" + std::to_string(n) + "_";
        s += p + "typ=Nieaktywny\r\n" + p + "num=0\r\n" + p + "tab=standardowy\r\n" + p +
             "bod=4800 bit/s\r\n";
    }
    s += "[Parametry serwera]\r\nIpSMTP=001.002.003.004\r\nEMS=qor@example.com\r\n"
         "EMR=odbiorca1@example.com,odbiorca2@example.com,odbiorca3@example.com,"
         "odbiorca4@example.com\r\nEMSub=temat\r\nEMMes=wiadomosc\r\nEMUser=\r\nEMPass=\r\n"
         "SendTm=\r\n";
    return s;
}

struct IniFixture : ::testing::Test {
    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};
    const fs::path& dir = folder.path;
    MonitorBuild build = monitorBuild(BuildId::V207);
    TableModel tables{build};
    ReadModeState mode{0, "nieaktywny"};
    static std::string bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(IniFixture, DefaultFileGoldenBytesAndPasswordsNeverSaved) {
    tables.setValue({Grid::Sterownik, 2}, "tajne");  // the access row is not saved
    ASSERT_FALSE(saveIniFile(build, tables, "./default.ini"));
    EXPECT_EQ(bytes("default.ini"), goldenDefault207());
    EXPECT_EQ(bytes("default.ini").find("tajne"), std::string::npos);
    EXPECT_EQ(fs::status("default.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // 2.05b adds its PIN key after InitI.
    const MonitorBuild b205 = monitorBuild(BuildId::V205b);
    TableModel t205(b205);
    IniFile ini;
    saveIniTables(b205, t205, ini);
    EXPECT_NE(ini.serialize().find("InitI=AT\r\nPIN=\r\n[Parametry odczytow]"), std::string::npos);
    EXPECT_NE(ini.serialize().find("Ver=2.05b\r\n"), std::string::npos);
}

TEST_F(IniFixture, SaveIntoAnExistingFileReplacesOnlyTheMonitorsKeys) {
    std::ofstream("inny.ini", std::ios::binary)
        << "; plik serwisanta\r\n[Obcy]\r\nA=1\r\n[parametry SERWERA]\r\nems=stary\r\nX=2\r\n";
    tables.setValue(MonitorBuild::modeRow, "co miesiąc");
    ASSERT_FALSE(saveIniFile(build, tables, "inny.ini"));
    const std::string s = bytes("inny.ini");
    EXPECT_EQ(s.rfind("; plik serwisanta\r\n[Obcy]\r\nA=1\r\n[parametry SERWERA]\r\n"
                      "ems=qor@example.com\r\nX=2\r\nIpSMTP=",
                      0),
              0u);
    EXPECT_NE(s.find("PerM=co miesi\xb9" "c\r\n"), std::string::npos);  // cp1250 on disk
    EXPECT_EQ(s.find("stary"), std::string::npos);
}

// Runs fn where a file's permission bits hold: as this user, or, under root, in a child process
// that has become nobody (files it must reach are given to nobody first).
bool asUserBoundByPermissions(const std::vector<fs::path>& files, const std::function<bool()>& fn) {
    if (::geteuid() != 0) return fn();
    for (const auto& f : files) (void)!::chown(f.c_str(), 65534, 65534);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(fn() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// A save rewrites an existing file whole or not at all: a file it cannot read whole is left as
// it was and the save reports the write failure; what it rewrites keeps line ends and spelling.
TEST_F(IniFixture, SaveNeverLosesTheFilesOtherLines) {
    const std::string big = "[Obcy]\r\nA=" + std::string((16u << 20) - 11, 'x') + "\r\nB=1\r\n";
    std::ofstream("big.ini", std::ios::binary) << big;
    EXPECT_EQ(saveIniFile(build, tables, "big.ini"),
              std::optional<std::string>("Unable to write to big.ini"));
    EXPECT_TRUE(bytes("big.ini") == big);

    std::ofstream("tajny.ini", std::ios::binary) << "[Obcy]\r\nA=1\r\n";
    fs::permissions("tajny.ini", fs::perms::owner_write);
    fs::permissions(dir, fs::perms::all);
    EXPECT_TRUE(asUserBoundByPermissions({dir / "tajny.ini"}, [&] {
        return saveIniFile(build, tables, (dir / "tajny.ini").string()) ==
               "Unable to write to " + (dir / "tajny.ini").string();
    }));
    fs::permissions("tajny.ini", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(bytes("tajny.ini"), "[Obcy]\r\nA=1\r\n");

    // LF line ends and keys spelled otherwise stay; a file reached through a link is kept whole.
    fs::create_directory("pliki");
    std::ofstream("pliki/lf.ini", std::ios::binary)
        << "[Obcy]\nA=1\n[QOR-M MONITOR]\nVER=stara\n[parametry serwera]\nemSUB=stary\n";
    fs::create_symlink("pliki/lf.ini", "lf.ini");
    ASSERT_FALSE(saveIniFile(build, tables, "lf.ini"));
    EXPECT_TRUE(fs::is_symlink("lf.ini"));
    const std::string s = bytes("pliki/lf.ini");
    EXPECT_EQ(s.rfind("[Obcy]\nA=1\n[QOR-M MONITOR]\nVER=2.07\n[parametry serwera]\nemSUB=temat\n"
                      "IpSMTP=001.002.003.004\n",
                      0),
              0u);
    EXPECT_EQ(s.find('\r'), std::string::npos);
    EXPECT_EQ(s.substr(s.size() - 18), "L4_bod=4800 bit/s\n");
}

// A file whose first line ends in a bare CR and whose others end in LF, with blank lines between
// its sections and one key missing: the save adds the key after the last of its section with the
// LF of that line, and every line of the file keeps its bytes, the blank lines included.
TEST_F(IniFixture, SaveKeepsBlankLinesAndGivesAnAddedKeyTheLineEndItFollows) {
    std::string lf = goldenDefault207();
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
    for (std::size_t at = lf.find("\n["); at != std::string::npos; at = lf.find("\n[", at + 3))
        lf.insert(at + 1, "\n");
    lf[lf.find('\n')] = '\r';
    std::string missing = lf;
    missing.erase(missing.find("CntR=1\n"), 7);
    std::ofstream("default.ini", std::ios::binary) << missing;

    ASSERT_FALSE(saveIniFile(build, tables, "./default.ini"));
    std::string expected = missing;
    expected.insert(expected.find("InitI=AT\n") + 9, "CntR=1\n");
    EXPECT_EQ(bytes("default.ini"), expected);
    EXPECT_NE(expected.find("InitI=AT\nCntR=1\n\n[Parametry odczytow]\n"), std::string::npos);
    EXPECT_EQ(expected.rfind("[Qor-m monitor]\rVer=2.07\n\n[Parametry sterownika]\n", 0), 0u);
}

TEST_F(IniFixture, LoadReadsNamesWithoutCaseAndBringsThePeriodRowInLine) {
    tables.setValue(MonitorBuild::modeRow, "codziennie");
    mode.lastReadMode = "codziennie";
    IniFile ini = IniFile::parse(goldenDefault207());
    ini.write("PARAMETRY ODCZYTOW", "perm", "w cyklu godzinnym");
    ini.write("Parametry odczytow", "PERP", "2 godziny");
    ini.write("parametry serwera", "emsub", "Zażółć");
    ASSERT_EQ(loadIniTables(build, IniFile::parse(ini.serialize()), tables, mode), IniLoad::Loaded);
    EXPECT_EQ(tables.value(MonitorBuild::modeRow), "w cyklu godzinnym");
    EXPECT_EQ(tables.shape(MonitorBuild::periodRow).label, " Interwał godzinny");
    EXPECT_EQ(tables.value(MonitorBuild::periodRow), "2 godziny");
    EXPECT_EQ(mode.lastReadMode, "w cyklu godzinnym");
    EXPECT_EQ(mode.readMode, 4);
    EXPECT_EQ(tables.value({Grid::Serwer, 4}), "Zażółć");
    EXPECT_FALSE(checkReadingPeriod(build, tables, mode));  // the timer keeps "2 godziny"
}

TEST_F(IniFixture, MissingKeysGiveErrorAndAModeWithoutPeriodIgnoresPerP) {
    std::string text = goldenDefault207();
    text.erase(text.find("EMS=qor@example.com\r\n"), 21);
    IniFile ini = IniFile::parse(text);
    ini.write("Parametry odczytow", "PerP", "15");
    tables.setValue({Grid::Sterownik, 2}, "zostaje");
    ASSERT_EQ(loadIniTables(build, ini, tables, mode), IniLoad::Loaded);
    EXPECT_EQ(tables.value({Grid::Serwer, 2}), "ERROR");
    EXPECT_EQ(tables.value(MonitorBuild::periodRow), "");
    EXPECT_EQ(tables.value({Grid::Sterownik, 2}), "zostaje");

    IniFile bad = IniFile::parse("[Qor-m monitor]\r\nVer=2.07\r\n[Parametry odczytow]\r\nPerM=zly\r\n");
    TableModel t(build);
    ASSERT_EQ(loadIniTables(build, bad, t, mode), IniLoad::Loaded);
    EXPECT_EQ(t.value(MonitorBuild::modeRow), "zly");
    EXPECT_EQ(t.value({Grid::Sterownik, 3}), "1");  // "ERROR" cannot go into the spin row
    EXPECT_EQ(t.value({Grid::Sterownik, 5}), "ERROR");
}

// A value is read back cut to 2047 characters, however many bytes each takes.
TEST_F(IniFixture, ValuesLoadCutTo2047Characters) {
    IniFile ini = IniFile::parse(goldenDefault207());
    std::string longText;
    for (int i = 0; i < 2100; ++i) longText += "ą";
    ini.write("Parametry serwera", "EMMes", longText);
    ini.write("Parametry serwera", "EMSub", std::string(2047, 'x'));
    ASSERT_EQ(loadIniTables(build, IniFile::parse(ini.serialize()), tables, mode), IniLoad::Loaded);
    EXPECT_EQ(tables.value({Grid::Serwer, 5}), longText.substr(0, 2 * 2047));
    EXPECT_EQ(tables.value({Grid::Serwer, 4}), std::string(2047, 'x'));
}

TEST_F(IniFixture, VersionMismatchGivesOneBoxAndChangesNothing) {
    const MonitorBuild b205 = monitorBuild(BuildId::V205b);
    TableModel t205(b205);
    t205.setValue({Grid::Serwer, 4}, "inny temat");
    ASSERT_FALSE(saveIniFile(b205, t205, "plik205.ini"));
    EXPECT_EQ(loadIniFile(build, "plik205.ini", tables, mode),
              std::optional<std::string>("Błędny format pliku plik205.ini."));
    EXPECT_EQ(tables.value({Grid::Serwer, 4}), "temat");
    std::ofstream("ver.ini") << "[Qor-m monitor]\r\nver=2.07 \r\n";
    EXPECT_TRUE(loadIniFile(build, "ver.ini", tables, mode));  // compared exactly
    EXPECT_EQ(loadIniFile(build, "brak.ini", tables, mode),
              std::optional<std::string>("Błędny format pliku brak.ini."));
}

TEST_F(IniFixture, DefaultIniCreatedOnFirstStartAndLoadedOnTheNext) {
    ASSERT_FALSE(fs::exists("default.ini"));
    tables.setValue(MonitorBuild::modeRow, "co miesiąc");
    checkReadingPeriod(build, tables, mode);
    tables.setValue(MonitorBuild::periodRow, "15");
    ASSERT_FALSE(saveIniFile(build, tables, "./default.ini"));
    TableModel next(build);
    ReadModeState m{0, "nieaktywny"};
    ASSERT_FALSE(loadIniFile(build, kDefaultIni, next, m));
    EXPECT_EQ(next.value(MonitorBuild::modeRow), "co miesiąc");
    EXPECT_EQ(next.value(MonitorBuild::periodRow), "15");
    EXPECT_FALSE(checkReadingPeriod(build, next, m));
}

TEST_F(IniFixture, UnwritableFileNamesItsPath) {
    std::ofstream("ro.ini") << "[X]\r\n";
    fs::permissions("ro.ini", fs::perms::owner_read);
    EXPECT_EQ(saveIniFile(build, tables, "ro.ini"),
              std::optional<std::string>("Unable to write to ro.ini"));
    EXPECT_EQ(bytes("ro.ini"), "[X]\r\n");
}

}  // namespace
}  // namespace qor::monitor
