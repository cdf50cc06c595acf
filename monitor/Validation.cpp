#include "monitor/Validation.h"

#include "monitor/Mappers.h"
#include "platform/Cp1250.h"

namespace qor::monitor {

namespace {

std::size_t len(const std::string& utf8) { return cp1250::byteLength(utf8); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Every byte in the class; a text over the limit fails without a scan.
bool withinClass(const std::string& text, std::size_t limit, const std::string& extra) {
    if (len(text) > limit) return false;
    for (char c : text)
        if (!isDigit(c) && !isLetter(c) && extra.find(c) == std::string::npos) return false;
    return true;
}

std::string param(const std::string& name) { return "Błędny parametr \"" + name + "\""; }

}  // namespace

ValidationResult checkParameters(const MonitorBuild& build, const MonitorTables& tables,
                                 const std::string& loginEdit) {
    ValidationResult res;
    auto fail = [&](const std::string& name) { res.boxes.push_back(param(name)); };
    const Grid S = Grid::Sterownik, V = Grid::Serwer;
    auto v = [&](Grid g, int r) { return tables.value({g, r}); };

    if (len(loginEdit) > 8) res.boxes.push_back("Błędne \"Hasło dostępu\"");
    if (len(v(S, 2)) > 8) fail("Hasło dostępu");
    if (len(v(S, 3)) != 1) fail("Liczba dzwonków");
    if (baudTextToCode(v(S, 5)) == kError) fail("Szybkość transmisji");
    {
        const std::string t = v(S, 6);
        bool ok = len(t) <= 20;
        for (char c : t) ok = ok && (isDigit(c) || c == ',');
        if (!ok) fail("Numer dostępowy sieci Internet");
    }
    if (len(v(S, 7)) > 20) fail("Login użytkownika sieci Internet");
    if (len(v(S, 8)) > 20) fail("Hasło użytkownika sieci Internet");
    if (len(v(S, 9)) > 50) fail("Inicjalizacja modemu - połaczenie bezpośrednie");
    if (len(v(S, 10)) > 50) fail("Inicjalizacja modemu - sieć Internet");
    if (build.pinRow) {
        const std::string t = v(S, 11);
        bool ok = len(t) <= 8;
        for (char c : t) ok = ok && isDigit(c);
        if (!ok) fail("Numer PIN");
    }
    const std::string modeCode = readModeTextToCode(tables.value(MonitorBuild::modeRow));
    if (modeCode == kError) {
        res.modeBoxIndex = res.boxes.size();
        res.resetReadMode = true;
        fail("Tryb odczytu");
    }
    if (modeCode == "MONTH" || modeCode == "DAY" || modeCode == "DELAY") {
        if (readPeriodTextToCode(tables.value(MonitorBuild::periodRow)) == kError)
            fail(modeCode == "MONTH" ? "Dzień miesiąca"
                 : modeCode == "DAY" ? "Godzina odczytu"
                                     : "Interwał godzinny");
    }
    for (int n = 1; n <= 4; ++n) {
        const Grid g = licznikGrid(n);
        const std::string name = "Licznik" + std::to_string(n) + ": ";
        if (checkMeterType(v(g, 1)) == kError) fail(name + "Typ licznika");
        if (len(v(g, 2)) > 15) fail(name + "Numer licznika");
        if (meterModeTextToCode(v(g, 3)) == kError) fail(name + "Tryb odczytu");
        if (baudTextToCode(v(g, 4)) == kError) fail(name + "Prędkość transmisji");
    }
    if (v(V, 1).find(' ') != std::string::npos) fail("Adres IP serwera SMTP");
    {
        const std::string t = v(V, 2);
        if (!withinClass(t, 60, "-._@") || (!t.empty() && t.find('@') == std::string::npos))
            fail("Adres e-mail nadawcy");
    }
    if (!withinClass(v(V, 3), 243, ",-._@")) fail("Adres e-mail odbiorcy");
    if (len(v(V, 4)) > 30) fail("Temat e-mail");
    if (len(v(V, 5)) > 100) fail("Treść e-mail");
    if (len(v(V, 6)) > 60) fail("Uwierzytelnianie - nazwa konta");
    if (len(v(V, 7)) > 20) fail("Uwierzytelnianie - hasło");
    return res;
}

}  // namespace qor::monitor
