// The INI reader and writer, and the monitor's tables over them. The input is a file's bytes; its
// first byte picks a value the test writes.
//
// Invariants: parse, write, parse gives the same lines and the same bytes; a written value reads
// back as stored (one line, cp1250); saving the tables keeps every line the program does not own,
// in order, and loading what was saved gives the same tables; a file of another build changes
// nothing.

#include "monitor/MonitorIni.h"
#include "tests/monitor/TableModel.h"
#include "platform/Cp1250.h"
#include "platform/IniFile.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::monitor;

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// A line naming one of the keys the program writes (in whatever section): the only lines a save may
// replace.
bool mayBeOwned(const MonitorBuild& build, const std::string& line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = lower(trimmed(std::string_view(line).substr(0, eq)));
    if (key == "ver") return true;
    return std::any_of(build.iniKeys.begin(), build.iniKeys.end(),
                       [&](const IniKey& k) { return lower(k.key) == key; });
}

bool keptInOrder(const std::vector<std::string>& before, const std::vector<std::string>& after,
                 const MonitorBuild& build) {
    std::size_t j = 0;
    for (const std::string& line : before) {
        if (mayBeOwned(build, line)) continue;
        while (j < after.size() && after[j] != line) ++j;
        if (j == after.size()) return false;
        ++j;
    }
    return true;
}

std::vector<std::string> iniValues(const MonitorBuild& build, const TableModel& tables) {
    std::vector<std::string> out;
    for (const IniKey& k : build.iniKeys) out.push_back(tables.value(k.row));
    return out;
}

void checkMonitorTables(const MonitorBuild& build, const IniFile& file) {
    TableModel tables(build);
    const std::vector<std::string> defaults = iniValues(build, tables);
    ReadModeState mode;
    if (loadIniTables(build, file, tables, mode) == IniLoad::WrongVersion) {
        QOR_REQUIRE(iniValues(build, tables) == defaults, "a file of another build changed the tables");
        return;
    }
    IniFile saved = file;
    saveIniTables(build, tables, saved);
    const IniFile reread = IniFile::parse(saved.serialize());
    QOR_REQUIRE(reread.lines() == saved.lines(), "a saved file reads back with other lines");
    QOR_REQUIRE(keptInOrder(file.lines(), reread.lines(), build), "a save lost or moved a line the program does not own");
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
    static const MonitorBuild builds[] = {monitorBuild(BuildId::V207), monitorBuild(BuildId::V205b)};
    if (size > 0) {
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
