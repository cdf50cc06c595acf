// The validators before a write or a save: each configurator window with every edit, mask edit
// and list holding a text from the input (pieces between NUL bytes, given to the controls in
// turn, without line ends, as a one-line field holds them; a list takes the piece or an entry the
// piece's first byte picks), and the checks of every monitor build that has them, with every row
// and the access password from the input. The first byte picks the program or the monitor build.
//
// Invariants: nothing throws or crashes; every line (every box of the monitor) is one of the lines
// the validator may give, written out below from the rules in their order, each at most once and
// in that order.

#include "monitor/MonitorBuild.h"
#include "tests/monitor/TableModel.h"
#include "monitor/Validation.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzWindow.h"
#include "ui/Controls.h"

#include <string>
#include <vector>

using qor::settings::ProgramId;

namespace {

// A line the validator may give: literal text, or a literal head and tail around any text.
struct Known {
    Known(std::string line) : head(std::move(line)) {}
    Known(std::string h, std::string t) : head(std::move(h)), anyText(true), tail(std::move(t)) {}
    std::string head;
    bool anyText = false;
    std::string tail;
    bool matches(const std::string& line) const {
        if (!anyText) return line == head;
        return line.size() >= head.size() + tail.size() && line.starts_with(head) && line.ends_with(tail);
    }
};

using Lines = std::vector<Known>;

void add(Lines& out, const std::string& line) { out.push_back(Known(line)); }
void addFour(Lines& out, const std::string& head) {
    for (int n = 1; n <= 4; ++n) add(out, head + std::to_string(n));
}
void addFourQuoting(Lines& out, const std::string& tail) {
    for (int n = 1; n <= 4; ++n) out.push_back(Known(std::to_string(n) + tail + " (", ")"));
}

// The lines of each window in the order its checks run.
Lines windowLines(ProgramId id) {
    Lines l;
    if (id == ProgramId::QorM0212 || id == ProgramId::QorM0210) {
        add(l, id == ProgramId::QorM0212 ? "Identyfikator pamięci - niezgodność wersji" : "Identyfikator pamięci");
        l.push_back(Known("Data, czas \"", "\""));
        for (int n = 1; n <= 4; ++n) {
            add(l, "Godziny wysyłania " + std::to_string(n));
            add(l, "Adres e-mail odbiorcy " + std::to_string(n));
            add(l, "Numer licznika " + std::to_string(n));
        }
        for (const char* s : {"Podstawowy serwer DNS", "Dodatkowy serwer DNS", "Port serwera SMTP ", "Adres IP serwera SMTP",
                              "Adres e-mail nadawcy"})
            add(l, s);
        return l;
    }
    add(l, "Identyfikator pamięci");
    add(l, "Numer seryjny");
    addFour(l, "Numer licznika ");
    addFourQuoting(l, " godzina odczytu");
    if (id == ProgramId::QorSm) addFourQuoting(l, " godzina wysyłania");
    for (const char* s : {"Adres IP", "Maska sieci", "Adres IP bramy", "Adres IP serwera SMTP", "Adres IP serwera DNS",
                          "Adres IP serwera czasu"})
        add(l, s);
    if (id == ProgramId::Qor3Sm) add(l, "Port serwera SMTP");
    add(l, "Nazwa serwera SMTP");
    add(l, "Adres e-mail nadawcy");
    addFour(l, "Adres e-mail odbiorcy ");
    if (id != ProgramId::Qor3Sm) add(l, "Port komunikacyjny TCP");
    return l;
}

// The monitor's boxes in the order of its checks; the period's three names share one place.
std::vector<Lines> monitorBoxes() {
    std::vector<Lines> boxes;
    const auto one = [&](const std::string& name) { boxes.push_back({Known("Błędny parametr \"" + name + "\"")}); };
    boxes.push_back({Known("Błędne \"Hasło dostępu\"")});
    for (const char* s : {"Hasło dostępu", "Liczba dzwonków", "Szybkość transmisji", "Numer dostępowy sieci Internet",
                          "Login użytkownika sieci Internet", "Hasło użytkownika sieci Internet",
                          "Inicjalizacja modemu - połaczenie bezpośrednie", "Inicjalizacja modemu - sieć Internet",
                          "Numer PIN", "Tryb odczytu"})
        one(s);
    boxes.push_back({Known("Błędny parametr \"Dzień miesiąca\""), Known("Błędny parametr \"Godzina odczytu\""),
                     Known("Błędny parametr \"Interwał godzinny\"")});
    for (int n = 1; n <= 4; ++n)
        for (const char* s : {"Typ licznika", "Numer licznika", "Tryb odczytu", "Prędkość transmisji"})
            one("Licznik" + std::to_string(n) + ": " + s);
    for (const char* s : {"Adres IP serwera SMTP", "Adres e-mail nadawcy", "Adres e-mail odbiorcy", "Temat e-mail",
                          "Treść e-mail", "Uwierzytelnianie - nazwa konta", "Uwierzytelnianie - hasło"})
        one(s);
    return boxes;
}

// Every line matches a place after the one before it.
void checkInOrder(const std::vector<Lines>& places, const std::vector<std::string>& lines) {
    std::size_t next = 0;
    for (const std::string& line : lines) {
        while (next < places.size() &&
               std::none_of(places[next].begin(), places[next].end(), [&](const Known& k) { return k.matches(line); }))
            ++next;
        QOR_REQUIRE(next < places.size(), "a validation line is none the rules give, or comes out of order or twice");
        ++next;
    }
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        QOR_REQUIRE(end != std::string::npos, "the error list does not end its last line with CR LF");
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// A one-line field never holds a line end (neither typing nor pasting puts one there).
std::string oneLine(const std::string& piece) {
    std::string out;
    for (char c : piece)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

void fillWindow(qor::configurator::TMainForm& w, const std::vector<std::string>& pieces) {
    std::size_t next = 0;
    for (qor::ui::Control* c : w.form().controls()) {
        const std::string piece = oneLine(pieces[next % pieces.size()]);
        if (auto* edit = dynamic_cast<qor::ui::Edit*>(c)) {
            edit->setText(piece);
            ++next;
        } else if (auto* list = dynamic_cast<qor::ui::ComboBox*>(c)) {
            const unsigned pick = piece.empty() ? 0 : static_cast<unsigned char>(piece[0]);
            if (pick % 2)
                list->setText(piece);
            else
                list->setItemIndex(static_cast<int>(pick / 2 % (list->items().size() + 1)));
            ++next;
        }
    }
}

void checkWindow(ProgramId id, const std::vector<std::string>& pieces) {
    qor::fuzz::FuzzWindow w(id);
    fillWindow(w.window, pieces);
    w.window.ValidateSettings();
    std::vector<Lines> places;
    for (const Known& k : windowLines(id)) places.push_back(Lines{k});
    checkInOrder(places, splitLines(w.window.errors().text()));
}

void checkMonitor(qor::monitor::BuildId id, const std::vector<std::string>& pieces) {
    using namespace qor::monitor;
    const MonitorBuild build = monitorBuild(id);
    TableModel tables(build);
    std::size_t next = 1;
    for (const GridSpec& g : build.grids)
        for (const RowSpec& r : g.rows) tables.setValue({g.grid, r.row}, pieces[next++ % pieces.size()]);
    const ValidationResult result = checkParameters(build, tables, pieces[0]);
    checkInOrder(monitorBoxes(), result.boxes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every monitor build that checks its rows, taken from the build rows.
    static const std::vector<qor::monitor::BuildId> validating = [] {
        std::vector<qor::monitor::BuildId> out;
        for (qor::monitor::BuildId id : qor::monitor::monitorBuildIds())
            if (qor::monitor::monitorBuild(id).validation) out.push_back(id);
        return out;
    }();
    qor::fuzz::Input in(data, size);
    const std::uint8_t pick = in.byte();
    const std::vector<std::string> pieces = qor::fuzz::Pieces(in.rest());
    if (pick % 8 < 6)
        checkWindow(static_cast<ProgramId>(pick % 8), pieces);
    else
        checkMonitor(validating[pick % validating.size()], pieces);
    return 0;
}
