#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1250.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qor {

namespace {

// Far above any INI file the programs write; a larger file is not an INI file of theirs.
constexpr std::size_t kMaxIniBytes = 16u << 20;

constexpr std::size_t npos = std::string::npos;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trim(line.substr(1, close - 1));
}

std::optional<std::string_view> keyName(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';') return std::nullopt;
    return trim(line.substr(0, eq));
}

}  // namespace

IniFile IniFile::parse(std::string_view bytes) {
    IniFile f;
    const std::string text = cp1250::decode(bytes);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == npos) {
            f.lines_.push_back(text.substr(start));
            f.ends_.emplace_back();
            break;
        }
        f.lines_.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
        f.ends_.push_back(text.substr(end, start - end));
    }
    return f;
}

std::string IniFile::serialize() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += cp1250::encode(lines_[i]);
        out += ends_[i];
    }
    return out;
}

std::string IniFile::commonEnd() const {
    // Ties go to the end met first; a file without line ends takes the format's CR LF.
    const std::string kinds[] = {"\r\n", "\n", "\r"};
    std::size_t count[3] = {}, first[3] = {npos, npos, npos};
    for (std::size_t i = 0; i < ends_.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k)
            if (ends_[i] == kinds[k]) {
                ++count[k];
                first[k] = std::min(first[k], i);
            }
    std::size_t best = 0;
    for (std::size_t k = 1; k < 3; ++k)
        if (count[k] > count[best] || (count[k] == count[best] && first[k] < first[best])) best = k;
    return kinds[best];
}

void IniFile::insertLine(std::size_t at, std::string line) {
    // The new line takes the end of the line it follows, which then keeps its own: two lines
    // ended alike read back as two lines. After the unterminated last line, that line gets the
    // file's usual end and the new line becomes the unterminated one.
    std::string end = at > 0 ? ends_[at - 1] : commonEnd();
    if (at > 0 && end.empty()) ends_[at - 1] = commonEnd();
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(at), std::move(end));
}

std::size_t IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (const auto name = sectionName(lines_[i]); name && sameName(*name, section)) return i;
    return npos;
}

std::size_t IniFile::findKey(std::size_t header, std::string_view key) const {
    for (std::size_t i = header + 1; i < lines_.size(); ++i) {
        if (sectionName(lines_[i])) break;
        if (const auto name = keyName(lines_[i]); name && sameName(*name, key)) return i;
    }
    return npos;
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
    const std::size_t header = findSection(section);
    if (header == npos) return std::nullopt;
    const std::size_t at = findKey(header, key);
    if (at == npos) return std::nullopt;
    return lines_[at].substr(lines_[at].find('=') + 1);
}

std::string IniFile::read(std::string_view section, std::string_view key,
                          const std::string& fallback) const {
    return read(section, key).value_or(fallback);
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
    // A line end inside a value would split it on reading and let its tail stand as a key line
    // of its own, so line ends are dropped from what is stored.
    std::string text;
    for (char c : value)
        if (c != '\r' && c != '\n') text += c;
    std::size_t header = findSection(section);
    if (header == npos) {
        insertLine(lines_.size(), "[" + std::string(section) + "]");
        insertLine(lines_.size(), std::string(key) + "=" + text);
        return;
    }
    if (const std::size_t at = findKey(header, key); at != npos) {
        // The key keeps the spelling the file gives it.
        lines_[at] = lines_[at].substr(0, lines_[at].find('=') + 1) + text;
        return;
    }
    // After the section's last non-blank line, so blank lines before the next section stay.
    std::size_t last = header;
    for (std::size_t i = header + 1; i < lines_.size() && !sectionName(lines_[i]); ++i)
        if (!trim(lines_[i]).empty()) last = i;
    insertLine(last + 1, std::string(key) + "=" + text);
}

std::optional<IniFile> IniFile::load(const std::string& path) {
    // Regular files only: a folder or a device of that name reads as no file, never throws.
    auto bytes = ReadFileHead(path, kMaxIniBytes);
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}

std::optional<IniFile> IniFile::loadWhole(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        // Only a name that is really free makes a new file; any other error refuses.
        if (ec && ec != std::errc::no_such_file_or_directory) return std::nullopt;
        return IniFile{};
    }
    // One byte over the limit tells a file that is too large from one that just fits.
    auto bytes = ReadFileHead(path, kMaxIniBytes + 1);
    if (!bytes || bytes->size() > kMaxIniBytes) return std::nullopt;
    return parse(*bytes);
}

bool IniFile::save(const std::string& path) const {
    return WriteFileAtomically(path, serialize()) == FileWriteStatus::Written;
}

}  // namespace qor
