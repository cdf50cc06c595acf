/*
 * Builds and drives the four Qor-m parameter pages for either build, 02.12 or 02.10. The
 * constructor creates every page's controls by name on the shared form, then wires their handlers.
 * The window rules keep enabled states, default init strings and operator presets consistent with
 * one another. Decode and encode pairs move settings between the controls and the M12, M11 and M10
 * block layouts. Most controls are looked up by name through get, while each meter row's controls
 * are held as pointers in a MeterRow taken at build time. Validate passes the field texts to
 * ValidateQorMSettings and keeps the parsed clock, which BuildClockFrame falls back on.
 */
#include "configurator/QorMPages.h"

#include "settings/QorMTables.h"
#include "settings/QorMWindowRules.h"

#include <stdexcept>

namespace qor::configurator {

namespace qorm = settings::qorm;
using settings::IpAddressWords;
using settings::ListCodeFromPosition;
using settings::ListPositionFromCode;
using settings::SpeedAt;
using settings::SpeedPosition;

namespace {

constexpr const char* kIpMask = "!000.000.000.000;1;_";
constexpr const char* kClockMask = "!00/90/90 90:00:00;1;_";
constexpr const char* kPinMask = "0000;1;_";
constexpr const char* kEmptyAddress = "000.000.000.000";
// Positions in the fcbTypPolaczenia list. The PIN, init-string and operator-preset rules choose
// their behaviour by these two positions.
constexpr int kPstn = 0;
constexpr int kGsm = 1;
// Position of version 02.11 in fcbWersja for the 02.12 build. CopyBlockToControls decodes this
// position with the M11 layout.
constexpr int kVersion0211 = 1;

std::string Numbered(std::string_view base, int n) { return std::string(base) + std::to_string(n); }

template <std::size_t N>
std::vector<std::string> Texts(const std::array<std::string_view, N>& list) {
    return {list.begin(), list.end()};
}

std::vector<std::string> Texts(std::span<const std::string_view> list) { return {list.begin(), list.end()}; }

// The list texts are the table's speeds as decimals, in table order. So a list position is a table
// index, which is what SelectSpeed and SpeedOf rely on.
template <std::size_t N>
std::vector<std::string> SpeedTexts(const std::array<std::uint32_t, N>& table) {
    std::vector<std::string> out;
    for (auto v : table) out.push_back(std::to_string(v));
    return out;
}

// The items of a list, the first selected.
void Fill(ui::ComboBox& list, std::vector<std::string> items, int selected) {
    // The items go in before the index, so the index refers to the new items. A value of -1 leaves
    // nothing selected.
    list.setItems(std::move(items));
    list.setItemIndex(selected);
}

void SelectSpeed(ui::ComboBox& list, settings::SpeedTable table, std::uint32_t value) {
    // A value that is not in the table leaves the list's current selection as it was.
    if (const auto position = SpeedPosition(table, value)) list.setItemIndex(*position);
}

std::uint32_t SpeedOf(const ui::ComboBox& list, settings::SpeedTable table) {
    // No selection, or a position past the table's end, gives 0.
    return SpeedAt(table, list.itemIndex()).value_or(0);
}

// The SMTP port edit holds a number of at most four digits after validation; anything else is
// taken digit by digit as far as it goes, in 16 bits.
std::uint16_t PortNumber(std::string_view text) {
    // Example: "25" gives 25, "8a0" stops at 'a' and gives 8, and an empty text gives 0. "99999"
    // is masked to 16 bits at the last digit: 99999 - 65536 = 34463.
    std::uint32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = (v * 10 + static_cast<std::uint32_t>(c - '0')) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(v);
}

// A text that FromText rejects becomes a default-constructed IpAddressWords, never an error.
IpAddressWords AddressOf(const ui::MaskEdit& edit) { return IpAddressWords::FromText(edit.text()).value_or(IpAddressWords{}); }

}  // namespace

QorMPages::QorMPages(ui::Form& form, std::span<ui::Panel* const> panels, ui::Dialogs& dialogs, QorMDefaults defaults,
                     qorm::QorMBuild build)
    : form_(form),
      dialogs_(dialogs),
      defaults_(std::move(defaults)),
      build_(build),
      fcbWersja_(form.get<ui::ComboBox>("fcbWersja")) {
    // Only the first four panels are used, in the order module, meters, internet, server.
    if (panels.size() < 4) throw std::logic_error("Qor-m pages need four panels");
    buildModulePage(*panels[0]);
    buildMetersPage(*panels[1]);
    buildInternetPage(*panels[2]);
    buildServerPage(*panels[3]);
    // Runs after all four pages are built, because the handlers reach controls across them by
    // name.
    wireHandlers();
}

// Each build has its own operator presets. These feed the initial dial-up fields, the operator
// list and preset detection.
const QorMOperatorPresets& QorMPages::presets() const { return b0210() ? defaults_.presets0210 : defaults_.presets0212; }

// ---------------------------------------------------------------------------------------------
// Pages

void QorMPages::buildModulePage(ui::Panel& page) {
    auto label = [&](const char* name, const char* caption, int x, int y, int w = 130) {
        // Captions are placed 3 px below the given y, so they line up with the edit on the same
        // line.
        form_.add<ui::Label>(name, &page, x, y + 3, w, 16).setCaption(caption);
    };
    constexpr int kX = 164;
    label("lHasloDostepu", "Hasło dostępu", 12, 12);
    form_.add<ui::Edit>("feHasloDostepu", &page, kX, 12, 120, 21).setMaxLength(10);

    label("lModemDzwonki", "Liczba dzwonków", 12, 40);
    // Ring count is limited to 1..9 and starts at 1.
    auto& rings = form_.add<ui::SpinEdit>("fseiModemDzwonki", &page, kX, 40, 50, 22);
    rings.setLimits(1, 9);
    rings.setValue(1);

    label("lModemPredkosc", "Prędkość modemu", 12, 68);
    // The 02.10 lists start with no speed selected.
    auto& speeds = form_.add<ui::ComboBox>("fcbModemPredkosc", &page, kX, 68, 80, 21);
    // The 02.12 lists start at position 3 of their speed table.
    if (b0210())
        Fill(speeds, SpeedTexts(qorm::kModemSpeedTableM10), -1);
    else
        Fill(speeds, SpeedTexts(qorm::kModemSpeedTableM12), 3);
    label("lModemBps", "bit/s", kX + 86, 68, 40);

    label("lModemInitString", "String inicjujący", 12, 96);
    auto& init = form_.add<ui::Edit>("feModemInitString", &page, kX, 96, 220, 21);
    init.setMaxLength(50);
    // The dereference needs DefaultInitString to return a string for the module modem in PSTN mode
    // in both builds.
    init.setText(std::string(*qorm::DefaultInitString(qorm::InitStringBox::ModuleModem, build_, kPstn)));
    auto& box = form_.add<ui::CheckBox>("fcbModemInitString", &page, kX + 230, 98, 130, 17);
    box.setCaption("wartość domyślna");
    // Starting ticked means ApplyDefaultModemInit, run during FormCreateRules2, locks the edit on
    // the default string.
    box.setChecked(true);

    label("lModemPin", "Numer PIN (modem GSM)", 12, 124, 148);
    auto& pin = form_.add<ui::MaskEdit>("fmeModemPin", &page, kX, 124, 50, 21);
    pin.setEditMask(kPinMask);
    pin.setText(defaults_.defaultPin);

    auto& clock = form_.add<ui::GroupBox>("gbZegar", &page, 12, 158, 420, 104);
    clock.setCaption("Data, czas");
    form_.add<ui::CheckBox>("fcbUstawZegar", &clock, 12, 22, 200, 17).setCaption("odczyt / zapis zegara");
    form_.add<ui::Label>("lZapisZegara", &clock, 12, 51, 200, 16).setCaption("( w formacie YY-MM-DD HH:MM:SS)");
    auto& zegar = form_.add<ui::MaskEdit>("fmeZegar", &clock, 230, 48, 130, 21);
    zegar.setEditMask(kClockMask);
    // Starts empty. ClockTick fills it while fcbZegarSystemowy is ticked.
    zegar.setText("");
    form_.add<ui::CheckBox>("fcbZegarSystemowy", &clock, 12, 78, 200, 17).setCaption("pobierz czas systemowy");
}

void QorMPages::buildMetersPage(ui::Panel& page) {
    // The 02.10 layout differs in placement and in controls, so it is built separately.
    if (b0210()) {
        buildMetersPage0210(page);
        return;
    }
    auto label = [&](std::string name, const std::string& caption, int x, int y, int w) {
        form_.add<ui::Label>(std::move(name), &page, x, y, w, 16).setCaption(caption);
    };
    label("lTypLicznika", "Typ licznika", 32, 8, 100);
    label("lNumerLicznika", "Numer licznika", 142, 8, 140);
    label("lPredkoscOdczytu", "Prędkość odczytu", 300, 8, 120);
    // Two lines per row: the read types' long names get the width of the page.
    for (int n = 1; n <= 4; ++n) {
        // Each row takes two lines, 62 px apart. Row 1 is at y 28 and row 4 at 28 + 3*62 = 214.
        // The read-type list sits 27 px below its row's type list.
        const int y = 28 + (n - 1) * 62;
        MeterRow& r = row(n);
        label(Numbered("lLicznik", n), std::to_string(n) + ".", 12, y + 3, 18);
        // The row's controls are kept as pointers in MeterRow, so the meter rules reach them
        // without lookups by name.
        r.type = &form_.add<ui::ComboBox>(Numbered("fcbTypLicz", n), &page, 32, y, 100, 21);
        Fill(*r.type, Texts(qorm::kMeterTypesM12), 0);
        // The prefix list starts empty. MeterTypeChanged fills it from MeterPrefixes for the
        // chosen type.
        r.prefix = &form_.add<ui::ComboBox>(Numbered("fcbNumLicz", n), &page, 142, y, 56, 21);
        r.separator = &form_.add<ui::Label>(Numbered("lNum", n), &page, 201, y + 3, 8, 16);
        // The separator has a fixed size, so UpdateSeparatorLabel can switch its caption between
        // "" and "-" without the label resizing.
        r.separator->setAutoSize(false);
        r.number = &form_.add<ui::Edit>(Numbered("feNumLicz", n), &page, 212, y, 78, 21);
        r.speed = &form_.add<ui::ComboBox>(Numbered("fcbPredkoscOdczytu", n), &page, 300, y, 80, 21);
        Fill(*r.speed, SpeedTexts(qorm::kMeterSpeedTableM12), qorm::kDefaultMeterSpeedPosition);
        label(Numbered("lBps", n), "bit/s", 386, y + 3, 40);
        label(Numbered("lTypOdczytu", n), "Typ odczytu", 32, y + 30, 100);
        r.readType = &form_.add<ui::ComboBox>(Numbered("fcbTypOdczytu", n), &page, 142, y + 27, 330, 21);
        Fill(*r.readType, Texts(qorm::kReadTypesPrefixMeterM12), 0);
    }
}

// The 02.10 rows: a type, a number of up to 15 characters taken as typed, a read type and a speed,
// on one line each.
void QorMPages::buildMetersPage0210(ui::Panel& page) {
    auto label = [&](std::string name, const std::string& caption, int x, int y, int w) {
        form_.add<ui::Label>(std::move(name), &page, x, y, w, 16).setCaption(caption);
    };
    label("lTypLicznika", "Typ licznika", 32, 8, 80);
    label("lNumerLicznika", "Numer licznika", 122, 8, 130);
    label("lTypOdczytu", "Typ odczytu", 262, 8, 170);
    label("lPredkoscOdczytu", "Prędkość odczytu", 442, 8, 120);
    for (int n = 1; n <= 4; ++n) {
        // Rows are 34 px apart, one line each: row 1 at y 28, row 4 at 130.
        const int y = 28 + (n - 1) * 34;
        MeterRow& r = row(n);
        label(Numbered("lLicznik", n), std::to_string(n) + ".", 12, y + 3, 18);
        r.type = &form_.add<ui::ComboBox>(Numbered("fcbTypLicz", n), &page, 32, y, 80, 21);
        Fill(*r.type, Texts(qorm::kMeterTypesM10), 0);
        // These rows build no prefix list or separator. The rules that touch them are reached only
        // in the 02.12 build, through wireHandlers, FormCreateRules1, CopyBlockToControls and
        // CopyControlsToBlock.
        r.number = &form_.add<ui::Edit>(Numbered("feNumLicz", n), &page, 122, y, 130, 21);
        r.number->setMaxLength(15);
        r.readType = &form_.add<ui::ComboBox>(Numbered("fcbTypOdczytu", n), &page, 262, y, 170, 21);
        Fill(*r.readType, Texts(qorm::kReadTypesM10), 0);
        r.speed = &form_.add<ui::ComboBox>(Numbered("fcbPredkoscOdczytu", n), &page, 442, y, 80, 21);
        Fill(*r.speed, SpeedTexts(qorm::kMeterSpeedTableM10), qorm::kDefaultMeterSpeedPosition);
        label(Numbered("lBps", n), "bit/s", 528, y + 3, 40);
    }
}

void QorMPages::buildInternetPage(ui::Panel& page) {
    // The starting dial-up and DNS values are the build's PSTN preset, matching the initial kPstn
    // selection in fcbTypPolaczenia.
    const auto& tpsa = presets().pstn;
    auto label = [&](ui::Control& parent, const char* name, const char* caption, int x, int y, int w = 130) {
        form_.add<ui::Label>(name, &parent, x, y + 3, w, 16).setCaption(caption);
    };
    constexpr int kX = 150;
    label(page, "lTypPolaczenia", "Typ połączenia", 12, 12);
    Fill(form_.add<ui::ComboBox>("fcbTypPolaczenia", &page, kX, 12, 180, 21), Texts(qorm::kInternetModemTypes), kPstn);

    label(page, "lMailPredkosc", "Prędkość modemu", 12, 40);
    auto& speeds = form_.add<ui::ComboBox>("fcbMailPredkosc", &page, kX, 40, 80, 21);
    if (b0210())
        Fill(speeds, SpeedTexts(qorm::kModemSpeedTableM10), -1);
    else
        Fill(speeds, SpeedTexts(qorm::kModemSpeedTableM12), 3);
    label(page, "lMailBps", "bit/s", kX + 86, 40, 40);

    label(page, "lIncjalizacjaMail", "Inicjalizacja modemu", 12, 68);
    auto& init = form_.add<ui::Edit>("feIncjalizacjaMail", &page, kX, 68, 220, 21);
    init.setMaxLength(50);
    init.setText(std::string(*qorm::DefaultInitString(qorm::InitStringBox::InternetModem, build_, kPstn)));
    auto& box = form_.add<ui::CheckBox>("fcbInicjalizacjaModemuMail1", &page, kX + 230, 70, 130, 17);
    box.setCaption("wartość domyślna");
    box.setChecked(true);

    auto& group = form_.add<ui::GroupBox>("gbParametryPolaczenia", &page, 12, 102, 560, 150);
    group.setCaption("Parametry połączenia");
    // Starting ticked means ApplyOperatorPreset locks the fields on the preset once the start-up
    // rules run.
    auto& preset = form_.add<ui::CheckBox>("fcbDefaultGSM_PSTN", &group, 12, 24, 270, 17);
    preset.setCaption("domyślne parametry dla operatora GSM/PSTN:");
    preset.setChecked(true);
    // The list holds only the PSTN operator name. ApplyOperatorPreset refills it when the
    // connection type changes.
    Fill(form_.add<ui::ComboBox>("fcbOperator", &group, 300, 22, 100, 21), {tpsa.name}, 0);

    // Each field takes as many characters as the block stores.
    label(group, "lNumerDialUp", "Numer Dial-UP", 12, 56, 120);
    auto& number = form_.add<ui::Edit>("feNumerDialUp", &group, 136, 56, 148, 21);
    number.setMaxLength(20);
    number.setText(tpsa.dialUpNumber);
    label(group, "lMailUzytkownik", "Nazwa użytkownika", 12, 84, 120);
    auto& user = form_.add<ui::Edit>("feMailUzytkownik", &group, 136, 84, 148, 21);
    user.setMaxLength(20);
    user.setText(tpsa.user);
    label(group, "lMailHaslo", "Hasło", 12, 112, 120);
    auto& password = form_.add<ui::Edit>("feMailHaslo", &group, 136, 112, 148, 21);
    password.setMaxLength(19);
    password.setText(tpsa.password);

    label(group, "lSerwerDNS1", "Podstawowy serwer DNS", 298, 56, 140);
    auto& dns1 = form_.add<ui::MaskEdit>("fmeSerwerDNS1", &group, 440, 56, 108, 21);
    dns1.setEditMask(kIpMask);
    dns1.setText(tpsa.dns1);
    label(group, "lSerwerDNS2", "Dodatkowy serwer DNS", 298, 84, 140);
    auto& dns2 = form_.add<ui::MaskEdit>("fmeSerwerDNS2", &group, 440, 84, 108, 21);
    dns2.setEditMask(kIpMask);
    dns2.setText(tpsa.dns2);
}

void QorMPages::buildServerPage(ui::Panel& page) {
    auto label = [&](ui::Control& parent, std::string name, const std::string& caption, int x, int y, int w) {
        form_.add<ui::Label>(std::move(name), &parent, x, y, w, 16).setCaption(caption);
    };
    // The 02.10 layout has no SMTP port: its address takes the first line.
    const int ipY = b0210() ? 12 : 40;
    // feSmtpPort and lSmtpPort exist only in the 02.12 build. Every read or enable of them here is
    // guarded by b0210() or by an 02.12-only version position.
    if (!b0210()) {
        label(page, "lSmtpPort", "Port serwera SMTP", 12, 15, 140);
        auto& port = form_.add<ui::Edit>("feSmtpPort", &page, 156, 12, 50, 21);
        port.setMaxLength(4);
        port.setText("25");
    }
    label(page, "lSmtpIP", "Adres IP serwera SMTP", 12, ipY + 3, 140);
    auto& ip = form_.add<ui::MaskEdit>("fmeSmtpIP", &page, 156, ipY, 108, 21);
    ip.setEditMask(kIpMask);
    ip.setText(kEmptyAddress);

    auto& auth = form_.add<ui::GroupBox>("gbUwierzytelnianie", &page, 12, 70, 262, 100);
    auth.setCaption("Uwierzytelnianie SMTP");
    form_.add<ui::CheckBox>("fcbUwierzytelnianie", &auth, 10, 20, 240, 17).setCaption("Serwer wymaga uwierzytelniania");
    label(auth, "lNazwaKonta", "Nazwa konta", 10, 47, 80);
    form_.add<ui::Edit>("feSmtpUzytkownik", &auth, 94, 44, 156, 21).setMaxLength(60);
    label(auth, "lHaslo", "Hasło", 10, 73, 80);
    form_.add<ui::Edit>("feSmtpHaslo", &auth, 94, 70, 156, 21).setMaxLength(20);

    label(page, "lTrybMail", "Tryb wysyłania e-mail", 12, 183, 140);
    Fill(form_.add<ui::ComboBox>("fcbTrybMail", &page, 156, 180, 118, 21), Texts(qorm::kMailModes), 0);
    label(page, "lMailGodziny", "Godziny wysyłania", 12, 210, 140);
    // The four hour lists start empty. SetupMailHourLists gives them items for the selected
    // sending mode.
    for (int n = 1; n <= 4; ++n)
        form_.add<ui::ComboBox>(Numbered("fcbMailGodzina", n), &page, 12 + (n - 1) * 66, 228, 60, 21);

    constexpr int kX = 290;
    label(page, "lMailNadawca", "Adres e-mail nadawcy", kX, 8, 270);
    form_.add<ui::Edit>("feMailNadawca", &page, kX, 24, 276, 21).setMaxLength(39);
    for (int n = 1; n <= 4; ++n) {
        // Recipient n's label sits at 8 + 40n: 48 for n = 1, 168 for n = 4. Its edit is 16 px
        // below the label.
        const int y = 8 + n * 40;
        label(page, Numbered("lMailOdbiorca", n), "Adres e-mail odbiorcy " + std::to_string(n), kX, y, 270);
        form_.add<ui::Edit>(Numbered("feMailOdbiorca", n), &page, kX, y + 16, 276, 21).setMaxLength(49);
    }
    label(page, "lInstalacja", "Miejsce instalacji", kX, 208, 270);
    form_.add<ui::Edit>("feInstalacja", &page, kX, 224, 276, 21).setMaxLength(49);
}

void QorMPages::wireHandlers() {
    get<ui::ComboBox>("fcbTypPolaczenia").onChange = [this] { ApplyInternetModemType(); };
    get<ui::CheckBox>("fcbInicjalizacjaModemuMail1").onClick = [this] { ApplyDefaultInternetInit(); };
    get<ui::CheckBox>("fcbModemInitString").onClick = [this] { ApplyDefaultModemInit(); };
    get<ui::CheckBox>("fcbDefaultGSM_PSTN").onClick = [this] { ApplyOperatorPreset(); };
    get<ui::ComboBox>("fcbOperator").onChange = [this] { ApplyOperatorPreset(); };
    get<ui::CheckBox>("fcbUwierzytelnianie").onClick = [this] { UpdateSmtpAuthControls(); };
    get<ui::CheckBox>("fcbUstawZegar").onClick = [this] { UpdateClockControls(); };
    get<ui::ComboBox>("fcbTrybMail").onChange = [this] { SetupMailHourLists(); };
    get<ui::MaskEdit>("fmeZegar").onExit = [this] { fmeZegarExit(); };
    for (int n = 1; n <= 4; ++n) {
        // The read-type rule is wired in both builds. The type, number and prefix rules need the
        // 02.12 row controls.
        row(n).readType->onChange = [this] { UpdateMeterRowControls(); };
        // The 02.10 rows have no rules of their own besides the read type's.
        if (b0210()) continue;
        // n is captured by value, so each row's handler acts on its own row.
        row(n).type->onChange = [this, n] { fcbTypLiczChange(n); };
        row(n).number->onChange = [this, n] { feNumLiczChange(n); };
        row(n).prefix->onChange = [this, n] { fcbNumLiczChange(n); };
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up and clock

void QorMPages::FormCreateRules1() {
    // With every type list at position 0, MeterTypeChanged disables and empties each 02.12 row and
    // fills its prefix list.
    if (!b0210()) SetupAllMeterRows();
}

void QorMPages::FormCreateRules2() {
    // Both branches run the same seven rules. Only the place of UpdateMeterRowControls differs.
    if (b0210()) {
        ApplyDefaultInternetInit();
        ApplyDefaultModemInit();
        UpdateSmtpAuthControls();
        ApplyInternetModemType();
        UpdateMeterRowControls();
        UpdateClockControls();
        SetupMailHourLists();
        return;
    }
    ApplyDefaultInternetInit();
    ApplyDefaultModemInit();
    UpdateSmtpAuthControls();
    ApplyInternetModemType();
    UpdateClockControls();
    SetupMailHourLists();
    UpdateMeterRowControls();
}

void QorMPages::ClockTick(const LocalDateTime& now) {
    // The field is rewritten on every tick while the system-clock box is ticked. When it is
    // unticked, the text is whatever the user typed or the module sent.
    if (get<ui::CheckBox>("fcbZegarSystemowy").checked()) get<ui::MaskEdit>("fmeZegar").setText(FormatModuleClock(now));
}

bool QorMPages::clockSelected() const { return get<ui::CheckBox>("fcbUstawZegar").checked(); }

// ---------------------------------------------------------------------------------------------
// Validation and the module clock

qorm::QorMFieldTexts QorMPages::FieldTexts() const {
    // Gathers the raw control texts for ValidateQorMSettings. No text is parsed or trimmed here.
    qorm::QorMFieldTexts f;
    f.build = build_;
    f.clockSelected = clockSelected();
    f.clockText = get<ui::MaskEdit>("fmeZegar").text();
    f.mailMode = get<ui::ComboBox>("fcbTrybMail").itemIndex();
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        f.mailHours[i] = get<ui::ComboBox>(Numbered("fcbMailGodzina", n)).text();
        f.recipients[i] = get<ui::Edit>(Numbered("feMailOdbiorca", n)).text();
        f.meterNumbers[i] = row(n).number->text();
    }
    f.dns = {get<ui::MaskEdit>("fmeSerwerDNS1").text(), get<ui::MaskEdit>("fmeSerwerDNS2").text()};
    // The 02.10 page has no SMTP port edit, so smtpPort is left unset there.
    if (!b0210()) f.smtpPort = get<ui::Edit>("feSmtpPort").text();
    f.smtpAddress = get<ui::MaskEdit>("fmeSmtpIP").text();
    f.sender = get<ui::Edit>("feMailNadawca").text();
    return f;
}

void QorMPages::Validate(ErrorList& errors, std::uint16_t bufferIdentifier, std::optional<std::uint16_t> selectedIdentifier) {
    qorm::QorMFieldTexts fields = FieldTexts();
    fields.bufferIdentifier = bufferIdentifier;
    fields.selectedIdentifier = selectedIdentifier;
    const qorm::QorMValidation result = qorm::ValidateQorMSettings(fields);
    // Lines are appended, not replaced. Emptying the list is the caller's job.
    for (const auto& line : result.lines) errors.add(line);
    // Reset on every validation, so a clock from an earlier pass never outlives a failed or
    // unselected one.
    validatedClock_.reset();
    // When the validator asks for the clock to be cleared, no frame is kept. Otherwise a frame is
    // kept only when the clock box is ticked, and it is empty when the text does not parse.
    if (result.clearClock)
        get<ui::MaskEdit>("fmeZegar").setText("");
    else if (fields.clockSelected)
        validatedClock_ = qorm::ClockFrameFromText(fields.clockText);
}

std::uint8_t QorMPages::ShowModuleClock(std::span<const std::uint8_t> frame) {
    const auto text = qorm::ModuleClockText(frame);
    // A frame that ModuleClockText rejects returns 1 and leaves the controls untouched.
    if (!text) return 1;
    // Unticked first, so the next ClockTick does not overwrite the module's time with the PC's.
    get<ui::CheckBox>("fcbZegarSystemowy").setChecked(false);
    get<ui::MaskEdit>("fmeZegar").setText(*text);
    return 0;
}

// The PC clock may have moved the field on since the validation; any text that passes the same
// check is sent, never one that fails it.
qorm::ClockFrame QorMPages::BuildClockFrame() const {
    // The current text wins if it parses. If not, the clock kept by the last Validate is used, and
    // failing that a default-constructed ClockFrame.
    if (const auto frame = qorm::ClockFrameFromText(get<ui::MaskEdit>("fmeZegar").text())) return *frame;
    return validatedClock_.value_or(qorm::ClockFrame{});
}

// ---------------------------------------------------------------------------------------------
// Versions and the settings binding

void QorMPages::ApplyFirmwareVersion(int versionIndex) {
    fcbWersja_.setItemIndex(versionIndex);
    // The callback is optional and runs only if one has been set.
    if (onFirmwareVersionApplied) onFirmwareVersionApplied(versionIndex);
    // Only positions 0 and 02.11 of the 02.12 build change the port controls. Position 0 enables
    // them and 02.11 disables them. Any other position leaves them as they were.
    if (!b0210() && (versionIndex == 0 || versionIndex == kVersion0211)) {
        const bool port = versionIndex == 0;
        get<ui::Edit>("feSmtpPort").setEnabled(port);
        get<ui::Label>("lSmtpPort").setEnabled(port);
    }
}

void QorMPages::fcbWersjaChange() { ApplyFirmwareVersion(fcbWersja_.itemIndex()); }

int QorMPages::SelectedVersion() const { return fcbWersja_.itemIndex(); }

bool QorMPages::VersionIs0211() const { return !b0210() && fcbWersja_.itemIndex() == kVersion0211; }

void QorMPages::CopyBlockToControls(int versionIndex, settings::Bytes block) {
    if (b0210()) {
        // The 02.10 build decodes only its single version, position 0. Any other position changes
        // nothing.
        if (versionIndex == 0) DecodeSettings0210(settings::DecodeSettingsBlockM10(block));
        return;
    }
    // In the 02.12 build: position 0 decodes the M12 layout with the SMTP port. Position 1 decodes
    // M11 into the same M12 struct but keeps the port edit as it was. Position 2 shows an M10
    // block through the 02.12 controls. Other positions are ignored.
    switch (versionIndex) {
        case 0:
            DecodeSettingsM12(settings::DecodeSettingsBlockM12(block), true);
            break;
        case 1:
            DecodeSettingsM12(settings::DecodeSettingsBlockM11(block), false);
            break;
        case 2:
            DecodeSettingsM10(settings::DecodeSettingsBlockM10(block));
            break;
        default:
            break;
    }
}

void QorMPages::CopyControlsToBlock(int versionIndex, settings::MutableBytes block) {
    if (b0210()) {
        // Only position 0 is encoded. Any other position leaves the block untouched.
        if (versionIndex == 0)
            settings::EncodeSettingsBlockM10(settings::Profile(settings::ProgramId::QorM0210), EncodeSettings0210(), block);
        return;
    }
    const auto& profile = settings::Profile(settings::ProgramId::QorM0212);
    const auto* version = profile.Version(versionIndex);
    // An unknown or decode-only version leaves the block as it was.
    if (!version || version->decodeOnly()) return;
    // Only position 0 stores the SMTP port. Every M12 or M11 block gets its memory identifier from
    // the version's profile entry.
    settings::SettingsBlockM12 values = EncodeSettingsM12(versionIndex == 0);
    values.memoryIdentifier = version->memoryIdentifier;
    if (versionIndex == 0)
        settings::EncodeSettingsBlockM12(profile, values, block);
    else
        settings::EncodeSettingsBlockM11(profile, values, block);
}

void QorMPages::TickDefaultBoxes(const std::string& internetInit, const std::string& moduleInit, int modemType) {
    using qorm::InitStringBox;
    const auto internetDefault = qorm::DefaultInitString(InitStringBox::InternetModem, build_, modemType);
    const auto moduleDefault = qorm::DefaultInitString(InitStringBox::ModuleModem, build_, modemType);
    // When either default is missing for this type, for example with no type selected, neither box
    // changes.
    if (!internetDefault || !moduleDefault) return;
    // Each box is ticked only when the decoded string equals the type's default. The ApplyDefault*
    // calls that follow therefore keep a custom string editable and leave it unchanged.
    get<ui::CheckBox>("fcbInicjalizacjaModemuMail1").setChecked(internetInit == *internetDefault);
    get<ui::CheckBox>("fcbModemInitString").setChecked(moduleInit == *moduleDefault);
}

// Steps 7 and 8 of the decoder, shared by every layout this build shows.
void QorMPages::DecodeTail() {
    // Unticked first, so ApplyOperatorPreset, reached through ApplyInternetModemType, unlocks the
    // decoded dial-up fields instead of overwriting them. DetectOperatorPreset ticks the box again
    // when all five fields match a preset.
    get<ui::CheckBox>("fcbDefaultGSM_PSTN").setChecked(false);
    ApplyDefaultInternetInit();
    ApplyDefaultModemInit();
    // Authentication shows as on exactly when the decoded account name is not empty.
    get<ui::CheckBox>("fcbUwierzytelnianie").setChecked(!get<ui::Edit>("feSmtpUzytkownik").text().empty());
    UpdateSmtpAuthControls();
    ApplyInternetModemType();
    UpdateMeterRowControls();
    DetectOperatorPreset();
    // SetupAllMeterRows resets each row's number, speed and read type from its type. This is why
    // the decoders set those values after DecodeTail.
    SetupAllMeterRows();
}

void QorMPages::DecodeSettingsM12(const settings::SettingsBlockM12& b, bool withSmtpPort) {
    get<ui::Edit>("feHasloDostepu").setText(b.accessPassword);
    get<ui::MaskEdit>("fmeModemPin").setText(b.simPin);
    get<ui::Edit>("feModemInitString").setText(b.modemInitString);
    get<ui::Edit>("feIncjalizacjaMail").setText(b.internetInitString);
    get<ui::Edit>("feNumerDialUp").setText(b.dialUpNumber);
    get<ui::Edit>("feMailUzytkownik").setText(b.dialUpUser);
    get<ui::Edit>("feMailHaslo").setText(b.dialUpPassword);
    get<ui::Edit>("feMailNadawca").setText(b.sender);
    get<ui::Edit>("feSmtpUzytkownik").setText(b.smtpAccount);
    get<ui::Edit>("feSmtpHaslo").setText(b.smtpPassword);
    get<ui::Edit>("feInstalacja").setText(b.installationPlace);
    // Only the M12 layout carries a port. With withSmtpPort false, the edit keeps its current
    // text.
    if (withSmtpPort) get<ui::Edit>("feSmtpPort").setText(std::to_string(b.smtpPort));

    get<ui::MaskEdit>("fmeSmtpIP").setText(b.smtpAddress.ToText());
    get<ui::SpinEdit>("fseiModemDzwonki").setValue(b.rings);
    SelectSpeed(get<ui::ComboBox>("fcbModemPredkosc"), qorm::kModemSpeedTableM12, b.modemSpeed);
    SelectSpeed(get<ui::ComboBox>("fcbMailPredkosc"), qorm::kModemSpeedTableM12, b.internetModemSpeed);
    auto& modemType = get<ui::ComboBox>("fcbTypPolaczenia");
    modemType.setItemIndex(ListPositionFromCode(b.internetModemType, static_cast<int>(modemType.items().size())));
    auto& mode = get<ui::ComboBox>("fcbTrybMail");
    mode.setItemIndex(ListPositionFromCode(b.mailMode, static_cast<int>(mode.items().size())));

    // The hour lists are refilled for the decoded mode before the stored hours pick positions in
    // them.
    SetupMailHourLists();
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        // An hour with no position in the mode's list leaves the list at the selection Fill gave
        // it.
        if (const auto position = qorm::MailHourPosition(mode.itemIndex(), n, b.mailHours[i]))
            get<ui::ComboBox>(Numbered("fcbMailGodzina", n)).setItemIndex(*position);
        // The types are set before DecodeTail, so SetupAllMeterRows prepares each row's prefixes
        // and limits for the decoded type.
        row(n).type->setItemIndex(
            ListPositionFromCode(b.meters[i].typeCode(), static_cast<int>(qorm::kMeterTypesM12.size())));
        get<ui::Edit>(Numbered("feMailOdbiorca", n)).setText(b.recipients[i]);
    }
    get<ui::MaskEdit>("fmeSerwerDNS1").setText(b.dns1.ToText());
    get<ui::MaskEdit>("fmeSerwerDNS2").setText(b.dns2.ToText());

    TickDefaultBoxes(b.internetInitString, b.modemInitString, modemType.itemIndex());
    DecodeTail();

    for (int n = 1; n <= 4; ++n) {
        const auto& meter = b.meters[static_cast<std::size_t>(n - 1)];
        // Runs after the row set-up, so the prefix list and the number's length limit match the
        // decoded type.
        DecodeMeterNumber(n, meter.number);
        SelectSpeed(*row(n).speed, qorm::kMeterSpeedTableM12, meter.speed);
        row(n).readType->setItemIndex(ListPositionFromCode(meter.readType, static_cast<int>(row(n).readType->items().size())));
    }
}

// Steps 2 and 3 of an 02.10 block's decoding, shared by both builds: the texts, the SMTP address,
// rings, both modem speeds (by the build's list), modem type and sending mode.
void QorMPages::DecodeM10Head(const settings::SettingsBlockM10& b, settings::SpeedTable modemSpeeds) {
    get<ui::Edit>("feHasloDostepu").setText(b.accessPassword);
    get<ui::MaskEdit>("fmeModemPin").setText(b.simPin);
    get<ui::Edit>("feModemInitString").setText(b.modemInitString);
    get<ui::Edit>("feIncjalizacjaMail").setText(b.internetInitString);
    get<ui::Edit>("feNumerDialUp").setText(b.dialUpNumber);
    get<ui::Edit>("feMailUzytkownik").setText(b.dialUpUser);
    get<ui::Edit>("feMailHaslo").setText(b.dialUpPassword);
    get<ui::Edit>("feMailNadawca").setText(b.sender);
    get<ui::Edit>("feSmtpUzytkownik").setText(b.smtpAccount);
    get<ui::Edit>("feSmtpHaslo").setText(b.smtpPassword);
    get<ui::Edit>("feInstalacja").setText(b.installationPlace);

    get<ui::MaskEdit>("fmeSmtpIP").setText(b.smtpAddress.ToText());
    get<ui::SpinEdit>("fseiModemDzwonki").setValue(b.rings);
    SelectSpeed(get<ui::ComboBox>("fcbModemPredkosc"), modemSpeeds, b.modemSpeed);
    SelectSpeed(get<ui::ComboBox>("fcbMailPredkosc"), modemSpeeds, b.internetModemSpeed);
    auto& modemType = get<ui::ComboBox>("fcbTypPolaczenia");
    modemType.setItemIndex(ListPositionFromCode(b.internetModemType, static_cast<int>(modemType.items().size())));
    auto& mode = get<ui::ComboBox>("fcbTrybMail");
    mode.setItemIndex(ListPositionFromCode(b.mailMode, static_cast<int>(mode.items().size())));
}

void QorMPages::DecodeSettingsM10(const settings::SettingsBlockM10& b) {
    // An 02.10 block in the 02.12 window looks up its modem speeds in the 02.12 modem table. A
    // speed that is not there leaves the list unchanged.
    DecodeM10Head(b, qorm::kModemSpeedTableM12);
    // Read after DecodeM10Head has set the mode from the block.
    const int mode = get<ui::ComboBox>("fcbTrybMail").itemIndex();
    SetupMailHourLists();
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (const auto position = qorm::MailHourPosition(mode, n, b.mailHours[i]))
            get<ui::ComboBox>(Numbered("fcbMailGodzina", n)).setItemIndex(*position);
        get<ui::Edit>(Numbered("feMailOdbiorca", n)).setText(b.recipients[i]);
        // The 02.10 list orders its types differently: shown by name, as this build names them.
        row(n).type->setItemIndex(qorm::MeterTypeCodeM12FromM10(b.meters[i].type).value_or(-1));
    }
    get<ui::MaskEdit>("fmeSerwerDNS1").setText(b.dns1.ToText());
    get<ui::MaskEdit>("fmeSerwerDNS2").setText(b.dns2.ToText());

    TickDefaultBoxes(b.internetInitString, b.modemInitString, get<ui::ComboBox>("fcbTypPolaczenia").itemIndex());
    DecodeTail();

    for (int n = 1; n <= 4; ++n) {
        const auto& meter = b.meters[static_cast<std::size_t>(n - 1)];
        // Set after DecodeTail, whose row set-up would otherwise overwrite it. The number is taken
        // whole, with no prefix split.
        row(n).number->setText(meter.number);
        if (const auto position = SpeedPosition(qorm::kMeterSpeedTableM10, meter.speed)) row(n).speed->setItemIndex(*position);
        row(n).readType->setItemIndex(ListPositionFromCode(meter.readType, static_cast<int>(row(n).readType->items().size())));
    }
}

// The 02.10 build's own decoder: the rows take their four values as stored, with no row set-up.
void QorMPages::DecodeSettings0210(const settings::SettingsBlockM10& b) {
    // Uses the 02.10 speed table, which the 02.10 lists were filled from.
    DecodeM10Head(b, qorm::kModemSpeedTableM10);
    const int mode = get<ui::ComboBox>("fcbTrybMail").itemIndex();
    SetupMailHourLists();
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (const auto position = qorm::MailHourPosition(mode, n, b.mailHours[i]))
            get<ui::ComboBox>(Numbered("fcbMailGodzina", n)).setItemIndex(*position);
        get<ui::Edit>(Numbered("feMailOdbiorca", n)).setText(b.recipients[i]);
        const auto& meter = b.meters[i];
        MeterRow& r = row(n);
        // The rows take their values inside the hour loop. No row set-up follows that would reset
        // them.
        r.type->setItemIndex(ListPositionFromCode(meter.type, static_cast<int>(r.type->items().size())));
        r.number->setText(meter.number);
        r.readType->setItemIndex(ListPositionFromCode(meter.readType, static_cast<int>(r.readType->items().size())));
        SelectSpeed(*r.speed, qorm::kMeterSpeedTableM10, meter.speed);
    }
    get<ui::MaskEdit>("fmeSerwerDNS1").setText(b.dns1.ToText());
    get<ui::MaskEdit>("fmeSerwerDNS2").setText(b.dns2.ToText());

    TickDefaultBoxes(b.internetInitString, b.modemInitString, get<ui::ComboBox>("fcbTypPolaczenia").itemIndex());
    // The same sequence as DecodeTail, minus SetupAllMeterRows, which works on prefix controls
    // these rows do not have.
    get<ui::CheckBox>("fcbDefaultGSM_PSTN").setChecked(false);
    ApplyDefaultInternetInit();
    ApplyDefaultModemInit();
    get<ui::CheckBox>("fcbUwierzytelnianie").setChecked(!get<ui::Edit>("feSmtpUzytkownik").text().empty());
    UpdateSmtpAuthControls();
    ApplyInternetModemType();
    UpdateMeterRowControls();
    DetectOperatorPreset();
}

// The fields the 02.12 and 02.10 layouts share, with the same controls behind them; the speed
// table and the meter rows are each layout's own.
template <class Block>
void QorMPages::EncodeSharedFields(Block& b, settings::SpeedTable modemSpeeds) const {
    using Speed = decltype(b.modemSpeed);
    b.accessPassword = get<ui::Edit>("feHasloDostepu").text();
    b.simPin = get<ui::MaskEdit>("fmeModemPin").text();
    b.modemInitString = get<ui::Edit>("feModemInitString").text();
    b.internetInitString = get<ui::Edit>("feIncjalizacjaMail").text();
    b.dialUpNumber = get<ui::Edit>("feNumerDialUp").text();
    b.dialUpUser = get<ui::Edit>("feMailUzytkownik").text();
    b.dialUpPassword = get<ui::Edit>("feMailHaslo").text();
    b.sender = get<ui::Edit>("feMailNadawca").text();
    b.installationPlace = get<ui::Edit>("feInstalacja").text();
    // With authentication unticked, account and password are not written, and the block keeps its
    // own initial values for them.
    if (get<ui::CheckBox>("fcbUwierzytelnianie").checked()) {
        b.smtpAccount = get<ui::Edit>("feSmtpUzytkownik").text();
        b.smtpPassword = get<ui::Edit>("feSmtpHaslo").text();
    }
    // The speed is cast to the block's own field type. With no selection it becomes 0.
    b.modemSpeed = static_cast<Speed>(SpeedOf(get<ui::ComboBox>("fcbModemPredkosc"), modemSpeeds));
    b.internetModemSpeed = static_cast<Speed>(SpeedOf(get<ui::ComboBox>("fcbMailPredkosc"), modemSpeeds));
    b.smtpAddress = AddressOf(get<ui::MaskEdit>("fmeSmtpIP"));
    b.rings = static_cast<std::uint8_t>(get<ui::SpinEdit>("fseiModemDzwonki").value());
    b.internetModemType = ListCodeFromPosition(get<ui::ComboBox>("fcbTypPolaczenia").itemIndex());
    b.mailMode = ListCodeFromPosition(get<ui::ComboBox>("fcbTrybMail").itemIndex());
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        // The hours are taken from the lists' texts, not their positions, because the lists' items
        // depend on the mode.
        b.mailHours[i] = qorm::MailHourByte(get<ui::ComboBox>(Numbered("fcbMailGodzina", n)).text());
        b.recipients[i] = get<ui::Edit>(Numbered("feMailOdbiorca", n)).text();
    }
    b.dns1 = AddressOf(get<ui::MaskEdit>("fmeSerwerDNS1"));
    b.dns2 = AddressOf(get<ui::MaskEdit>("fmeSerwerDNS2"));
}

settings::SettingsBlockM12 QorMPages::EncodeSettingsM12(bool withSmtpPort) const {
    settings::SettingsBlockM12 b;
    EncodeSharedFields(b, qorm::kModemSpeedTableM12);
    // A port is stored only for position 0. For 02.11 the field keeps its initial value.
    if (withSmtpPort) b.smtpPort = PortNumber(get<ui::Edit>("feSmtpPort").text());
    for (int n = 1; n <= 4; ++n) {
        const MeterRow& r = row(n);
        auto& meter = b.meters[static_cast<std::size_t>(n - 1)];
        const int type = r.type->itemIndex();
        meter.typeByte = ListCodeFromPosition(type);
        // Type position 0 means no meter: the number is left at its default and no flag bit is
        // set.
        if (type != 0) {
            const bool flagged = IsFlaggedMeterSeries(n);
            // The flagged-series mark is stored as a bit in the type byte. JoinMeterNumber is told
            // about it as well.
            if (flagged) meter.typeByte |= settings::MeterRecordM12::kFlaggedSeriesBit;
            meter.number = qorm::JoinMeterNumber(type, r.prefix->text(), r.number->text(), flagged);
        }
        meter.readType = ListCodeFromPosition(r.readType->itemIndex());
        meter.speed = static_cast<std::uint16_t>(SpeedOf(*r.speed, qorm::kMeterSpeedTableM12));
    }
    return b;
}

settings::SettingsBlockM10 QorMPages::EncodeSettings0210() const {
    settings::SettingsBlockM10 b;
    EncodeSharedFields(b, qorm::kModemSpeedTableM10);
    for (int n = 1; n <= 4; ++n) {
        const MeterRow& r = row(n);
        auto& meter = b.meters[static_cast<std::size_t>(n - 1)];
        meter.type = ListCodeFromPosition(r.type->itemIndex());
        // The 02.10 number is stored exactly as typed, with no prefix.
        meter.number = r.number->text();
        meter.readType = ListCodeFromPosition(r.readType->itemIndex());
        meter.speed = static_cast<std::uint16_t>(SpeedOf(*r.speed, qorm::kMeterSpeedTableM10));
    }
    return b;
}

// ---------------------------------------------------------------------------------------------
// Meter rows

void QorMPages::MeterTypeChanged(int n) {
    // With 02.11 selected, the rows are never reset, so the configuration decoded into them stays.
    if (VersionIs0211()) return;
    MeterRow& r = row(n);
    const int type = r.type->itemIndex();
    r.separator->setCaption("");
    // Type 0 disables and clears the whole row and hides the prefix. The speed goes back to its
    // default position and the read type to 0.
    if (type == 0) {
        r.number->setEnabled(false);
        r.number->setText("");
        r.speed->setEnabled(false);
        r.speed->setItemIndex(qorm::kDefaultMeterSpeedPosition);
        r.readType->setEnabled(false);
        r.readType->setItemIndex(0);
        r.prefix->setEnabled(false);
        r.prefix->setText("");
        r.prefix->setVisible(false);
    } else {
        r.speed->setEnabled(true);
        r.speed->setItemIndex(qorm::kDefaultMeterSpeedPosition);
        r.number->setEnabled(true);
        r.readType->setEnabled(true);
        r.prefix->setEnabled(true);
        r.prefix->setVisible(true);
        // A chosen type gets its own read-type list, and the first read type is selected at the
        // end.
        r.readType->setItems(Texts(qorm::ReadTypesFor(type)));
        switch (qorm::MeterGroupOf(type)) {
            // Plain types hide the prefix and start the number at "1". Prefix types keep the
            // prefix and start at "0000001". Inactive types only get the enables above.
            case qorm::MeterGroup::Plain:
                r.prefix->setEnabled(false);
                r.prefix->setVisible(false);
                r.number->setMaxLength(qorm::MeterNumberLength(type));
                r.number->setText("1");
                break;
            case qorm::MeterGroup::Prefix:
                r.number->setMaxLength(qorm::MeterNumberLength(type));
                r.number->setText("0000001");
                break;
            case qorm::MeterGroup::Inactive:
                break;
        }
        r.readType->setItemIndex(0);
    }
    // No selection (-1) passes an empty name to MeterPrefixes.
    const std::string typeName = type >= 0 ? r.type->items()[static_cast<std::size_t>(type)] : std::string();
    // The prefix list is refilled in every case, including type 0, with its first item selected.
    Fill(*r.prefix, qorm::MeterPrefixes(typeName), 0);
    // The number was set before the new prefixes were in; the separator follows the final pair.
    UpdateSeparatorLabel(n);
}

void QorMPages::SetupAllMeterRows() {
    // Every row is reset from its type, dropping numbers and speeds that were typed or decoded.
    if (VersionIs0211()) return;
    for (int n = 1; n <= 4; ++n) MeterTypeChanged(n);
}

void QorMPages::UpdateMeterRowControls() {
    for (int n = 1; n <= 4; ++n) {
        MeterRow& r = row(n);
        if (b0210()) {
            // A stopped read ("zatrzymany") leaves nothing of the row to choose.
            const bool reading = r.readType->itemIndex() != 0;
            r.type->setEnabled(reading);
            r.number->setEnabled(reading);
            r.speed->setEnabled(reading);
            continue;
        }
        // In the 02.12 build, type position 0 locks the row's read type, number and speed. The
        // type list itself stays usable.
        const bool active = r.type->itemIndex() != 0;
        r.readType->setEnabled(active);
        r.number->setEnabled(active);
        r.speed->setEnabled(active);
    }
}

void QorMPages::FilterMeterNumberDigits(int n) {
    ui::Edit& number = *row(n).number;
    // Keeps only the digits, so "12a-3" becomes "123". The text is written back only when
    // something was removed.
    std::string digits;
    for (char c : number.text())
        if (c >= '0' && c <= '9') digits += c;
    if (digits != number.text()) number.setText(digits);
}

bool QorMPages::IsFlaggedMeterSeries(int n) const {
    const MeterRow& r = row(n);
    // Decided from the shown texts of type, prefix and number, so the result follows what the user
    // sees.
    return qorm::IsFlaggedMeterSeries(r.type->text(), r.prefix->text(), r.number->text());
}

void QorMPages::UpdateSeparatorLabel(int n) {
    MeterRow& r = row(n);
    // "-" shows only for a prefix-group type whose number is not a flagged series. Every other
    // case shows nothing.
    r.separator->setCaption("");
    if (qorm::MeterGroupOf(r.type->itemIndex()) == qorm::MeterGroup::Prefix && !IsFlaggedMeterSeries(n))
        r.separator->setCaption("-");
}

void QorMPages::fcbTypLiczChange(int n) { MeterTypeChanged(n); }

void QorMPages::feNumLiczChange(int n) {
    // The filter runs before the separator check, so the check sees digits only.
    FilterMeterNumberDigits(n);
    UpdateSeparatorLabel(n);
}

void QorMPages::fcbNumLiczChange(int n) { UpdateSeparatorLabel(n); }

// A prefix the row's list lacks (an 02.11 row keeps the configuration it had, or a prefix this
// build does not offer) stays as the list's text, so writing the block back keeps it.
void QorMPages::DecodeMeterNumber(int n, const std::string& stored) {
    MeterRow& r = row(n);
    // The group comes from the type already shown, so the row's type must be set before this call.
    switch (qorm::MeterGroupOf(r.type->itemIndex())) {
        case qorm::MeterGroup::Prefix: {
            const auto parts = qorm::SplitMeterNumber(stored);
            // A prefix found in the list is selected. An unknown one is typed into the list's
            // text, so encoding writes it back.
            if (const int i = r.prefix->indexOf(parts.prefix); i >= 0)
                r.prefix->setItemIndex(i);
            else
                r.prefix->setText(parts.prefix);
            r.number->setText(parts.number);
            UpdateSeparatorLabel(n);
            break;
        }
        case qorm::MeterGroup::Plain:
            // Plain numbers are shown as stored. Inactive types leave the number edit alone.
            r.number->setText(stored);
            break;
        case qorm::MeterGroup::Inactive:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Window rules

const OperatorPreset* QorMPages::OperatorPresetFor(int modemType, int operatorIndex) const {
    // PSTN has a single preset whatever the operator index. GSM takes indices 0..2. Any other
    // type, or a GSM index out of range, gives nullptr.
    if (modemType == kPstn) return &presets().pstn;
    if (modemType == kGsm && operatorIndex >= 0 && operatorIndex < 3)
        return &presets().gsm[static_cast<std::size_t>(operatorIndex)];
    return nullptr;
}

void QorMPages::SetPinControlsByType(bool withEdit) {
    const int type = get<ui::ComboBox>("fcbTypPolaczenia").itemIndex();
    // A type other than PSTN or GSM, such as no selection, leaves the PIN controls as they were.
    if (type != kPstn && type != kGsm) return;
    get<ui::Label>("lModemPin").setEnabled(type == kGsm);
    // The label always follows the type. The edit follows it only when withEdit is true, which
    // ApplyDefaultModemInit passes as false.
    if (withEdit) get<ui::MaskEdit>("fmeModemPin").setEnabled(type == kGsm);
}

void QorMPages::ApplyInternetModemType() {
    SetPinControlsByType(true);
    ApplyDefaultInternetInit();
    ApplyDefaultModemInit();
    ApplyOperatorPreset();
}

void QorMPages::ApplyDefaultInternetInit() {
    ApplyDefaultInit("feIncjalizacjaMail", "fcbInicjalizacjaModemuMail1",
                     qorm::InitStringBox::InternetModem);
}

void QorMPages::ApplyDefaultModemInit() {
    ApplyDefaultInit("feModemInitString", "fcbModemInitString", qorm::InitStringBox::ModuleModem);
}

// While its "wartość domyślna" box is ticked an init-string edit holds the default string of the
// modem type and cannot be edited; unticked it is the engineer's.
void QorMPages::ApplyDefaultInit(const char* editName, const char* boxName,
                                 qorm::InitStringBox which) {
    auto& edit = get<ui::Edit>(editName);
    // Unticked, the edit is unlocked and its text stays.
    if (!get<ui::CheckBox>(boxName).checked()) {
        edit.setEnabled(true);
        return;
    }
    const int type = get<ui::ComboBox>("fcbTypPolaczenia").itemIndex();
    // A type with no default leaves the text as it is, yet the edit is still locked.
    if (const auto text = qorm::DefaultInitString(which, build_, type))
        edit.setText(std::string(*text));
    SetPinControlsByType(which == qorm::InitStringBox::InternetModem);
    edit.setEnabled(false);
}

void QorMPages::ApplyOperatorPreset() {
    const int type = get<ui::ComboBox>("fcbTypPolaczenia").itemIndex();
    auto& list = get<ui::ComboBox>("fcbOperator");
    const auto& presets = this->presets();
    // The list is refilled only when its first entry does not match the type's list. Repeated
    // calls therefore keep the operator the user chose.
    const std::string first = list.items().empty() ? std::string() : list.items().front();
    if (type == kPstn && first != presets.pstn.name) {
        Fill(list, {presets.pstn.name}, 0);
    } else if (type == kGsm && first != presets.gsm[0].name) {
        Fill(list, {presets.gsm[0].name, presets.gsm[1].name, presets.gsm[2].name}, 0);
    }
    auto& number = get<ui::Edit>("feNumerDialUp");
    auto& user = get<ui::Edit>("feMailUzytkownik");
    auto& password = get<ui::Edit>("feMailHaslo");
    auto& dns1 = get<ui::MaskEdit>("fmeSerwerDNS1");
    auto& dns2 = get<ui::MaskEdit>("fmeSerwerDNS2");
    // Preset box unticked: the operator list is locked, every field is editable, and no text
    // changes.
    if (!get<ui::CheckBox>("fcbDefaultGSM_PSTN").checked()) {
        list.setEnabled(false);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&number, &user, &password, &dns1, &dns2})
            c->setEnabled(true);
        return;
    }
    list.setEnabled(true);
    // Preset box ticked: user, password and DNS are locked. The dial-up number stays editable only
    // for PSTN.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&user, &password, &dns1, &dns2}) c->setEnabled(false);
    // A type other than PSTN or GSM leaves the number's enabled state and every text unchanged.
    if (type != kPstn && type != kGsm) return;
    number.setEnabled(type == kPstn);
    // For GSM with no operator selected there is no preset, so the fields keep their texts.
    if (const OperatorPreset* preset = OperatorPresetFor(type, list.itemIndex())) {
        number.setText(preset->dialUpNumber);
        user.setText(preset->user);
        password.setText(preset->password);
        dns1.setText(preset->dns1);
        dns2.setText(preset->dns2);
    }
}

void QorMPages::DetectOperatorPreset() {
    const int type = get<ui::ComboBox>("fcbTypPolaczenia").itemIndex();
    // A preset matches only when all five fields equal it exactly.
    const auto matches = [&](const OperatorPreset& p) {
        return get<ui::Edit>("feNumerDialUp").text() == p.dialUpNumber && get<ui::Edit>("feMailUzytkownik").text() == p.user &&
               get<ui::Edit>("feMailHaslo").text() == p.password && get<ui::MaskEdit>("fmeSerwerDNS1").text() == p.dns1 &&
               get<ui::MaskEdit>("fmeSerwerDNS2").text() == p.dns2;
    };
    int found = -1;
    if (type == kPstn && matches(presets().pstn)) found = 0;
    for (int i = 0; type == kGsm && found < 0 && i < 3; ++i)
        if (matches(presets().gsm[static_cast<std::size_t>(i)])) found = i;
    // With no match, the box stays as it was (DecodeTail has just unticked it) and the list keeps
    // its selection.
    if (found < 0) return;
    // The found index is the preset's position in the list ApplyOperatorPreset filled: 0 for PSTN,
    // 0..2 for GSM.
    get<ui::ComboBox>("fcbOperator").setItemIndex(found);
    get<ui::CheckBox>("fcbDefaultGSM_PSTN").setChecked(true);
}

void QorMPages::UpdateSmtpAuthControls() {
    const bool on = get<ui::CheckBox>("fcbUwierzytelnianie").checked();
    for (const char* name : {"feSmtpUzytkownik", "feSmtpHaslo", "lNazwaKonta", "lHaslo"})
        get<ui::Control>(name).setEnabled(on);
}

void QorMPages::UpdateClockControls() {
    auto& system = get<ui::CheckBox>("fcbZegarSystemowy");
    if (get<ui::CheckBox>("fcbUstawZegar").checked()) {
        get<ui::MaskEdit>("fmeZegar").setEnabled(true);
        get<ui::Label>("lZapisZegara").setEnabled(true);
        system.setEnabled(true);
        return;
    }
    get<ui::MaskEdit>("fmeZegar").setEnabled(false);
    get<ui::Label>("lZapisZegara").setEnabled(false);
    // Unticking the clock also unticks the system clock, so ClockTick stops writing the field.
    system.setChecked(false);
    system.setEnabled(false);
}

void QorMPages::SetupMailHourLists() {
    const int mode = get<ui::ComboBox>("fcbTrybMail").itemIndex();
    // Mode 0 greys out the hours caption.
    get<ui::Label>("lMailGodziny").setEnabled(mode != 0);
    const auto lists = qorm::MailHourListsFor(mode);
    for (int n = 1; n <= 4; ++n) {
        auto& list = get<ui::ComboBox>(Numbered("fcbMailGodzina", n));
        // Each list is emptied first. A mode with no lists leaves all four empty.
        list.clearItems();
        if (!lists) continue;
        const bool first = n == 1;
        // The first list has its own items, selection and enabled state. The other three share
        // theirs and start at position 0.
        Fill(list, first ? lists->first : lists->others, first ? lists->firstSelected : 0);
        list.setEnabled(first ? lists->firstEnabled : lists->othersEnabled);
    }
}

void QorMPages::fmeZegarExit() {
    auto& clock = get<ui::MaskEdit>("fmeZegar");
    // Parsable text is kept. Otherwise an error is shown and the field is emptied.
    if (qorm::ParseModuleClockText(clock.text())) return;
    // Copied before the field is emptied, so the message shows what was typed.
    const std::string shown = clock.text();
    dialogs_.showError("Błędny format daty, czasu \"" + shown + "\"");
    clock.setText("");
}

}  // namespace qor::configurator
