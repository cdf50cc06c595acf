#include "monitor/MonitorBuild.h"

#include "monitor/Mappers.h"

namespace qor::monitor {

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

const char* buildName(BuildId id) {
    switch (id) {
    case BuildId::V207: return "2.07";
    case BuildId::V205b: return "2.05b";
    case BuildId::V204: return "2.04";
    case BuildId::V103: return "1.03";
    case BuildId::V102: return "1.02";
    }
    return "";
}

const GridSpec* MonitorBuild::grid(Grid g) const {
    for (const auto& spec : grids)
        if (spec.grid == g) return &spec;
    return nullptr;
}

const RowSpec* MonitorBuild::row(RowId id) const {
    const GridSpec* g = grid(id.grid);
    if (g == nullptr || id.row < 0 || id.row >= static_cast<int>(g->rows.size())) return nullptr;
    return &g->rows[static_cast<std::size_t>(id.row)];
}

namespace {

RowSpec text(std::string label, std::string value = {}) {
    RowSpec r;
    r.label = std::move(label);
    r.defaultValue = std::move(value);
    return r;
}

RowSpec pick(std::string label, std::string value, std::vector<std::string> list) {
    RowSpec r = text(std::move(label), std::move(value));
    r.kind = EditKind::PickList;
    r.pickList = std::move(list);
    return r;
}

RowSpec readOnlyRow(std::string label) {
    RowSpec r = text(std::move(label));
    r.readOnly = true;
    r.enabled = false;
    r.tickShown = false;
    return r;
}

RowSpec tickHidden(RowSpec r) {
    r.tickShown = false;
    return r;
}

RowSpec placeholder() { return tickHidden(text("")); }

GridSpec makeGrid(Grid g, bool title, std::vector<RowSpec> rows) {
    GridSpec spec{g, title, std::move(rows)};
    for (std::size_t i = 0; i < spec.rows.size(); ++i) spec.rows[i].row = static_cast<int>(i);
    return spec;
}

RowSpec ringCount() {
    RowSpec r = text(" Liczba dzwonków", "1");
    r.kind = EditKind::Spin;
    r.spinMin = 1;
    r.spinMax = 9;
    return r;
}

RowSpec clockRow() {
    RowSpec r = text(" Data, czas", "04-01-01 01:01:01");
    r.kind = EditKind::Mask;
    r.mask = "!00-00-00 00:00:00;1;_";
    return r;
}

RowSpec smtpRow() {
    RowSpec r = text(" Adres IP serwera SMTP", "001.002.003.004");
    r.kind = EditKind::Mask;
    r.mask = "!000.000.000.000;1;_";
    return r;
}

RowSpec modeRow() { return pick(" Tryb odczytu", "nieaktywny", readModeTexts()); }

RowSpec periodRowSpec() {
    RowSpec r = text("");
    r.enabled = false;
    r.tickShown = false;
    return r;
}

// Controller rows 1 to 8, common to every build.
std::vector<RowSpec> controllerRows(const MonitorDefaults& d) {
    return {placeholder(),
            readOnlyRow(" Wersja"),
            text(" Hasło dostępu"),
            ringCount(),
            clockRow(),
            pick(" Szybkość transmisji", "9600 bit/s", baudTexts()),
            text(" Numer dostępowy sieci Internet", d.dialUpNumber),
            text(" Login użytkownika sieci Internet", d.dialUpUser),
            text(" Hasło użytkownika sieci Internet", d.dialUpPassword)};
}

void addInitRows(std::vector<RowSpec>& rows) {
    rows.push_back(text(" Inicjalizacja modemu - połączenie bezpośrednie", "AT"));
    rows.push_back(text(" Inicjalizacja modemu - sieć Internet ", "AT"));
}

struct ChainBuilder {
    std::vector<WriteStep>& chain;
    void plain(int state, RowId row, const char* cmd, Coding c = Coding::Plain) {
        chain.push_back({state, row, row, cmd, c, 0});
    }
};

// The controller rows and the reading mode and period, written alike by every build; the newer
// builds write their init strings (2.05b also the PIN) between the speed and the dial-up rows.
void controllerChain(ChainBuilder& c, bool initRows, bool pin) {
    const Grid S = Grid::Sterownik, O = Grid::Odczyt;
    c.plain(11, {S, 2}, "AT#PASS=");
    c.plain(12, {S, 3}, "AT#CNTR=");
    c.plain(13, {S, 4}, "AT#RTCTM=");
    c.plain(14, {S, 5}, "AT#RSB=", Coding::Baud);
    if (initRows) {
        c.plain(39, {S, 9}, "AT#INITD=");
        c.plain(40, {S, 10}, "AT#INITI=");
    }
    if (pin) c.plain(41, {S, 11}, "AT#PIN=");
    c.plain(34, {S, 6}, "AT#PNUM=");
    c.plain(35, {S, 7}, "AT#PLOG=");
    c.plain(36, {S, 8}, "AT#PPASS=");
    c.plain(15, {O, 1}, "AT#PERM=", Coding::ReadMode);
    c.plain(16, {O, 2}, "AT#PERP=", Coding::ReadPeriod);
}

// The controller keys at the head of every listing, in the same order as the chain above; the
// older builds show the speed code as received.
void controllerKeys(std::vector<ListingKey>& keys, Coding speed, bool initRows, bool pin) {
    const Grid S = Grid::Sterownik;
    auto key = [&](const char* k, int row, Coding cd = Coding::Plain) {
        keys.push_back({k, {S, row}, cd});
    };
    key("#VER:", 1);
    key("#PASS:", 2);
    key("#CNTR:", 3);
    key("#RTCTM:", 4);
    key("#RSB:", 5, speed);
    if (initRows) {
        key("#INITD:", 9);
        key("#INITI:", 10);
    }
    if (pin) key("#PIN:", 11);
    key("#PNUM:", 6);
    key("#PLOG:", 7);
    key("#PPASS:", 8);
}

MonitorBuild newer(BuildId id, const MonitorDefaults& d) {
    MonitorBuild b;
    b.id = id;
    b.defaults = d;
    const bool pin = id == BuildId::V205b;
    b.pinRow = pin;
    b.version = pin ? "2.05b" : "2.07";
    b.caption = "Qor-m monitor v" + b.version;
    b.aboutVersion = "Wersja " + b.version;
    b.aboutDate = pin ? "2005-08-04" : "2006-01-14";
    b.mainTimerMs = 10;
    b.commandWaitS = 6;
    b.cancelState = pin ? 42 : 41;

    auto ster = controllerRows(d);
    addInitRows(ster);
    if (pin) ster.push_back(text(" Numer PIN (modem GSM)"));
    b.grids.push_back(makeGrid(Grid::Sterownik, true, std::move(ster)));
    b.grids.push_back(makeGrid(Grid::Odczyt, true, {placeholder(), modeRow(), periodRowSpec()}));
    for (int n = 1; n <= 4; ++n) {
        RowSpec head = text(" Licznik " + std::to_string(n));
        head.readOnly = true;
        b.grids.push_back(makeGrid(
            licznikGrid(n), false,
            {head, tickHidden(pick(" Typ licznika", "Nieaktywny", meterTypeTexts())),
             tickHidden(text(" Numer", "0")),
             tickHidden(pick(" Tryb odczytu", "standardowy", meterModeTexts())),
             tickHidden(pick(" Prędkość transmisji", "4800 bit/s", meterBaudTexts()))}));
    }
    std::string recipients;
    for (int i = 0; i < 4; ++i) recipients += (i ? "," : "") + d.recipientAddress[i];
    b.grids.push_back(makeGrid(Grid::Serwer, true,
                               {placeholder(), smtpRow(),
                                text(" Adres e-mail nadawcy", d.senderAddress),
                                text(" Adres e-mail odbiorcy 1,2,3,4", recipients),
                                text(" Temat e-mail", "temat"),
                                text(" Treść e-mail", "wiadomosc"),
                                text(" Uwierzytelnianie - nazwa konta"),
                                text(" Uwierzytelnianie - hasło"),
                                readOnlyRow(" Data ostatniego wysłania e-mail")}));

    const Grid S = Grid::Sterownik, O = Grid::Odczyt, V = Grid::Serwer;
    ChainBuilder c{b.writeChain};
    controllerChain(c, true, pin);
    for (int n = 1; n <= 4; ++n)
        b.writeChain.push_back({16 + n, {licznikGrid(n), 0}, {licznikGrid(n), 1},
                                "AT#METER" + std::to_string(n) + "=", Coding::Meter, n});
    c.plain(25, {V, 1}, "AT#IPSMTP=");
    c.plain(26, {V, 2}, "AT#EMS=");
    c.plain(27, {V, 3}, "AT#EMR=");
    c.plain(31, {V, 4}, "AT#EMSUB=");
    c.plain(32, {V, 5}, "AT#EMMES=");
    c.plain(37, {V, 6}, "AT#EMUSER=");
    c.plain(38, {V, 7}, "AT#EMPASS=");

    auto key = [&](const char* k, RowId r, Coding cd = Coding::Plain) {
        b.listing.push_back({k, r, cd});
    };
    controllerKeys(b.listing, Coding::Baud, true, pin);
    for (int n = 1; n <= 4; ++n)
        b.listing.push_back({"#METER" + std::to_string(n) + ":", {licznikGrid(n), 1},
                             Coding::Meter});
    key("#PERM:", {O, 1}, Coding::ReadMode);
    key("#PERP:", {O, 2}, Coding::ReadPeriod);
    key("#IPSMTP:", {V, 1});
    key("#EMS:", {V, 2});
    key("#EMUSER:", {V, 6});
    key("#EMPASS:", {V, 7});
    key("#EMR:", {V, 3});
    key("#EMSUB:", {V, 4});
    key("#EMMES:", {V, 5});
    key("#SENDTM:", {V, 8});

    const std::string ss = "Parametry sterownika", so = "Parametry odczytow",
                      sv = "Parametry serwera";
    auto ini = [&](const std::string& sec, std::string k, RowId r) {
        b.iniKeys.push_back({sec, std::move(k), r});
    };
    ini(ss, "Ver", {S, 1});
    ini(ss, "CntR", {S, 3});
    ini(ss, "RtcTm", {S, 4});
    ini(ss, "RsB", {S, 5});
    ini(ss, "PNum", {S, 6});
    ini(ss, "PLog", {S, 7});
    ini(ss, "PPass", {S, 8});
    ini(ss, "InitD", {S, 9});
    ini(ss, "InitI", {S, 10});
    if (pin) ini(ss, "PIN", {S, 11});
    ini(so, "PerM", {O, 1});
    ini(so, "PerP", {O, 2});
    for (int n = 1; n <= 4; ++n) {
        const std::string p = "L" + std::to_string(n) + "_";
        ini(so, p + "typ", {licznikGrid(n), 1});
        ini(so, p + "num", {licznikGrid(n), 2});
        ini(so, p + "tab", {licznikGrid(n), 3});
        ini(so, p + "bod", {licznikGrid(n), 4});
    }
    ini(sv, "IpSMTP", {V, 1});
    ini(sv, "EMS", {V, 2});
    ini(sv, "EMR", {V, 3});
    ini(sv, "EMSub", {V, 4});
    ini(sv, "EMMes", {V, 5});
    ini(sv, "EMUser", {V, 6});
    ini(sv, "EMPass", {V, 7});
    ini(sv, "SendTm", {V, 8});

    for (int r = 2; r <= (pin ? 11 : 10); ++r) b.sterownikAll.push_back({S, r});
    for (int r = 1; r <= 8; ++r) b.serwerAll.push_back({V, r});
    return b;
}

MonitorBuild older(BuildId id, const MonitorDefaults& d) {
    MonitorBuild b;
    b.id = id;
    b.defaults = d;
    b.version = buildName(id);
    b.caption = id == BuildId::V102 ? "" : "Qor-m monitor v" + b.version;
    b.aboutVersion = "Wersja " + b.version;
    b.mainTimerMs = 100;
    b.commandWaitS = 2;
    b.cancelState = 0;
    b.accessPassword = false;
    b.validation = false;
    b.iniFiles = false;
    b.testShown = id == BuildId::V103;
    b.newerTest = false;
    b.mappersPassUnknown = true;
    const bool auth = id != BuildId::V102;

    auto ster = controllerRows(d);
    if (id == BuildId::V103) addInitRows(ster);  // shown, neither read nor written
    b.grids.push_back(makeGrid(Grid::Sterownik, true, std::move(ster)));
    std::vector<RowSpec> odczyt = {placeholder(), modeRow(), periodRowSpec()};
    for (int n = 1; n <= 4; ++n)
        odczyt.push_back(text(" Numer licznika " + std::to_string(n), std::to_string(n)));
    b.grids.push_back(makeGrid(Grid::Odczyt, true, std::move(odczyt)));
    std::vector<RowSpec> modes;
    for (int n = 1; n <= 4; ++n)
        modes.push_back(pick(" Tryb odczytu", "standardowy", meterModeTexts()));
    b.grids.push_back(makeGrid(Grid::Odczyt1, false, std::move(modes)));
    std::vector<RowSpec> serwer = {placeholder(), smtpRow(),
                                   text(" Adres e-mail nadawcy", d.senderAddress)};
    for (int n = 1; n <= 4; ++n)
        serwer.push_back(text(" Adres e-mail odbiorcy " + std::to_string(n),
                              d.recipientAddress[n - 1]));
    serwer.push_back(text(" Temat e-mail", "temat"));
    serwer.push_back(text(" Treść e-mail", "wiadomosc"));
    if (auth) {
        serwer.push_back(text(" Uwierzytelnianie - nazwa konta"));
        serwer.push_back(text(" Uwierzytelnianie - hasło"));
    }
    RowSpec sent = readOnlyRow(" Data ostatniego wysłania e-mail");
    sent.enabled = true;  // read-only, tick hidden
    serwer.push_back(sent);
    b.grids.push_back(makeGrid(Grid::Serwer, true, std::move(serwer)));
    const int sentRow = auth ? 11 : 9;

    const Grid S = Grid::Sterownik, O = Grid::Odczyt, M = Grid::Odczyt1, V = Grid::Serwer;
    ChainBuilder c{b.writeChain};
    controllerChain(c, false, false);  // 1.03's init rows are shown but never written
    for (int n = 1; n <= 4; ++n)
        b.writeChain.push_back({16 + n, {O, 2 + n}, {O, 2 + n},
                                "AT#YOSKN" + std::to_string(n) + "=", Coding::Plain, 0});
    for (int n = 1; n <= 4; ++n)
        b.writeChain.push_back({20 + n, {M, n - 1}, {M, n - 1},
                                "AT#YOSKT" + std::to_string(n) + "=", Coding::MeterMode, 0});
    c.plain(25, {V, 1}, "AT#IPSMTP=");
    c.plain(26, {V, 2}, "AT#EMS=");
    for (int n = 1; n <= 4; ++n)
        b.writeChain.push_back({26 + n, {V, 2 + n}, {V, 2 + n},
                                "AT#EMR" + std::to_string(n) + "=", Coding::Plain, 0});
    if (auth) {
        c.plain(31, {V, 7}, "AT#EMSUB=");
        c.plain(32, {V, 8}, "AT#EMMES=");
        c.plain(37, {V, 9}, "AT#EMUSER=");
        c.plain(38, {V, 10}, "AT#EMPASS=");
    }

    auto key = [&](std::string k, RowId r, Coding cd = Coding::Plain) {
        b.listing.push_back({std::move(k), r, cd});
    };
    controllerKeys(b.listing, Coding::Plain, false, false);
    for (int n = 1; n <= 4; ++n) key("#YOSKN" + std::to_string(n) + ":", {O, 2 + n});
    for (int n = 1; n <= 4; ++n)
        key("#YOSKT" + std::to_string(n) + ":", {M, n - 1}, Coding::MeterMode);
    key("#PERM:", {O, 1}, Coding::ReadMode);
    key("#PERP:", {O, 2}, Coding::ReadPeriod);
    key("#IPSMTP:", {V, 1});
    key("#EMS:", {V, 2});
    for (int n = 1; n <= 4; ++n) key("#EMR" + std::to_string(n) + ":", {V, 2 + n});
    key("#EMSUB:", {V, 7});
    key("#EMMES:", {V, 8});
    if (auth) {
        key("#EMUSER:", {V, 9});
        key("#EMPASS:", {V, 10});
    }
    key("#SENDTM:", {V, sentRow});

    for (int r = 2; r <= 8; ++r) b.sterownikAll.push_back({S, r});
    for (int r = 1; r <= (auth ? 10 : 9); ++r) b.serwerAll.push_back({V, r});
    return b;
}

}  // namespace

MonitorBuild monitorBuild(BuildId id, const MonitorDefaults& defaults) {
    switch (id) {
    case BuildId::V207:
    case BuildId::V205b: return newer(id, defaults);
    default: return older(id, defaults);
    }
}

}  // namespace qor::monitor
