#include "monitor/MonitorIni.h"

#include "monitor/Mappers.h"

namespace qor::monitor {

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
        const std::string value = ini.read(k.section, k.key, kError);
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
    IniFile ini = IniFile::load(path).value_or(IniFile{});
    saveIniTables(build, tables, ini);
    if (!ini.save(path)) return "Unable to write to " + path;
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
