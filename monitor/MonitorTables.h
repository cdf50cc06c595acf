#pragma once
// The parameter tables as the monitor's machines see them: rows addressed by grid and fixed row
// index, each with a value text and a tick. GridTables implements this over property grids.

#include <functional>
#include <string>
#include <vector>

namespace qor::monitor {

enum class Grid {
    Sterownik,  // "Parametry sterownika"
    Odczyt,     // "Parametry odczytów"
    Odczyt1,    // the older builds' meter-mode table
    Licznik1,
    Licznik2,
    Licznik3,
    Licznik4,
    Serwer,     // "Parametry serwera"
};

// The grid's component name, e.g. "SterownikPropertyGrid".
const char* gridName(Grid g);
inline Grid licznikGrid(int meter) { return static_cast<Grid>(static_cast<int>(Grid::Licznik1) + meter - 1); }

struct RowId {
    Grid grid = Grid::Sterownik;
    int row = 0;
    friend bool operator==(const RowId&, const RowId&) = default;
};

// What the reading-period rule changes besides the value.
struct RowShape {
    std::string label;
    std::vector<std::string> pickList;  // empty: leave the list as it is
    bool enabled = true;
    bool tickShown = true;
};

class MonitorTables {
public:
    virtual ~MonitorTables() = default;

    virtual std::string value(RowId row) const = 0;
    // Sets the value text as code does. A spin row refuses a text that is no whole number and
    // returns false; every other row takes any text.
    virtual bool setValue(RowId row, const std::string& text) = 0;
    virtual bool ticked(RowId row) const = 0;
    virtual void setTicked(RowId row, bool on) = 0;
    // The reading-period row is rebuilt with the reading mode: label, list, enabled, tick view.
    virtual void setShape(RowId row, const RowShape& shape) = 0;
    virtual RowShape shape(RowId row) const = 0;

    // Runs after a row's value was set, from code or by a person (the main timer wakes on it).
    std::function<void(RowId)> onValueChanged;

protected:
    void valueChanged(RowId row) {
        if (onValueChanged) onValueChanged(row);
    }
};

}  // namespace qor::monitor
