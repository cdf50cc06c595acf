/*
 * Describes each supported monitor build as data: its grids and their rows, the write chain of
 * controller commands, the listing keys that place a controller's reply into rows, the INI keys
 * and the behaviour switches. Small factories build the shared pieces, and each build joins the
 * ones it needs. Rows are numbered by their place in their grid, so every RowId in a chain, a key
 * list or an INI list is an index that must follow that order. builds() makes the table once.
 * monitorBuild copies one entry and fills the site-dependent defaults from MonitorDefaults.
 */
#include "monitor/MonitorBuild.h"

#include "monitor/Mappers.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace qor::monitor {

// This gives the grid's name, which GridTables puts in its out_of_range message. A value outside
// the enum gets an empty name.
const char* gridName(Grid g) {
    switch (g) {
    case Grid::Sterownik: return "SterownikPropertyGrid";
    case Grid::Odczyt: return "OdczytPropertyGrid";
    case Grid::Odczyt1: return "Odczyt1PropertyGrid";
    case Grid::Licznik1: return "Licznik1PropertyGrid";
    case Grid::Licznik2: return "Licznik2PropertyGrid";
    case Grid::Licznik3: return "Licznik3PropertyGrid";
    case Grid::Licznik4: return "Licznik4PropertyGrid";
    case Grid::Serwer: return "SerwerPropertyGrid";
    }
    return "";
}

// The search is linear and returns nullptr when the build has no such grid; for example, the older
// builds have Odczyt1 in place of the meter grids.
const GridSpec* MonitorBuild::grid(Grid g) const {
    for (const auto& spec : grids)
        if (spec.grid == g) return &spec;
    return nullptr;
}

// Returns null for a missing grid and for an index outside its rows, negative ones included.
const RowSpec* MonitorBuild::row(RowId id) const {
    const GridSpec* g = grid(id.grid);
    if (g == nullptr || id.row < 0 || id.row >= static_cast<int>(g->rows.size())) return nullptr;
    return &g->rows[static_cast<std::size_t>(id.row)];
}

namespace {

constexpr Grid S = Grid::Sterownik, O = Grid::Odczyt, M = Grid::Odczyt1, V = Grid::Serwer;

// --- rows ------------------------------------------------------------------------------------

RowSpec text(std::string label, std::string value = {}, RowCheck check = {}) {
    // Every other row factory starts from this one.
    RowSpec r;
    r.label = std::move(label);
    r.defaultValue = std::move(value);
    r.check = std::move(check);
    return r;
}

// A site row leaves its default empty here; monitorBuild fills it from MonitorDefaults through
// siteValue.
RowSpec site(std::string label, SiteValue from, RowCheck check = {}) {
    RowSpec r = text(std::move(label), {}, std::move(check));
    r.site = from;
    return r;
}

RowSpec pick(std::string label, std::string value, std::vector<std::string> list,
             RowCheck check = {}) {
    RowSpec r = text(std::move(label), std::move(value), std::move(check));
    r.kind = EditKind::PickList;
    r.pickList = std::move(list);
    return r;
}

RowSpec tickHidden(RowSpec r) {
    r.tickShown = false;
    return r;
}

// Shown only: read-only, tick hidden, and disabled unless drawn live.
RowSpec shownOnly(std::string label, bool enabled = false) {
    RowSpec r = tickHidden(text(std::move(label)));
    r.readOnly = true;
    r.enabled = enabled;
    return r;
}

// Row 0 of the controller, readings and server grids is a blank placeholder with its tick hidden,
// so the real rows start at 1.
RowSpec placeholder() { return tickHidden(text("")); }

RowCheck check(CheckKind kind, std::size_t limit, std::string field) {
    RowCheck c;
    c.kind = kind;
    c.limit = limit;
    c.field = std::move(field);
    return c;
}

RowCheck maxLength(std::size_t limit, std::string field) {
    return check(CheckKind::MaxLength, limit, std::move(field));
}

// Mapped checks pass a limit of 0, because the mapper tests the value.
RowCheck mapped(CheckKind kind, std::string field) { return check(kind, 0, std::move(field)); }

RowCheck chars(std::size_t limit, std::string extra, bool letters, bool needsAt,
               std::string field) {
    RowCheck c = check(CheckKind::Chars, limit, std::move(field));
    c.chars = std::move(extra);
    c.letters = letters;
    c.needsAt = needsAt;
    return c;
}

// Parts of tables joined in a build's row; rows are numbered by their place in the grid.
using Rows = std::vector<RowSpec>;

// This joins the parts and numbers the rows from 0 by place. In V205b, for example, the controller
// grid gets rows 0 to 8 from controllerRows, 9 and 10 from initRows and 11 from pinRow, which is
// the {S, 11} used by pinChain, pinKeys and iniPin.
GridSpec grid(Grid g, bool title, std::initializer_list<Rows> parts) {
    GridSpec spec{g, title, {}};
    for (const Rows& part : parts) spec.rows.insert(spec.rows.end(), part.begin(), part.end());
    for (std::size_t i = 0; i < spec.rows.size(); ++i) spec.rows[i].row = static_cast<int>(i);
    return spec;
}

// The controller rows 0 to 8, every build's.
Rows controllerRows() {
    // This is a spin row from 1 to 9, and the exact-length check of 1 keeps it to a single
    // character.
    RowSpec rings = text(" Liczba dzwonków", "1",
                         check(CheckKind::ExactLength, 1, "Liczba dzwonków"));
    rings.kind = EditKind::Spin;
    rings.spinMin = 1;
    rings.spinMax = 9;
    RowSpec clock = text(" Data, czas", "04-01-01 01:01:01");
    clock.kind = EditKind::Mask;
    clock.mask = "!00-00-00 00:00:00;1;_";
    // By index: 1 is the version, 2 the access password, 3 the rings, 4 the clock, 5 the speed and
    // 6 to 8 the dial-up rows. These are the row numbers that controllerChain, controllerKeys and
    // iniController use.
    return {placeholder(),
            shownOnly(" Wersja"),
            text(" Hasło dostępu", {}, maxLength(8, "Hasło dostępu")),
            rings,
            clock,
            pick(" Szybkość transmisji", "9600 bit/s", baudTexts(),
                 mapped(CheckKind::Baud, "Szybkość transmisji")),
            site(" Numer dostępowy sieci Internet", SiteValue::DialUpNumber,
                 chars(20, ",", false, false, "Numer dostępowy sieci Internet")),
            site(" Login użytkownika sieci Internet", SiteValue::DialUpUser,
                 maxLength(20, "Login użytkownika sieci Internet")),
            site(" Hasło użytkownika sieci Internet", SiteValue::DialUpPassword,
                 maxLength(20, "Hasło użytkownika sieci Internet"))};
}

// Rows 9 and 10; the box of the first spells "połaczenie".
Rows initRows() {
    return {text(" Inicjalizacja modemu - połączenie bezpośrednie", "AT",
                 maxLength(50, "Inicjalizacja modemu - połaczenie bezpośrednie")),
            text(" Inicjalizacja modemu - sieć Internet ", "AT",
                 maxLength(50, "Inicjalizacja modemu - sieć Internet"))};
}

Rows pinRow() {
    return {text(" Numer PIN (modem GSM)", {}, chars(8, "", false, false, "Numer PIN"))};
}

// Rows 0 to 2 of the readings table: the mode and the period row it builds.
Rows readingRows() {
    // The period row starts unlabelled, hidden and disabled; applyPeriodRow gives it a shape when
    // a period mode is picked.
    RowSpec period = tickHidden(text("", {}, mapped(CheckKind::ReadPeriod, "")));
    period.enabled = false;
    return {placeholder(),
            pick(" Tryb odczytu", "nieaktywny", readModeTexts(),
                 mapped(CheckKind::ReadMode, "Tryb odczytu")),
            period};
}

// A meter grid of the newer builds, its checks named after the meter.
GridSpec meterGrid(int n) {
    // Row 0 is a read-only heading, and rows 1 to 4 hold the type, number, mode and speed.
    // newerMeterChain names rows 0 and 1 of the grid, while the INI keys L1_typ to L4_bod use rows
    // 1 to 4.
    const std::string meter = std::to_string(n);
    const std::string field = "Licznik" + meter + ": ";
    RowSpec head = text(" Licznik " + meter);
    head.readOnly = true;
    return grid(licznikGrid(n), false,
                {{head,
                  tickHidden(pick(" Typ licznika", "Nieaktywny", meterTypeTexts(),
                                  mapped(CheckKind::MeterType, field + "Typ licznika"))),
                  tickHidden(text(" Numer", "0", maxLength(15, field + "Numer licznika"))),
                  tickHidden(pick(" Tryb odczytu", "standardowy", meterModeTexts(),
                                  mapped(CheckKind::MeterMode, field + "Tryb odczytu"))),
                  tickHidden(pick(" Prędkość transmisji", "4800 bit/s", meterBaudTexts(),
                                  mapped(CheckKind::Baud, field + "Prędkość transmisji")))}});
}

// The older builds' meter numbers (readings rows 3 to 6) and their modes beside them.
Rows olderMeterNumbers() {
    Rows rows;
    for (int n = 1; n <= 4; ++n)
        rows.push_back(text(" Numer licznika " + std::to_string(n), std::to_string(n)));
    return rows;
}

Rows olderMeterModes() {
    // There are four equal rows on Odczyt1, rows 0 to 3, matching {M, n - 1} in the older meter
    // chain and keys.
    return Rows(4, pick(" Tryb odczytu", "standardowy", meterModeTexts()));
}

Rows serverHead() {
    RowSpec smtp = text(" Adres IP serwera SMTP", "001.002.003.004",
                        mapped(CheckKind::NoBlank, "Adres IP serwera SMTP"));
    smtp.kind = EditKind::Mask;
    smtp.mask = "!000.000.000.000;1;_";
    // These are server rows 0 to 2, so the recipient rows start at 3.
    return {placeholder(), smtp,
            site(" Adres e-mail nadawcy", SiteValue::Sender,
                 chars(60, "-._@", true, true, "Adres e-mail nadawcy"))};
}

Rows newerRecipients() {
    // In the newer builds, one row holds all four recipients separated by commas, up to 243
    // characters. Its default joins the four site addresses.
    return {site(" Adres e-mail odbiorcy 1,2,3,4", SiteValue::Recipients,
                 chars(243, ",-._@", true, false, "Adres e-mail odbiorcy"))};
}

Rows olderRecipients() {
    Rows rows;
    for (int n = 1; n <= 4; ++n)
        rows.push_back(site(" Adres e-mail odbiorcy " + std::to_string(n),
                            static_cast<SiteValue>(static_cast<int>(SiteValue::Recipient1) + n -
                                                   1)));
    return rows;
}

Rows mailRows() {
    return {text(" Temat e-mail", "temat", maxLength(30, "Temat e-mail")),
            text(" Treść e-mail", "wiadomosc", maxLength(100, "Treść e-mail"))};
}

Rows authRows() {
    return {text(" Uwierzytelnianie - nazwa konta", {},
                 maxLength(60, "Uwierzytelnianie - nazwa konta")),
            text(" Uwierzytelnianie - hasło", {}, maxLength(20, "Uwierzytelnianie - hasło"))};
}

// The newer builds draw it disabled, the older ones live (still read-only, tick hidden).
Rows sentRow(bool enabled) { return {shownOnly(" Data ostatniego wysłania e-mail", enabled)}; }

// --- write chains, listings, INI keys --------------------------------------------------------

template <class T>
std::vector<T> join(std::initializer_list<std::vector<T>> parts) {
    std::vector<T> all;
    // The parts keep the order given.
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

using Chain = std::vector<WriteStep>;

WriteStep step(OpState state, RowId row, std::string command, Coding coding = Coding::Plain) {
    // A single-row step uses the same row for both RowId fields and 0 in the last field.
    return {state, row, row, std::move(command), coding, 0};
}

Chain controllerChain() {
    return {step(OpState::Pass, {S, 2}, "AT#PASS="), step(OpState::Cntr, {S, 3}, "AT#CNTR="),
            step(OpState::RtcTm, {S, 4}, "AT#RTCTM="),
            step(OpState::Rsb, {S, 5}, "AT#RSB=", Coding::Baud)};
}
Chain initChain() {
    return {step(OpState::InitD, {S, 9}, "AT#INITD="), step(OpState::InitI, {S, 10}, "AT#INITI=")};
}
Chain pinChain() { return {step(OpState::Pin, {S, 11}, "AT#PIN=")}; }
Chain dialUpAndReadingChain() {
    return {step(OpState::PNum, {S, 6}, "AT#PNUM="), step(OpState::PLog, {S, 7}, "AT#PLOG="),
            step(OpState::PPass, {S, 8}, "AT#PPASS="),
            step(OpState::PerM, {O, 1}, "AT#PERM=", Coding::ReadMode),
            step(OpState::PerP, {O, 2}, "AT#PERP=", Coding::ReadPeriod)};
}
Chain newerMeterChain() {
    Chain c;
    for (int n = 1; n <= 4; ++n)
        c.push_back({static_cast<OpState>(static_cast<int>(OpState::Meter1) + n - 1),
                     {licznikGrid(n), 0}, {licznikGrid(n), 1},
                     "AT#METER" + std::to_string(n) + "=", Coding::Meter, n});
    return c;
}
Chain newerServerChain() {
    return {step(OpState::IpSmtp, {V, 1}, "AT#IPSMTP="), step(OpState::Ems, {V, 2}, "AT#EMS="),
            step(OpState::Emr, {V, 3}, "AT#EMR="),       step(OpState::EmSub, {V, 4}, "AT#EMSUB="),
            step(OpState::EmMes, {V, 5}, "AT#EMMES="),
            step(OpState::EmUser, {V, 6}, "AT#EMUSER="),
            step(OpState::EmPass, {V, 7}, "AT#EMPASS=")};
}
// Meter numbers, then meter modes: "AT#YOSKN1=" .. "AT#YOSKT4=".
Chain olderMeterChain() {
    Chain c;
    for (int n = 1; n <= 4; ++n)
        c.push_back(step(static_cast<OpState>(static_cast<int>(OpState::Meter1) + n - 1),
                         {O, 2 + n}, "AT#YOSKN" + std::to_string(n) + "="));
    for (int n = 1; n <= 4; ++n)
        c.push_back(step(static_cast<OpState>(static_cast<int>(OpState::MeterMode1) + n - 1),
                         {M, n - 1}, "AT#YOSKT" + std::to_string(n) + "=", Coding::MeterMode));
    return c;
}
Chain olderServerChain() {
    // Row numbers follow the older server grid: 1 is SMTP, 2 the sender and 3 to 6 the recipients,
    // sent as EMR1 to EMR4 with the states from Emr onward by offset.
    Chain c = {step(OpState::IpSmtp, {V, 1}, "AT#IPSMTP="), step(OpState::Ems, {V, 2}, "AT#EMS=")};
    for (int n = 1; n <= 4; ++n)
        c.push_back(step(static_cast<OpState>(static_cast<int>(OpState::Emr) + n - 1),
                         {V, 2 + n}, "AT#EMR" + std::to_string(n) + "="));
    return c;
}
Chain olderMailAndAuthChain() {
    return {step(OpState::EmSub, {V, 7}, "AT#EMSUB="), step(OpState::EmMes, {V, 8}, "AT#EMMES="),
            step(OpState::EmUser, {V, 9}, "AT#EMUSER="),
            step(OpState::EmPass, {V, 10}, "AT#EMPASS=")};
}

using Keys = std::vector<ListingKey>;

// The controller keys up to the speed, which the older builds show as received.
Keys controllerKeys(Coding speed) {
    // Only the speed key has a coding: the newer builds pass Coding::Baud, and the older ones
    // Plain.
    return {{"#VER:", {S, 1}}, {"#PASS:", {S, 2}}, {"#CNTR:", {S, 3}}, {"#RTCTM:", {S, 4}},
            {"#RSB:", {S, 5}, speed}};
}
Keys initKeys() { return {{"#INITD:", {S, 9}}, {"#INITI:", {S, 10}}}; }
Keys pinKeys() { return {{"#PIN:", {S, 11}}}; }
Keys dialUpKeys() { return {{"#PNUM:", {S, 6}}, {"#PLOG:", {S, 7}}, {"#PPASS:", {S, 8}}}; }
Keys newerMeterKeys() {
    Keys k;
    for (int n = 1; n <= 4; ++n)
        k.push_back({"#METER" + std::to_string(n) + ":", {licznikGrid(n), 1}, Coding::Meter});
    return k;
}
Keys olderMeterKeys() {
    Keys k;
    for (int n = 1; n <= 4; ++n) k.push_back({"#YOSKN" + std::to_string(n) + ":", {O, 2 + n}});
    for (int n = 1; n <= 4; ++n)
        k.push_back({"#YOSKT" + std::to_string(n) + ":", {M, n - 1}, Coding::MeterMode});
    return k;
}
Keys readingKeys() {
    return {{"#PERM:", {O, 1}, Coding::ReadMode}, {"#PERP:", {O, 2}, Coding::ReadPeriod}};
}
Keys newerServerKeys() {
    // Each key names its own row, so the server rows are set by RowId and not by the order of this
    // list.
    return {{"#IPSMTP:", {V, 1}}, {"#EMS:", {V, 2}},   {"#EMUSER:", {V, 6}}, {"#EMPASS:", {V, 7}},
            {"#EMR:", {V, 3}},    {"#EMSUB:", {V, 4}}, {"#EMMES:", {V, 5}},  {"#SENDTM:", {V, 8}}};
}
Keys olderServerKeys() {
    Keys k = {{"#IPSMTP:", {V, 1}}, {"#EMS:", {V, 2}}};
    for (int n = 1; n <= 4; ++n) k.push_back({"#EMR" + std::to_string(n) + ":", {V, 2 + n}});
    k.push_back({"#EMSUB:", {V, 7}});
    k.push_back({"#EMMES:", {V, 8}});
    return k;
}
Keys olderAuthKeys() { return {{"#EMUSER:", {V, 9}}, {"#EMPASS:", {V, 10}}}; }
// The row is the build's date row: 11 for 2.04 and 1.03, and 9 for 1.02.
Keys sentKey(int row) { return {{"#SENDTM:", {V, row}}}; }

using Ini = std::vector<IniKey>;
const char* const kIniController = "Parametry sterownika";
const char* const kIniReadings = "Parametry odczytow";
const char* const kIniServer = "Parametry serwera";

Ini iniController() {
    Ini k;
    // This covers the version and rows 3 to 10. The access password in row 2 has no INI key, and
    // the PIN is added by iniPin only for V205b.
    const std::pair<const char*, int> keys[] = {{"Ver", 1},  {"CntR", 3},  {"RtcTm", 4},
                                                {"RsB", 5},  {"PNum", 6},  {"PLog", 7},
                                                {"PPass", 8}, {"InitD", 9}, {"InitI", 10}};
    for (const auto& [key, row] : keys) k.push_back({kIniController, key, {S, row}});
    return k;
}
Ini iniPin() { return {{kIniController, "PIN", {S, 11}}}; }
Ini iniReadingsAndServer() {
    Ini k = {{kIniReadings, "PerM", {O, 1}}, {kIniReadings, "PerP", {O, 2}}};
    // Each meter grid gets four keys, L1_typ to L4_bod, for its rows 1 to 4.
    for (int n = 1; n <= 4; ++n) {
        const std::string p = "L" + std::to_string(n) + "_";
        int row = 1;
        for (const char* field : {"typ", "num", "tab", "bod"})
            k.push_back({kIniReadings, p + field, {licznikGrid(n), row++}});
    }
    int row = 1;
    // The server keys take rows 1 to 8 in order, which fits only the newer server grid; only the
    // newer builds list these keys.
    for (const char* key : {"IpSMTP", "EMS", "EMR", "EMSub", "EMMes", "EMUser", "EMPass", "SendTm"})
        k.push_back({kIniServer, key, {V, row++}});
    return k;
}

// --- what each generation's builds share ---------------------------------------------------

// The readings page: the newer mode table and four meter tables, or the older table with the
// meter numbers and the meter-mode table beside it.
std::vector<GridSpec> newerReadingGrids() {
    // The readings grid holds rows 0 to 2 only, because the meters have their own grids.
    return {grid(O, true, {readingRows()}), meterGrid(1), meterGrid(2), meterGrid(3), meterGrid(4)};
}
std::vector<GridSpec> olderReadingGrids() {
    // Odczyt gets rows 0 to 6, with the meter numbers at 3 to 6, and Odczyt1 holds the four meter
    // modes.
    return {grid(O, true, {readingRows(), olderMeterNumbers()}),
            grid(M, false, {olderMeterModes()})};
}

// After the controller's own rows (and 2.05b's PIN): the dial-up, readings, meter and server steps.
Chain newerChainTail() {
    return join({dialUpAndReadingChain(), newerMeterChain(), newerServerChain()});
}
Keys newerKeysTail() {
    return join({dialUpKeys(), newerMeterKeys(), readingKeys(), newerServerKeys()});
}
// Everything the older builds write and read up to the fourth recipient.
Chain olderChain() {
    return join(
        {controllerChain(), dialUpAndReadingChain(), olderMeterChain(), olderServerChain()});
}
Keys olderKeys() {
    return join({controllerKeys(Coding::Plain), dialUpKeys(), olderMeterKeys(), readingKeys(),
                 olderServerKeys()});
}

// --- the builds ------------------------------------------------------------------------------

RowCheck loginCheck() {
    // It has the same length limit as the row check of row 2, with its own wording in front of the
    // message.
    RowCheck c = maxLength(8, "Hasło dostępu");
    c.wording = "Błędne ";
    return c;
}

std::vector<MonitorBuild> makeBuilds() {
    // The push order becomes the order of builds() and of monitorBuildIds().
    std::vector<MonitorBuild> builds;
    builds.push_back({
        .id = BuildId::V207, .version = "2.07", .caption = "Qor-m monitor v2.07",
        .aboutVersion = "Wersja 2.07", .aboutDate = "2006-01-14", .windowWidth = 542,
        .mainTimerMs = 10, .commandWaitS = 6, .cancelState = OpState::CancelAfterInit,
        .accessPassword = true, .testShown = false, .validation = true, .iniFiles = true,
        .newerTest = true, .mappersPassUnknown = false, .loginCheck = loginCheck(),
        .grids = join<GridSpec>({{grid(S, true, {controllerRows(), initRows()})},
                                 newerReadingGrids(),
                                 {grid(V, true, {serverHead(), newerRecipients(), mailRows(),
                                                authRows(), sentRow(false)})}}),
        .writeChain = join({controllerChain(), initChain(), newerChainTail()}),
        .listing = join({controllerKeys(Coding::Baud), initKeys(), newerKeysTail()}),
        .iniKeys = join({iniController(), iniReadingsAndServer()}),
        .sterownikAll = {S, 2, 10}, .serwerAll = {V, 1, 8}, .defaults = {},
    });
    builds.push_back({
        .id = BuildId::V205b, .version = "2.05b", .caption = "Qor-m monitor v2.05b",
        .aboutVersion = "Wersja 2.05b", .aboutDate = "2005-08-04", .windowWidth = 543,
        .mainTimerMs = 10, .commandWaitS = 6, .cancelState = OpState::CancelAfterPin,
        .accessPassword = true, .testShown = false, .validation = true, .iniFiles = true,
        .newerTest = true, .mappersPassUnknown = false, .loginCheck = loginCheck(),
        .grids = join<GridSpec>({{grid(S, true, {controllerRows(), initRows(), pinRow()})},
                                 newerReadingGrids(),
                                 {grid(V, true, {serverHead(), newerRecipients(), mailRows(),
                                                authRows(), sentRow(false)})}}),
        .writeChain = join({controllerChain(), initChain(), pinChain(), newerChainTail()}),
        .listing = join({controllerKeys(Coding::Baud), initKeys(), pinKeys(), newerKeysTail()}),
        .iniKeys = join({iniController(), iniPin(), iniReadingsAndServer()}),
        .sterownikAll = {S, 2, 11}, .serwerAll = {V, 1, 8}, .defaults = {},
    });
    builds.push_back({
        .id = BuildId::V204, .version = "2.04", .caption = "Qor-m monitor v2.04",
        .aboutVersion = "Wersja 2.04", .aboutDate = "", .windowWidth = 542,
        .mainTimerMs = 100, .commandWaitS = 2, .cancelState = std::nullopt,
        .accessPassword = false, .testShown = false, .validation = false, .iniFiles = false,
        .newerTest = false, .mappersPassUnknown = true, .loginCheck = {},
        .grids = join<GridSpec>({{grid(S, true, {controllerRows()})},
                                 olderReadingGrids(),
                                 {grid(V, true, {serverHead(), olderRecipients(), mailRows(),
                                                authRows(), sentRow(true)})}}),
        .writeChain = join({olderChain(), olderMailAndAuthChain()}),
        .listing = join({olderKeys(), olderAuthKeys(), sentKey(11)}),
        .iniKeys = {},
        .sterownikAll = {S, 2, 8}, .serwerAll = {V, 1, 10}, .defaults = {},
    });
    // 1.03: 2.04 with the test left shown and the init rows shown, neither read nor written.
    MonitorBuild v103 = builds.back();
    v103.id = BuildId::V103;
    v103.version = "1.03";
    v103.caption = "Qor-m monitor v1.03";
    v103.aboutVersion = "Wersja 1.03";
    v103.testShown = true;
    // The grids are rebuilt the same way as in 2.04 except for initRows; the server rows keep
    // their numbers, so sentKey(11) still fits.
    v103.grids = join<GridSpec>({{grid(S, true, {controllerRows(), initRows()})},
                                 olderReadingGrids(),
                                 {grid(V, true, {serverHead(), olderRecipients(), mailRows(),
                                                authRows(), sentRow(true)})}});
    builds.push_back(std::move(v103));
    // 1.02: no authentication rows; the subject and body are read but never written.
    builds.push_back({
        .id = BuildId::V102, .version = "1.02", .caption = "",
        .aboutVersion = "Wersja 1.02", .aboutDate = "", .windowWidth = 542,
        .mainTimerMs = 100, .commandWaitS = 2, .cancelState = std::nullopt,
        .accessPassword = false, .testShown = false, .validation = false, .iniFiles = false,
        .newerTest = false, .mappersPassUnknown = true, .loginCheck = {},
        .grids = join<GridSpec>({{grid(S, true, {controllerRows()})},
                                 olderReadingGrids(),
                                 {grid(V, true, {serverHead(), olderRecipients(), mailRows(),
                                                sentRow(true)})}}),
        .writeChain = olderChain(),
        .listing = join({olderKeys(), sentKey(9)}),
        .iniKeys = {},
        .sterownikAll = {S, 2, 8}, .serwerAll = {V, 1, 9}, .defaults = {},
    });
    return builds;
}

const std::vector<MonitorBuild>& builds() {
    // The table is built on first use, and C++ makes that initialisation thread-safe.
    static const std::vector<MonitorBuild> table = makeBuilds();
    return table;
}

const MonitorBuild& buildRow(BuildId id) {
    for (const auto& b : builds())
        if (b.id == id) return b;
    // An id with no entry throws, and the message carries the id's number.
    throw std::invalid_argument("no monitor build " + std::to_string(static_cast<int>(id)));
}

std::string siteValue(SiteValue v, const MonitorDefaults& d) {
    switch (v) {
    case SiteValue::None: break;
    case SiteValue::DialUpNumber: return d.dialUpNumber;
    case SiteValue::DialUpUser: return d.dialUpUser;
    case SiteValue::DialUpPassword: return d.dialUpPassword;
    case SiteValue::Sender: return d.senderAddress;
    case SiteValue::Recipients: {
        std::string all;
        // The four addresses are always joined with commas, empty ones included, so addresses a,
        // b, an empty one and d give "a,b,,d".
        for (int i = 0; i < 4; ++i) all += (i ? "," : "") + d.recipientAddress[i];
        return all;
    }
    case SiteValue::Recipient1:
    case SiteValue::Recipient2:
    case SiteValue::Recipient3:
    case SiteValue::Recipient4:
        // This relies on Recipient1 to Recipient4 being consecutive; recipientAddress is indexed 0
        // to 3.
        return d.recipientAddress[static_cast<int>(v) - static_cast<int>(SiteValue::Recipient1)];
    }
    return {};
}

}  // namespace

MonitorBuild monitorBuild(BuildId id, const MonitorDefaults& defaults) {
    // A copy is made so the defaults can be written into it; only site rows get new default
    // values.
    MonitorBuild b = buildRow(id);
    b.defaults = defaults;
    for (auto& g : b.grids)
        for (auto& r : g.rows)
            if (r.site != SiteValue::None) r.defaultValue = siteValue(r.site, defaults);
    return b;
}

const std::vector<BuildId>& monitorBuildIds() {
    // The ids are gathered once by a lambda that is called at once, in the same order as builds().
    static const std::vector<BuildId> ids = [] {
        std::vector<BuildId> v;
        for (const auto& b : builds()) v.push_back(b.id);
        return v;
    }();
    return ids;
}

// The pointer points into the static table, so it stays valid for the life of the program.
const char* buildName(BuildId id) { return buildRow(id).version.c_str(); }

}  // namespace qor::monitor
