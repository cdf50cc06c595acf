#include "platform/AtomicFile.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>
#include <utility>

namespace qor {

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

fs::path FolderOf(const fs::path& target) {
    return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

// A temporary beside the target, created exclusively ("x"), so an existing file or link of that
// name is never opened through.
std::optional<std::pair<fs::path, FileHandle>> CreateTemporary(const fs::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    const fs::path folder = FolderOf(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%012llx.tmp",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        fs::path temp = folder / ("." + target.filename().string() + suffix);
        if (std::FILE* f = std::fopen(temp.c_str(), "wbx")) return std::pair{temp, FileHandle(f)};
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(temp, ec))) return std::nullopt;  // not a name clash
    }
    return std::nullopt;
}

// The file a name stands for: symbolic links followed, as an editor saving through one does, so
// the link stays and the file it points to is replaced. A loop of links is left as it is.
fs::path FollowLinks(fs::path p) {
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

// Pushes a folder's entries (a rename) to the disk.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

bool IsReadOnlyFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status) || fs::is_directory(status)) return false;
    return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

FileWriteStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    if (fs::path(path).filename().empty()) return FileWriteStatus::Failed;
    const fs::path target = FollowLinks(path);
    if (target.filename().empty()) return FileWriteStatus::Failed;
    const fs::file_status status = fs::status(target, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) return FileWriteStatus::Failed;
    // A read-only file is not replaced behind its owner's back.
    if (existed && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return FileWriteStatus::ReadOnly;

    auto created = CreateTemporary(target);
    if (!created) return FileWriteStatus::Failed;
    auto& [temp, file] = *created;
    // Owner-only before any byte is written.
    fs::permissions(temp, kOwnerOnly, fs::perm_options::replace, ec);
    bool ok = !ec && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    ok = std::fflush(file.get()) == 0 && ok;
    // On the disk before the rename, so a power cut never leaves the target empty.
    ok = ok && ::fsync(::fileno(file.get())) == 0;
    ok = std::fclose(file.release()) == 0 && ok;
    if (ok && existed) fs::permissions(temp, status.permissions(), fs::perm_options::replace, ec);
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    // The rename itself lasts once the folder is on the disk; a folder that cannot be synced
    // (some file systems refuse) still holds the new file.
    if (ok) SyncFolder(FolderOf(target));
    if (!ok) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return FileWriteStatus::Failed;
    }
    return FileWriteStatus::Written;
}

std::optional<std::string> ReadFileHead(const std::string& path, std::size_t limit) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string bytes(limit, '\0');
    const std::size_t got = std::fread(bytes.data(), 1, limit, file.get());
    if (std::ferror(file.get())) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

}  // namespace qor
