// The INI reader and writer, and the monitor's tables over them. The input is a file's bytes; its
// first byte picks a value the test writes.
//
// Invariants: parse, write, parse gives the same lines and the same bytes; a written value reads
// back as stored (one line, cp1250); saving the tables replaces only the lines of the keys it
// writes and keeps every other line, in order; every key of the build's file is then there in its
// section, spelled as the file already spelled it or, when the save added it, exactly as other
// programs read it (tests/fuzz/MonitorModel.h), and so is a section the save added; loading what
// was saved gives the same tables; a file of another build changes nothing, and the save into it
// (the window's at close) keeps the same promises.

#include "monitor/MonitorIni.h"
#include "tests/monitor/TableModel.h"
#include "platform/Cp1250.h"
#include "platform/IniFile.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/MonitorModel.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::monitor;
namespace model = qor::fuzz::model;

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The format's lines as any INI reader sees them: "[name]" opens a section, "name=value" (not a
// ";" comment) is a key; names trimmed.
std::optional<std::string> sectionOf(std::string_view line) {
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(trimmed(line.substr(1, close - 1)));
}

std::optional<std::string> keyOf(std::string_view line) {
    const std::size_t eq = line.find('=');
    const std::string_view t = trimmed(line);
    if (eq == std::string_view::npos || t.empty() || t.front() == ';') return std::nullopt;
    return std::string(trimmed(line.substr(0, eq)));
}

bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Where the monitor finds a key: the first section of that name, letter case aside, and in it the
// first key of that name; each with the spelling the file gives it.
struct Found {
    std::optional<std::string> section;
    std::optional<std::string> key;
    std::size_t line = 0;
};

Found find(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
    Found f;
    std::size_t i = 0;
    for (; i < lines.size() && !f.section; ++i)
        if (const auto name = sectionOf(lines[i]); name && sameName(*name, section)) f.section = name;
    for (; f.section && i < lines.size() && !sectionOf(lines[i]); ++i)
        if (const auto name = keyOf(lines[i]); name && sameName(*name, key)) {
            f.key = name;
            f.line = i;
            break;
        }
    return f;
}

bool keptInOrder(const std::vector<std::string>& before, const std::vector<std::string>& after,
                 const std::set<std::size_t>& owned) {
    std::size_t j = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (owned.count(i)) continue;
        while (j < after.size() && after[j] != before[i]) ++j;
        if (j == after.size()) return false;
        ++j;
    }
    return true;
}

// Every key of the build's file after a save, judged against the file before it.
void checkSpelling(const std::vector<model::IniSection>& layout, const std::vector<std::string>& before,
                   const std::vector<std::string>& after) {
    for (const model::IniSection& section : layout)
        for (const std::string& key : section.keys) {
            const Found was = find(before, section.name, key);
            const Found is = find(after, section.name, key);
            QOR_REQUIRE(is.key.has_value(), "a saved file lacks a key of the build");
            if (was.key)
                QOR_REQUIRE(*is.key == *was.key, "a save spelled a key of the file otherwise");
            else
                QOR_REQUIRE(*is.key == key, "a key the save added is not spelled as other programs read it");
            if (!was.section) QOR_REQUIRE(*is.section == section.name, "a section the save added is spelled otherwise");
        }
}

std::vector<std::string> iniValues(const MonitorBuild& build, const TableModel& tables) {
    std::vector<std::string> out;
    for (const IniKey& k : build.iniKeys) out.push_back(tables.value(k.row));
    return out;
}

void checkMonitorTables(const MonitorBuild& build, const IniFile& file) {
    const auto layout = model::IniLayout(build.version);
    QOR_REQUIRE(layout.has_value(), "a build that keeps files has no INI layout in the model");
    TableModel tables(build);
    const std::vector<std::string> defaults = iniValues(build, tables);
    ReadModeState mode;
    // A file of another build is refused, and at close the window saves its tables into it all
    // the same: both roads end in a save.
    if (loadIniTables(build, file, tables, mode) == IniLoad::WrongVersion)
        QOR_REQUIRE(iniValues(build, tables) == defaults, "a file of another build changed the tables");
    IniFile saved = file;
    saveIniTables(build, tables, saved);
    const IniFile reread = IniFile::parse(saved.serialize());
    QOR_REQUIRE(reread.lines() == saved.lines(), "a saved file reads back with other lines");
    // The lines a save may replace: each key's line where the monitor finds it.
    std::set<std::size_t> owned;
    for (const model::IniSection& section : *layout)
        for (const std::string& key : section.keys)
            if (const Found f = find(file.lines(), section.name, key); f.key) owned.insert(f.line);
    QOR_REQUIRE(keptInOrder(file.lines(), reread.lines(), owned), "a save lost or moved a line the program does not own");
    checkSpelling(*layout, file.lines(), reread.lines());
    TableModel again(build);
    ReadModeState mode2;
    QOR_REQUIRE(loadIniTables(build, reread, again, mode2) == IniLoad::Loaded, "a saved file was refused");
    QOR_REQUIRE(iniValues(build, again) == iniValues(build, tables), "loading what was saved gave other tables");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const IniFile file = IniFile::parse(bytes);
    const std::string once = file.serialize();
    const IniFile again = IniFile::parse(once);
    QOR_REQUIRE(again.lines() == file.lines(), "parse, write, parse gave other lines");
    QOR_REQUIRE(again.serialize() == once, "writing a re-parsed file gave other bytes");
    for (const std::string& line : file.lines())
        QOR_REQUIRE(line.find_first_of("\r\n") == std::string::npos, "a parsed line holds a line end");

    // A value taken from the input (any bytes, even broken UTF-8) written under a key of the file.
    // Every build that keeps files, taken from the build rows.
    static const std::vector<MonitorBuild> builds = [] {
        std::vector<MonitorBuild> out;
        for (BuildId id : monitorBuildIds())
            if (monitorBuild(id).iniFiles) out.push_back(monitorBuild(id));
        return out;
    }();
    if (size > 0 && !builds.empty()) {
        const IniKey& key = builds[0].iniKeys[data[0] % builds[0].iniKeys.size()];
        const std::string_view value = bytes.substr(1, 200);
        IniFile written = file;
        written.write(key.section, key.key, value);
        std::string oneLine;
        for (char c : value)
            if (c != '\r' && c != '\n') oneLine += c;
        const IniFile reread = IniFile::parse(written.serialize());
        QOR_REQUIRE(reread.read(key.section, key.key) == cp1250::decode(cp1250::encode(oneLine)),
                    "a written value did not read back as stored");
        QOR_REQUIRE(reread.lines().size() <= file.lines().size() + 2, "one write added more than a section and a line");
    }
    for (const MonitorBuild& build : builds) checkMonitorTables(build, file);
    return 0;
}
