#pragma once
// The five monitor builds as rows of data: version texts, timings, flags, tables, write chain,
// listing keys and INI keys. One code base reads these; no build has code of its own. A new
// build is one more row in MonitorBuild.cpp and one more BuildId.

#include "monitor/MonitorDefaults.h"
#include "monitor/MonitorTables.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::monitor {

enum class BuildId { V207, V205b, V204, V103, V102 };

// States of the read/write operation. The write states are numbered as the module's command
// set grew; the chain of a build says in which order they run.
enum class OpState : int {
    Idle = 0,
    Start = 1,
    OpenPort = 2,
    Close = 3,
    Attention = 4,
    Login = 5,
    RequestListing = 6,
    AwaitListing = 7,
    Reset = 8,
    AwaitReset = 9,
    WriteBegin = 10,
    Pass = 11,
    Cntr = 12,
    RtcTm = 13,
    Rsb = 14,
    PerM = 15,
    PerP = 16,
    Meter1 = 17,  // the older builds: meter numbers 1 to 4 ("AT#YOSKN")
    Meter2 = 18,
    Meter3 = 19,
    Meter4 = 20,
    MeterMode1 = 21,  // the older builds only ("AT#YOSKT")
    MeterMode2 = 22,
    MeterMode3 = 23,
    MeterMode4 = 24,
    IpSmtp = 25,
    Ems = 26,
    Emr = 27,  // the older builds: recipients 1 to 4
    Emr2 = 28,
    Emr3 = 29,
    Emr4 = 30,
    EmSub = 31,
    EmMes = 32,
    PNum = 34,
    PLog = 35,
    PPass = 36,
    EmUser = 37,
    EmPass = 38,
    InitD = 39,
    InitI = 40,
    Pin = 41,
    // The cancel state follows the build's last write state.
    CancelAfterInit = 41,
    CancelAfterPin = 42,
};

enum class EditKind { Text, PickList, Spin, Mask };

// What a row's text must pass before a write. Lengths count cp1250 bytes.
enum class CheckKind : std::uint8_t {
    None,
    MaxLength,    // at most limit
    ExactLength,  // exactly limit
    Chars,        // at most limit, each a digit, a letter (when letters) or one of chars;
                  // a non-empty text holds an "@" when needsAt
    NoBlank,      // no blank anywhere
    Baud,         // a speed text
    MeterType,    // "Nieaktywny" or a meter code
    MeterMode,    // a meter reading-mode text
    ReadMode,     // a reading-mode text; a wrong one is set back to "nieaktywny"
    ReadPeriod,   // a period text, under a mode that has one; the field is the mode's
};

struct RowCheck {
    CheckKind kind = CheckKind::None;
    std::size_t limit = 0;
    std::string chars;
    bool letters = false;
    bool needsAt = false;
    std::string field;  // the name in the error box
    std::string wording = "Błędny parametr ";
    std::string message() const { return wording + "\"" + field + "\""; }
};

// A start value the site may change (MonitorDefaults).
enum class SiteValue { None, DialUpNumber, DialUpUser, DialUpPassword, Sender, Recipients,
                       Recipient1, Recipient2, Recipient3, Recipient4 };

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
    SiteValue site = SiteValue::None;  // replaces defaultValue when the build is looked up
    RowCheck check;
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
    OpState state = OpState::Idle;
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

// Rows first..last of a grid, ticked together by a "zaznacz wszystkie" box.
struct RowRange {
    Grid grid = Grid::Sterownik;
    int first = 1;
    int last = 0;
};

struct MonitorBuild {
    BuildId id = BuildId::V207;
    std::string version;       // "2.07"; also the INI "Ver"
    std::string caption;       // empty: the design caption "Qor-m monitor" stays
    std::string aboutVersion;  // "Wersja 2.07"
    std::string aboutDate;     // empty: the About box has no date and no links
    int windowWidth = 542;     // the client area; its height is every build's

    int mainTimerMs = 10;
    int commandWaitS = 6;
    std::optional<OpState> cancelState;  // none: no "&Anuluj" and no cancel

    bool accessPassword = true;      // the port panel's LoginMaskEdit; login only when typed
    bool testShown = false;          // the CLO port panel, the test page and "&Test" stay shown
    bool validation = true;          // the rows' checks run before a write
    bool iniFiles = true;            // default.ini and the file menu
    bool newerTest = true;           // "AT#SERVICE" exchange, else "AT#SENDIM" and the /g exchange
    bool mappersPassUnknown = false; // older mappers return unknown text unchanged
    RowCheck loginCheck;             // the access-password edit, checked before the rows

    std::vector<GridSpec> grids;        // in the order the checks run
    std::vector<WriteStep> writeChain;  // in the order the states run; the last goes on to Reset
    std::vector<ListingKey> listing;
    std::vector<IniKey> iniKeys;        // empty: the build keeps no files
    RowRange sterownikAll;              // rows the "zaznacz wszystkie" boxes tick
    RowRange serwerAll;

    MonitorDefaults defaults;

    const GridSpec* grid(Grid g) const;
    const RowSpec* row(RowId id) const;
    // The readings mode row and the period row.
    static constexpr RowId modeRow{Grid::Odczyt, 1};
    static constexpr RowId periodRow{Grid::Odczyt, 2};
};

// The build's row with the site's start values in its tables. An id without a row is refused
// (std::invalid_argument): there is no default build.
MonitorBuild monitorBuild(BuildId id, const MonitorDefaults& defaults = {});
// Every build, in the order of the table.
const std::vector<BuildId>& monitorBuildIds();
const char* buildName(BuildId id);

}  // namespace qor::monitor
