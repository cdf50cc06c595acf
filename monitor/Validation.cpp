/*
 * Checks the login text and every checked row of the build against its RowCheck, collecting one
 * message per failure in grid and row order. Length limits count cp1250 bytes. Mapper-backed kinds
 * pass when the mapper knows the text. The period row is judged only under a mode that has a
 * period.
 */
#include "monitor/Validation.h"

#include "monitor/Mappers.h"
#include "platform/Cp1250.h"

namespace qor::monitor {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Every byte in the class; a text over the limit fails without a scan.
bool withinClass(const RowCheck& check, const std::string& text) {
    // Length is measured as cp1250 bytes, so limit is a byte count.
    if (cp1250::byteLength(text) > check.limit) return false;
    for (char c : text)
        if (!isDigit(c) && !(check.letters && isLetter(c)) &&
            check.chars.find(c) == std::string::npos)
            return false;
    // The '@' rule applies only to a non-empty text, which means an empty text passes it.
    return !check.needsAt || text.empty() || text.find('@') != std::string::npos;
}

// Whether text passes a check that needs nothing but the text.
bool passes(const RowCheck& check, const std::string& text) {
    switch (check.kind) {
    case CheckKind::None: return true;
    case CheckKind::MaxLength: return cp1250::byteLength(text) <= check.limit;
    case CheckKind::ExactLength: return cp1250::byteLength(text) == check.limit;
    case CheckKind::Chars: return withinClass(check, text);
    case CheckKind::NoBlank: return text.find(' ') == std::string::npos;
    case CheckKind::Baud: return baudTextToCode(text) != kError;
    case CheckKind::MeterType: return checkMeterType(text) != kError;
    case CheckKind::MeterMode: return meterModeTextToCode(text) != kError;
    case CheckKind::ReadMode: return readModeTextToCode(text) != kError;
    case CheckKind::ReadPeriod: return readPeriodTextToCode(text) != kError;
    }
    // Reached only for a kind value outside the enumerators.
    return false;
}

}  // namespace

ValidationResult checkParameters(const MonitorBuild& build, const MonitorTables& tables,
                                 const std::string& loginEdit) {
    ValidationResult res;
    // The login message, when present, always comes first.
    if (!passes(build.loginCheck, loginEdit)) res.boxes.push_back(build.loginCheck.message());
    // The period is checked under the mode the row held when the checks began.
    const std::optional<PeriodRow> mode = periodRowFor(tables.value(MonitorBuild::modeRow));
    for (const GridSpec& grid : build.grids)
        for (const RowSpec& row : grid.rows) {
            const RowCheck& check = row.check;
            if (check.kind == CheckKind::None) continue;
            const std::string text = tables.value({grid.grid, row.row});
            if (check.kind == CheckKind::ReadPeriod) {
                // A period is skipped when the mode row holds an unknown mode or one without a
                // period. The message names the mode's field.
                if (mode && mode->hasPeriod && !passes(check, text))
                    res.boxes.push_back(check.wording + "\"" + mode->fieldName + "\"");
                continue;
            }
            if (passes(check, text)) continue;
            if (check.kind == CheckKind::ReadMode) {
                // Taken before the push, so it is the index of the mode's own message in boxes.
                res.modeBoxIndex = res.boxes.size();
                res.resetReadMode = true;
            }
            res.boxes.push_back(check.message());
        }
    return res;
}

}  // namespace qor::monitor
