#pragma once
// The parameter listing of "AT#PAR?" into the tables, the write commands out of them, and the
// "zaznacz wszystkie" boxes. Everything here works on the tables through MonitorTables only.

#include "monitor/MonitorBuild.h"
#include "monitor/MonitorTables.h"

#include <string>
#include <string_view>

namespace qor::monitor {

// TMainParam.ReadMode and TMainParam.LastReadMode.
struct ReadModeState {
    int readMode = 0;
    std::string lastReadMode;
};

// Decodes the listing (bytes as received, cp1250) into the tables, key by key in the build's
// order; each key is searched after the CR LF that ended the value before it. Rows written
// before a failure keep their new values. True when every key was found and taken.
bool decodeParameterReply(const MonitorBuild& build, std::string_view listing,
                          MonitorTables& tables, ReadModeState& mode);

// The bytes of a write step's command, CR included, from the rows as they stand. Control
// characters are dropped from every value so that no value can end the command early.
std::string writeCommand(const MonitorBuild& build, const WriteStep& step,
                         const MonitorTables& tables);
// A table text as it may go into a command: cp1250, control characters dropped.
std::string commandValue(const std::string& utf8);

// The reading-period check of the main timer: rebuilds the period row when the mode text
// changed since it was last built. Returns true when it rebuilt.
bool checkReadingPeriod(const MonitorBuild& build, MonitorTables& tables, ReadModeState& mode);

enum class SelectBox { Sterownik, Odczyt, Serwer };
// A "zaznacz wszystkie" box was ticked or unticked; the rows of its page follow it.
void selectAll(const MonitorBuild& build, MonitorTables& tables, SelectBox box, bool on);

}  // namespace qor::monitor
