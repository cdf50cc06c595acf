#include "monitor/MonitorIni.h"

#include "monitor/Mappers.h"

namespace qor::monitor {

namespace {

// The old profile layer read at most this many characters of a value.
constexpr std::size_t kMaxValueChars = 2047;

std::string readValue(const IniFile& ini, std::string_view section, std::string_view key) {
    std::string value = ini.read(section, key, kError);
    // Characters, not bytes: a cut never splits one.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
        if (chars++ == kMaxValueChars) {
            value.resize(i);
            break;
        }
    }
    return value;
}

}  // namespace

void saveIniTables(const MonitorBuild& build, const MonitorTables& tables, IniFile& ini) {
    ini.write(kIniMainSection, "Ver", build.version);
    for (const auto& k : build.iniKeys) ini.write(k.section, k.key, tables.value(k.row));
}

IniLoad loadIniTables(const MonitorBuild& build, const IniFile& ini, MonitorTables& tables,
                      ReadModeState& mode) {
    if (ini.read(kIniMainSection, "Ver", kError) != build.version) return IniLoad::WrongVersion;
    std::optional<std::string> period;
    bool periodMode = false;
    for (const auto& k : build.iniKeys) {
        const std::string value = readValue(ini, k.section, k.key);
        if (k.row == MonitorBuild::periodRow) {
            period = value;
            continue;
        }
        // A ring count that is no number leaves the spin row as it was.
        tables.setValue(k.row, value);
        if (k.row == MonitorBuild::modeRow) {
            const auto rule = periodRowFor(value);
            applyPeriodRow(tables, MonitorBuild::periodRow, value, mode.readMode);
            mode.lastReadMode = value;
            periodMode = rule && rule->hasPeriod;
        }
    }
    if (periodMode && period) tables.setValue(MonitorBuild::periodRow, *period);
    return IniLoad::Loaded;
}

std::optional<std::string> saveIniFile(const MonitorBuild& build, const MonitorTables& tables,
                                       const std::string& path) {
    // A file that cannot be read whole is left as it is rather than rewritten without its lines.
    std::optional<IniFile> ini = IniFile::loadWhole(path);
    if (!ini) return "Unable to write to " + path;
    saveIniTables(build, tables, *ini);
    if (!ini->save(path)) return "Unable to write to " + path;
    return std::nullopt;
}

std::optional<std::string> loadIniFile(const MonitorBuild& build, const std::string& name,
                                       MonitorTables& tables, ReadModeState& mode) {
    const std::string path = name == kDefaultIni ? std::string("./") + kDefaultIni : name;
    const std::optional<IniFile> ini = IniFile::load(path);
    if (!ini || loadIniTables(build, *ini, tables, mode) != IniLoad::Loaded)
        return "Błędny format pliku " + name + ".";
    return std::nullopt;
}

}  // namespace qor::monitor
