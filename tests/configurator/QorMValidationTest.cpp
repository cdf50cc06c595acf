// Qor-m validation: the lines of the error list for each kind of wrong field, in their order, on
// plain field texts; then through both windows, where the error box is shown, a refused clock text
// empties the clock field and a write or a save stops.

#include "settings/qorm/QorMValidation.h"
#include "tests/configurator/QorMRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

using settings::qorm::QorMBuild;
using settings::qorm::QorMFieldTexts;
using settings::qorm::ValidateQorMSettings;
using Lines = std::vector<std::string>;

// The mask text of an empty clock field. It serves as the valid starting clock text, as the text a
// refused clock is reset to, and, quoted, inside the clock's error line when the clock is selected
// but left empty.
constexpr const char* kEmptyClock = "  -  -     :  :  ";

// The fields of a freshly started 02.12 window: nothing to complain about.
QorMFieldTexts ValidFields(QorMBuild build = QorMBuild::B0212) {
    // Only the fields set here are filled in; recipients, sender and meter numbers keep their
    // defaults, and the rows below show that empty ones pass.
    QorMFieldTexts f;
    f.build = build;
    // A 02.12 build gets identifier 0x0212 and any other build 0x0210. Selected is set equal to
    // it, so no identifier line comes up.
    f.bufferIdentifier = build == QorMBuild::B0212 ? 0x0212 : 0x0210;
    f.selectedIdentifier = f.bufferIdentifier;
    f.clockText = kEmptyClock;
    // Mode 0 with every list at "brak" is the first row of the mail-hour table, which expects no
    // lines.
    f.mailMode = 0;
    f.mailHours = {"brak", "brak", "brak", "brak"};
    f.dns = {"000.000.000.000", "000.000.000.000"};
    f.smtpPort = "25";
    f.smtpAddress = "000.000.000.000";
    return f;
}

// One table row. `name` is streamed into a failure message, `change` turns the valid fields wrong,
// and `lines` is the whole expected error list in order. `clearClock` is checked only by the clock
// test; elsewhere its default false is ignored.
struct Case {
    const char* name;
    std::function<void(QorMFieldTexts&)> change;
    Lines lines;
    bool clearClock = false;
};

// Starts from the valid fields of the given build and applies the row's change. It returns only
// the error lines, so the clock-clearing flag is not checked here.
Lines LinesOf(const Case& c, QorMBuild build = QorMBuild::B0212) {
    QorMFieldTexts f = ValidFields(build);
    c.change(f);
    return ValidateQorMSettings(f).lines;
}

// Sets the mode and all four hour texts together, because which hour texts are refused depends on
// the mode.
void Hours(QorMFieldTexts& f, int mode, std::array<std::string, 4> hours) {
    f.mailMode = mode;
    f.mailHours = std::move(hours);
}

// What the rows expect by mode: mode 0 refuses any list that is not "brak". Mode 1 takes 0 to 23,
// with at most two digits, or "brak" in each list. Mode 2 needs hour 1 and refuses 6 in hour 2.
// Mode 3 needs hour 1 and refuses hour 4. Mode 4 takes only cycles 1, 2 and 4, and refuses hour 3.
// With no mode (-1), "" and "12" pass but "x" in list 4 does not.
TEST(QorMValidation, MailHoursByModeEveryRowOfTheTable) {
    const std::vector<Case> cases = {
        {"mode 0 all brak", [](auto& f) { Hours(f, 0, {"brak", "brak", "brak", "brak"}); }, {}},
        {"mode 0 an hour in list 1", [](auto& f) { Hours(f, 0, {"0", "brak", "brak", "brak"}); }, {"Godziny wysyłania 1"}},
        {"mode 0 an hour in list 3", [](auto& f) { Hours(f, 0, {"brak", "brak", "5", "brak"}); }, {"Godziny wysyłania 3"}},
        {"mode 1 hours and brak", [](auto& f) { Hours(f, 1, {"7", "brak", "brak", "19"}); }, {}},
        {"mode 1 all brak", [](auto& f) { Hours(f, 1, {"brak", "brak", "brak", "brak"}); }, {}},
        {"mode 1 bounds", [](auto& f) { Hours(f, 1, {"0", "23", "00", "9"}); }, {}},
        // 24 is no entry of the lists (a stored 24 shows as read): refused like any hour past 23.
        {"mode 1 hour 24", [](auto& f) { Hours(f, 1, {"24", "brak", "brak", "24"}); },
         {"Godziny wysyłania 1", "Godziny wysyłania 4"}},
        {"mode 1 no number", [](auto& f) { Hours(f, 1, {"7a", "", " 7", "007"}); },
         {"Godziny wysyłania 1", "Godziny wysyłania 2", "Godziny wysyłania 3", "Godziny wysyłania 4"}},
        {"mode 2 hour 1 set", [](auto& f) { Hours(f, 2, {"0", "brak", "brak", "brak"}); }, {}},
        {"mode 2 hour 1 brak", [](auto& f) { Hours(f, 2, {"brak", "brak", "brak", "brak"}); }, {"Godziny wysyłania 1"}},
        {"mode 2 hour 2 at 6", [](auto& f) { Hours(f, 2, {"12", "6", "brak", "brak"}); }, {"Godziny wysyłania 2"}},
        {"mode 3 hour 1 set", [](auto& f) { Hours(f, 3, {"23", "brak", "brak", "brak"}); }, {}},
        {"mode 3 hour 1 past 23 and hour 4 set", [](auto& f) { Hours(f, 3, {"24", "brak", "brak", "1"}); },
         {"Godziny wysyłania 1", "Godziny wysyłania 4"}},
        {"mode 4 cycle 1", [](auto& f) { Hours(f, 4, {"1", "brak", "brak", "brak"}); }, {}},
        {"mode 4 cycle 2", [](auto& f) { Hours(f, 4, {"2", "brak", "brak", "brak"}); }, {}},
        {"mode 4 cycle 4", [](auto& f) { Hours(f, 4, {"4", "brak", "brak", "brak"}); }, {}},
        {"mode 4 cycle 3", [](auto& f) { Hours(f, 4, {"3", "brak", "brak", "brak"}); }, {"Godziny wysyłania 1"}},
        {"mode 4 cycle brak", [](auto& f) { Hours(f, 4, {"brak", "brak", "brak", "brak"}); }, {"Godziny wysyłania 1"}},
        {"no mode selected", [](auto& f) { Hours(f, -1, {"", "brak", "12", "x"}); }, {"Godziny wysyłania 4"}},
        {"mode 4 hour 3 set", [](auto& f) { Hours(f, 4, {"4", "brak", "2", "brak"}); }, {"Godziny wysyłania 3"}},
    };
    // A row fails on the whole list, so a missing, extra or reordered line each shows up, named by
    // the row.
    for (const auto& c : cases) EXPECT_EQ(LinesOf(c), c.lines) << c.name;
}

TEST(QorMValidation, AddressesNumbersAndPorts) {
    const std::vector<Case> cases = {
        {"recipient plain", [](auto& f) { f.recipients[0] = "Jan.Kowalski_2-x@poczta.example.pl"; }, {}},
        {"recipient empty", [](auto& f) { f.recipients[1] = ""; }, {}},
        {"recipient without @", [](auto& f) { f.recipients[1] = "jan.example.pl"; }, {"Adres e-mail odbiorcy 2"}},
        {"recipient with two @", [](auto& f) { f.recipients[2] = "jan@x@example.pl"; }, {"Adres e-mail odbiorcy 3"}},
        {"recipient with a diacritic", [](auto& f) { f.recipients[3] = "józef@example.pl"; }, {"Adres e-mail odbiorcy 4"}},
        {"recipient with a control character", [](auto& f) { f.recipients[0] = "a@b\r.pl"; }, {"Adres e-mail odbiorcy 1"}},
        {"sender with two @", [](auto& f) { f.sender = "qor@@example.pl"; }, {"Adres e-mail nadawcy"}},
        {"sender with a diacritic", [](auto& f) { f.sender = "qor@łódź.pl"; }, {"Adres e-mail nadawcy"}},
        {"meter number with dots", [](auto& f) { f.meterNumbers[0] = "123.4567"; }, {}},
        {"meter number with a dash", [](auto& f) { f.meterNumbers[1] = "12-34"; }, {"Numer licznika 2"}},
        {"DNS 1 blank in the last octet", [](auto& f) { f.dns[0] = "194.204.159.  1"; }, {"Podstawowy serwer DNS"}},
        {"DNS 2 blank in the last octet", [](auto& f) { f.dns[1] = "194.204.152. 34"; }, {"Dodatkowy serwer DNS"}},
        {"DNS 2 blank in the first octet", [](auto& f) { f.dns[1] = " 94.204.152.034"; }, {"Dodatkowy serwer DNS"}},
        // An octet above 255 would be stored wrapped into its neighbour.
        {"DNS 1 octet 300", [](auto& f) { f.dns[0] = "300.000.000.001"; }, {"Podstawowy serwer DNS"}},
        {"SMTP address octet 256", [](auto& f) { f.smtpAddress = "010.256.000.001"; }, {"Adres IP serwera SMTP"}},
        {"SMTP address octet 255", [](auto& f) { f.smtpAddress = "255.255.255.255"; }, {}},
        {"SMTP address with a letter", [](auto& f) { f.smtpAddress = "010.000.00a.001"; }, {"Adres IP serwera SMTP"}},
        {"port 25", [](auto& f) { f.smtpPort = "25"; }, {}},
        {"port 1024", [](auto& f) { f.smtpPort = "1024"; }, {}},
        {"port 1025", [](auto& f) { f.smtpPort = "1025"; }, {"Port serwera SMTP "}},
        {"port 24", [](auto& f) { f.smtpPort = "24"; }, {"Port serwera SMTP "}},
        {"port 2a5", [](auto& f) { f.smtpPort = "2a5"; }, {"Port serwera SMTP "}},
        {"port 00025", [](auto& f) { f.smtpPort = "00025"; }, {"Port serwera SMTP "}},
        {"port empty", [](auto& f) { f.smtpPort = ""; }, {"Port serwera SMTP "}},
    };
    for (const auto& c : cases) EXPECT_EQ(LinesOf(c), c.lines) << c.name;
}

// The clock check reads only the text: 30 February passes and so do right-aligned single digits.
// Month 13, hour 24 and an empty mask each give a line that quotes the text and sets clearClock.
// When no version is selected, a differing identifier is not reported.
TEST(QorMValidation, ClockIdentifierAndTheOrderOfLines) {
    const std::vector<Case> cases = {
        {"clock not selected, empty", [](auto& f) { f.clockSelected = false; }, {}},
        {"30 February at noon", [](auto& f) { f.clockSelected = true; f.clockText = "24-02-30 12:00:00"; }, {}},
        {"single-digit groups right-aligned", [](auto& f) { f.clockSelected = true; f.clockText = "24- 2- 3  1:00:00"; }, {}},
        {"month 13", [](auto& f) { f.clockSelected = true; f.clockText = "24-13-01 12:00:00"; },
         {"Data, czas \"24-13-01 12:00:00\""}, true},
        {"empty clock", [](auto& f) { f.clockSelected = true; }, {std::string("Data, czas \"") + kEmptyClock + "\""}, true},
        {"hour 24", [](auto& f) { f.clockSelected = true; f.clockText = "24-02-29 24:00:00"; },
         {"Data, czas \"24-02-29 24:00:00\""}, true},
        {"identifier of another version", [](auto& f) { f.bufferIdentifier = 0x0211; },
         {"Identyfikator pamięci - niezgodność wersji"}},
        {"no version selected", [](auto& f) { f.bufferIdentifier = 0x0210; f.selectedIdentifier.reset(); }, {}},
        {"everything wrong at once",
         [](auto& f) {
             // Lines come in a fixed order that is not grouped by field kind. The expected list
             // puts recipient 1 between mail hours 1 and 3, and meter 4 after them.
             f.bufferIdentifier = 0x0211;
             f.clockSelected = true;
             f.clockText = "24-13-01 12:00:00";
             Hours(f, 2, {"brak", "brak", "6", "brak"});
             f.recipients[0] = "x";
             f.meterNumbers[3] = "1,5";
             f.dns = {"1.2.3. 4", "256.0.0.0"};
             f.smtpPort = "1";
             f.smtpAddress = " ";
             f.sender = "@@";
         },
         {"Identyfikator pamięci - niezgodność wersji", "Data, czas \"24-13-01 12:00:00\"", "Godziny wysyłania 1",
          "Adres e-mail odbiorcy 1", "Godziny wysyłania 3", "Numer licznika 4", "Podstawowy serwer DNS",
          "Dodatkowy serwer DNS", "Port serwera SMTP ", "Adres IP serwera SMTP", "Adres e-mail nadawcy"},
         true},
    };
    // The loop is written out instead of using LinesOf, so that clearClock can be compared as well
    // as the lines.
    for (const auto& c : cases) {
        QorMFieldTexts f = ValidFields();
        c.change(f);
        const auto result = ValidateQorMSettings(f);
        EXPECT_EQ(result.lines, c.lines) << c.name;
        EXPECT_EQ(result.clearClock, c.clearClock) << c.name;
    }
}

// For build 02.10 the identifier line has no version suffix. Port "1", which a 02.12 build
// refuses, adds no line, so the list has exactly one entry.
TEST(QorMValidation, The0210BuildNamesItsIdentifierLineAndHasNoPort) {
    const Case wrongId{"identifier", [](auto& f) { f.bufferIdentifier = 0x0212; f.smtpPort = "1"; }, {"Identyfikator pamięci"}};
    EXPECT_EQ(LinesOf(wrongId, QorMBuild::B0210), wrongId.lines);
}

// ---- through the windows ----------------------------------------------------------------------

TEST(QorMWindowValidation, WrongFieldsListedInOneBoxAndTheClockFieldEmptied) {
    // A fresh window must already validate with no dialog, or the single box counted below could
    // come from the start state.
    QorMWindow w;
    ASSERT_TRUE(w.w().ValidateSettings());
    EXPECT_TRUE(w.dialogs.calls().empty());

    // Ticking the clock box is what makes the clock text be checked at all.
    w.click("fcbUstawZegar");
    ASSERT_TRUE(w.shown<ui::MaskEdit>("fmeZegar").userEdit("24-13-01 12:00:00"));
    // Mode "dobowy" is chosen so that the typed 25 in list 2 is judged as an hour.
    w.choose("fcbTrybMail", "dobowy");
    ASSERT_TRUE(w.shown<ui::ComboBox>("fcbMailGodzina2").userEdit("25"));
    w.retype("feMailOdbiorca2", "kto@gdzie@pl");
    w.retype("feSmtpPort", "2a5");
    w.mask("fmeSmtpIP").setText("300.000.000.001");
    // Calls from the edits above are dropped, so only validation's own dialogs are counted.
    w.dialogs.clearCalls();

    EXPECT_FALSE(w.w().ValidateSettings());
    const auto boxes = w.dialogs.callsOf(ui::DialogKind::Modal);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(w.dialogs.calls().size(), 1u);
    // Each line ends in CRLF, the last one included. The order follows the fixed one: clock,
    // hours, recipient, port, address.
    const std::string expected =
        "Data, czas \"24-13-01 12:00:00\"\r\nGodziny wysyłania 2\r\nAdres e-mail odbiorcy 2\r\n"
        "Port serwera SMTP \r\nAdres IP serwera SMTP\r\n";
    EXPECT_EQ(w.w().errors().text(), expected);
    EXPECT_NE(boxes[0].text.find("Adres e-mail odbiorcy 2"), std::string::npos);
    // A refused clock text is replaced by the empty mask instead of being left as typed.
    EXPECT_EQ(w.mask("fmeZegar").text(), kEmptyClock);

    // Mended fields: valid again, no box, and a valid clock text stays as typed.
    ASSERT_TRUE(w.shown<ui::MaskEdit>("fmeZegar").userEdit("24-02-30 12:00:00"));
    // Entry 0 of the hour list is chosen so that list 2 holds a valid entry again.
    ASSERT_TRUE(w.shown<ui::ComboBox>("fcbMailGodzina2").userChoose(0));
    w.retype("feMailOdbiorca2", "kto@gdzie.pl");
    w.retype("feSmtpPort", "1024");
    w.mask("fmeSmtpIP").setText("255.000.000.001");
    w.dialogs.clearCalls();
    EXPECT_TRUE(w.w().ValidateSettings());
    EXPECT_TRUE(w.dialogs.calls().empty());
    // A clock text that passes is not rewritten. The emptying happens only when the clock check
    // fails.
    EXPECT_EQ(w.mask("fmeZegar").text(), "24-02-30 12:00:00");
}

// The save command validates first. A wrong sender gives one modal box, and the save-file dialog
// is never opened.
TEST(QorMWindowValidation, InvalidWindowIsNotSavedToAFile) {
    QorMWindow w;
    w.retype("feMailNadawca", "qor@żółw.pl");
    ASSERT_TRUE(w.get<ui::MenuItem>("miZapiszPlik").userClick());
    EXPECT_EQ(w.dialogs.callsOf(ui::DialogKind::Modal).size(), 1u);
    EXPECT_TRUE(w.dialogs.callsOf(ui::DialogKind::SaveFile).empty());
    EXPECT_EQ(w.w().errors().text(), "Adres e-mail nadawcy\r\n");
}

}  // namespace
}  // namespace qor::configurator::test
