/*
 * Builds the configurator's main window and routes its events between three parts: the settings
 * store, which holds the block and the connection record; the generation's pages, which move
 * fields between the block and the controls; and the link engine, which talks to the module. The
 * constructor lays out the frame and creates the engine and its commands. It then wires the
 * buttons and menus, lets the pages fill the tab panels, and finally runs the traits' start-up
 * steps in their listed order. A decode goes through the store first and is then shown by the
 * pages; an encode opens a draft, lets the pages fill it and commits it. The GenerationPages
 * methods at the end are the frame defaults a generation inherits, and they call back into this
 * window.
 */
#include "configurator/MainForm.h"

#include "configurator/FileCommands.h"
#include "link/LinkVariant.h"
#include "platform/Cp1250.h"

#include <algorithm>
#include <stdexcept>

namespace qor::configurator {

namespace {

// Frame geometry: the tab strip fills the top, the version group with the three buttons and the
// link group share the band above the status bar.
constexpr int kStatusHeight = 20;
constexpr int kBandHeight = 168;
constexpr int kMargin = 6;
// This is the width of the version group and the three buttons; the link group starts at kMargin +
// kLeftColumn + kMargin = 198 pixels.
constexpr int kLeftColumn = 186;
// The sm windows show the module's identity in a strip below the tabs.
constexpr int kIdentityHeight = 44;

// Builds eight entries, "COM 1" to "COM 8". List position i stands for port i + 1, which
// ControlsToConnectionRecord relies on when it stores position + 1.
std::vector<std::string> comPortItems() {
    std::vector<std::string> items;
    for (int n = 1; n <= 8; ++n) items.push_back("COM " + std::to_string(n));
    return items;
}

}  // namespace

// The body's order is needed. commands_ needs engine_, wireCommands needs commands_, and
// BuildPages needs the panels_ that buildFrame fills. FormCreate comes last because its start-up
// steps call into pages_, engine_ and commands_.
TMainForm::TMainForm(const ConfiguratorTraits& traits, EventLoop& loop,
                     std::unique_ptr<SerialBackend> backend, ui::Dialogs& dialogs,
                     const WallClock& clock, ConfiguratorDefaults defaults, PagesFactory pages,
                     EngineFactory engine)
    : traits_(traits),
      loop_(loop),
      dialogs_(dialogs),
      clock_(clock),
      defaults_(std::move(defaults)),
      form_(std::make_unique<ui::Form>("TMainForm", std::string(traits.caption),
                                       traits.clientWidth, traits.clientHeight)),
      port_(loop, std::move(backend)),
      store_(settings::Profile(traits.id)),
      // tmParam only has work after a change of "Zaznacz wszystkie": the sm pages arm it then, so
      // an idle window does not wake a hundred times a second.
      tmParam_(loop, "tmParam", traits.paramIntervalMs, false),
      tmClock_(loop, "tmClock", traits.clockIntervalMs, true) {
    buildFrame();
    engine_ = engine(loop_, port_, link::linkVariant(traits_.id), *this);
    commands_ = std::make_unique<link::LinkCommands>(*engine_, *this);
    wireCommands();
    pages_ = pages(*this);
    pages_->BuildPages(panels_);
    tmParam_.onTimer = [this] { tmParamTimer(); };
    tmClock_.onTimer = [this] { tmClockTimer(); };
    form_->onClose = [this] { FormClose(); };
    FormCreate();
}

// Stopping both timers and dropping onClose first means no tick or close handler can reach this
// object through the lambdas that capture `this`.
TMainForm::~TMainForm() {
    tmParam_.setEnabled(false);
    tmClock_.setEnabled(false);
    form_->onClose = nullptr;
}

// ---- building ----------------------------------------------------------------------------------

void TMainForm::buildFrame() {
    ui::Form& f = *form_;
    const int w = traits_.clientWidth;
    const int h = traits_.clientHeight;
    // This is the top of the lower band. The tab strip and the identity strip share the height
    // above it. For example, a client height of 600 gives 600 - 20 - 168 - 6 = 406.
    const int band = h - kStatusHeight - kBandHeight - kMargin;

    buildMenu();

    // The sm windows reserve 44 pixels for the identity panel, and the tab strip shrinks by the
    // same amount. Qor-m windows get 0, so no identity panel is created.
    const int strip = traits_.smFamily() ? kIdentityHeight : 0;
    auto& tabs = f.add<ui::TabControl>("ftcParametry", nullptr, kMargin, kMargin, w - 2 * kMargin,
                                       band - 2 * kMargin - strip);
    // The identity panel starts where the tab strip ends (kMargin + band - 2*kMargin - strip =
    // band - kMargin - strip). Its height of strip - 2 leaves a 2-pixel gap above the band.
    if (strip) identityStrip_ = &f.add<ui::Panel>("fpIdentyfikacja", nullptr, kMargin, band - kMargin - strip,
                                                  w - 2 * kMargin, strip - 2);
    std::vector<std::string> tabNames(traits_.tabs.begin(), traits_.tabs.end());
    tabs.setTabs(std::move(tabNames));
    tabs.setTabIndex(0);
    // If the index has no panel, ShowParameterPanel returns early, so the previously shown panel
    // stays visible.
    tabs.onChange = [this, &tabs] { ShowParameterPanel(tabs.tabIndex()); };
    // Creates one panel per traits entry, parented to the tab control and inset 4 pixels in and 28
    // pixels down below its tab row. All panels start hidden; panels_[i] is the panel of tab i for
    // both BuildPages and ShowParameterPanel.
    for (std::string_view name : traits_.panels) {
        auto& panel = f.add<ui::Panel>(std::string(name), &tabs, 4, 28, tabs.width() - 8,
                                       tabs.height() - 32);
        panel.setVisible(false);
        panels_.push_back(&panel);
    }

    auto& versionGroup =
        f.add<ui::GroupBox>("FlatGroupBox3", nullptr, kMargin, band, kLeftColumn, 52);
    versionGroup.setCaption("Wersja oprogramowania");
    auto& versions = f.add<ui::ComboBox>("fcbWersja", &versionGroup, 10, 20, kLeftColumn - 20, 22);
    versions.setStyle(ui::ComboStyle::DropDownList);
    versions.setItems(VersionEntries(traits_.id));
    // The design version's position is preselected. PositionOf passes -1 when the profile does not
    // know that name.
    versions.setItemIndex(PositionOf(traits_.designVersion));
    // Forwards the new list position to the pages. By default the pages apply the version at that
    // position; a position without a version changes nothing.
    versions.onChange = [this] {
        pages_->fcbWersjaChange(get<ui::ComboBox>("fcbWersja").itemIndex());
    };

    // The buttons stack 36 pixels apart, starting 8 pixels below the 52-pixel version group.
    const int buttonTop = band + 60;
    auto button = [&](std::string name, std::string caption, int top) -> ui::Button& {
        auto& b = f.add<ui::Button>(std::move(name), nullptr, kMargin, top, kLeftColumn, 30);
        b.setCaption(std::move(caption));
        return b;
    };
    button("fbPolacz", "&Połącz", buttonTop);
    button("fbOdczyt", "&Odczyt konfiguracji", buttonTop + 36);
    button("fbZapis", "&Zapis konfiguracji", buttonTop + 72);

    // The link group sits to the right of the left column and fills the rest of the band up to the
    // right margin.
    const int groupLeft = kMargin + kLeftColumn + kMargin;
    auto& group = f.add<ui::GroupBox>("fgbModem", nullptr, groupLeft, band, w - groupLeft - kMargin,
                                      kBandHeight - kMargin);
    group.setCaption(std::string(traits_.moduleGroupCaption));
    buildLinkGroup(group);

    auto& status = f.add<ui::StatusBar>("StatusBar", nullptr, 0, h - kStatusHeight, w, kStatusHeight);
    status.setPanelWidths(traits_.statusWidths);
    f.setActiveControl(&tabs);  // the tab strip has the focus first
}

void TMainForm::buildMenu() {
    ui::Form& f = *form_;
    auto& konf = f.addMenuItem("miKonfiguracja", nullptr, "&Konfiguracja");
    f.addMenuItem("miPolacz", &konf, "&Połącz", "Alt+P");
    f.addMenuItem("miRozlacz", &konf, "&Rozłącz", "Alt+R");
    f.addMenuItem("miOdczytaj", &konf, "&Odczytaj", "Alt+O");
    f.addMenuItem("miZapisz", &konf, "&Zapisz", "Alt+Z");
    f.addMenuItem("miOdczytajPlik", &konf, "O&dczytaj z pliku", "Ctrl+O");
    f.addMenuItem("miZapiszPlik", &konf, "Z&apisz do pliku", "Ctrl+Z");
    f.addMenuItem("N1", &konf, "-");
    // Only these two items get their handlers here. The connect, read, write and file items get
    // theirs in wireCommands, once the commands object exists.
    f.addMenuItem("Koniec1", &konf, "&Koniec", "Alt+K").onClick = [this] { Koniec1Click(); };
    auto& pomoc = f.addMenuItem("miPomoc", nullptr, "&Pomoc");
    f.addMenuItem("miOprogramie", &pomoc, "O &programie", "Ctrl+H").onClick = [this] {
        miOprogramieClick();
    };
}

void TMainForm::buildLinkGroup(ui::GroupBox& group) {
    ui::Form& f = *form_;
    auto label = [&](std::string name, std::string caption, int left, int top) -> ui::Label& {
        auto& l = f.add<ui::Label>(std::move(name), &group, left, top, 10, 16);
        l.setCaption(std::move(caption));
        return l;
    };
    // Left column: the port and the kind of link; right column: the modem call.
    label("lConPort", "Port RS232", 12, 24);
    auto& port = f.add<ui::ComboBox>("fcbConPort", &group, 12, 42, 120, 22);
    port.setStyle(ui::ComboStyle::DropDownList);
    port.setItems(comPortItems());
    port.setItemIndex(0);
    label("lConType", "Obsługa modemu", 12, 74);
    auto& type = f.add<ui::ComboBox>("fcbConType", &group, 12, 92, 120, 22);
    type.setStyle(ui::ComboStyle::DropDownList);
    type.setItems({"wyłączona", "załączona"});
    type.setItemIndex(0);

    // Labels sit at x = 148 and edits at x = 272. The edits stretch to 12 pixels from the group's
    // right edge; the baud list is capped at 100 pixels.
    const int lx = 148;
    const int ex = 272;
    const int ew = group.width() - ex - 12;
    label("lConModem", "Połączenie modemowe", lx, 20);
    label("lConBaud", "Prędkość transmisji", lx, 44);
    auto& baud = f.add<ui::ComboBox>("fcbConBaud", &group, ex, 40, std::min(ew, 100), 22);
    baud.setStyle(ui::ComboStyle::DropDownList);
    const auto& variant = link::linkVariant(traits_.id);
    std::vector<std::string> speeds;
    // The list follows the variant's baud table in its own order, so a list position indexes that
    // table; ControlsToConnectionRecord reads it back with baudAt.
    for (std::int32_t s : variant.linkBaudTable) speeds.push_back(std::to_string(s));
    baud.setItems(std::move(speeds));
    // Preselects 9600, the same speed ApplyPortDefaults gives the engine.
    baud.setItemIndex(variant.positionOfBaud(9600));
    label("lConNum", "Numer telefonu", lx, 70);
    // These length limits apply only to typing. ControlsToConnectionRecord still cuts each text to
    // the record's capacity in cp1250 bytes.
    f.add<ui::Edit>("feConNum", &group, ex, 66, ew, 22).setMaxLength(30);
    label("lConPass", "Hasło", lx, 96);
    auto& pass = f.add<ui::Edit>("feConPass", &group, ex, 92, ew, 22);
    pass.setMaxLength(9);
    pass.setPasswordEcho(true);
    label("lConInit", "String inicjujący", lx, 122);
    auto& init = f.add<ui::Edit>("feConInit", &group, ex, 118, ew, 22);
    init.setMaxLength(49);
    init.setText("AT");
}

// The handlers capture the commands object by reference, so commands_ must outlive the controls'
// handlers.
void TMainForm::wireCommands() {
    link::LinkCommands& c = *commands_;
    get<ui::Button>("fbPolacz").onClick = [&c] { c.fbPolaczClick(); };
    get<ui::Button>("fbOdczyt").onClick = [&c] { c.fbOdczytClick(); };
    get<ui::Button>("fbZapis").onClick = [&c] { c.fbZapisClick(); };
    get<ui::MenuItem>("miPolacz").onClick = [&c] { c.miPolaczClick(); };
    get<ui::MenuItem>("miRozlacz").onClick = [&c] { c.miRozlaczClick(); };
    get<ui::MenuItem>("miOdczytaj").onClick = [&c] { c.miOdczytajClick(); };
    get<ui::MenuItem>("miZapisz").onClick = [&c] { c.miZapiszClick(); };
    get<ui::ComboBox>("fcbConPort").onChange = [&c] { c.fcbConPortChange(); };
    get<ui::ComboBox>("fcbConType").onChange = [&c] { c.fcbConTypeChange(); };
    get<ui::ComboBox>("fcbConBaud").onChange = [&c] { c.fcbConBaudChange(); };
    // Both menu lambdas share one FileCommands through the shared_ptr. It lives as long as either
    // handler, and each dialog keeps its remembered name from one click to the next.
    auto files = std::make_shared<FileCommands>(*this);
    get<ui::MenuItem>("miZapiszPlik").onClick = [files] { files->miZapiszPlikClick(); };
    get<ui::MenuItem>("miOdczytajPlik").onClick = [files] { files->miOdczytajPlikClick(); };
}

// ---- start-up and shutdown ---------------------------------------------------------------------

void TMainForm::FormCreate() {
    // The traits decide which steps run and where the generation's two rule groups fall among
    // them.
    for (StartStep step : traits_.startup) runStartStep(step);
}

void TMainForm::runStartStep(StartStep step) {
    switch (step) {
        // This step only moves the version list. The next step also lets the pages apply the
        // version; the default applies it by selecting it once more.
        case StartStep::SelectStartVersion: SelectVersion(startVersion()); break;
        case StartStep::ApplyFirmwareVersion:
            SelectVersion(startVersion());
            pages_->ApplyFirmwareVersion(startVersion());
            break;
        case StartStep::ApplyIdentity: {
            // The identity goes into the block and record at the next encode as well; here it
            // brings the window's identity fields to the selected version.
            settings::ConnectionRecord scratch = store_.record();
            // The record and the block are copies, so the store itself is not changed. Whatever
            // ApplyIdentity writes into them is dropped at the end of this case.
            std::vector<std::uint8_t> block(store_.buffer().begin(), store_.buffer().end());
            pages_->ApplyIdentity(scratch, block);
            break;
        }
        case StartStep::ShowParameterPanel:
            ShowParameterPanel(get<ui::TabControl>("ftcParametry").tabIndex());
            break;
        case StartStep::SetUiModeIdle: SetUiMode(UiMode::umIdle); break;
        case StartStep::UpdateConnectionTypeControls: commands_->UpdateConnectionTypeControls(); break;
        case StartStep::PortDefaults: ApplyPortDefaults(); break;
        case StartStep::EncodeSettings: EncodeSettings(); break;
        case StartStep::GenerationRules1: pages_->StartupRules(1); break;
        case StartStep::GenerationRules2: pages_->StartupRules(2); break;
    }
}

// Resets the engine's parameters to match the link controls' defaults: list position 0 is COM 1,
// and the baud list shows 9600. It also sets 8 data bits, parity 0, 1 stop bit, no modem and no
// link error.
void TMainForm::ApplyPortDefaults() {
    link::TMainParam& p = engine_->MainParam;
    p.ModemConnected = 0;
    p.LinkError = 0;
    p.ComNumber = 1;
    p.LinkBaud = 9600;
    p.DirectBaud = 9600;
    p.DataBits = 8;
    p.Parity = 0;
    p.StopBits = 1;
}

// Closing drops the line as it is: no "ENDSR", no hang-up, nothing saved.
void TMainForm::FormClose() { engine_->CloseComPort(); }

void TMainForm::Koniec1Click() {
    engine_->CloseComPort();
    form_->close();
}

// ---- modes and pages ---------------------------------------------------------------------------

void TMainForm::SetUiMode(UiMode mode) {
    // A mode with no table column returns at once, so nothing changes, not even the caption or the
    // status bar. Each table row names a component and gives On, Off or Keep per mode; Keep leaves
    // that component as it is. The component is looked up by name and enabled as either a control
    // or a menu item; a name that matches neither is skipped.
    const auto column = ModeColumn(mode);
    if (!column) return;
    for (const UiModeRow& row : kUiModeTable) {
        const Switch s = row.perMode[static_cast<std::size_t>(*column)];
        if (s == Switch::Keep) continue;
        ui::Component* c = form_->find(row.component);
        if (auto* control = dynamic_cast<ui::Control*>(c)) control->setEnabled(s == Switch::On);
        else if (auto* item = dynamic_cast<ui::MenuItem*>(c)) item->setEnabled(s == Switch::On);
    }
    get<ui::Button>("fbPolacz").setCaption(link::LinkCommands::captionFor(mode));
    // In idle and connected modes the clock panel is refreshed at once instead of on the next
    // tmClock tick. The sm windows also blank panel 1.
    if (mode == UiMode::umIdle || mode == UiMode::umConnected) {
        auto& status = get<ui::StatusBar>("StatusBar");
        if (traits_.smFamily()) status.setPanelText(1, " ");
        status.setPanelText(0, FormatTimeOfDay(clock_.now()));
    }
}

void TMainForm::ShowParameterPanel(int tab) {
    // An index outside panels_ (for example -1 when no tab is selected) leaves every panel's
    // visibility as it was.
    if (tab < 0 || tab >= static_cast<int>(panels_.size())) return;
    for (std::size_t i = 0; i < panels_.size(); ++i)
        panels_[i]->setVisible(static_cast<int>(i) == tab);
}

void TMainForm::SelectVersion(const settings::FirmwareVersion& version) {
    // Only selects the entry in the list; it does not apply the version to the pages.
    get<ui::ComboBox>("fcbWersja").setItemIndex(store_.profile().PositionOf(version));
}

int TMainForm::PositionOf(std::string_view identification) const {
    const settings::FirmwareVersion* version = store_.profile().VersionNamed(identification);
    return version ? store_.profile().PositionOf(*version) : -1;
}

// Throws logic_error when the traits name a start version the profile lacks. Any start step that
// uses it runs during FormCreate, so such a name makes the window's construction fail.
const settings::FirmwareVersion& TMainForm::startVersion() const {
    const settings::FirmwareVersion* version = store_.profile().VersionNamed(traits_.startVersion);
    if (!version) throw std::logic_error("no start version " + std::string(traits_.startVersion));
    return *version;
}

// ---- timers ------------------------------------------------------------------------------------

void TMainForm::tmClockTimer() {
    const LocalDateTime now = clock_.now();
    get<ui::StatusBar>("StatusBar").setPanelText(0, FormatTimeOfDay(now));
    pages_->ClockTick(now);
}

void TMainForm::tmParamTimer() { pages_->tmParamTimer(); }

// ---- boxes -------------------------------------------------------------------------------------

void TMainForm::miOprogramieClick() {
    // The flag stays set while showModal runs, so a second click arriving during the modal box
    // returns here instead of opening another box.
    if (aboutOpen_) return;  // one About box at a time
    aboutOpen_ = true;
    auto box = MakeAboutBox(traits_, defaults_, dialogs_);
    dialogs_.showModal(*box);
    aboutOpen_ = false;
}

bool TMainForm::ValidateSettings() {
    // The list is emptied first, so only this pass's lines are shown. The block tested is the
    // window's own buffer.
    errors_.clear();
    pages_->Validate(errors_, store_.buffer());
    return ShowErrorsIfAny(errors_, dialogs_);
}

bool TMainForm::ValidateWrite(std::span<const std::uint8_t> moduleBlock, bool fields) {
    errors_.clear();
    // When `fields` is true, all fields are checked before a module write. When it is false, only
    // the identifier line is checked against the block the module just sent.
    if (fields)
        pages_->ValidateModuleWrite(errors_, moduleBlock);
    else
        pages_->ValidateIdentifier(errors_, moduleBlock);
    return ShowErrorsIfAny(errors_, dialogs_);
}

void TMainForm::showError(const std::string& text) { dialogs_.showError(text); }
void TMainForm::showInfo(const std::string& text) { dialogs_.showInformation(text); }
bool TMainForm::askYesNo(const std::string& text) { return dialogs_.askYesNo(text); }

// ---- link controls and the connection record ---------------------------------------------------

int TMainForm::conTypePosition() const { return get<ui::ComboBox>("fcbConType").itemIndex(); }
std::string TMainForm::conNumber() const { return get<ui::Edit>("feConNum").text(); }
std::string TMainForm::conPassword() const { return get<ui::Edit>("feConPass").text(); }
std::string TMainForm::conInit() const { return get<ui::Edit>("feConInit").text(); }
void TMainForm::setConPortPosition(int position) {
    get<ui::ComboBox>("fcbConPort").setItemIndex(position);
}
int TMainForm::conPortPosition() const { return get<ui::ComboBox>("fcbConPort").itemIndex(); }
int TMainForm::conBaudPosition() const { return get<ui::ComboBox>("fcbConBaud").itemIndex(); }
void TMainForm::setConBaudPosition(int position) {
    get<ui::ComboBox>("fcbConBaud").setItemIndex(position);
}
int TMainForm::versionPosition() const { return get<ui::ComboBox>("fcbWersja").itemIndex(); }
bool TMainForm::clockSelected() const { return pages_->clockSelected(); }
std::string TMainForm::serialNumberText() const { return pages_->serialNumberText(); }

std::string TMainForm::connectButtonCaption() const { return get<ui::Button>("fbPolacz").caption(); }

void TMainForm::setModemControlsEnabled(bool enabled) {
    for (const char* name : {"fcbConBaud", "lConBaud", "feConNum", "lConNum", "feConPass",
                             "lConPass", "feConInit", "lConInit"})
        get<ui::Control>(name).setEnabled(enabled);
}

// An unselected baud list (position -1) leaves the record's speed unchanged. Port position 0
// becomes comPort 1, and a type position of -1 is stored as 0.
void TMainForm::ControlsToConnectionRecord(settings::ConnectionRecord& record) {
    const auto& variant = engine_->variant();
    const int baud = conBaudPosition();
    if (baud >= 0) record.speed = variant.baudAt(baud);
    record.comPort = static_cast<std::uint16_t>(conPortPosition() + 1);
    record.connectionType = static_cast<std::uint8_t>(std::max(conTypePosition(), 0));
    // Encodes the text to cp1250, truncates the bytes and decodes them back. For example, with a
    // capacity of 9, a 12-character password keeps its first 9 characters, since each is one
    // cp1250 byte.
    auto cut = [](std::string text, std::size_t capacity) {
        // Cut by cp1250 characters, which are the record's bytes.
        std::string bytes = cp1250::encode(text);
        if (bytes.size() > capacity) bytes.resize(capacity);
        return cp1250::decode(bytes);
    };
    record.phoneNumber = cut(conNumber(), settings::ConnectionRecord::kPhoneCapacity);
    record.password = cut(conPassword(), settings::ConnectionRecord::kPasswordCapacity);
    record.initString = cut(conInit(), settings::ConnectionRecord::kInitCapacity);
    // Refreshes the modem controls so they match the connection type that was just read.
    commands_->UpdateConnectionTypeControls();
}

// The sm windows always load the record. The Qor-m windows load it only while the button shows the
// connect caption, that is, while no link is open. Either way, the modem controls are refreshed
// afterwards.
void TMainForm::ConnectionRecordToControls(const settings::ConnectionRecord& record) {
    // The Qor-m windows keep the link controls of an open link.
    const bool apply = traits_.smFamily() || connectButtonCaption() == link::LinkCommands::kCaptionConnect;
    if (apply) {
        // When the record gives no port number, the engine's port stays as it is. The speed goes
        // to the engine, which chooses the list position.
        if (auto port = record.ComPortNumber()) engine_->SelectComPort(static_cast<std::uint8_t>(*port));
        engine_->SelectLinkBaud(record.speed);
        // A type the list does not offer would leave it blank while the link dials.
        auto& type = get<ui::ComboBox>("fcbConType");
        if (record.connectionType < type.items().size()) type.setItemIndex(record.connectionType);
        get<ui::Edit>("feConNum").setText(record.phoneNumber);
        get<ui::Edit>("feConPass").setText(record.password);
        get<ui::Edit>("feConInit").setText(record.initString);
    }
    commands_->UpdateConnectionTypeControls();
}

// The Qor3-sm, Qor4-sm and Qor2-sm change handlers keep the record up to date at once: their
// decoders put the record back into the link controls after a read from the module as well.
void TMainForm::ControlsToConnectionRecord() {
    // Opens an edit draft on the store, lets the pages fill only its record and keeps it. There is
    // no version position and no field encoding, unlike EncodeSettings.
    settings::EncodeDraft draft = store_.Edit();
    pages_->ControlsToConnectionRecord(draft.record);
    store_.Keep(std::move(draft));
}

std::string TMainForm::recordVersion() const {
    // A version set with setRecordVersion wins until the next accepted module decode or the next
    // encode clears it. Otherwise the record's version string is returned in cp1250 bytes.
    if (recordVersionOverride_) return *recordVersionOverride_;
    return cp1250::encode(store_.record().versionString);
}

void TMainForm::setRecordVersion(const std::string& version) { recordVersionOverride_ = version; }

void TMainForm::setStatusText(int panel, const std::string& text) {
    auto& status = get<ui::StatusBar>("StatusBar");
    // A panel index the status bar does not have is ignored instead of being passed on.
    if (panel >= 0 && panel < static_cast<int>(status.panels().size())) status.setPanelText(panel, text);
}

// ---- settings codec ----------------------------------------------------------------------------

std::uint8_t TMainForm::DecodeSettings(std::span<const std::uint8_t> block) {
    // The store checks the block against the ModuleIdent the engine last recorded, and the pages
    // show the outcome. An accepted decode clears the version override, so recordVersion reads the
    // decoded record again. The result goes back to the link as a byte.
    const settings::DecodeOutcome decoded = store_.DecodeFromModule(engine_->MainParam.ModuleIdent, block);
    pages_->ShowDecoded(decoded, store_.record());
    if (decoded.accepted()) recordVersionOverride_.reset();
    return static_cast<std::uint8_t>(decoded.result);
}

settings::DecodeResult TMainForm::LoadSettingsFile(std::span<const std::uint8_t> image) {
    // The file image goes through the store's LoadFile. ShowDecoded then applies the version, the
    // record and the block only when the store accepts the file.
    const settings::DecodeOutcome decoded = store_.LoadFile(image);
    pages_->ShowDecoded(decoded, store_.record());
    return decoded.result;
}

std::vector<std::uint8_t> TMainForm::EncodeSettings() {
    // The draft is opened at the version list's current position. The pages write the record, the
    // identity and the fields into it, and the commit stores them.
    settings::EncodeDraft draft = store_.BeginEncode(versionPosition());
    pages_->StoreControls(draft);
    store_.CommitEncode(std::move(draft));
    recordVersionOverride_.reset();
    // Returns a copy of the version's block, so the caller's bytes stay as they are when the store
    // changes later.
    const auto block = store_.versionBlock();
    return {block.begin(), block.end()};
}

std::string TMainForm::moduleSerialNumberText(std::span<const std::uint8_t> block,
                                              const std::string& moduleIdent) {
    return pages_->moduleSerialNumberText(block, moduleIdent);
}

std::uint8_t TMainForm::ShowModuleClock(std::span<const std::uint8_t> clockFrame) {
    return pages_->ShowModuleClock(clockFrame);
}

std::array<std::uint8_t, 7> TMainForm::BuildClockFrame() { return pages_->BuildClockFrame(); }

// ---- the generation's frame parts --------------------------------------------------------------

void GenerationPages::ApplyFirmwareVersion(const settings::FirmwareVersion& version) { window_.SelectVersion(version); }

void GenerationPages::fcbWersjaChange(int position) {
    // Version returns null for a position without a version, such as -1, and then nothing is
    // applied.
    if (const settings::FirmwareVersion* version = window_.store().profile().Version(position))
        ApplyFirmwareVersion(*version);
}

const settings::FirmwareVersion* GenerationPages::selectedVersion() const {
    // Null when the list has no entry selected, because the position is then one the profile has
    // no version for.
    return window_.store().profile().Version(window_.versionPosition());
}

void GenerationPages::ConnectionRecordToControls(const settings::ConnectionRecord& record) {
    window_.ConnectionRecordToControls(record);
}


// What the frame knows of every layout: the memory identifier first and the check byte last, so a
// block built by a window without pages is one its program accepts back.
void GenerationPages::CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) {
    // A block shorter than the layout's length gets neither the identifier nor the check byte.
    if (block.size() < version.length) return;
    settings::WriteMemoryIdentifier(version, block, version.memoryIdentifier);
    if (version.hasCheckByte) settings::WriteCheckByte(block, version.length);
}

void GenerationPages::ControlsToConnectionRecord(settings::ConnectionRecord& record) {
    window_.ControlsToConnectionRecord(record);
}

void GenerationPages::ShowDecoded(const settings::DecodeOutcome& decoded, const settings::ConnectionRecord& record) {
    // The identifier is noted before the accepted check, so even a refused block reports the
    // identifier it carried.
    if (decoded.receivedIdentifier) NoteReceivedIdentifier(*decoded.receivedIdentifier);
    if (!decoded.accepted()) return;
    ApplyFirmwareVersion(*decoded.version);
    // Only a file's record reaches the link controls: after a module read they keep what the
    // engineer set for the link that is open.
    if (decoded.source == settings::BlockSource::File) ConnectionRecordToControls(record);
    // The block is copied after its version has been applied, so the pages bind the fields using
    // the version just selected.
    CopyBlockToControls(*decoded.version, decoded.block);
}

void GenerationPages::StoreControls(settings::EncodeDraft& draft) {
    // Fields are copied only when the draft has a version. Without one, the draft gets the link
    // record and the identity alone.
    ControlsToConnectionRecord(draft.record);
    ApplyIdentity(draft.record, draft.buffer);
    if (draft.version) CopyControlsToBlock(*draft.version, draft.block());
}

}  // namespace qor::configurator
