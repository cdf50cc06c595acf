/*
 * Lays out the three Qor2-sm pages as constant tables of control rows. Each row gives a control's
 * name, kind, position, size, starting text or list, and limits. A row with repeat stands for that
 * many numbered controls, each dy pixels below the last. The list contents here are only starting
 * values: Qor2SmPages::ApplyFirmwareVersion replaces the meter-type and modem-handling lists with
 * the chosen version's. ServerPage, ReadingsPage and ModemPage hand the tables out as spans, and
 * OnlineBoxes joins the shared register boxes with the power-profile box.
 */
#include "configurator/qor2sm/Qor2SmPageTable.h"

#include "configurator/sm/SmLists.h"
#include "configurator/sm/SmTables.h"
#include "settings/sm/Qor2SmBlocks.h"
#include "settings/sm/SmEncodings.h"

namespace qor::configurator::qor2sm {

namespace {

using sm::kAddressMask;
using sm::kEmptyAddress;

// ---- "Parametry serwera": addresses, port, host and logins on the left, mail on the right ----
constexpr int kL = 150;   // edits of the left column
// Left edge of the right-column edits. Their labels start at 290, which leaves a label 132 pixels
// before it reaches its edit.
constexpr int kR = 422;   // edits of the right column
// Vertical pitch of the server page rows. The recipient edits use it as their dy as well, so they
// stay on the left column's grid.
constexpr int kStep = 24;

// Top of server row n. Row(0) is 8, Row(7), the TCP port, is 176, and Row(12), the user password,
// is 296. Each label takes Row(n) + 3, three pixels below its edit.
constexpr int Row(int n) { return 8 + n * kStep; }

// The left column fills Row(0) to Row(12). On the right, the four recipient edits repeat from
// Row(1), so they sit at 32, 56, 80 and 104. The authentication group starts at Row(5) + 4 = 132
// and is 104 high, so it ends at 236, before the installation label at Row(10) + 3 = 251 and its
// edit at Row(11) = 272. Rows naming the group as parent give their left and top inside it.
// fePortTCP takes four characters, so a typed port stays under the 65535 limit StoreTcpPort
// checks.
const ControlRow kServer[] = {
    {.name = "lAdresIP", .kind = Kind::Label, .left = 8, .top = Row(0) + 3, .text = "Adres IP"},
    {.name = "fmeAdresIP", .kind = Kind::MaskEdit, .left = kL, .top = Row(0), .width = 110,
     .text = "192.168.000.200", .mask = kAddressMask},
    {.name = "lMaskaIP", .kind = Kind::Label, .left = 8, .top = Row(1) + 3, .text = "Maska sieci"},
    {.name = "fmeMaskaIP", .kind = Kind::MaskEdit, .left = kL, .top = Row(1), .width = 110,
     .text = "255.255.255.000", .mask = kAddressMask},
    {.name = "lBramaIP", .kind = Kind::Label, .left = 8, .top = Row(2) + 3, .text = "Adres IP bramy"},
    {.name = "fmeBramaIP", .kind = Kind::MaskEdit, .left = kL, .top = Row(2), .width = 110,
     .text = "192.168.000.001", .mask = kAddressMask},
    {.name = "lDNSIP", .kind = Kind::Label, .left = 8, .top = Row(3) + 3, .text = "Adres IP serwera DNS"},
    {.name = "fmeDNSIP", .kind = Kind::MaskEdit, .left = kL, .top = Row(3), .width = 110, .text = kEmptyAddress,
     .mask = kAddressMask},
    {.name = "lSMTPIP", .kind = Kind::Label, .left = 8, .top = Row(4) + 3, .text = "Adres IP serwera SMTP"},
    {.name = "fmeSMTPIP", .kind = Kind::MaskEdit, .left = kL, .top = Row(4), .width = 110, .text = kEmptyAddress,
     .mask = kAddressMask},
    {.name = "lSMTP", .kind = Kind::Label, .left = 8, .top = Row(5) + 3, .text = "Nazwa serwera SMTP"},
    {.name = "feSMTP", .kind = Kind::Edit, .left = kL, .top = Row(5), .width = 132, .maxLength = 39},
    {.name = "lCzasIP", .kind = Kind::Label, .left = 8, .top = Row(6) + 3, .text = "Adres IP serwera czasu"},
    {.name = "fmeCzasIP", .kind = Kind::MaskEdit, .left = kL, .top = Row(6), .width = 110, .text = kEmptyAddress,
     .mask = kAddressMask},
    {.name = "lPortTCP", .kind = Kind::Label, .left = 8, .top = Row(7) + 3, .text = "Port komunikacyjny TCP"},
    {.name = "fePortTCP", .kind = Kind::Edit, .left = kL, .top = Row(7), .width = 50, .text = "1034", .maxLength = 4},
    {.name = "lNazwaHosta", .kind = Kind::Label, .left = 8, .top = Row(8) + 3, .text = "Nazwa hosta"},
    {.name = "feNazwaHosta", .kind = Kind::Edit, .left = kL, .top = Row(8), .width = 132, .text = "qor",
     .maxLength = 19},
    // The logins start from the site's defaults (SmDefaults), put in when the pages are built.
    {.name = "lAdministrator", .kind = Kind::Label, .left = 8, .top = Row(9) + 3, .text = "Administrator"},
    {.name = "feAdministrator", .kind = Kind::Edit, .left = kL, .top = Row(9), .width = 100, .maxLength = 9},
    {.name = "lHasloAdmin", .kind = Kind::Label, .left = 8, .top = Row(10) + 3, .text = "Hasło administratora"},
    {.name = "feHasloAdmin", .kind = Kind::Edit, .left = kL, .top = Row(10), .width = 100, .maxLength = 9},
    {.name = "lUzytkownik", .kind = Kind::Label, .left = 8, .top = Row(11) + 3, .text = "Użytkownik"},
    {.name = "feUzytkownik", .kind = Kind::Edit, .left = kL, .top = Row(11), .width = 100, .maxLength = 9},
    {.name = "lHasloUzytk", .kind = Kind::Label, .left = 8, .top = Row(12) + 3, .text = "Hasło użytkownika"},
    {.name = "feHasloUzytk", .kind = Kind::Edit, .left = kL, .top = Row(12), .width = 100, .maxLength = 9},

    {.name = "lEmailNadawcy", .kind = Kind::Label, .left = 290, .top = Row(0) + 3, .text = "Adres e-mail nadawcy"},
    {.name = "feEmailNadawcy", .kind = Kind::Edit, .left = kR, .top = Row(0), .width = 150, .maxLength = 39},
    {.name = "lEmailOdbiorcy", .kind = Kind::Label, .left = 290, .top = Row(1) + 3,
     .text = "Adres e-mail odbiorcy {n}", .repeat = 4, .dy = kStep},
    {.name = "feEmailOdbiorcy", .kind = Kind::Edit, .left = kR, .top = Row(1), .width = 150, .maxLength = 49,
     .repeat = 4, .dy = kStep},
    // The place takes a wide edit of its own, so a long description shows whole.
    {.name = "lInstalacja", .kind = Kind::Label, .left = 290, .top = Row(10) + 3, .text = "Miejsce instalacji"},
    {.name = "feInstalacja", .kind = Kind::Edit, .left = 290, .top = Row(11), .width = 282, .maxLength = 49},
    {.name = "gbUwierzytelnianie", .kind = Kind::Group, .left = 292, .top = Row(5) + 4, .width = 284, .height = 104,
     .text = "Uwierzytelnianie SMTP"},
    {.name = "fcbUwierzytelnianie", .kind = Kind::CheckBox, .parent = "gbUwierzytelnianie", .left = 8, .top = 20,
     .width = 240, .text = "Serwer wymaga uwierzytelniania"},
    {.name = "lNazwaKonta", .kind = Kind::Label, .parent = "gbUwierzytelnianie", .left = 8, .top = 49,
     .text = "Nazwa konta"},
    {.name = "feNazwaKonta", .kind = Kind::Edit, .parent = "gbUwierzytelnianie", .left = 100, .top = 46,
     .width = 172, .maxLength = 49},
    {.name = "lHaslo", .kind = Kind::Label, .parent = "gbUwierzytelnianie", .left = 8, .top = 75, .text = "Hasło"},
    {.name = "feHaslo", .kind = Kind::Edit, .parent = "gbUwierzytelnianie", .left = 100, .top = 72, .width = 172,
     .maxLength = 19},
};

// ---- "Parametry odczytów": four meter rows, the reading schedule, online reading ----
constexpr int kMeterRow = 22;
// The four meter rows start at kMeterRow and step 25, so their tops are 22, 47, 72 and 97. The
// number labels sit 3 pixels lower and the check boxes 2 pixels lower. A fifth row would reach
// 122, just above the schedule label at 131.
constexpr int kMeterStep = 25;

// The column headers at top 4 share left edges with the controls below them: type at 28, number at
// 120, read type at 244. The schedule follows at tops 128, 154 and 180. The four hour lists are 52
// wide and start 54 apart, at 130, 184, 238 and 292. The online cycle spin runs from 1 to 60 and
// starts at 60. The online group spans 208 to 342, with its twelve value boxes in three columns at
// left 10, 196 and 382, tops 20 to 86 in steps of 22, and the select-all box at 110 under the
// first column.
const ControlRow kReadings[] = {
    {.name = "lLp", .kind = Kind::Label, .left = 4, .top = 4, .text = "Lp."},
    {.name = "lTypLicznika", .kind = Kind::Label, .left = 28, .top = 4, .text = "Typ licznika"},
    {.name = "lNumerLicznika", .kind = Kind::Label, .left = 120, .top = 4, .text = "Numer licznika"},
    {.name = "lTypOdczytu", .kind = Kind::Label, .left = 244, .top = 4, .text = "Typ odczytu"},
    {.name = "lOnline", .kind = Kind::Label, .left = 410, .top = 4, .text = "Online"},
    {.name = "lStraznik", .kind = Kind::Label, .left = 468, .top = 4, .text = "Strażnik mocy"},
    {.name = "lLicznik", .kind = Kind::Label, .left = 6, .top = kMeterRow + 3, .text = "{n}.", .repeat = 4,
     .dy = kMeterStep},
    {.name = "fcbTypLicz", .kind = Kind::List, .left = 28, .top = kMeterRow, .width = 86,
     .items = settings::kQor2SmMeterTypes, .itemIndex = 0, .chooseOnly = true, .repeat = 4, .dy = kMeterStep},
    {.name = "feNumLicz", .kind = Kind::Edit, .left = 120, .top = kMeterRow, .width = 118, .maxLength = 13,
     .repeat = 4, .dy = kMeterStep},
    {.name = "fcbTrybOdczytu", .kind = Kind::List, .left = 244, .top = kMeterRow, .width = 156,
     .items = settings::kReadTypeEntries, .itemIndex = 0, .chooseOnly = true, .repeat = 4, .dy = kMeterStep},
    {.name = "fcbOnline", .kind = Kind::CheckBox, .left = 418, .top = kMeterRow + 2, .width = 20, .repeat = 4,
     .dy = kMeterStep},
    {.name = "fcbStraznik", .kind = Kind::CheckBox, .left = 494, .top = kMeterRow + 2, .width = 20, .repeat = 4,
     .dy = kMeterStep},

    {.name = "lTrybOdczytu", .kind = Kind::Label, .left = 8, .top = 131, .text = "Tryb odczytu"},
    {.name = "fcbTrybOdczytu", .kind = Kind::List, .left = 130, .top = 128, .width = 164,
     .items = settings::ScheduleMode::kEntries, .itemIndex = 0, .chooseOnly = true},
    // The hour lists take typed text as well; encoding re-selects the entry of a typed hour.
    {.name = "lGodzinyOdczytu", .kind = Kind::Label, .left = 8, .top = 157, .text = "Godziny odczytu"},
    {.name = "fcbGodzina1", .kind = Kind::List, .left = 130, .top = 154, .width = 52, .items = sm::kHourEntries,
     .itemIndex = 1},
    {.name = "fcbGodzina2", .kind = Kind::List, .left = 184, .top = 154, .width = 52, .items = sm::kHourEntries,
     .itemIndex = 0},
    {.name = "fcbGodzina3", .kind = Kind::List, .left = 238, .top = 154, .width = 52, .items = sm::kHourEntries,
     .itemIndex = 0},
    {.name = "fcbGodzina4", .kind = Kind::List, .left = 292, .top = 154, .width = 52, .items = sm::kHourEntries,
     .itemIndex = 0},
    {.name = "lCyklOnline", .kind = Kind::Label, .left = 8, .top = 183, .text = "Cykl odczytu online"},
    {.name = "fseCyklOnline", .kind = Kind::Spin, .left = 130, .top = 180, .width = 50, .minValue = 1,
     .maxValue = 60, .value = 60},
    {.name = "lSek", .kind = Kind::Label, .left = 186, .top = 183, .text = "[sek]"},

    {.name = "gbOdczytOnline", .kind = Kind::Group, .left = 4, .top = 208, .width = 572, .height = 134,
     .text = "Parametry odczytu online"},
    {.name = "fcbLiczydloPp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 10, .top = 20,
     .width = 150, .text = "Stan liczydła P+"},
    {.name = "fcbLiczydloPm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 10, .top = 42,
     .width = 150, .text = "Stan liczydła P-"},
    {.name = "fcbLiczydloQp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 10, .top = 64,
     .width = 150, .text = "Stan liczydła Q+"},
    {.name = "fcbLiczydloQm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 10, .top = 86,
     .width = 150, .text = "Stan liczydła Q-"},
    {.name = "fcbLiczydloSp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 196, .top = 20,
     .width = 150, .text = "Stan liczydła S+"},
    {.name = "fcbLiczydloSm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 196, .top = 42,
     .width = 150, .text = "Stan liczydła S-"},
    {.name = "fcbMocP", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 196, .top = 64, .width = 150,
     .text = "Moc chwilowa P"},
    {.name = "fcbMocQ", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 196, .top = 86, .width = 150,
     .text = "Moc chwilowa Q"},
    {.name = "fcbMocS", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 382, .top = 20, .width = 150,
     .text = "Moc chwilowa S"},
    {.name = "fcbNapiecia", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 382, .top = 42,
     .width = 150, .text = "Napięcia"},
    {.name = "fcbPrady", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 382, .top = 64, .width = 150,
     .text = "Prądy"},
    {.name = "fcbProfilMocy", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 382, .top = 86,
     .width = 150, .text = "Profil mocy"},
    {.name = "fcbWszystkieOnline", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 10, .top = 110,
     .width = 170, .text = "Zaznacz wszystkie"},
};

// ---- "Parametry modemu" ----
const ControlRow kModem[] = {
    {.name = "lObslugaModemu", .kind = Kind::Label, .left = 12, .top = 15, .text = "Obsługa modemu"},
    {.name = "fcbObslugaModemu", .kind = Kind::List, .left = 170, .top = 12, .width = 160,
     .items = settings::kModemHandlingThreeEntries, .itemIndex = 0, .chooseOnly = true},
    {.name = "lModemHaslo", .kind = Kind::Label, .left = 12, .top = 43, .text = "Dostęp na hasło"},
    {.name = "fcbModemHaslo", .kind = Kind::List, .left = 170, .top = 40, .width = 60,
     .items = settings::kPasswordAccessEntries, .itemIndex = 0, .chooseOnly = true},
    // The PIN starts from the site's default (SmDefaults).
    {.name = "lModemPin", .kind = Kind::Label, .left = 12, .top = 71, .text = "Numer PIN (modem GSM)"},
    {.name = "fmeModemPin", .kind = Kind::MaskEdit, .left = 170, .top = 68, .width = 50, .mask = sm::kPinMask},
    {.name = "lModemInitString", .kind = Kind::Label, .left = 12, .top = 99, .text = "String inicjujący"},
    {.name = "feModemInitString", .kind = Kind::Edit, .left = 170, .top = 96, .width = 300,
     .text = "ATE0Q0V1X3W0", .maxLength = 49},
    {.name = "lModemPredkosc", .kind = Kind::Label, .left = 12, .top = 127, .text = "Prędkość modemu"},
    {.name = "fcbModemPredkosc", .kind = Kind::List, .left = 170, .top = 124, .width = 80,
     .items = sm::kSmModemSpeedTexts, .itemIndex = 4, .chooseOnly = true},
    {.name = "lModemBps", .kind = Kind::Label, .left = 256, .top = 127, .text = "bit/s"},
    {.name = "lModemDzwonki", .kind = Kind::Label, .left = 12, .top = 155, .text = "Liczba dzwonków"},
    {.name = "fseiModemDzwonki", .kind = Kind::Spin, .left = 170, .top = 152, .width = 50, .minValue = 1,
     .maxValue = 9, .value = 3},
};

}  // namespace

// Each page function returns a span over its static table, so the span stays valid for the whole
// program and keeps the table's row order.
std::span<const ControlRow> ServerPage() { return kServer; }
std::span<const ControlRow> ReadingsPage() { return kReadings; }
std::span<const ControlRow> ModemPage() { return kModem; }

namespace {
// Built at compile time, with the shared register boxes first and the power-profile box last.
constexpr auto kOnlineBoxes = Concat(sm::kRegisterBoxes, sm::kPowerProfileBox);
}  // namespace

// Like the page tables, this span views a static array and never goes stale.
std::span<const settings::OnlineBox> OnlineBoxes() { return kOnlineBoxes; }

}  // namespace qor::configurator::qor2sm
