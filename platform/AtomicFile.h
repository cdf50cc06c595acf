#pragma once
// Whole-file reads and writes for the programs' own files (configuration and INI files). A write
// goes to a fresh temporary file in the target's folder and is renamed over the target, so a
// failed write leaves the old file as it was; the temporary file is on the disk before the rename
// and the folder after it. A symbolic link is followed: the file it points to is replaced and the
// link stays. New files are readable and writable by their owner only: they hold passwords.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qor {

enum class FileWriteStatus {
    Written,
    ReadOnly,  // the target exists and is marked read-only; nothing was written
    Failed,    // the folder, the temporary file or the rename failed; the target is unchanged
};

// True when the file exists and its owner may not write it: the read-only mark of the old
// programs' files. Permission bits are looked at, not tried, so it holds for every user.
bool IsReadOnlyFile(const std::string& path);

// Replaces (or creates) the file with `bytes`. An existing file keeps its permissions; a read-only
// one is not replaced.
FileWriteStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

// At most `limit` bytes from the start of a regular file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadFileHead(const std::string& path, std::size_t limit);

}  // namespace qor
