/*
 * Holds the four pages of the Qor3-sm window as constant tables of ControlRow and hands them out
 * as spans. Each entry gives one control, or a group of like controls: its name, kind, position,
 * size, parent group, and starting text, list entries, index, limits or mask. An entry with repeat
 * stands for that many numbered controls, stepped by dy or dx, with {n} marking the number in its
 * text. The names are the ones the binding rows of Qor3SmBinding.cpp look up, so renaming one here
 * breaks the matching Bind or Hook. The starting values stay in the window until a block is shown
 * or other code changes them.
 */
#include "configurator/qor3sm/Qor3SmPageTable.h"

#include "configurator/sm/SmLists.h"
#include "configurator/sm/SmTables.h"
#include "settings/sm/Qor3SmBlocks.h"
#include "settings/sm/SmEncodings.h"
#include "settings/sm/SmMeterTables.h"

namespace qor::configurator::qor3sm {

namespace {

using sm::kAddressMask;
using sm::kEmptyAddress;
using sm::kHourEntries;

// Each entry must be plain decimal text, because the binding shows a stored speed as its number's
// text and stores the number parsed from the chosen entry. Picking "38400" stores 38400, which
// still fits the 16-bit readingSpeeds field; index 0 makes "4800" the starting choice.
constexpr std::array<std::string_view, 4> kReadingSpeeds{"4800", "9600", "19200", "38400"};
// One entry list serves both fcbTrybOdczytu and fcbTrybMailowania; the binding stores their
// indexes as list codes in readingMode and mailingMode.
constexpr auto& kSchedule = settings::ScheduleMode::kEntries;

// ---- "Parametry odczytów": four meter rows, the two schedules, online reading ----
// The rows give the read type the room of its longest entry; the per-meter boxes (read now among
// them) stand in the online group below.
constexpr int kRow = 22;       // first meter row
// Meter row n (1 to 4) sits at kRow + (n - 1) * kRowStep, giving tops of 22, 46, 70 and 94, with
// each row's number label 3 lower. The fourth row therefore starts 24 above the schedule groups at
// 118.
constexpr int kRowStep = 24;
// The four hour lists are 52 wide and 54 apart. In the reading group they start at 60, 114, 168
// and 222 and end at 274, inside the group's width of 286; in the mailing group they start at 62
// and end at 276 of 288.
constexpr int kHourStep = 54;  // hour lists side by side, wide enough for "brak"

// fcbTypLicz starts with sm3::kMeterTypes until ApplyFirmwareVersion puts in the version's types;
// fcbNumLicz and fcbTypOdczytu get no entries here. The hour lists and the per-meter online boxes
// start disabled. fcbOdczTeraz and fcbOdczProfilu are bound to the readNow and profileReading
// bits, and the online cycle spin (1 to 60 s, starting at 10) to the online cycle hook. The eleven
// register boxes and fcbWszystkieOnline are not named by any binding row.
const ControlRow kReadings[] = {
    {.name = "lLp", .kind = Kind::Label, .left = 2, .top = 4, .text = "Lp."},
    {.name = "lTypLicznika", .kind = Kind::Label, .left = 23, .top = 4, .text = "Typ licznika"},
    {.name = "lNumerLicznika", .kind = Kind::Label, .left = 89, .top = 4, .text = "Numer licznika"},
    {.name = "lRozszerzenie", .kind = Kind::Label, .left = 209, .top = 4, .text = "Rozsz."},
    {.name = "lPredkoscOdczytu", .kind = Kind::Label, .left = 252, .top = 4, .text = "bit/s"},
    {.name = "lTypOdczytu", .kind = Kind::Label, .left = 313, .top = 4, .text = "Typ odczytu"},
    {.name = "lLicznik", .kind = Kind::Label, .left = 4, .top = kRow + 3, .text = "{n}.", .repeat = 4, .dy = kRowStep},
    {.name = "fcbTypLicz", .kind = Kind::List, .left = 18, .top = kRow, .width = 68,
     .items = settings::sm3::kMeterTypes, .itemIndex = 0, .chooseOnly = true, .repeat = 4, .dy = kRowStep},
    {.name = "fcbNumLicz", .kind = Kind::List, .left = 89, .top = kRow, .width = 50, .chooseOnly = true,
     .repeat = 4, .dy = kRowStep},
    {.name = "feNumLicz", .kind = Kind::Edit, .left = 141, .top = kRow, .width = 67, .maxLength = 7, .repeat = 4,
     .dy = kRowStep},
    {.name = "feRozszPliku", .kind = Kind::Edit, .left = 210, .top = kRow, .width = 38, .text = "org",
     .maxLength = 5, .repeat = 4, .dy = kRowStep},
    {.name = "fcbPredkOdcz", .kind = Kind::List, .left = 250, .top = kRow, .width = 61, .items = kReadingSpeeds,
     .itemIndex = 0, .chooseOnly = true, .repeat = 4, .dy = kRowStep},
    {.name = "fcbTypOdczytu", .kind = Kind::List, .left = 313, .top = kRow, .width = 267, .chooseOnly = true,
     .repeat = 4, .dy = kRowStep},

    {.name = "gbHarmonogramOdczytow", .kind = Kind::Group, .left = 2, .top = 118, .width = 286, .height = 96,
     .text = "Harmonogram odczytowy"},
    {.name = "lTrybOdczytu", .kind = Kind::Label, .parent = "gbHarmonogramOdczytow", .left = 8, .top = 23,
     .text = "Tryb odczytu"},
    {.name = "fcbTrybOdczytu", .kind = Kind::List, .parent = "gbHarmonogramOdczytow", .left = 112, .top = 20,
     .width = 164, .items = kSchedule, .itemIndex = 0, .chooseOnly = true},
    {.name = "lGodzinyOdczytu", .kind = Kind::Label, .parent = "gbHarmonogramOdczytow", .left = 8, .top = 47,
     .text = "Godziny odczytu"},
    {.name = "fcbGodzinaOdczytu", .kind = Kind::List, .parent = "gbHarmonogramOdczytow", .left = 60, .top = 66,
     .width = 52, .items = kHourEntries, .itemIndex = 0, .chooseOnly = true, .enabled = false, .repeat = 4,
     .dx = kHourStep},
    {.name = "gbHarmonogramWysylania", .kind = Kind::Group, .left = 292, .top = 118, .width = 288, .height = 96,
     .text = "Harmonogram wysyłania danych (poczta e-mail)"},
    {.name = "lTrybMailowania", .kind = Kind::Label, .parent = "gbHarmonogramWysylania", .left = 8, .top = 23,
     .text = "Tryb wysyłania"},
    {.name = "fcbTrybMailowania", .kind = Kind::List, .parent = "gbHarmonogramWysylania", .left = 114, .top = 20,
     .width = 164, .items = kSchedule, .itemIndex = 0, .chooseOnly = true},
    {.name = "lGodzinyMailowania", .kind = Kind::Label, .parent = "gbHarmonogramWysylania", .left = 8, .top = 47,
     .text = "Godziny wysyłania"},
    {.name = "fcbGodzinaMailowania", .kind = Kind::List, .parent = "gbHarmonogramWysylania", .left = 62,
     .top = 66, .width = 52, .items = kHourEntries, .itemIndex = 0, .chooseOnly = true, .enabled = false,
     .repeat = 4, .dx = kHourStep},

    {.name = "gbOdczytOnline", .kind = Kind::Group, .left = 2, .top = 218, .width = 578, .height = 176,
     .text = "Odczyt online"},
    {.name = "lCyklOnline", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 8, .top = 23,
     .text = "Cykl odczytu online"},
    {.name = "fseCyklOnline", .kind = Kind::Spin, .parent = "gbOdczytOnline", .left = 132, .top = 20, .width = 50,
     .minValue = 1, .maxValue = 60, .value = 10},
    {.name = "lSek", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 188, .top = 23, .text = "[sek]"},
    {.name = "lOnlineLp", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 8, .top = 62, .text = "Lp."},
    {.name = "lOnline", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 32, .top = 62, .text = "Online"},
    {.name = "lStraznik", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 82, .top = 48,
     .height = 30, .text = "Strażnik\nmocy"},
    {.name = "lOdczProfilu", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 142, .top = 48,
     .height = 30, .text = "Odczyt\nprofilu"},
    {.name = "lOdczytTeraz", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 202, .top = 48,
     .height = 30, .text = "Odczyt\nteraz"},
    {.name = "lOnlineLicznik", .kind = Kind::Label, .parent = "gbOdczytOnline", .left = 10, .top = 84,
     .text = "{n}.", .repeat = 4, .dy = 22},
    {.name = "fcbOnline", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 42, .top = 83, .width = 20,
     .enabled = false, .repeat = 4, .dy = 22},
    {.name = "fcbStraznik", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 96, .top = 83,
     .width = 20, .enabled = false, .repeat = 4, .dy = 22},
    {.name = "fcbOdczProfilu", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 156, .top = 83,
     .width = 20, .enabled = false, .repeat = 4, .dy = 22},
    {.name = "fcbOdczTeraz", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 214, .top = 83,
     .width = 20, .enabled = false, .repeat = 4, .dy = 22},
    {.name = "fcbLiczydloPp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 300, .top = 20,
     .width = 130, .text = "Stan liczydła P+"},
    {.name = "fcbLiczydloPm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 300, .top = 42,
     .width = 130, .text = "Stan liczydła P-"},
    {.name = "fcbLiczydloQp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 300, .top = 64,
     .width = 130, .text = "Stan liczydła Q+"},
    {.name = "fcbLiczydloQm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 300, .top = 86,
     .width = 130, .text = "Stan liczydła Q-"},
    {.name = "fcbLiczydloSp", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 300, .top = 108,
     .width = 130, .text = "Stan liczydła S+"},
    {.name = "fcbLiczydloSm", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 300, .top = 130,
     .width = 130, .text = "Stan liczydła S-"},
    {.name = "fcbMocP", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 440, .top = 20, .width = 126,
     .text = "Moc chwilowa P"},
    {.name = "fcbMocQ", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 440, .top = 42, .width = 126,
     .text = "Moc chwilowa Q"},
    {.name = "fcbMocS", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 440, .top = 64, .width = 126,
     .text = "Moc chwilowa S"},
    {.name = "fcbNapiecia", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 440, .top = 86,
     .width = 126, .text = "Napięcia"},
    {.name = "fcbPrady", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 440, .top = 108, .width = 126,
     .text = "Prądy"},
    {.name = "fcbWszystkieOnline", .kind = Kind::CheckBox, .parent = "gbOdczytOnline", .left = 300, .top = 152,
     .width = 160, .text = "Zaznacz wszystkie"},
};

// ---- "Parametry modemu" ----
const ControlRow kModem[] = {
    {.name = "lObslugaModemu", .kind = Kind::Label, .left = 12, .top = 15, .text = "Obsługa modemu"},
    {.name = "fcbObslugaModemu", .kind = Kind::List, .left = 160, .top = 12, .width = 160,
     .items = settings::kModemHandlingThreeEntries, .itemIndex = 0, .chooseOnly = true},
    {.name = "gbParametryModemu", .kind = Kind::Group, .left = 4, .top = 46, .width = 574, .height = 168,
     .text = "Parametry modemu"},
    {.name = "lModemHaslo", .kind = Kind::Label, .parent = "gbParametryModemu", .left = 8, .top = 25,
     .text = "Dostęp na hasło"},
    {.name = "fcbModemHaslo", .kind = Kind::List, .parent = "gbParametryModemu", .left = 156, .top = 22,
     .width = 60, .items = settings::kPasswordAccessEntries, .itemIndex = 0, .chooseOnly = true},
    {.name = "lModemPin", .kind = Kind::Label, .parent = "gbParametryModemu", .left = 8, .top = 53,
     .text = "Numer PIN (modem GSM)"},
    {.name = "fmeModemPin", .kind = Kind::MaskEdit, .parent = "gbParametryModemu", .left = 156, .top = 50,
     .width = 50, .mask = sm::kPinMask},
    {.name = "lModemInitString", .kind = Kind::Label, .parent = "gbParametryModemu", .left = 8, .top = 81,
     .text = "String inicjujący"},
    {.name = "feModemInitString", .kind = Kind::Edit, .parent = "gbParametryModemu", .left = 156, .top = 78,
     .width = 250, .text = "AT", .maxLength = 49},
    {.name = "cbDefModem", .kind = Kind::CheckBox, .parent = "gbParametryModemu", .left = 414, .top = 80,
     .width = 150, .text = "wartość domyślna"},
    {.name = "lModemPredkosc", .kind = Kind::Label, .parent = "gbParametryModemu", .left = 8, .top = 109,
     .text = "Prędkość modemu"},
    {.name = "fcbModemPredkosc", .kind = Kind::List, .parent = "gbParametryModemu", .left = 156, .top = 106,
     .width = 80, .items = sm::kModemSpeedTexts, .itemIndex = 3, .chooseOnly = true},
    {.name = "lModemBps", .kind = Kind::Label, .parent = "gbParametryModemu", .left = 242, .top = 109,
     .text = "bit/s"},
    {.name = "lModemDzwonki", .kind = Kind::Label, .parent = "gbParametryModemu", .left = 8, .top = 137,
     .text = "Liczba dzwonków"},
    {.name = "fseiModemDzwonki", .kind = Kind::Spin, .parent = "gbParametryModemu", .left = 156, .top = 134,
     .width = 50, .minValue = 1, .maxValue = 9, .value = 3},
    {.name = "gbTrybPracy", .kind = Kind::Group, .left = 4, .top = 220, .width = 574, .height = 56,
     .text = "Tryb pracy"},
    {.name = "lModemTryb", .kind = Kind::Label, .parent = "gbTrybPracy", .left = 8, .top = 25,
     .text = "Tryb transparentny"},
    {.name = "fcbModemTryb", .kind = Kind::List, .parent = "gbTrybPracy", .left = 156, .top = 22, .width = 110,
     .items = settings::sm3::kTransparentModes, .chooseOnly = true},
};

// ---- "Parametry serwera": TCP/IP and the port table on the left, mail and logins on the right ----
constexpr int kL = 116;  // edits of the left column
// These are the column lefts inside the groups: edits of the TCP/IP group start at 116, those of
// the mail and login groups at 130. For example, feInstalacja spans 116 to 282 of its group's 290,
// and a 142-wide mail edit ends at 272 of 280.
constexpr int kR = 130;  // edits of the right column

// The port spins take 1034 to 1499 and start at 1034, and the binding passes their value through
// StoredTcpPort. Each port's mode and priority lists (priority starting at entry 1) share one byte
// through the "TCP port entry" hook rather than rows of their own. fmePortSmtp starts at "25" and
// is read back by NumberIn. fcbDomyslnePortu, ticked at the start, is named by no binding row.
// Maximum lengths run from 9 for the four login edits to 40 for most mail texts.
const ControlRow kServer[] = {
    {.name = "gbSerwerTcp", .kind = Kind::Group, .left = 4, .top = 2, .width = 290, .height = 166,
     .text = "Konfiguracja serwera TCP/IP"},
    {.name = "lInstalacja", .kind = Kind::Label, .parent = "gbSerwerTcp", .left = 8, .top = 23,
     .text = "Miejsce instalacji"},
    {.name = "feInstalacja", .kind = Kind::Edit, .parent = "gbSerwerTcp", .left = kL, .top = 20, .width = 166,
     .text = "instalacja Qor", .maxLength = 40},
    {.name = "lAdresIP", .kind = Kind::Label, .parent = "gbSerwerTcp", .left = 8, .top = 47, .text = "Adres IP"},
    {.name = "fmeAdresIP", .kind = Kind::MaskEdit, .parent = "gbSerwerTcp", .left = kL, .top = 44, .width = 110,
     .text = "192.168.000.200", .mask = kAddressMask},
    {.name = "lMaskaIP", .kind = Kind::Label, .parent = "gbSerwerTcp", .left = 8, .top = 71,
     .text = "Maska podsieci"},
    {.name = "fmeMaskaIP", .kind = Kind::MaskEdit, .parent = "gbSerwerTcp", .left = kL, .top = 68, .width = 110,
     .text = "255.255.255.000", .mask = kAddressMask},
    {.name = "lBramaIP", .kind = Kind::Label, .parent = "gbSerwerTcp", .left = 8, .top = 95,
     .text = "Brama domyślna"},
    {.name = "fmeBramaIP", .kind = Kind::MaskEdit, .parent = "gbSerwerTcp", .left = kL, .top = 92, .width = 110,
     .text = "192.168.000.001", .mask = kAddressMask},
    {.name = "lNazwaHosta", .kind = Kind::Label, .parent = "gbSerwerTcp", .left = 8, .top = 119,
     .text = "Nazwa hosta"},
    {.name = "feNazwaHosta", .kind = Kind::Edit, .parent = "gbSerwerTcp", .left = kL, .top = 116, .width = 166,
     .text = "qor", .maxLength = 19},
    {.name = "lDNSIP", .kind = Kind::Label, .parent = "gbSerwerTcp", .left = 8, .top = 143,
     .text = "Adres serwera DNS"},
    {.name = "fmeDNSIP", .kind = Kind::MaskEdit, .parent = "gbSerwerTcp", .left = kL, .top = 140, .width = 110,
     .text = kEmptyAddress, .mask = kAddressMask},

    {.name = "gbPorty", .kind = Kind::Group, .left = 4, .top = 172, .width = 290, .height = 150,
     .text = "Parametry portów TCP/IP"},
    {.name = "lPortLp", .kind = Kind::Label, .parent = "gbPorty", .left = 8, .top = 20, .text = "Lp."},
    {.name = "lPortNumer", .kind = Kind::Label, .parent = "gbPorty", .left = 34, .top = 20, .text = "Port"},
    {.name = "lPortTryb", .kind = Kind::Label, .parent = "gbPorty", .left = 93, .top = 20, .text = "Tryb"},
    {.name = "lPortPriorytet", .kind = Kind::Label, .parent = "gbPorty", .left = 206, .top = 20,
     .text = "Priorytet"},
    {.name = "lPort", .kind = Kind::Label, .parent = "gbPorty", .left = 10, .top = 41, .text = "{n}.", .repeat = 4,
     .dy = 24},
    {.name = "fseiNumerPortu", .kind = Kind::Spin, .parent = "gbPorty", .left = 30, .top = 38, .width = 58,
     .minValue = 1034, .maxValue = 1499, .value = 1034, .repeat = 4, .dy = 24},
    {.name = "fcbTrybPortu", .kind = Kind::List, .parent = "gbPorty", .left = 91, .top = 38, .width = 110,
     .items = settings::sm3::kTcpPortModes, .itemIndex = 0, .chooseOnly = true, .repeat = 4, .dy = 24},
    {.name = "fcbPriorytetPortu", .kind = Kind::List, .parent = "gbPorty", .left = 204, .top = 38, .width = 80,
     .items = settings::sm3::kTcpPortPriorities, .itemIndex = 1, .chooseOnly = true, .repeat = 4, .dy = 24},
    {.name = "fcbDomyslnePortu", .kind = Kind::CheckBox, .parent = "gbPorty", .left = 32, .top = 134,
     .width = 160, .text = "wartości domyślne", .checked = true},

    {.name = "gbSerwerPoczty", .kind = Kind::Group, .left = 298, .top = 2, .width = 280, .height = 278,
     .text = "Konfiguracja serwera poczty"},
    {.name = "lUwierzytelnianie", .kind = Kind::Label, .parent = "gbSerwerPoczty", .left = 8, .top = 23,
     .text = "Uwierzytelnianie"},
    {.name = "fcbUwierzytelnianie", .kind = Kind::List, .parent = "gbSerwerPoczty", .left = kR, .top = 20,
     .width = 100, .items = settings::sm3::kSmtpAuthentication, .itemIndex = 0, .chooseOnly = true},
    {.name = "lPortSmtp", .kind = Kind::Label, .parent = "gbSerwerPoczty", .left = 8, .top = 47,
     .text = "Port serwera SMTP"},
    {.name = "fmePortSmtp", .kind = Kind::MaskEdit, .parent = "gbSerwerPoczty", .left = kR, .top = 44,
     .width = 52, .text = "25", .mask = "!99999;1;_"},  // five digits: any port a module holds shows whole
    {.name = "lSMTPIP", .kind = Kind::Label, .parent = "gbSerwerPoczty", .left = 8, .top = 71,
     .text = "Adres serwera SMTP"},
    {.name = "fmeSMTPIP", .kind = Kind::MaskEdit, .parent = "gbSerwerPoczty", .left = kR, .top = 68, .width = 110,
     .text = kEmptyAddress, .mask = kAddressMask},
    {.name = "lSMTP", .kind = Kind::Label, .parent = "gbSerwerPoczty", .left = 8, .top = 95,
     .text = "Nazwa serwera SMTP"},
    {.name = "feSMTP", .kind = Kind::Edit, .parent = "gbSerwerPoczty", .left = kR, .top = 92, .width = 142,
     .maxLength = 40},
    {.name = "lNazwaKonta", .kind = Kind::Label, .parent = "gbSerwerPoczty", .left = 8, .top = 119,
     .text = "Nazwa konta"},
    {.name = "feNazwaKonta", .kind = Kind::Edit, .parent = "gbSerwerPoczty", .left = kR, .top = 116, .width = 142,
     .maxLength = 40},
    {.name = "lHaslo", .kind = Kind::Label, .parent = "gbSerwerPoczty", .left = 8, .top = 143, .text = "Hasło"},
    {.name = "feHaslo", .kind = Kind::Edit, .parent = "gbSerwerPoczty", .left = kR, .top = 140, .width = 142,
     .maxLength = 29},
    {.name = "lEmailNadawcy", .kind = Kind::Label, .parent = "gbSerwerPoczty", .left = 8, .top = 167,
     .text = "Adres nadawcy"},
    {.name = "feEmailNadawcy", .kind = Kind::Edit, .parent = "gbSerwerPoczty", .left = kR, .top = 164,
     .width = 142, .maxLength = 40},
    {.name = "lEmailOdbiorcy", .kind = Kind::Label, .parent = "gbSerwerPoczty", .left = 8, .top = 191,
     .text = "Adres odbiorcy {n}", .repeat = 4, .dy = 21},
    {.name = "feEmailOdbiorcy", .kind = Kind::Edit, .parent = "gbSerwerPoczty", .left = kR, .top = 188,
     .width = 142, .height = 20, .maxLength = 40, .repeat = 4, .dy = 21},

    {.name = "gbLogowanie", .kind = Kind::Group, .left = 298, .top = 284, .width = 280, .height = 108,
     .text = "Logowanie"},
    {.name = "lAdministrator", .kind = Kind::Label, .parent = "gbLogowanie", .left = 8, .top = 21,
     .text = "Administrator"},
    {.name = "feAdministrator", .kind = Kind::Edit, .parent = "gbLogowanie", .left = kR, .top = 18, .width = 100,
     .height = 20, .maxLength = 9},
    {.name = "lHasloAdmin", .kind = Kind::Label, .parent = "gbLogowanie", .left = 8, .top = 42,
     .text = "Hasło administratora"},
    {.name = "feHasloAdmin", .kind = Kind::Edit, .parent = "gbLogowanie", .left = kR, .top = 39, .width = 100,
     .height = 20, .maxLength = 9},
    {.name = "lUzytkownik", .kind = Kind::Label, .parent = "gbLogowanie", .left = 8, .top = 63,
     .text = "Użytkownik"},
    {.name = "feUzytkownik", .kind = Kind::Edit, .parent = "gbLogowanie", .left = kR, .top = 60, .width = 100,
     .height = 20, .maxLength = 9},
    {.name = "lHasloUzytk", .kind = Kind::Label, .parent = "gbLogowanie", .left = 8, .top = 84,
     .text = "Hasło użytkownika"},
    {.name = "feHasloUzytk", .kind = Kind::Edit, .parent = "gbLogowanie", .left = kR, .top = 81, .width = 100,
     .height = 20, .maxLength = 9},
};

// ---- "Parametry zegara" ----
const ControlRow kClock[] = {
    {.name = "lTrybSynchronizacji", .kind = Kind::Label, .left = 12, .top = 15, .text = "Tryb synchronizacji"},
    {.name = "fcbTrybSynchronizacji", .kind = Kind::List, .left = 150, .top = 12, .width = 140,
     .items = settings::sm3::kSyncModes, .itemIndex = 0, .chooseOnly = true},
    {.name = "lSynchronizacja", .kind = Kind::Label, .left = 12, .top = 47, .text = "Zegar licznika",
     .visible = false},
    {.name = "fcbZegarLicznika", .kind = Kind::List, .left = 150, .top = 44, .width = 260, .chooseOnly = true,
     .visible = false},
    {.name = "fmeSerwerCzasu", .kind = Kind::MaskEdit, .left = 150, .top = 76, .width = 110, .text = kEmptyAddress,
     .mask = kAddressMask, .visible = false},
    {.name = "fcbDefSynch", .kind = Kind::CheckBox, .left = 270, .top = 46, .width = 150,
     .text = "wartość domyślna", .checked = true, .visible = false},
};

}  // namespace

// Each page function returns a span over its table; the tables are namespace-scope arrays that
// live for the whole program, so the spans never dangle.
std::span<const ControlRow> ReadingsPage() { return kReadings; }
// In kModem, fcbModemPredkosc starts at entry 3 of kModemSpeedTexts and stores the number in its
// text. fseiModemDzwonki takes 1 to 9 rings, starting at 3; feModemInitString starts at "AT" with
// room for 49 characters; and fmeModemPin goes through kPinMask. fcbModemHaslo and cbDefModem have
// no binding row, and fcbModemTryb is the only list here with no starting index.
std::span<const ControlRow> ModemPage() { return kModem; }
// fmeDNSIP and fmeSMTPIP start at kEmptyAddress and the other three address edits at written
// addresses; all five are bound through Conv::Address.
std::span<const ControlRow> ServerPage() { return kServer; }
// In kClock, only the sync-mode list and its label start visible; the meter-clock list, its label,
// the time-server edit and fcbDefSynch start hidden, and ShowSyncMode and StoreMeterClock both
// call UpdateSyncControls. fcbZegarLicznika has no entries here. StoreMeterClock finds the chosen
// meter again by the entry's text up to its first ')', so whatever fills this list must start each
// entry with such a "(n)" part.
std::span<const ControlRow> ClockPage() { return kClock; }

// OnlineBoxes hands out the shared sm::kRegisterBoxes rather than a table kept in this file.
std::span<const settings::OnlineBox> OnlineBoxes() { return sm::kRegisterBoxes; }

}  // namespace qor::configurator::qor3sm
