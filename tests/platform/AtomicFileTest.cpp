#include "platform/AtomicFile.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qor {
namespace {

namespace fs = std::filesystem;

using Folder = qor::test::TempFolder;

std::string contents(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::perms permsOf(const std::string& p) { return fs::status(p).permissions() & fs::perms::all; }

TEST(AtomicFileTest, NewFileIsOwnerOnlyAndReplacingKeepsPermissions) {
    Folder dir;
    const std::string p = dir.file("a.qrk");
    ASSERT_EQ(WriteFileAtomically(p, std::string("\x02\x8F\x00", 3)), FileWriteStatus::Written);
    EXPECT_EQ(contents(p), std::string("\x02\x8F\x00", 3));
    EXPECT_EQ(permsOf(p), fs::perms::owner_read | fs::perms::owner_write);

    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(WriteFileAtomically(p, "nowe"), FileWriteStatus::Written);
    EXPECT_EQ(contents(p), "nowe");
    EXPECT_EQ(permsOf(p), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.entries(), 1u);  // no temporary left behind
}

// The read-only mark is the owner's write bit, also for a user the bits do not stop (root).
TEST(AtomicFileTest, ReadOnlyTargetAndUnwritablePlacesLeaveEverythingAsItWas) {
    Folder dir;
    const std::string p = dir.file("ro.qrk");
    ASSERT_EQ(WriteFileAtomically(p, "stare"), FileWriteStatus::Written);
    EXPECT_FALSE(IsReadOnlyFile(p));
    fs::permissions(p, fs::perms::owner_read | fs::perms::group_write | fs::perms::others_write);
    EXPECT_TRUE(IsReadOnlyFile(p));
    EXPECT_EQ(WriteFileAtomically(p, "nowe"), FileWriteStatus::ReadOnly);
    EXPECT_EQ(contents(p), "stare");

    EXPECT_FALSE(IsReadOnlyFile(dir.file("brak.qrk")));
    EXPECT_FALSE(IsReadOnlyFile(dir.path.string()));
    EXPECT_EQ(WriteFileAtomically(dir.path.string(), "x"), FileWriteStatus::Failed);
    EXPECT_EQ(WriteFileAtomically(dir.file("brak/x.qrk"), "x"), FileWriteStatus::Failed);
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(AtomicFileTest, ReadFileHeadStopsAtTheLimit) {
    Folder dir;
    const std::string p = dir.file("b.qrk");
    ASSERT_EQ(WriteFileAtomically(p, "0123456789"), FileWriteStatus::Written);
    EXPECT_EQ(ReadFileHead(p, 4), "0123");
    EXPECT_EQ(ReadFileHead(p, 100), "0123456789");
    EXPECT_FALSE(ReadFileHead(dir.file("brak.qrk"), 4));
    EXPECT_FALSE(ReadFileHead(dir.path.string(), 4));
}

// Saving over a symbolic link replaces the file it points to, in that file's folder, and keeps
// the link, as an editor does; a link to a link is followed to its end.
TEST(AtomicFileTest, SaveThroughASymbolicLinkReplacesItsTarget) {
    Folder dir;
    fs::create_directory(dir.path / "pliki");
    const std::string target = dir.file("pliki/a.qrk");
    ASSERT_EQ(WriteFileAtomically(target, "stare"), FileWriteStatus::Written);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("pliki/a.qrk", dir.path / "link.qrk");
    fs::create_symlink("link.qrk", dir.path / "link2.qrk");

    ASSERT_EQ(WriteFileAtomically(dir.file("link2.qrk"), "nowe"), FileWriteStatus::Written);
    EXPECT_TRUE(fs::is_symlink(dir.path / "link.qrk"));
    EXPECT_TRUE(fs::is_symlink(dir.path / "link2.qrk"));
    EXPECT_EQ(contents(target), "nowe");
    EXPECT_EQ(permsOf(target), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.entries(), 3u);  // the folder, the two links: no temporary beside the link
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "pliki"), fs::directory_iterator{}), 1);

    // A link to a read-only file is refused like the file itself; a dangling link makes its file.
    fs::permissions(target, fs::perms::owner_read);
    EXPECT_EQ(WriteFileAtomically(dir.file("link.qrk"), "x"), FileWriteStatus::ReadOnly);
    EXPECT_EQ(contents(target), "nowe");
    fs::create_symlink("pliki/nowy.qrk", dir.path / "nowy.qrk");
    ASSERT_EQ(WriteFileAtomically(dir.file("nowy.qrk"), "n"), FileWriteStatus::Written);
    EXPECT_TRUE(fs::is_symlink(dir.path / "nowy.qrk"));
    EXPECT_EQ(contents(dir.file("pliki/nowy.qrk")), "n");
}

}  // namespace
}  // namespace qor
