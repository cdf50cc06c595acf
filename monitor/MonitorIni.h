#pragma once
// The monitor's INI files (builds 2.07 and 2.05b): the tables' display texts under three
// sections, tied to the build by "Ver" of "Qor-m monitor".

#include "monitor/MonitorBuild.h"
#include "monitor/MonitorTables.h"
#include "monitor/Parameters.h"
#include "platform/IniFile.h"

#include <optional>
#include <string>

namespace qor::monitor {

inline constexpr const char* kIniMainSection = "Qor-m monitor";
inline constexpr const char* kDefaultIni = "default.ini";

// Writes the version and every key of the build into ini (SaveIniFile over an open file).
// Passwords of the access row and the login edit are not among the keys.
void saveIniTables(const MonitorBuild& build, const MonitorTables& tables, IniFile& ini);

enum class IniLoad { Loaded, WrongVersion };
// Reads ini into the tables when its version is the build's (LoadIniFile over an open file).
// A missing key puts "ERROR" into its row.
IniLoad loadIniTables(const MonitorBuild& build, const IniFile& ini, MonitorTables& tables,
                      ReadModeState& mode);

// SaveIniFile(name): the box text when the file could not be written, else nullopt. An existing
// file keeps its other sections and lines.
std::optional<std::string> saveIniFile(const MonitorBuild& build, const MonitorTables& tables,
                                       const std::string& path);
// LoadIniFile(name): the box text when the file is refused, else nullopt. "default.ini" opens the
// file of that name in the working directory.
std::optional<std::string> loadIniFile(const MonitorBuild& build, const std::string& name,
                                       MonitorTables& tables, ReadModeState& mode);

}  // namespace qor::monitor
