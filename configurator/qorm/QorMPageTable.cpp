/*
 * Describes the controls of the four Qor-m pages as constant ControlRow tables, one layout per
 * build, and hands out the right one for a build. Each page is assembled at compile time from a
 * head and a tail that both builds share, with a build-specific piece between them where they
 * differ, such as the modem speed list or the SMTP port lines. The speed texts shown in the lists
 * are checked at compile time against the numeric speed tables in settings, so a stored list
 * position always names the speed the table holds. ModulePage, MetersPage, InternetPage and
 * ServerPage pick a layout through ForBuild and return a span over it, which QorMPages::BuildPages
 * turns into controls.
 */
#include "configurator/qorm/QorMPageTable.h"

#include "settings/qorm/QorMTables.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace qor::configurator::qorm {

namespace {

using settings::qorm::QorMBuild;
namespace lists = settings::qorm;

constexpr std::string_view kIpMask = "!000.000.000.000;1;_";
// Mask of the module clock field fmeZegar; fmeZegarExit checks what was typed with
// ParseModuleClockText and empties the field when the check fails.
constexpr std::string_view kClockMask = "!00/90/90 90:00:00;1;_";
// PIN field mask; the field's starting text is the site's defaultPin, put in by ApplySiteDefaults.
constexpr std::string_view kPinMask = "0000;1;_";

// The speed lists show the speed tables' numbers; the binding reads them by position (a speed read
// that a table lacks shows, and is stored, as an entry of its own), so they, like every list
// stored by its position, take no typed text: a typed entry would be stored as no entry at all (a
// speed of zero, a code of 255).
constexpr std::array<std::string_view, 8> kModemSpeedsM12{"1200", "2400", "4800", "9600", "19200", "38400", "57600",
                                                          "115200"};
// The 02.10 modem speeds are the 02.12 list without 38400 and 115200, so a position means a
// different speed in each build: position 5 is 57600 here and 38400 in 02.12.
constexpr std::array<std::string_view, 6> kModemSpeedsM10{"1200", "2400", "4800", "9600", "19200", "57600"};
// The 02.12 meter read speeds, six entries up to 38400.
constexpr std::array<std::string_view, 6> kMeterSpeedsM12{"1200", "2400", "4800", "9600", "19200", "38400"};
// The 02.10 meter speeds stop at 19200, one entry fewer than 02.12, so the shared kMeterSpeed
// position must lie inside both lists.
constexpr std::array<std::string_view, 5> kMeterSpeedsM10{"1200", "2400", "4800", "9600", "19200"};

// Compile-time check that a list's texts spell out its speed table: each text is read as a decimal
// number and compared, position by position, with the table entry. Both arrays share N, so a list
// and a table of different lengths never match this template.
template <std::size_t N>
constexpr bool Shows(const std::array<std::string_view, N>& texts, const std::array<std::uint32_t, N>& speeds) {
    for (std::size_t i = 0; i < N; ++i) {
        std::uint32_t v = 0;
        // Builds the value digit by digit; for example "19200" gives 1, 12, 120, 1920, 19200.
        for (char c : texts[i]) v = v * 10 + static_cast<std::uint32_t>(c - '0');
        // The first position whose text and table entry differ fails the whole check.
        if (v != speeds[i]) return false;
    }
    return true;
}
// Any mismatch stops compilation here, so a speed table in settings cannot be changed without its
// list, or the reverse.
static_assert(Shows(kModemSpeedsM12, lists::kModemSpeedTableM12));
static_assert(Shows(kModemSpeedsM10, lists::kModemSpeedTableM10));
static_assert(Shows(kMeterSpeedsM12, lists::kMeterSpeedTableM12));
static_assert(Shows(kMeterSpeedsM10, lists::kMeterSpeedTableM10));

// Design selections: the 02.12 modem lists start at 9600, the 02.10 ones with none.
constexpr int kModemSpeed9600 = 3;
// A single default meter speed position, taken from settings, serves the meter lists of both
// builds. It is also the position that SetUpMeterRow restores every time it sets a row up.
constexpr int kMeterSpeed = lists::kDefaultMeterSpeedPosition;

// ---- "Parametry sterownika": password, rings, modem, PIN and the module clock ----
// The init string and the PIN take the build's default and the site's PIN when the pages are built.
constexpr auto kModuleHead = std::to_array<ControlRow>({
    {.name = "lHasloDostepu", .kind = Kind::Label, .left = 12, .top = 15, .width = 130, .text = "Hasło dostępu"},
    {.name = "feHasloDostepu", .kind = Kind::Edit, .left = 164, .top = 12, .width = 120, .maxLength = 10},
    {.name = "lModemDzwonki", .kind = Kind::Label, .left = 12, .top = 43, .width = 130, .text = "Liczba dzwonków"},
    {.name = "fseiModemDzwonki", .kind = Kind::Spin, .left = 164, .top = 40, .width = 50, .height = 22,
     .minValue = 1, .maxValue = 9, .value = 1},
    {.name = "lModemPredkosc", .kind = Kind::Label, .left = 12, .top = 71, .width = 130, .text = "Prędkość modemu"},
});
// The 02.12 modem speed row starts at kModemSpeed9600, position 3, which is the "9600" entry.
constexpr auto kModuleSpeedM12 = std::to_array<ControlRow>({
    {.name = "fcbModemPredkosc", .kind = Kind::List, .left = 164, .top = 68, .width = 80, .items = kModemSpeedsM12,
     .itemIndex = kModemSpeed9600, .chooseOnly = true},
});
// The 02.10 modem speed row has the same name and place as the 02.12 one, so the shared head and
// tail fit around it unchanged, but it sets no starting position.
constexpr auto kModuleSpeedM10 = std::to_array<ControlRow>({
    {.name = "fcbModemPredkosc", .kind = Kind::List, .left = 164, .top = 68, .width = 80, .items = kModemSpeedsM10,
     .chooseOnly = true},
});
// These rows follow the speed list in both builds. Because fcbModemInitString starts ticked,
// ApplyDefaultModemInit leaves the init edit holding the default text and disabled. The clock
// controls name gbZegar as their parent.
constexpr auto kModuleTail = std::to_array<ControlRow>({
    {.name = "lModemBps", .kind = Kind::Label, .left = 250, .top = 71, .width = 40, .text = "bit/s"},
    {.name = "lModemInitString", .kind = Kind::Label, .left = 12, .top = 99, .width = 130,
     .text = "String inicjujący"},
    {.name = "feModemInitString", .kind = Kind::Edit, .left = 164, .top = 96, .width = 220, .maxLength = 50},
    {.name = "fcbModemInitString", .kind = Kind::CheckBox, .left = 394, .top = 98, .width = 130,
     .text = "wartość domyślna", .checked = true},
    {.name = "lModemPin", .kind = Kind::Label, .left = 12, .top = 127, .width = 148, .text = "Numer PIN (modem GSM)"},
    {.name = "fmeModemPin", .kind = Kind::MaskEdit, .left = 164, .top = 124, .width = 50, .mask = kPinMask},
    {.name = "gbZegar", .kind = Kind::Group, .left = 12, .top = 158, .width = 420, .height = 104, .text = "Data, czas"},
    {.name = "fcbUstawZegar", .kind = Kind::CheckBox, .parent = "gbZegar", .left = 12, .top = 22, .width = 200,
     .text = "odczyt / zapis zegara"},
    {.name = "lZapisZegara", .kind = Kind::Label, .parent = "gbZegar", .left = 12, .top = 51, .width = 200,
     .text = "( w formacie YY-MM-DD HH:MM:SS)"},
    {.name = "fmeZegar", .kind = Kind::MaskEdit, .parent = "gbZegar", .left = 230, .top = 48, .width = 130,
     .mask = kClockMask},
    {.name = "fcbZegarSystemowy", .kind = Kind::CheckBox, .parent = "gbZegar", .left = 12, .top = 78, .width = 200,
     .text = "pobierz czas systemowy"},
});
// The head, then the build's speed row, then the tail, so every other control keeps the same place
// in both builds.
constexpr auto kModuleM12 = Concat(kModuleHead, kModuleSpeedM12, kModuleTail);
constexpr auto kModuleM10 = Concat(kModuleHead, kModuleSpeedM10, kModuleTail);

// ---- "Parametry liczników", 02.12: two lines per meter row, the read types' long names get the
// width of the page. Prefix lists and the separator are filled by the row rules. ----
constexpr auto kMetersM12 = std::to_array<ControlRow>({
    {.name = "lTypLicznika", .kind = Kind::Label, .left = 32, .top = 8, .width = 100, .text = "Typ licznika"},
    {.name = "lNumerLicznika", .kind = Kind::Label, .left = 142, .top = 8, .width = 140, .text = "Numer licznika"},
    {.name = "lPredkoscOdczytu", .kind = Kind::Label, .left = 300, .top = 8, .width = 120, .text = "Prędkość odczytu"},
    {.name = "lLicznik", .kind = Kind::Label, .left = 12, .top = 31, .width = 18, .text = "{n}.", .repeat = 4,
     .dy = 62, .lineRows = 9},
    {.name = "fcbTypLicz", .kind = Kind::List, .left = 32, .top = 28, .width = 100, .items = lists::kMeterTypesM12,
     .itemIndex = 0, .chooseOnly = true},
    {.name = "fcbNumLicz", .kind = Kind::List, .left = 142, .top = 28, .width = 56, .chooseOnly = true},
    {.name = "lNum", .kind = Kind::Label, .left = 201, .top = 31, .width = 8, .autoSize = false},
    {.name = "feNumLicz", .kind = Kind::Edit, .left = 212, .top = 28, .width = 78},
    {.name = "fcbPredkoscOdczytu", .kind = Kind::List, .left = 300, .top = 28, .width = 80, .items = kMeterSpeedsM12,
     .itemIndex = kMeterSpeed, .chooseOnly = true},
    {.name = "lBps", .kind = Kind::Label, .left = 386, .top = 31, .width = 40, .text = "bit/s"},
    {.name = "lTypOdczytu", .kind = Kind::Label, .left = 32, .top = 58, .width = 100, .text = "Typ odczytu"},
    {.name = "fcbTypOdczytu", .kind = Kind::List, .left = 142, .top = 55, .width = 330,
     .items = lists::kReadTypesPrefixMeterM12, .itemIndex = 0, .chooseOnly = true},
});

// ---- "Parametry liczników", 02.10: a type, a number of up to 15 characters taken as typed, a
// read type and a speed, on one line per meter row. ----
constexpr auto kMetersM10 = std::to_array<ControlRow>({
    {.name = "lTypLicznika", .kind = Kind::Label, .left = 32, .top = 8, .width = 80, .text = "Typ licznika"},
    {.name = "lNumerLicznika", .kind = Kind::Label, .left = 122, .top = 8, .width = 130, .text = "Numer licznika"},
    {.name = "lTypOdczytu", .kind = Kind::Label, .left = 262, .top = 8, .width = 170, .text = "Typ odczytu"},
    {.name = "lPredkoscOdczytu", .kind = Kind::Label, .left = 442, .top = 8, .width = 120, .text = "Prędkość odczytu"},
    {.name = "lLicznik", .kind = Kind::Label, .left = 12, .top = 31, .width = 18, .text = "{n}.", .repeat = 4,
     .dy = 34, .lineRows = 6},
    {.name = "fcbTypLicz", .kind = Kind::List, .left = 32, .top = 28, .width = 80, .items = lists::kMeterTypesM10,
     .itemIndex = 0, .chooseOnly = true},
    {.name = "feNumLicz", .kind = Kind::Edit, .left = 122, .top = 28, .width = 130, .maxLength = 15},
    {.name = "fcbTypOdczytu", .kind = Kind::List, .left = 262, .top = 28, .width = 170, .items = lists::kReadTypesM10,
     .itemIndex = 0, .chooseOnly = true},
    {.name = "fcbPredkoscOdczytu", .kind = Kind::List, .left = 442, .top = 28, .width = 80, .items = kMeterSpeedsM10,
     .itemIndex = kMeterSpeed, .chooseOnly = true},
    {.name = "lBps", .kind = Kind::Label, .left = 528, .top = 31, .width = 40, .text = "bit/s"},
});

// ---- "Parametry połaczenia Internet": modem type and speed, init string, the dial-up group ----
// The operator list and the dial-up fields take the build's first preset when the pages are built.
constexpr auto kInternetHead = std::to_array<ControlRow>({
    {.name = "lTypPolaczenia", .kind = Kind::Label, .left = 12, .top = 15, .width = 130, .text = "Typ połączenia"},
    {.name = "fcbTypPolaczenia", .kind = Kind::List, .left = 150, .top = 12, .width = 180,
     .items = lists::kInternetModemTypes, .itemIndex = 0, .chooseOnly = true},
    {.name = "lMailPredkosc", .kind = Kind::Label, .left = 12, .top = 43, .width = 130, .text = "Prędkość modemu"},
});
// The internet speed row for 02.12 starts at 9600, like the module's modem list, and shows the
// same kModemSpeedsM12 texts.
constexpr auto kInternetSpeedM12 = std::to_array<ControlRow>({
    {.name = "fcbMailPredkosc", .kind = Kind::List, .left = 150, .top = 40, .width = 80, .items = kModemSpeedsM12,
     .itemIndex = kModemSpeed9600, .chooseOnly = true},
});
// The 02.10 internet speed row shows the 02.10 modem speeds and has no starting position.
constexpr auto kInternetSpeedM10 = std::to_array<ControlRow>({
    {.name = "fcbMailPredkosc", .kind = Kind::List, .left = 150, .top = 40, .width = 80, .items = kModemSpeedsM10,
     .chooseOnly = true},
});
// Each dial-up field takes as many characters as the block stores.
constexpr auto kInternetTail = std::to_array<ControlRow>({
    {.name = "lMailBps", .kind = Kind::Label, .left = 236, .top = 43, .width = 40, .text = "bit/s"},
    {.name = "lIncjalizacjaMail", .kind = Kind::Label, .left = 12, .top = 71, .width = 130,
     .text = "Inicjalizacja modemu"},
    {.name = "feIncjalizacjaMail", .kind = Kind::Edit, .left = 150, .top = 68, .width = 220, .maxLength = 50},
    {.name = "fcbInicjalizacjaModemuMail1", .kind = Kind::CheckBox, .left = 380, .top = 70, .width = 130,
     .text = "wartość domyślna", .checked = true},
    {.name = "gbParametryPolaczenia", .kind = Kind::Group, .left = 12, .top = 102, .width = 560, .height = 150,
     .text = "Parametry połączenia"},
    {.name = "fcbDefaultGSM_PSTN", .kind = Kind::CheckBox, .parent = "gbParametryPolaczenia", .left = 12, .top = 24,
     .width = 270, .text = "domyślne parametry dla operatora GSM/PSTN:", .checked = true},
    {.name = "fcbOperator", .kind = Kind::List, .parent = "gbParametryPolaczenia", .left = 300, .top = 22,
     .width = 100, .chooseOnly = true},
    {.name = "lNumerDialUp", .kind = Kind::Label, .parent = "gbParametryPolaczenia", .left = 12, .top = 59,
     .width = 120, .text = "Numer Dial-UP"},
    {.name = "feNumerDialUp", .kind = Kind::Edit, .parent = "gbParametryPolaczenia", .left = 136, .top = 56,
     .width = 148, .maxLength = 20},
    {.name = "lMailUzytkownik", .kind = Kind::Label, .parent = "gbParametryPolaczenia", .left = 12, .top = 87,
     .width = 120, .text = "Nazwa użytkownika"},
    {.name = "feMailUzytkownik", .kind = Kind::Edit, .parent = "gbParametryPolaczenia", .left = 136, .top = 84,
     .width = 148, .maxLength = 20},
    {.name = "lMailHaslo", .kind = Kind::Label, .parent = "gbParametryPolaczenia", .left = 12, .top = 115,
     .width = 120, .text = "Hasło"},
    {.name = "feMailHaslo", .kind = Kind::Edit, .parent = "gbParametryPolaczenia", .left = 136, .top = 112,
     .width = 148, .maxLength = 19},
    {.name = "lSerwerDNS1", .kind = Kind::Label, .parent = "gbParametryPolaczenia", .left = 298, .top = 59,
     .width = 140, .text = "Podstawowy serwer DNS"},
    {.name = "fmeSerwerDNS1", .kind = Kind::MaskEdit, .parent = "gbParametryPolaczenia", .left = 440, .top = 56,
     .width = 108, .mask = kIpMask},
    {.name = "lSerwerDNS2", .kind = Kind::Label, .parent = "gbParametryPolaczenia", .left = 298, .top = 87,
     .width = 140, .text = "Dodatkowy serwer DNS"},
    {.name = "fmeSerwerDNS2", .kind = Kind::MaskEdit, .parent = "gbParametryPolaczenia", .left = 440, .top = 84,
     .width = 108, .mask = kIpMask},
});
// The internet page of each build has the shared head and tail around the build's speed row. Since
// fcbInicjalizacjaModemuMail1 and fcbDefaultGSM_PSTN start ticked, the rules fill the init edit
// and the preset fields and lock them. fcbOperator has no items here: ApplySiteDefaults and
// ApplyOperatorPreset fill it.
constexpr auto kInternetM12 = Concat(kInternetHead, kInternetSpeedM12, kInternetTail);
constexpr auto kInternetM10 = Concat(kInternetHead, kInternetSpeedM10, kInternetTail);

// ---- "Parametry serwera SMTP": the server, authentication, sending schedule and addresses ----
// The 02.10 layout has no SMTP port: its address takes the first line.
constexpr auto kServerHeadM12 = std::to_array<ControlRow>({
    {.name = "lSmtpPort", .kind = Kind::Label, .left = 12, .top = 15, .width = 140, .text = "Port serwera SMTP"},
    {.name = "feSmtpPort", .kind = Kind::Edit, .left = 156, .top = 12, .width = 50, .text = "25", .maxLength = 4},
    {.name = "lSmtpIP", .kind = Kind::Label, .left = 12, .top = 43, .width = 140, .text = "Adres IP serwera SMTP"},
    {.name = "fmeSmtpIP", .kind = Kind::MaskEdit, .left = 156, .top = 40, .width = 108, .text = "000.000.000.000",
     .mask = kIpMask},
});
// Without a port row, the SMTP address moves up to the first line (top 12 instead of 40); the
// tail's positions stay the same.
constexpr auto kServerHeadM10 = std::to_array<ControlRow>({
    {.name = "lSmtpIP", .kind = Kind::Label, .left = 12, .top = 15, .width = 140, .text = "Adres IP serwera SMTP"},
    {.name = "fmeSmtpIP", .kind = Kind::MaskEdit, .left = 156, .top = 12, .width = 108, .text = "000.000.000.000",
     .mask = kIpMask},
});
// Rows that both builds share. UpdateSmtpAuthControls enables or disables the authentication edits
// and labels. The four fcbMailGodzina lists are created without items, and SetupMailHourLists
// fills them for the chosen mail mode.
constexpr auto kServerTail = std::to_array<ControlRow>({
    {.name = "gbUwierzytelnianie", .kind = Kind::Group, .left = 12, .top = 70, .width = 262, .height = 100,
     .text = "Uwierzytelnianie SMTP"},
    {.name = "fcbUwierzytelnianie", .kind = Kind::CheckBox, .parent = "gbUwierzytelnianie", .left = 10, .top = 20,
     .width = 240, .text = "Serwer wymaga uwierzytelniania"},
    {.name = "lNazwaKonta", .kind = Kind::Label, .parent = "gbUwierzytelnianie", .left = 10, .top = 47, .width = 80,
     .text = "Nazwa konta"},
    {.name = "feSmtpUzytkownik", .kind = Kind::Edit, .parent = "gbUwierzytelnianie", .left = 94, .top = 44,
     .width = 156, .maxLength = 60},
    {.name = "lHaslo", .kind = Kind::Label, .parent = "gbUwierzytelnianie", .left = 10, .top = 73, .width = 80,
     .text = "Hasło"},
    {.name = "feSmtpHaslo", .kind = Kind::Edit, .parent = "gbUwierzytelnianie", .left = 94, .top = 70, .width = 156,
     .maxLength = 20},
    {.name = "lTrybMail", .kind = Kind::Label, .left = 12, .top = 183, .width = 140, .text = "Tryb wysyłania e-mail"},
    {.name = "fcbTrybMail", .kind = Kind::List, .left = 156, .top = 180, .width = 124, .items = lists::kMailModes,
     .itemIndex = 0, .chooseOnly = true},
    {.name = "lMailGodziny", .kind = Kind::Label, .left = 12, .top = 210, .width = 140, .text = "Godziny wysyłania"},
    {.name = "fcbMailGodzina", .kind = Kind::List, .left = 12, .top = 228, .width = 60, .repeat = 4, .dx = 66},
    {.name = "lMailNadawca", .kind = Kind::Label, .left = 290, .top = 8, .width = 270, .text = "Adres e-mail nadawcy"},
    {.name = "feMailNadawca", .kind = Kind::Edit, .left = 290, .top = 24, .width = 276, .maxLength = 39},
    {.name = "lMailOdbiorca", .kind = Kind::Label, .left = 290, .top = 48, .width = 270,
     .text = "Adres e-mail odbiorcy {n}", .repeat = 4, .dy = 40, .lineRows = 2},
    {.name = "feMailOdbiorca", .kind = Kind::Edit, .left = 290, .top = 64, .width = 276, .maxLength = 49},
    {.name = "lInstalacja", .kind = Kind::Label, .left = 290, .top = 208, .width = 270, .text = "Miejsce instalacji"},
    {.name = "feInstalacja", .kind = Kind::Edit, .left = 290, .top = 224, .width = 276, .maxLength = 49},
});
// The SMTP page is the build's head followed by the shared tail; the two builds differ only in the
// port row and where the address sits.
constexpr auto kServerM12 = Concat(kServerHeadM12, kServerTail);
constexpr auto kServerM10 = Concat(kServerHeadM10, kServerTail);

// Returns the 02.10 table for B0210 and the 02.12 table for any other build. The arrays are
// namespace-scope constants with static storage, so the returned span stays valid for the whole
// run. A and B may differ because some 02.12 pages carry more rows.
template <std::size_t A, std::size_t B>
std::span<const ControlRow> ForBuild(QorMBuild build, const std::array<ControlRow, A>& m12,
                                     const std::array<ControlRow, B>& m10) {
    if (build == QorMBuild::B0210) return m10;
    return m12;
}

}  // namespace

// Page for panel 0: password, rings, modem speed, init string, PIN and clock.
std::span<const ControlRow> ModulePage(QorMBuild build) { return ForBuild(build, kModuleM12, kModuleM10); }
// Each meter table writes one meter row once, starting at lLicznik with repeat 4. Its lineRows
// value (9 for 02.12, 6 for 02.10) equals the number of rows from lLicznik to the end of the
// table, and BuildPages looks up the copies numbered 1 to 4 through Numbered. The 02.10 table has
// no fcbNumLicz or lNum, so its MeterRow prefix and separator stay null.
std::span<const ControlRow> MetersPage(QorMBuild build) { return ForBuild(build, kMetersM12, kMetersM10); }
std::span<const ControlRow> InternetPage(QorMBuild build) { return ForBuild(build, kInternetM12, kInternetM10); }
std::span<const ControlRow> ServerPage(QorMBuild build) { return ForBuild(build, kServerM12, kServerM10); }

}  // namespace qor::configurator::qorm
