#pragma once
// What a person types into the masked cells of the monitor's tables, and what the cell and the
// write must then hold; run headless through the grids' person's calls and in the Qt window.

#include "monitor/MonitorWindow.h"
#include "monitor/Parameters.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qor::monitor {

struct MaskedCellCase {
    const char* name;
    BuildId build;
    RowId row;
    const char* typed;    // keystrokes into the opened cell, its whole text selected
    const char* value;    // the row's text after the commit
    const char* command;  // the row's write command (without CR)
};

// Parameterised tests print the case's name.
inline void PrintTo(const MaskedCellCase& c, std::ostream* os) { *os << c.name; }

inline const std::vector<MaskedCellCase>& maskedCellCases() {
    const RowId clock{Grid::Sterownik, 4}, smtp{Grid::Serwer, 1};
    static const std::vector<MaskedCellCase> cases = {
        {"Address207", BuildId::V207, smtp, "192168010200", "192.168.010.200",
         "AT#IPSMTP=192.168.010.200"},
        {"Address102", BuildId::V102, smtp, "010000000077", "010.000.000.077",
         "AT#IPSMTP=010.000.000.077"},
        {"DateTime207", BuildId::V207, clock, "261214093005", "26-12-14 09:30:05",
         "AT#RTCTM=26-12-14 09:30:05"},
        // Separators typed by the person are passed over, a letter is refused.
        {"DateTimeWithSeparators205b", BuildId::V205b, clock, "27-01-0x2 23:59:58",
         "27-01-02 23:59:58", "AT#RTCTM=27-01-02 23:59:58"},
        // Fewer digits than places: the rest of the selection is blank, shown and written so.
        {"ShortAddress207", BuildId::V207, smtp, "1921680", "192.168.0  .   ",
         "AT#IPSMTP=192.168.0  .   "},
    };
    return cases;
}

// The command the write operation sends for a row from the tables as they stand, CR dropped.
inline std::string rowCommand(MonitorWindow& window, RowId row) {
    for (const WriteStep& step : window.build().writeChain) {
        if (!(step.tick == row)) continue;
        std::string bytes = writeCommand(window.build(), step, window.tables());
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
        return bytes;
    }
    throw std::invalid_argument("no write command for the row");
}

// The person brings the page that holds a grid to the front.
inline void showPageOf(ui::Control& control) {
    for (ui::Control* c = &control; c; c = c->parent()) {
        auto* sheet = dynamic_cast<ui::TabSheet*>(c);
        if (!sheet || !sheet->pageControl()) continue;
        const auto pages = sheet->pageControl()->pages();
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i] == sheet && sheet->pageControl()->activePageIndex() != static_cast<int>(i))
                sheet->pageControl()->userSelectPage(static_cast<int>(i));
    }
}

}  // namespace qor::monitor
