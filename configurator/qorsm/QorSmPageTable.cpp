/*
 * Describes the three pages of the Qor-sm window as static ControlRow tables, one array per page,
 * placed by a few spacing constants and the RowTop and HourList helpers. Rows with repeat and dy
 * stand for numbered copies set dy pixels apart, and the numbered names are what the binding code
 * reaches with Numbered(). ServerPage, ReadingsPage and ModemPage hand the arrays out as spans,
 * and OnlineBoxes does the same for the boxes joined at compile time. The tables hold only
 * starting state: ApplyFirmwareVersion later fills the version-dependent lists, resets their index
 * to 0, and enables or disables the mail and online controls per layout.
 */
#include "configurator/qorsm/QorSmPageTable.h"

#include "configurator/sm/SmLists.h"
#include "configurator/sm/SmTables.h"
#include "settings/sm/QorSmBlocks.h"
#include "settings/sm/SmEncodings.h"

namespace qor::configurator::qorsm {

namespace {

using sm::kAddressMask;
using sm::kEmptyAddress;
using sm::kHourEntries;

// The modem page also steps by this pitch, so its rows line up with the server page's rows.
constexpr int kStep = 24;  // one row of the server and modem pages

// The hour lists of a schedule: the first shows "0", the others "brak"; they take typed hours.
constexpr int kHourWidth = 52, kHourStep = 56;
// Places the n-th of four lists side by side: with left 286, n = 3 starts at 286 + 2 * 56 = 398,
// and the 52-pixel width leaves a 4-pixel gap before the next list.
constexpr ControlRow HourList(std::string_view name, int left, int top, int n) {
    // Designated initializers must follow ControlRow's declaration order (a C++20 rule), so a new
    // field here has to go in that order.
    return {.name = name, .kind = Kind::List, .left = left + (n - 1) * kHourStep, .top = top, .width = kHourWidth,
            .items = kHourEntries, .itemIndex = n == 1 ? 1 : 0};
}

// ---- "Parametry serwera": the TCP/IP server and logins on the left, mail on the right ----
constexpr int kLabelL = 6, kEditL = 152;
// The right column keeps the 150-pixel label-to-edit gap. The SMTP group box sits at kLabelR - 4 =
// 282, and its child edits at kEditR - kLabelR + 4 = 154 from the group's corner land at 436, in
// line with the other right-column edits.
constexpr int kLabelR = 286, kEditR = 436;
// Labels sit 3 pixels below their edit's top so the text lines up with the text inside the box.
constexpr int kRow0 = 6;
// Row n starts at 6 + 24n. Row 3 is at 78, and row 13, the last on the left, is at 318.
constexpr int RowTop(int n) { return kRow0 + n * kStep; }

// The left column uses rows 0 to 13. On the right, the sender is on row 0 and the four recipients
// fill rows 1 to 4. The SMTP group starts at RowTop(5) + 4 = 130 and, at 94 high, ends at 224,
// just above row 10 (246), where the mail mode and schedule begin. The mail labels and lists match
// kMailControls in QorSmBinding, which enables them only for layouts with a mail schedule.
const ControlRow kServer[] = {
    {.name = "lAdresIP", .kind = Kind::Label, .left = kLabelL, .top = RowTop(0) + 3, .text = "Adres IP"},
    {.name = "fmeAdresIP", .kind = Kind::MaskEdit, .left = kEditL, .top = RowTop(0), .width = 110,
     .text = "192.168.000.200", .mask = kAddressMask},
    {.name = "lMaskaIP", .kind = Kind::Label, .left = kLabelL, .top = RowTop(1) + 3, .text = "Maska sieci"},
    {.name = "fmeMaskaIP", .kind = Kind::MaskEdit, .left = kEditL, .top = RowTop(1), .width = 110,
     .text = "255.255.255.000", .mask = kAddressMask},
    {.name = "lBramaIP", .kind = Kind::Label, .left = kLabelL, .top = RowTop(2) + 3, .text = "Adres IP bramy"},
    {.name = "fmeBramaIP", .kind = Kind::MaskEdit, .left = kEditL, .top = RowTop(2), .width = 110,
     .text = "192.168.000.001", .mask = kAddressMask},
    {.name = "lDNSIP", .kind = Kind::Label, .left = kLabelL, .top = RowTop(3) + 3, .text = "Adres IP serwera DNS"},
    {.name = "fmeDNSIP", .kind = Kind::MaskEdit, .left = kEditL, .top = RowTop(3), .width = 110,
     .text = kEmptyAddress, .mask = kAddressMask},
    {.name = "lSMTPIP", .kind = Kind::Label, .left = kLabelL, .top = RowTop(4) + 3, .text = "Adres IP serwera SMTP"},
    {.name = "fmeSMTPIP", .kind = Kind::MaskEdit, .left = kEditL, .top = RowTop(4), .width = 110,
     .text = kEmptyAddress, .mask = kAddressMask},
    {.name = "lSMTP", .kind = Kind::Label, .left = kLabelL, .top = RowTop(5) + 3, .text = "Nazwa serwera SMTP"},
    {.name = "feSMTP", .kind = Kind::Edit, .left = kEditL, .top = RowTop(5), .width = 124, .maxLength = 39},
    {.name = "lCzasIP", .kind = Kind::Label, .left = kLabelL, .top = RowTop(6) + 3,
     .text = "Adres IP serwera czasu"},
    {.name = "fmeCzasIP", .kind = Kind::MaskEdit, .left = kEditL, .top = RowTop(6), .width = 110,
     .text = kEmptyAddress, .mask = kAddressMask},
    {.name = "lPortTCP", .kind = Kind::Label, .left = kLabelL, .top = RowTop(7) + 3,
     .text = "Port komunikacyjny TCP"},
    {.name = "fePortTCP", .kind = Kind::Edit, .left = kEditL, .top = RowTop(7), .width = 50, .text = "1034",
     .maxLength = 4},
    {.name = "lNazwaHosta", .kind = Kind::Label, .left = kLabelL, .top = RowTop(8) + 3, .text = "Nazwa hosta"},
    {.name = "feNazwaHosta", .kind = Kind::Edit, .left = kEditL, .top = RowTop(8), .width = 124, .text = "qor",
     .maxLength = 19},
    {.name = "lInstalacja", .kind = Kind::Label, .left = kLabelL, .top = RowTop(9) + 3, .text = "Miejsce instalacji"},
    {.name = "feInstalacja", .kind = Kind::Edit, .left = kEditL, .top = RowTop(9), .width = 124, .maxLength = 49},
    {.name = "lAdministrator", .kind = Kind::Label, .left = kLabelL, .top = RowTop(10) + 3, .text = "Administrator"},
    {.name = "feAdministrator", .kind = Kind::Edit, .left = kEditL, .top = RowTop(10), .width = 90, .maxLength = 9},
    {.name = "lHasloAdmin", .kind = Kind::Label, .left = kLabelL, .top = RowTop(11) + 3,
     .text = "Hasło administratora"},
    {.name = "feHasloAdmin", .kind = Kind::Edit, .left = kEditL, .top = RowTop(11), .width = 90, .maxLength = 9},
    {.name = "lUzytkownik", .kind = Kind::Label, .left = kLabelL, .top = RowTop(12) + 3, .text = "Użytkownik"},
    {.name = "feUzytkownik", .kind = Kind::Edit, .left = kEditL, .top = RowTop(12), .width = 90, .maxLength = 9},
    {.name = "lHasloUzytk", .kind = Kind::Label, .left = kLabelL, .top = RowTop(13) + 3,
     .text = "Hasło użytkownika"},
    {.name = "feHasloUzytk", .kind = Kind::Edit, .left = kEditL, .top = RowTop(13), .width = 90, .maxLength = 9},

    {.name = "lEmailNadawcy", .kind = Kind::Label, .left = kLabelR, .top = RowTop(0) + 3,
     .text = "Adres e-mail nadawcy"},
    {.name = "feEmailNadawcy", .kind = Kind::Edit, .left = kEditR, .top = RowTop(0), .width = 136, .maxLength = 39},
    {.name = "lEmailOdbiorcy", .kind = Kind::Label, .left = kLabelR, .top = RowTop(1) + 3,
     .text = "Adres e-mail odbiorcy {n}", .repeat = 4, .dy = kStep},
    {.name = "feEmailOdbiorcy", .kind = Kind::Edit, .left = kEditR, .top = RowTop(1), .width = 136,
     .maxLength = 49, .repeat = 4, .dy = kStep},
    {.name = "gbUwierzytelnianie", .kind = Kind::Group, .left = kLabelR - 4, .top = RowTop(5) + 4, .width = 292,
     .height = 94, .text = "Uwierzytelnianie SMTP"},
    {.name = "fcbUwierzytelnianie", .kind = Kind::CheckBox, .parent = "gbUwierzytelnianie", .left = 8, .top = 20,
     .width = 260, .text = "Serwer wymaga uwierzytelniania"},
    {.name = "lNazwaKonta", .kind = Kind::Label, .parent = "gbUwierzytelnianie", .left = 8, .top = 45,
     .text = "Nazwa konta"},
    {.name = "feNazwaKonta", .kind = Kind::Edit, .parent = "gbUwierzytelnianie", .left = kEditR - kLabelR + 4,
     .top = 42, .width = 136, .maxLength = 49},
    {.name = "lHaslo", .kind = Kind::Label, .parent = "gbUwierzytelnianie", .left = 8, .top = 69, .text = "Hasło"},
    {.name = "feHaslo", .kind = Kind::Edit, .parent = "gbUwierzytelnianie", .left = kEditR - kLabelR + 4, .top = 66,
     .width = 136, .maxLength = 19},
    {.name = "lTrybMail", .kind = Kind::Label, .left = kLabelR, .top = RowTop(10) + 3,
     .text = "Tryb wysyłania e-mail"},
    {.name = "fcbTrybMail", .kind = Kind::List, .left = kEditR, .top = RowTop(10), .width = 136,
     .items = settings::MailMode::kEntries, .chooseOnly = true},
    {.name = "lMailGodziny", .kind = Kind::Label, .left = kLabelR, .top = RowTop(11) + 3,
     .text = "Godziny wysyłania"},
    HourList("fcbMailGodzina1", kLabelR, RowTop(12), 1),
    HourList("fcbMailGodzina2", kLabelR, RowTop(12), 2),
    HourList("fcbMailGodzina3", kLabelR, RowTop(12), 3),
    HourList("fcbMailGodzina4", kLabelR, RowTop(12), 4),
};

// ---- "Parametry odczytów": four meter rows, the schedule and online reading ----
constexpr int kMeterRow = 22;
// The meter rows start at 22, 47, 72 and 97. The labels sit 3 pixels lower and the check boxes 2
// pixels lower, so each lines up with its list.
constexpr int kMeterStep = 25;

// Column headers are at top 4, above four meter rows. The schedule rows are at 130, 154 and 178,
// 24 apart, and the online group starts at 208. fcbTypLicz has no items here: ApplyFirmwareVersion
// gives all four lists the version's meter types and selects entry 0. The per-meter read type and
// the schedule mode share the name fcbTrybOdczytu, but only the per-meter row has repeat = 4. In
// the group's third column, "Zaznacz wszystkie" sits at 108 and leaves the slot at 86 empty.
// ApplyFirmwareVersion disables "Data i czas" and "Profil mocy" for layouts with a mail schedule.
const ControlRow kReadings[] = {
    {.name = "lLp", .kind = Kind::Label, .left = 6, .top = 4, .text = "Lp."},
    {.name = "lTypLicznika", .kind = Kind::Label, .left = 30, .top = 4, .text = "Typ licznika"},
    {.name = "lNumerLicznika", .kind = Kind::Label, .left = 126, .top = 4, .text = "Numer licznika"},
    {.name = "lTypOdczytu", .kind = Kind::Label, .left = 242, .top = 4, .text = "Typ odczytu"},
    {.name = "lOnline", .kind = Kind::Label, .left = 410, .top = 4, .text = "Online"},
    {.name = "lStraznik", .kind = Kind::Label, .left = 466, .top = 4, .text = "Strażnik mocy"},
    {.name = "lLicznik", .kind = Kind::Label, .left = 8, .top = kMeterRow + 3, .text = "{n}.", .repeat = 4,
     .dy = kMeterStep},
    {.name = "fcbTypLicz", .kind = Kind::List, .left = 30, .top = kMeterRow, .width = 90, .chooseOnly = true,
     .repeat = 4, .dy = kMeterStep},
    {.name = "feNumLicz", .kind = Kind::Edit, .left = 126, .top = kMeterRow, .width = 110, .maxLength = 13,
     .repeat = 4, .dy = kMeterStep},
    {.name = "fcbTrybOdczytu", .kind = Kind::List, .left = 242, .top = kMeterRow, .width = 160,
     .items = settings::kReadTypeEntries, .itemIndex = 0, .chooseOnly = true, .repeat = 4, .dy = kMeterStep},
    {.name = "fcbOnline", .kind = Kind::CheckBox, .left = 420, .top = kMeterRow + 2, .width = 20, .repeat = 4,
     .dy = kMeterStep},
    {.name = "fcbStraznik", .kind = Kind::CheckBox, .left = 496, .top = kMeterRow + 2, .width = 20, .repeat = 4,
     .dy = kMeterStep},

    {.name = "lTrybOdczytuHarm", .kind = Kind::Label, .left = 6, .top = 133, .text = "Tryb odczytu"},
    {.name = "fcbTrybOdczytu", .kind = Kind::List, .left = 152, .top = 130, .width = 160,
     .items = settings::ScheduleMode::kEntries, .itemIndex = 0, .chooseOnly = true},
    {.name = "lGodzinyOdczytu", .kind = Kind::Label, .left = 6, .top = 157, .text = "Godziny odczytu"},
    HourList("fcbGodzina1", 152, 154, 1),
    HourList("fcbGodzina2", 152, 154, 2),
    HourList("fcbGodzina3", 152, 154, 3),
    HourList("fcbGodzina4", 152, 154, 4),
    {.name = "lCyklOnline", .kind = Kind::Label, .left = 6, .top = 181, .text = "Cykl odczytu online"},
    {.name = "fseCyklOnline", .kind = Kind::Spin, .left = 152, .top = 178, .width = 50, .minValue = 1,
     .maxValue = 60, .value = 60},
    {.name = "lSek", .kind = Kind::Label, .left = 208, .top = 181, .text = "[sek]"},

    {.name = "gbOdczytOnline", .kind = Kind::Group, .left = 4, .top = 208, .width = 568, .height = 146,
     .text = "Parametry odczytu online"},
    {.name = "fcbDataCzas", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 10, .top = 20,
     .width = 170, .text = "Data i czas"},
    {.name = "fcbLiczydloPp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 10, .top = 42,
     .width = 170, .text = "Stan liczydła P+"},
    {.name = "fcbLiczydloPm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 10, .top = 64,
     .width = 170, .text = "Stan liczydła P-"},
    {.name = "fcbLiczydloQp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 10, .top = 86,
     .width = 170, .text = "Stan liczydła Q+"},
    {.name = "fcbLiczydloQm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 10, .top = 108,
     .width = 170, .text = "Stan liczydła Q-"},
    {.name = "fcbLiczydloSp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 196, .top = 20,
     .width = 170, .text = "Stan liczydła S+"},
    {.name = "fcbLiczydloSm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 196, .top = 42,
     .width = 170, .text = "Stan liczydła S-"},
    {.name = "fcbMocP", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 196, .top = 64, .width = 170,
     .text = "Moc chwilowa P"},
    {.name = "fcbMocQ", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 196, .top = 86, .width = 170,
     .text = "Moc chwilowa Q"},
    {.name = "fcbMocS", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 196, .top = 108, .width = 170,
     .text = "Moc chwilowa S"},
    {.name = "fcbNapiecia", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 382, .top = 20,
     .width = 170, .text = "Napięcia"},
    {.name = "fcbPrady", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 382, .top = 42, .width = 170,
     .text = "Prądy"},
    {.name = "fcbProfilMocy", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 382, .top = 64,
     .width = 170, .text = "Profil mocy"},
    {.name = "fcbWszystkieOnline", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 382, .top = 108,
     .width = 170, .text = "Zaznacz wszystkie"},
};

// ---- "Parametry modemu": the dependent controls start disabled ----
constexpr int kModemEdit = 170;

// Rows go down in kStep pitch from 12, but the first dependent row is at 12 + 2 * kStep, so one
// row's height stays empty under the handling list. The handling list starts with no items:
// ApplyFirmwareVersion fills it from the layout, selects entry 0 and then calls
// UpdateModemParamControls. The init string's maxLength of 49 only holds until a version is
// applied. After that it becomes the layout's initStringLength, and on the 28-character layouts
// longer text is replaced by "AT".
const ControlRow kModem[] = {
    {.name = "lObslugaModemu", .kind = Kind::Label, .left = 12, .top = 15, .text = "Obsługa modemu"},
    {.name = "fcbObslugaModemu", .kind = Kind::List, .left = kModemEdit, .top = 12, .width = 160,
     .chooseOnly = true},
    {.name = "lDostepNahaslo", .kind = Kind::Label, .left = 12, .top = 15 + kStep * 2, .text = "Dostęp na hasło",
     .enabled = false},
    {.name = "fcbModemHaslo", .kind = Kind::List, .left = kModemEdit, .top = 12 + kStep * 2, .width = 60,
     .items = settings::kPasswordAccessEntries, .itemIndex = 0, .chooseOnly = true, .enabled = false},
    {.name = "lNumerPin", .kind = Kind::Label, .left = 12, .top = 15 + kStep * 3, .text = "Numer PIN (modem GSM)",
     .enabled = false},
    {.name = "fmeModemPin", .kind = Kind::MaskEdit, .left = kModemEdit, .top = 12 + kStep * 3, .width = 50,
     .mask = sm::kPinMask, .enabled = false},
    {.name = "lStringInicjujacy", .kind = Kind::Label, .left = 12, .top = 15 + kStep * 4,
     .text = "String inicjujący", .enabled = false},
    {.name = "feModemInitString", .kind = Kind::Edit, .left = kModemEdit, .top = 12 + kStep * 4, .width = 340,
     .text = "ATE0", .maxLength = 49, .enabled = false},
    {.name = "lPredkoscModemu", .kind = Kind::Label, .left = 12, .top = 15 + kStep * 5, .text = "Prędkość modemu",
     .enabled = false},
    {.name = "fcbModemPredkosc", .kind = Kind::List, .left = kModemEdit, .top = 12 + kStep * 5, .width = 80,
     .items = sm::kSmModemSpeedTexts, .itemIndex = 4, .chooseOnly = true, .enabled = false},
    {.name = "lbits", .kind = Kind::Label, .left = kModemEdit + 86, .top = 15 + kStep * 5, .text = "bit/s",
     .enabled = false},
    {.name = "lLiczbaDzwonkow", .kind = Kind::Label, .left = 12, .top = 15 + kStep * 6, .text = "Liczba dzwonków",
     .enabled = false},
    {.name = "fseiModemDzwonki", .kind = Kind::Spin, .left = kModemEdit, .top = 12 + kStep * 6, .width = 50,
     .minValue = 1, .maxValue = 9, .value = 3, .enabled = false},
};

}  // namespace

// Each span views a namespace-scope array, so it stays valid for the whole run and callers must
// not keep copies of rows expecting them to change.
std::span<const ControlRow> ServerPage() { return kServer; }
std::span<const ControlRow> ReadingsPage() { return kReadings; }
std::span<const ControlRow> ModemPage() { return kModem; }

namespace {
// Concat joins the three groups in order at compile time, and that order is the order the boxes
// are handed out in.
constexpr auto kOnlineBoxes = Concat(sm::kDateTimeBox, sm::kRegisterBoxes, sm::kPowerProfileBox);
}  // namespace

// Returns a view of the constant array built above, with no copy made.
std::span<const settings::OnlineBox> OnlineBoxes() { return kOnlineBoxes; }

}  // namespace qor::configurator::qorsm
