#pragma once
// Text-to-code and code-to-text mappers of the parameter tables, and the reading-period rule.
// Comparisons are exact: case and blanks count.

#include "monitor/MonitorTables.h"

#include <optional>
#include <string>
#include <vector>

namespace qor::monitor {

// What a text-to-code mapper gives for a text outside its list.
enum class Unknown { Error, PassThrough };

inline constexpr const char* kError = "ERROR";

std::string baudTextToCode(const std::string& text, Unknown u = Unknown::Error);
std::string baudCodeToText(const std::string& code);  // unknown code unchanged
std::string meterModeTextToCode(const std::string& text, Unknown u = Unknown::Error);
std::string meterModeCodeToText(const std::string& code);  // unknown code unchanged
std::string readModeTextToCode(const std::string& text, Unknown u = Unknown::Error);
std::optional<std::string> readModeCodeToText(const std::string& code);
std::string checkMeterType(const std::string& text);  // "Nieaktywny" -> "NONE"
std::string readPeriodTextToCode(const std::string& text, Unknown u = Unknown::Error);

const std::vector<std::string>& baudTexts();        // the six speeds
const std::vector<std::string>& meterBaudTexts();   // the meter grids' four
const std::vector<std::string>& readModeTexts();    // in pick-list order
const std::vector<std::string>& meterTypeTexts();
const std::vector<std::string>& meterModeTexts();

// The reading-period row for a reading-mode text.
struct PeriodRow {
    int readMode = 0;               // TMainParam.ReadMode
    bool hasPeriod = false;         // false: empty, unticked, hidden, disabled
    std::string label;
    std::vector<std::string> pickList;
    std::string value;
    std::string fieldName;          // the period's name in the error box
};
// nullopt for a text outside the five modes: the row stays as it is.
std::optional<PeriodRow> periodRowFor(const std::string& modeText);

// Rebuilds the period row by the rule: for a period mode the tick is kept, else cleared.
// Returns false (and changes nothing) for an unknown mode text.
bool applyPeriodRow(MonitorTables& tables, RowId periodRow, const std::string& modeText,
                    int& readMode);

}  // namespace qor::monitor
