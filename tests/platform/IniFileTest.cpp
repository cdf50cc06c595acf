#include "platform/IniFile.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace qor {
namespace {

namespace fs = std::filesystem;

using TempDir = qor::test::TempFolder;

std::string readBytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

TEST(IniFileTest, ReadsCaseInsensitiveNamesAndWholeValues) {
    const IniFile f = IniFile::parse(
        "; comment\r\n[Sekcja]\r\nKlucz=a=b ; c \r\n[inna]\nklucz=2\rPUSTY=\r\n"
        "Dlugi=" + std::string(3000, 'x') + "\r\n[Polskie]\r\nTekst=za\xbf\xf3\xb3\xe6\r\n");
    EXPECT_EQ(f.read("sekcja", "KLUCZ"), "a=b ; c ");
    EXPECT_EQ(f.read("INNA", "Klucz"), "2");
    EXPECT_EQ(f.read("Inna", "pusty"), "");
    EXPECT_EQ(f.read("inna", "dlugi")->size(), 3000u);
    EXPECT_EQ(f.read("Polskie", "Tekst"), "zażółć");
    EXPECT_FALSE(f.read("Sekcja", "Brak"));
    EXPECT_FALSE(f.read("Brak", "Klucz"));
    EXPECT_EQ(f.read("Brak", "Klucz", "ERROR"), "ERROR");
    // A key of another section is not found through this one.
    EXPECT_FALSE(f.read("Polskie", "Klucz"));
}

TEST(IniFileTest, WritesInPlaceAppendsAndKeepsOtherLines) {
    IniFile f = IniFile::parse("[A]\nx=1\n; uwaga\ny=2\n\n[B]\nz=3\n");
    f.write("a", "Y", "nowe");      // replaced in place
    f.write("A", "w", "dopisane");  // appended to its section, before the blank line
    f.write("C", "k", "ł");         // a new section at the end
    EXPECT_EQ(f.serialize(), "[A]\nx=1\n; uwaga\ny=nowe\nw=dopisane\n\n[B]\nz=3\n[C]\nk=\xb3\n");

    // A value with line ends (text from a module) cannot plant a key that is read before the
    // real one.
    IniFile g;
    g.write("S", "EMS", "a@b\rEMR=obcy\nx");
    g.write("S", "EMR", "r@b");
    const IniFile back = IniFile::parse(g.serialize());
    EXPECT_EQ(back.read("S", "EMR"), "r@b");
    EXPECT_EQ(back.read("S", "EMS"), "a@bEMR=obcyx");
}

// A rewrite keeps each line's own end and the spelling of a key it replaces; added lines end as
// the file's first line does.
TEST(IniFileTest, RewriteKeepsLineEndsAndKeySpelling) {
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"[A]\nems = stare\n; x\r\n[B]\nz=3", "[A]\nems =nowe\n; x\r\nk=1\n[B]\nz=3\n[C]\nk=1\n"},
        {"[A]\r\nEMS=stare\r\n", "[A]\r\nEMS=nowe\r\nk=1\r\n[C]\r\nk=1\r\n"},
        {"\r[a]\rEms=\r", "\r[a]\rEms=nowe\rk=1\r[C]\rk=1\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        IniFile f = IniFile::parse(c.file);
        f.write("a", "EMS", "nowe");
        f.write("A", "k", "1");
        f.write("C", "k", "1");
        EXPECT_EQ(f.serialize(), c.expected);
    }
    IniFile unchanged = IniFile::parse("[A]\nx=1\r\n\r\n;\xb3\xb9");
    EXPECT_EQ(unchanged.serialize(), "[A]\nx=1\r\n\r\n;\xb3\xb9");
}

TEST(IniFileTest, SaveReplacesWholeFileOwnerOnly) {
    TempDir dir;
    const std::string p = dir.file("a.ini");
    IniFile f;
    f.write("S", "k", "v");
    ASSERT_TRUE(f.save(p));
    EXPECT_EQ(readBytes(p), "[S]\r\nk=v\r\n");
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // An existing file keeps its permissions; no temporary file stays behind.
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    f.write("S", "k", "w");
    ASSERT_TRUE(f.save(p));
    EXPECT_EQ(readBytes(p), "[S]\r\nk=w\r\n");
    EXPECT_TRUE((fs::status(p).permissions() & fs::perms::group_read) != fs::perms::none);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1);
    EXPECT_EQ(IniFile::load(p)->read("s", "K"), "w");
    EXPECT_FALSE(IniFile::load(dir.file("brak.ini")));
}

TEST(IniFileTest, FailedSaveLeavesTheOldFile) {
    TempDir dir;
    const std::string p = dir.file("ro.ini");
    writeBytes(p, "[S]\r\nk=stare\r\n");
    fs::permissions(p, fs::perms::owner_read);
    IniFile f;
    f.write("S", "k", "nowe");
    EXPECT_FALSE(f.save(p));  // a read-only file
    EXPECT_EQ(readBytes(p), "[S]\r\nk=stare\r\n");
    EXPECT_FALSE(f.save(dir.path.string()));  // a folder
    const fs::path sub = dir.path / "zamkniety";
    fs::create_directory(sub);
    fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_FALSE(f.save((sub / "x.ini").string()));
    }
}

}  // namespace
}  // namespace qor

TEST(IniFileLoad, AFolderOrMissingFileReadsAsNoFile) {
    const qor::test::TempFolder dir;
    std::filesystem::create_directories(dir.path / "default.ini");
    EXPECT_FALSE(qor::IniFile::load(dir.file("default.ini")));
    EXPECT_FALSE(qor::IniFile::load(dir.file("missing.ini")));
}
