#pragma once
// The parameter tables in memory, started from a build's defaults. Tests use it as the window's
// stand-in; it follows the property grid's rules for code: a spin row refuses a text that is no
// whole number and rounds nothing else.

#include "monitor/MonitorBuild.h"
#include "monitor/MonitorTables.h"

#include <map>

namespace qor::monitor {

class TableModel : public MonitorTables {
public:
    explicit TableModel(const MonitorBuild& build);

    std::string value(RowId row) const override;
    bool setValue(RowId row, const std::string& text) override;
    bool ticked(RowId row) const override;
    void setTicked(RowId row, bool on) override;
    void setShape(RowId row, const RowShape& shape) override;
    RowShape shape(RowId row) const override;

    bool hasRow(RowId row) const;

private:
    struct Cell {
        std::string value;
        bool ticked = false;
        bool spin = false;
        RowShape shape;
    };
    static int key(RowId r) { return static_cast<int>(r.grid) * 1000 + r.row; }
    const Cell& cell(RowId row) const;
    Cell& cell(RowId row);

    std::map<int, Cell> cells_;
};

// Whether text is a whole number as a spin editor takes it from code (optional sign, digits).
bool isWholeNumber(const std::string& text);

}  // namespace qor::monitor
