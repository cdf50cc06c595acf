/*
 * Defines three of the Qor4-sm pages (server, readings and modem) as constant tables of ControlRow
 * entries, plus the online boxes. Each entry gives a control's name, kind and placement in pixels,
 * and optionally its parent group, text, items, limits and initial state. An entry with repeat
 * stands for that many numbered copies spaced by dy or dx, with {n} in the text. Columns and row
 * steps are named constants so rows line up, with labels three pixels below their edits. The page
 * functions return spans over these static arrays.
 */
#include "configurator/qor4sm/Qor4SmPageTable.h"

#include "configurator/sm/SmLists.h"
#include "configurator/sm/SmTables.h"
#include "settings/sm/SmEncodings.h"
#include "settings/sm/SmMeterTables.h"

namespace qor::configurator::qor4sm {

namespace {

using sm::kAddressMask;
using sm::kEmptyAddress;
using sm::kHourEntries;

// ---- "Parametry serwera": the network on the left, logins and mail on the right ----
constexpr int kL = 140;   // edits of the left column
// At 286 the right labels start 10 pixels past the widest left edit, feSMTP, which ends at 140 +
// 136 = 276.
constexpr int kRl = 286;  // labels of the right column
// The widest right edits, 152 pixels for the e-mail addresses, end at 420 + 152 = 572, the same
// right edge as the SMTP group at 6 + 566.
constexpr int kR = 420;   // edits of the right column
// Row k of a column puts its edit at 6 + k * 24 and its label at 9 + k * 24. The tenth left row,
// Miejsce instalacji, sits at 222, 30 pixels above the SMTP group at 252.
constexpr int kStep = 24;

// The recipient label and edit repeat four times down the right column from row 5, giving edits at
// 126, 150, 174 and 198. Address defaults are written with three digits per part, and the TCP port
// edit allows four characters with 1034 preset. The authentication checkbox, account and password
// name gbUwierzytelnianie as parent, and their left and top are given inside that group.
const ControlRow kServer[] = {
    {.name = "lAdresIP", .kind = Kind::Label, .left = 6, .top = 9, .text = "Adres IP"},
    {.name = "fmeAdresIP", .kind = Kind::MaskEdit, .left = kL, .top = 6, .width = 110, .text = "192.168.000.200",
     .mask = kAddressMask},
    {.name = "lMaskaIP", .kind = Kind::Label, .left = 6, .top = 9 + kStep, .text = "Maska sieci"},
    {.name = "fmeMaskaIP", .kind = Kind::MaskEdit, .left = kL, .top = 6 + kStep, .width = 110,
     .text = "255.255.255.000", .mask = kAddressMask},
    {.name = "lBramaIP", .kind = Kind::Label, .left = 6, .top = 9 + 2 * kStep, .text = "Adres IP bramy"},
    {.name = "fmeBramaIP", .kind = Kind::MaskEdit, .left = kL, .top = 6 + 2 * kStep, .width = 110,
     .text = "192.168.000.001", .mask = kAddressMask},
    {.name = "lDNSIP", .kind = Kind::Label, .left = 6, .top = 9 + 3 * kStep, .text = "Adres IP serwera DNS"},
    {.name = "fmeDNSIP", .kind = Kind::MaskEdit, .left = kL, .top = 6 + 3 * kStep, .width = 110,
     .text = kEmptyAddress, .mask = kAddressMask},
    {.name = "lSMTPIP", .kind = Kind::Label, .left = 6, .top = 9 + 4 * kStep, .text = "Adres IP serwera SMTP"},
    {.name = "fmeSMTPIP", .kind = Kind::MaskEdit, .left = kL, .top = 6 + 4 * kStep, .width = 110,
     .text = kEmptyAddress, .mask = kAddressMask},
    {.name = "lSMTP", .kind = Kind::Label, .left = 6, .top = 9 + 5 * kStep, .text = "Nazwa serwera SMTP"},
    {.name = "feSMTP", .kind = Kind::Edit, .left = kL, .top = 6 + 5 * kStep, .width = 136, .maxLength = 39},
    {.name = "lCzasIP", .kind = Kind::Label, .left = 6, .top = 9 + 6 * kStep, .text = "Adres IP serwera czasu"},
    {.name = "fmeCzasIP", .kind = Kind::MaskEdit, .left = kL, .top = 6 + 6 * kStep, .width = 110,
     .text = kEmptyAddress, .mask = kAddressMask},
    {.name = "lPortTCP", .kind = Kind::Label, .left = 6, .top = 9 + 7 * kStep, .text = "Port komunikacyjny TCP"},
    {.name = "fePortTCP", .kind = Kind::Edit, .left = kL, .top = 6 + 7 * kStep, .width = 50, .text = "1034",
     .maxLength = 4},
    {.name = "lNazwaHosta", .kind = Kind::Label, .left = 6, .top = 9 + 8 * kStep, .text = "Nazwa hosta"},
    {.name = "feNazwaHosta", .kind = Kind::Edit, .left = kL, .top = 6 + 8 * kStep, .width = 136, .text = "qor",
     .maxLength = 19},
    {.name = "lInstalacja", .kind = Kind::Label, .left = 6, .top = 9 + 9 * kStep, .text = "Miejsce instalacji"},
    {.name = "feInstalacja", .kind = Kind::Edit, .left = kL, .top = 6 + 9 * kStep, .width = 136, .maxLength = 49},

    {.name = "lAdministrator", .kind = Kind::Label, .left = kRl, .top = 9, .text = "Administrator"},
    {.name = "feAdministrator", .kind = Kind::Edit, .left = kR, .top = 6, .width = 100, .maxLength = 9},
    {.name = "lHasloAdmin", .kind = Kind::Label, .left = kRl, .top = 9 + kStep, .text = "Hasło administratora"},
    {.name = "feHasloAdmin", .kind = Kind::Edit, .left = kR, .top = 6 + kStep, .width = 100, .maxLength = 9},
    {.name = "lUzytkownik", .kind = Kind::Label, .left = kRl, .top = 9 + 2 * kStep, .text = "Użytkownik"},
    {.name = "feUzytkownik", .kind = Kind::Edit, .left = kR, .top = 6 + 2 * kStep, .width = 100, .maxLength = 9},
    {.name = "lHasloUzytk", .kind = Kind::Label, .left = kRl, .top = 9 + 3 * kStep, .text = "Hasło użytkownika"},
    {.name = "feHasloUzytk", .kind = Kind::Edit, .left = kR, .top = 6 + 3 * kStep, .width = 100, .maxLength = 9},
    {.name = "lEmailNadawcy", .kind = Kind::Label, .left = kRl, .top = 9 + 4 * kStep, .text = "Adres e-mail nadawcy"},
    {.name = "feEmailNadawcy", .kind = Kind::Edit, .left = kR, .top = 6 + 4 * kStep, .width = 152, .maxLength = 39},
    {.name = "lEmailOdbiorcy", .kind = Kind::Label, .left = kRl, .top = 9 + 5 * kStep,
     .text = "Adres e-mail odbiorcy {n}", .repeat = 4, .dy = kStep},
    {.name = "feEmailOdbiorcy", .kind = Kind::Edit, .left = kR, .top = 6 + 5 * kStep, .width = 152, .maxLength = 49,
     .repeat = 4, .dy = kStep},

    {.name = "gbUwierzytelnianie", .kind = Kind::Group, .left = 6, .top = 252, .width = 566, .height = 86,
     .text = "Uwierzytelnianie SMTP"},
    {.name = "fcbUwierzytelnianie", .kind = Kind::CheckBox, .parent = "gbUwierzytelnianie", .left = 10, .top = 22,
     .width = 260, .text = "Serwer wymaga uwierzytelniania"},
    {.name = "lNazwaKonta", .kind = Kind::Label, .parent = "gbUwierzytelnianie", .left = 10, .top = 53,
     .text = "Nazwa konta"},
    {.name = "feNazwaKonta", .kind = Kind::Edit, .parent = "gbUwierzytelnianie", .left = 104, .top = 50,
     .width = 170, .maxLength = 49},
    {.name = "lHaslo", .kind = Kind::Label, .parent = "gbUwierzytelnianie", .left = 290, .top = 53, .text = "Hasło"},
    {.name = "feHaslo", .kind = Kind::Edit, .parent = "gbUwierzytelnianie", .left = 340, .top = 50, .width = 170,
     .maxLength = 29},
};

// ---- "Parametry odczytów": four meter rows, the reading schedule, online reading ----
constexpr int kRow = kFirstMeterRow;
// Row k of the four meter rows starts at kRow + k * kRowStep. The repeated number label, type,
// prefix, number and read-type entries all use this step.
constexpr int kRowStep = kMeterRowStep;

// The number edit starts beside the prefix list, using kBesidePrefix, with a seven-character
// limit; ApplyFirmwareVersion later resizes it and sets its limit from the layout. The four hour
// lists repeat sideways by 58 pixels, at 116, 174, 232 and 290. Each is 54 wide, leaving 4 pixels
// between them, and they start disabled. The online cycle runs from 1 to 60 seconds, 10 by
// default. In the online group, the per-meter boxes step 22 pixels down from 44, and the twelve
// quantity boxes form three columns of four at 180, 310 and 440.
const ControlRow kReadings[] = {
    {.name = "lLp", .kind = Kind::Label, .left = 4, .top = 4, .text = "Lp."},
    {.name = "lTypLicznika", .kind = Kind::Label, .left = 24, .top = 4, .text = "Typ licznika"},
    {.name = "lNumerLicznika", .kind = Kind::Label, .left = kNumberColumn, .top = 4, .text = "Numer licznika"},
    {.name = "lTypOdczytu", .kind = Kind::Label, .left = 258, .top = 4, .text = "Typ odczytu"},
    {.name = "lLicznik", .kind = Kind::Label, .left = 6, .top = kRow + 3, .text = "{n}.", .repeat = 4, .dy = kRowStep},
    {.name = "fcbTypLicz", .kind = Kind::List, .left = 22, .top = kRow, .width = 96, .chooseOnly = true, .repeat = 4,
     .dy = kRowStep},
    {.name = "fcbNumLicz", .kind = Kind::List, .left = kNumberColumn, .top = kRow, .width = kPrefixWidth,
     .chooseOnly = true, .repeat = 4, .dy = kRowStep},
    {.name = "feNumLicz", .kind = Kind::Edit, .left = kNumberColumn + kBesidePrefix.left, .top = kRow,
     .width = kBesidePrefix.width, .maxLength = 7, .repeat = 4, .dy = kRowStep},
    {.name = "fcbTrybOdczytu", .kind = Kind::List, .left = 258, .top = kRow, .width = 270,
     .items = settings::sm4::kReadTypes, .itemIndex = 0, .chooseOnly = true, .repeat = 4, .dy = kRowStep},

    {.name = "lTrybOdczytu", .kind = Kind::Label, .left = 6, .top = 133, .text = "Tryb odczytu"},
    {.name = "fcbTrybOdczytu", .kind = Kind::List, .left = 116, .top = 130, .width = 160,
     .items = settings::ScheduleMode::kEntries, .itemIndex = 0, .chooseOnly = true},
    {.name = "lGodzinyOdczytu", .kind = Kind::Label, .left = 6, .top = 160, .text = "Godziny odczytu"},
    {.name = "fcbGodzina", .kind = Kind::List, .left = 116, .top = 157, .width = 54, .items = kHourEntries,
     .itemIndex = 0, .enabled = false, .repeat = 4, .dx = 58},
    {.name = "lCyklOnline", .kind = Kind::Label, .left = 332, .top = 133, .text = "Cykl odczytu online"},
    {.name = "fseCyklOnline", .kind = Kind::Spin, .left = 460, .top = 130, .width = 50, .minValue = 1,
     .maxValue = 60, .value = 10},
    {.name = "lSek", .kind = Kind::Label, .left = 516, .top = 133, .text = "[sek]"},

    // Per meter online reading and power guard on the left, the twelve quantities on the right.
    {.name = "gbOdczytOnline", .kind = Kind::Group, .left = 4, .top = 188, .width = 568, .height = 152,
     .text = "Parametry odczytu online"},
    {.name = "lOnlineLp", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 10, .top = 22, .text = "Lp."},
    {.name = "lOnline", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 36, .top = 22, .text = "Online"},
    {.name = "lStraznik", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 84, .top = 22,
     .text = "Strażnik mocy"},
    {.name = "lOnlineLicznik", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 12, .top = 45,
     .text = "{n}.", .repeat = 4, .dy = 22},
    {.name = "fcbOnline", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 46, .top = 44, .width = 20,
     .repeat = 4, .dy = 22},
    {.name = "fcbStraznik", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 112, .top = 44,
     .width = 20, .repeat = 4, .dy = 22},
    {.name = "fcbLiczydloPp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 180, .top = 22,
     .width = 126, .text = "Stan liczydła P+"},
    {.name = "fcbLiczydloPm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 180, .top = 44,
     .width = 126, .text = "Stan liczydła P-"},
    {.name = "fcbLiczydloQp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 180, .top = 66,
     .width = 126, .text = "Stan liczydła Q+"},
    {.name = "fcbLiczydloQm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 180, .top = 88,
     .width = 126, .text = "Stan liczydła Q-"},
    {.name = "fcbLiczydloSp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 310, .top = 22,
     .width = 126, .text = "Stan liczydła S+"},
    {.name = "fcbLiczydloSm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 310, .top = 44,
     .width = 126, .text = "Stan liczydła S-"},
    {.name = "fcbMocP", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 310, .top = 66, .width = 126,
     .text = "Moc chwilowa P"},
    {.name = "fcbMocQ", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 310, .top = 88, .width = 126,
     .text = "Moc chwilowa Q"},
    {.name = "fcbMocS", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 440, .top = 22, .width = 122,
     .text = "Moc chwilowa S"},
    {.name = "fcbNapiecia", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 440, .top = 44,
     .width = 122, .text = "Napięcia"},
    {.name = "fcbPrady", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 440, .top = 66, .width = 122,
     .text = "Prądy"},
    {.name = "fcbProfilMocy", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 440, .top = 88,
     .width = 122, .text = "Profil mocy"},
    {.name = "fcbWszystkieOnline", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 180, .top = 120,
     .width = 170, .text = "Zaznacz wszystkie"},
};

// ---- "Parametry modemu", without groups ----
constexpr int kM = 170;  // the modem page's edits

// Edits share the column at 170; rows step 28 pixels after a first gap of 36. ApplyFirmwareVersion
// replaces the modem handling items, the PIN edit's enabled state, and the speed list with its
// preset position 3, using the version and its layout. The ring count runs from 1 to 9, 3 by
// default. cbDefModem stands beside the init string, which is preset to AT.
const ControlRow kModem[] = {
    {.name = "lObslugaModemu", .kind = Kind::Label, .left = 12, .top = 15, .text = "Obsługa modemu"},
    {.name = "fcbObslugaModemu", .kind = Kind::List, .left = kM, .top = 12, .width = 160,
     .items = settings::kModemHandlingThreeEntries, .itemIndex = 0, .chooseOnly = true},
    {.name = "lModemHaslo", .kind = Kind::Label, .left = 12, .top = 51, .text = "Dostęp na hasło"},
    {.name = "fcbModemHaslo", .kind = Kind::List, .left = kM, .top = 48, .width = 60,
     .items = settings::kPasswordAccessEntries, .itemIndex = 0, .chooseOnly = true},
    {.name = "lModemPin", .kind = Kind::Label, .left = 12, .top = 79, .text = "Numer PIN (modem GSM)"},
    {.name = "fmeModemPin", .kind = Kind::MaskEdit, .left = kM, .top = 76, .width = 50, .mask = sm::kPinMask},
    {.name = "lModemInitString", .kind = Kind::Label, .left = 12, .top = 107, .text = "String inicjujący"},
    {.name = "feModemInitString", .kind = Kind::Edit, .left = kM, .top = 104, .width = 250, .text = "AT",
     .maxLength = 49},
    {.name = "cbDefModem", .kind = Kind::CheckBox, .left = 428, .top = 106, .width = 146,
     .text = "wartość domyślna"},
    {.name = "lModemPredkosc", .kind = Kind::Label, .left = 12, .top = 135, .text = "Prędkość modemu"},
    {.name = "fcbModemPredkosc", .kind = Kind::List, .left = kM, .top = 132, .width = 80,
     .items = sm::kModemSpeedTexts, .itemIndex = 3, .chooseOnly = true},
    {.name = "lModemBps", .kind = Kind::Label, .left = kM + 86, .top = 135, .text = "bit/s"},
    {.name = "lModemDzwonki", .kind = Kind::Label, .left = 12, .top = 163, .text = "Liczba dzwonków"},
    {.name = "fseiModemDzwonki", .kind = Kind::Spin, .left = kM, .top = 160, .width = 50, .minValue = 1,
     .maxValue = 9, .value = 3},
};

}  // namespace

// Each page function returns a span over its static table, valid for the whole run of the program.
std::span<const ControlRow> ServerPage() { return kServer; }
std::span<const ControlRow> ReadingsPage() { return kReadings; }
std::span<const ControlRow> ModemPage() { return kModem; }

namespace {
// The register boxes come first, followed by the power profile box.
constexpr auto kOnlineBoxes = Concat(sm::kRegisterBoxes, sm::kPowerProfileBox);
}  // namespace

std::span<const settings::OnlineBox> OnlineBoxes() { return kOnlineBoxes; }

}  // namespace qor::configurator::qor4sm
