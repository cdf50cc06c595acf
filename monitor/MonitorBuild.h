#pragma once
// The five monitor builds as data: tables, write chain, listing keys, INI keys, timings and
// flags. One code base reads these; no build has code of its own.

#include "monitor/MonitorDefaults.h"
#include "monitor/MonitorTables.h"

#include <string>
#include <vector>

namespace qor::monitor {

enum class BuildId { V207, V205b, V204, V103, V102 };

enum class EditKind { Text, PickList, Spin, Mask };

struct RowSpec {
    int row = 0;
    std::string label;
    std::string defaultValue;
    EditKind kind = EditKind::Text;
    std::vector<std::string> pickList;
    int spinMin = 0;
    int spinMax = 0;
    std::string mask;
    bool readOnly = false;
    bool enabled = true;
    bool tickShown = true;
};

struct GridSpec {
    Grid grid = Grid::Sterownik;
    bool titleLine = true;  // row 0 is the placeholder under " Parametr" / " Wartość"
    std::vector<RowSpec> rows;  // rows[i].row == i
};

// How a row's text becomes a command value, or a listing value a row's text.
enum class Coding {
    Plain,
    Baud,          // BaudTextToCode / BaudCodeToText
    ReadMode,      // ReadModeTextToCode / the mode key rule
    ReadPeriod,    // ReadPeriodTextToCode / the period key rule
    Meter,         // the four-field meter command and key of the newer builds
    MeterMode,     // MeterModeTextToCode; the older listing shows unknown codes as "nieznany"
};

struct WriteStep {
    int state = 0;
    RowId tick;          // the row whose tick selects the command
    RowId value;         // the row the value comes from (a meter: its grid)
    std::string command; // "AT#PASS="
    Coding coding = Coding::Plain;
    int meter = 0;       // Coding::Meter: 1..4
};

struct ListingKey {
    std::string key;  // "#PASS:"
    RowId row;        // a meter: row 1 of its grid
    Coding coding = Coding::Plain;
};

struct IniKey {
    std::string section;
    std::string key;
    RowId row;
};

struct MonitorBuild {
    BuildId id = BuildId::V207;
    std::string version;       // "2.07"; also the INI "Ver"
    std::string caption;       // empty: the design caption "Qor-m monitor" stays
    std::string aboutVersion;  // "Wersja 2.07"
    std::string aboutDate;     // empty for the older builds

    std::vector<GridSpec> grids;
    std::vector<WriteStep> writeChain;  // in the order the states run; the last goes on to 8
    std::vector<ListingKey> listing;
    std::vector<IniKey> iniKeys;        // empty: the build keeps no files
    std::vector<RowId> sterownikAll;    // rows the controller "zaznacz wszystkie" box ticks
    std::vector<RowId> serwerAll;

    int mainTimerMs = 10;
    int commandWaitS = 6;
    int cancelState = 41;  // 0: no cancel

    bool accessPassword = true;      // LoginMaskEdit, login only when typed
    bool validation = true;
    bool iniFiles = true;            // default.ini and the file menu
    bool testShown = false;
    bool newerTest = true;           // "AT#SERVICE" exchange, else "AT#SENDIM" and the /g exchange
    bool mappersPassUnknown = false; // older mappers return unknown text unchanged
    bool pinRow = false;

    MonitorDefaults defaults;

    const GridSpec* grid(Grid g) const;
    const RowSpec* row(RowId id) const;
    // The readings mode row and the period row.
    static constexpr RowId modeRow{Grid::Odczyt, 1};
    static constexpr RowId periodRow{Grid::Odczyt, 2};
};

MonitorBuild monitorBuild(BuildId id, const MonitorDefaults& defaults = {});
const char* buildName(BuildId id);

// Fixed state numbers of the read/write operation shared by all builds.
namespace op {
constexpr int Idle = 0, Start = 1, OpenPort = 2, Close = 3, Attention = 4, Login = 5,
              RequestListing = 6, AwaitListing = 7, Reset = 8, AwaitReset = 9, WriteBegin = 10;
}

}  // namespace qor::monitor
