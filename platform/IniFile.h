#pragma once
// INI (profile) files as the old Windows programs kept them: "[section]" lines and "key=value"
// lines, cp1250 on disk, CR LF line ends. Section and key names match without regard to letter
// case; a written key replaces its value in place (its spelling kept), a new key goes to the end
// of its section, a new section to the end of the file, and every other line stays as it was,
// line end included.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

class IniFile {
public:
    IniFile() = default;
    // From the bytes of a file (cp1250); lines end at CR LF, LF or CR.
    static IniFile parse(std::string_view bytes);
    // The whole file as bytes (cp1250): each line with the line end it was read with; a line
    // added ends as the line it follows (CR LF in a new file).
    std::string serialize() const;

    // The value after the first "=" of the key's line, whole (UTF-8); nullopt when missing.
    std::optional<std::string> read(std::string_view section, std::string_view key) const;
    std::string read(std::string_view section, std::string_view key,
                     const std::string& fallback) const;
    // CR and LF in value are dropped: a value is one line.
    void write(std::string_view section, std::string_view key, std::string_view value);

    const std::vector<std::string>& lines() const { return lines_; }

    // Reads a file; nullopt when it cannot be read.
    static std::optional<IniFile> load(const std::string& path);
    // Reads a file that is to be rewritten: the whole of it, an empty IniFile when nothing of that
    // name exists, nullopt when it exists but cannot be read whole (unreadable, not a regular
    // file, too large), so that a rewrite never loses its other lines.
    static std::optional<IniFile> loadWhole(const std::string& path);
    // Writes the whole file to a temporary file in the same folder and renames it over path, so
    // a failed save leaves the old file. A new file is readable and writable by its owner only.
    // Returns false when the file could not be written.
    bool save(const std::string& path) const;

private:
    // Index of the section's header line, or npos.
    std::size_t findSection(std::string_view section) const;
    // Index of the key's line within the section that starts at header, or npos.
    std::size_t findKey(std::size_t header, std::string_view key) const;

    // Inserts a line before index at, ending as the line it follows.
    void insertLine(std::size_t at, std::string line);
    // The line end most lines of the file have.
    std::string commonEnd() const;

    std::vector<std::string> lines_;  // UTF-8, without line ends
    std::vector<std::string> ends_;   // each line's end as read: CR LF, LF, CR, or none (last line)
};

}  // namespace qor
