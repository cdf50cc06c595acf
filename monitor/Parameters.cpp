/*
 * Moves parameters between the device's text form and the tables. decodeParameterReply walks the
 * build's listing keys through decodeValue into the rows, writeCommand turns rows back into one
 * command per write step, and selectAll ticks the rows behind a select-all box. The reading mode
 * and its period are tied together through ReadModeState. Decoding a mode code rebuilds the period
 * row and records the row's text in lastReadMode. checkReadingPeriod rebuilds only when the row's
 * text differs from that record, so the timer does not rebuild a period that was just decoded.
 */
#include "monitor/Parameters.h"

#include "monitor/Mappers.h"
#include "platform/Cp1250.h"

namespace qor::monitor {

namespace {

// A listed number as the period key carries it: optional sign, at most nine digits.
bool isWholeNumber(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // A bare sign or an empty text fails here; the nine-digit cap keeps std::stol within range
    // even for a 32-bit long, so "999999999" passes while "1234567890" is refused.
    if (i == text.size() || text.size() - i > 9) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The period row's value for a received number v under the reading mode; false when the row
// cannot take it (the read then reports a wrong format rather than show a wrong period).
bool applyPeriodValue(MonitorTables& tables, RowId row, int readMode, const std::string& text) {
    // Modes 0 and 2 accept any value, even a malformed one, and leave the row alone.
    if (readMode == 0 || readMode == 2) return true;  // no period: passed over
    if (!isWholeNumber(text)) return false;
    const long v = std::stol(text);
    const char* modeText = readMode == 1 ? "co miesiąc" : readMode == 3 ? "codziennie"
                                                                        : "w cyklu godzinnym";
    const auto rule = periodRowFor(modeText);
    if (!rule) return false;
    // Mode 3 uses the number directly as a pick-list index, while the other modes count from one;
    // under mode 1, v = 1 selects pickList[0].
    const long index = readMode == 3 ? v : v - 1;
    // An index outside the pick list, such as 0 under mode 1, is refused rather than clamped.
    if (index < 0 || index >= static_cast<long>(rule->pickList.size())) return false;
    tables.setValue(row, rule->pickList[static_cast<std::size_t>(index)]);
    return true;
}

// Splits "type,field2,mode,baud" into rows 1 to 4 of the first row's grid, so only the grid of
// first is used. Each row is written as soon as its comma is found, which means a value cut short
// keeps the rows set before the break. The fourth row takes all text after the third comma.
bool decodeMeter(MonitorTables& tables, RowId first, const std::string& value) {
    const Grid g = first.grid;
    std::size_t c1 = value.find(',');
    if (c1 == std::string::npos) return false;
    const std::string type = value.substr(0, c1);
    tables.setValue({g, 1}, type == "NONE" ? "Nieaktywny" : type);
    std::size_t c2 = value.find(',', c1 + 1);
    if (c2 == std::string::npos) return false;
    tables.setValue({g, 2}, value.substr(c1 + 1, c2 - c1 - 1));
    std::size_t c3 = value.find(',', c2 + 1);
    if (c3 == std::string::npos) return false;
    tables.setValue({g, 3}, meterModeCodeToText(value.substr(c2 + 1, c3 - c2 - 1)));
    tables.setValue({g, 4}, baudCodeToText(value.substr(c3 + 1)));
    return true;
}

bool decodeValue(const MonitorBuild& build, const ListingKey& key, const std::string& value,
                 MonitorTables& tables, ReadModeState& mode) {
    switch (key.coding) {
    // Takes setValue's result, so a spin row refusing a non-number fails the whole decode.
    case Coding::Plain: return tables.setValue(key.row, value);
    case Coding::Baud: return tables.setValue(key.row, baudCodeToText(value));
    case Coding::MeterMode: {
        // Only the older listing has a mode key per meter; it names what it does not know.
        const std::string text = meterModeCodeToText(value);
        // The mapper returns its input unchanged for a code it does not know, so equality marks an
        // unknown code.
        return tables.setValue(key.row, text == value ? "nieznany" : text);
    }
    case Coding::Meter: return decodeMeter(tables, key.row, value);
    case Coding::ReadMode:
        // An unknown mode code leaves the row and the period row as they were, yet the key still
        // counts as taken.
        if (const auto text = readModeCodeToText(value)) {
            tables.setValue(key.row, *text);
            applyPeriodRow(tables, MonitorBuild::periodRow, *text, mode.readMode);
        }
        // Recorded even for an unknown code, so checkReadingPeriod will not rebuild until the
        // row's text actually changes.
        mode.lastReadMode = tables.value(key.row);
        return true;
    case Coding::ReadPeriod: return applyPeriodValue(tables, key.row, mode.readMode, value);
    }
    (void)build;
    return false;
}

}  // namespace

bool decodeParameterReply(const MonitorBuild& build, std::string_view listing,
                          MonitorTables& tables, ReadModeState& mode) {
    std::size_t pos = 0;
    for (const auto& key : build.listing) {
        const std::size_t at = listing.find(key.key, pos);
        // Keys must appear in the build's order. A key that comes only before pos is treated as
        // missing.
        if (at == std::string_view::npos) return false;
        const std::size_t start = at + key.key.size();
        const std::size_t end = listing.find("\r\n", start);
        if (end == std::string_view::npos) return false;
        const std::string value = cp1250::decode(listing.substr(start, end - start));
        if (!decodeValue(build, key, value, tables, mode)) return false;
        // The value stays in what is searched: a value holding the next key's text yields it.
        pos = start;
    }
    // An empty listing in the build decodes nothing and still succeeds.
    return true;
}

std::string commandValue(const std::string& utf8) { return cp1250::withoutControlBytes(cp1250::encode(utf8)); }

std::string writeCommand(const MonitorBuild& build, const WriteStep& step,
                         const MonitorTables& tables) {
    // The build decides whether a text that the mappers do not know goes out as it stands or
    // becomes the mapper's error value.
    const Unknown u = build.mappersPassUnknown ? Unknown::PassThrough : Unknown::Error;
    const std::string text = tables.value(step.value);
    std::string value;
    switch (step.coding) {
    case Coding::Plain: value = commandValue(text); break;
    case Coding::Baud: value = commandValue(baudTextToCode(text, u)); break;
    case Coding::ReadMode: value = commandValue(readModeTextToCode(text, u)); break;
    case Coding::ReadPeriod: value = commandValue(readPeriodTextToCode(text, u)); break;
    case Coding::MeterMode: value = commandValue(meterModeTextToCode(text, u)); break;
    case Coding::Meter: {
        const Grid g = step.value.grid;
        const std::string type = tables.value({g, 1});
        // Each field is cleaned separately and the commas are added here, giving e.g.
        // "NONE,5,<mode code>,<baud code>," for an inactive meter, with a trailing comma.
        value = commandValue(type == "Nieaktywny" ? "NONE" : type) + "," +
                commandValue(tables.value({g, 2})) + "," +
                commandValue(meterModeTextToCode(tables.value({g, 3}), u)) + "," +
                commandValue(baudTextToCode(tables.value({g, 4}), u)) + ",";
        break;
    }
    }
    return step.command + value + "\r";
}

bool checkReadingPeriod(const MonitorBuild&, MonitorTables& tables, ReadModeState& mode) {
    const std::string text = tables.value(MonitorBuild::modeRow);
    // Unchanged text returns false without touching the period row or readMode.
    if (text == mode.lastReadMode) return false;
    mode.lastReadMode = text;
    return applyPeriodRow(tables, MonitorBuild::periodRow, text, mode.readMode);
}

void selectAll(const MonitorBuild& build, MonitorTables& tables, SelectBox box, bool on) {
    switch (box) {
    case SelectBox::Sterownik:
    case SelectBox::Serwer: {
        const RowRange& rows = box == SelectBox::Sterownik ? build.sterownikAll : build.serwerAll;
        // The range is inclusive at both ends.
        for (int r = rows.first; r <= rows.last; ++r) tables.setTicked({rows.grid, r}, on);
        return;
    }
    case SelectBox::Odczyt:
        break;
    }
    // The build's layout decides which rows belong to the reading page. Without an Odczyt1 grid,
    // the page is row 0 of each of the four meter grids plus the mode and period rows.
    if (build.grid(Grid::Odczyt1) == nullptr) {
        for (int n = 1; n <= 4; ++n) tables.setTicked({licznikGrid(n), 0}, on);
        tables.setTicked(MonitorBuild::modeRow, on);
        const auto rule = periodRowFor(tables.value(MonitorBuild::modeRow));
        // The period row is ticked only when the current mode text has a period. Unticking always
        // clears it.
        tables.setTicked(MonitorBuild::periodRow, on && rule && rule->hasPeriod);
    } else {
        for (int r = 1; r <= 6; ++r) tables.setTicked({Grid::Odczyt, r}, on);
        for (int r = 0; r <= 3; ++r) tables.setTicked({Grid::Odczyt1, r}, on);
        // A disabled period row is never left ticked, whatever the box's state.
        if (!tables.shape(MonitorBuild::periodRow).enabled)
            tables.setTicked(MonitorBuild::periodRow, false);
    }
}

}  // namespace qor::monitor
