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

// A rewrite keeps each line's bytes and end and the spelling of a key it replaces; a line added
// ends as the line it follows, so it can never join a blank line after it into one line end.
// Each case writes a key in place, a key missing in its section and a missing section.
TEST(IniFileTest, AddedLinesEndAsTheLineTheyFollow) {
    struct Case {
        const char* name;
        std::string file;
        std::string expected;
    };
    const Case cases[] = {
        {"CR", "[A]\rx=1\r\r[B]\ry=2\r", "[A]\rx=nowe\rk=1\r\r[B]\ry=2\r[C]\rk=1\r"},
        {"LF", "[A]\nx=1\n\n[B]\ny=2\n", "[A]\nx=nowe\nk=1\n\n[B]\ny=2\n[C]\nk=1\n"},
        {"CR LF", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
         "[A]\r\nx=nowe\r\nk=1\r\n\r\n[B]\r\ny=2\r\n[C]\r\nk=1\r\n"},
        {"mixed", "[A]\r\nx=1\n\r\n[B]\ry=2\r\n", "[A]\r\nx=nowe\nk=1\n\r\n[B]\ry=2\r\n[C]\r\nk=1\r\n"},
        // A first line ending in a bare CR before LF lines and a blank LF line.
        {"CR first, blank LF last", "[B]\ry=2\n[A]\n\n", "[B]\ry=2\n[A]\nX=nowe\nk=1\n\n[C]\nk=1\n"},
        {"no final line end", "[A]\r\nx=1", "[A]\r\nx=nowe\r\nk=1\r\n[C]\r\nk=1"},
        {"no final line end, mostly LF", "[A]\nx=1\r\n[B]\ny=2\n[D]\nz=3",
         "[A]\nx=nowe\r\nk=1\r\n[B]\ny=2\n[D]\nz=3\n[C]\nk=1"},
        {"blank lines between sections", "[A]\r\nx=1\r\n\r\n\r\n[B]\r\n",
         "[A]\r\nx=nowe\r\nk=1\r\n\r\n\r\n[B]\r\n[C]\r\nk=1\r\n"},
        {"comment last in its section", "[A]\nx = 1\n; x\r\n[B]\n", "[A]\nx =nowe\n; x\r\nk=1\r\n[B]\n[C]\nk=1\n"},
        {"empty file", "", "[a]\r\nX=nowe\r\nk=1\r\n[C]\r\nk=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile f = IniFile::parse(c.file);
        f.write("a", "X", "nowe");
        f.write("A", "k", "1");
        f.write("C", "k", "1");
        EXPECT_EQ(f.serialize(), c.expected);
        // What was written reads back, and rewriting the same keys changes no byte.
        IniFile back = IniFile::parse(f.serialize());
        EXPECT_EQ(back.read("A", "k"), "1");
        EXPECT_EQ(back.read("C", "k"), "1");
        back.write("A", "k", "1");
        back.write("C", "k", "1");
        EXPECT_EQ(back.serialize(), c.expected);
    }
    IniFile unchanged = IniFile::parse("[A]\nx=1\r\n\r\n;\xb3\xb9");
    EXPECT_EQ(unchanged.serialize(), "[A]\nx=1\r\n\r\n;\xb3\xb9");
}

// Found by fuzzing the monitor's save: a first line ending in CR, the others in LF, a blank line
// closing a section that lacks its keys. The blank line stays and no line end joins another.
TEST(IniFileTest, KeysAddedBeforeABlankLineKeepIt) {
    IniFile f = IniFile::parse("[Qor-m monitor]\rVer=2.07\n[Parametry sterownika]\n\n");
    f.write("Qor-m monitor", "Ver", "2.07");
    f.write("Parametry sterownika", "Ver", "02.12");
    f.write("Parametry sterownika", "CntR", "3");
    EXPECT_EQ(f.serialize(),
              "[Qor-m monitor]\rVer=2.07\n[Parametry sterownika]\nVer=02.12\nCntR=3\n\n");
    EXPECT_EQ(IniFile::parse(f.serialize()).lines().size(), 6u);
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
