#include "configurator/sm/SmPages.h"

#include "configurator/MainForm.h"
#include "settings/SettingsCodec.h"

namespace qor::configurator::sm {

using settings::OnlineBox;

namespace {

constexpr std::string_view kSerialMask = "!00000;1;_";
constexpr std::string_view kNotSet = "- - -";
constexpr std::string_view kAllOnline = "fcbWszystkieOnline";

std::string Line(std::string_view pattern, std::string_view text, int n) {
    std::string out(pattern);
    if (const auto at = out.find("{n}"); at != std::string::npos) out.replace(at, 3, std::to_string(n));
    if (const auto at = out.find("{text}"); at != std::string::npos) out.replace(at, 6, text);
    return out;
}

// The identity strip: the serial number the engineer types and what the block says of the module.
const ControlRow kIdentityStrip[] = {
    {.name = "lNumerSeryjny", .kind = Kind::Label, .left = 6, .top = 5, .text = "Numer seryjny"},
    {.name = "fmeNumerSeryjny", .kind = Kind::MaskEdit, .left = 92, .top = 2, .width = 52, .text = "00001",
     .mask = kSerialMask},
    {.name = "lWersjaOpis", .kind = Kind::Label, .left = 156, .top = 5, .text = "Wersja"},
    {.name = "lWersja", .kind = Kind::Label, .left = 200, .top = 5, .text = kNotSet},
    {.name = "lIdentyfikatorOpis", .kind = Kind::Label, .left = 292, .top = 5, .text = "Identyfikator pamięci"},
    {.name = "lIdentyfikator", .kind = Kind::Label, .left = 426, .top = 5, .text = kNotSet},
    {.name = "lMacOpis", .kind = Kind::Label, .left = 156, .top = 25, .text = "Adres MAC"},
    {.name = "lMac", .kind = Kind::Label, .left = 226, .top = 25, .text = kNotSet},
};

}  // namespace

SmPages::SmPages(TMainForm& window, const SmWindowData& data, SmDefaults defaults)
    : GenerationPages(window), data_(data), defaults_(std::move(defaults)) {}

ui::Form& SmPages::form() const { return window().form(); }

void SmPages::ApplySiteDefaults() {
    get<ui::MaskEdit>("fmeModemPin").setText(defaults_.defaultPin);
    get<ui::Edit>("feAdministrator").setText(defaults_.adminName);
    get<ui::Edit>("feHasloAdmin").setText(defaults_.adminPassword);
    get<ui::Edit>("feUzytkownik").setText(defaults_.userName);
    get<ui::Edit>("feHasloUzytk").setText(defaults_.userPassword);
}

// ---- identity ----------------------------------------------------------------------------------

void SmPages::BuildIdentityStrip(ui::Control& strip) { BuildPage(form(), strip, kIdentityStrip); }

void SmPages::ApplyIdentity(settings::ConnectionRecord& record, settings::MutableBytes block) {
    auto& serial = get<ui::MaskEdit>("fmeNumerSeryjny");
    const auto applied = settings::ApplyIdentity(window().traits().id, SelectedVersion(), serial.text(), block,
                                                 receivedIdentifier_);
    if (!applied.applied) return;
    get<ui::Label>("lWersja").setCaption(applied.versionLabel);
    get<ui::Label>("lIdentyfikator").setCaption(applied.identifierText);
    record.versionString = applied.versionLabel.substr(0, settings::kVersionStringCapacity);
    if (applied.serialNumberText) serial.setText(*applied.serialNumberText);
    get<ui::Label>("lMac").setCaption(applied.macText);
}

void SmPages::ApplyIdentity() { window().store().ApplyIdentity(*this); }

void SmPages::ShowDecodedIdentity(int versionIndex, settings::Bytes block) {
    const settings::FirmwareVersion* version = window().store().profile().Version(versionIndex);
    if (!version) return;
    const auto identity = settings::ReadModuleIdentity(version->layout, block);
    const auto texts = settings::DescribeIdentity(identity, version->identifierWidth);
    get<ui::Label>("lWersja").setCaption(window().store().record().versionString);
    get<ui::Label>("lIdentyfikator").setCaption(texts.identifier);
    get<ui::Label>("lMac").setCaption(texts.mac);
    get<ui::MaskEdit>("fmeNumerSeryjny").setText(texts.serialNumber);
}

std::string SmPages::serialNumberText() const {
    const std::string& text = get<ui::MaskEdit>("fmeNumerSeryjny").text();
    const auto serial = settings::ParseSerialNumber(text);
    return serial ? settings::SerialNumberText(serial->stored) : text;
}

std::string SmPages::moduleSerialNumberText(std::span<const std::uint8_t> block, const std::string& moduleIdent) {
    const auto& profile = window().store().profile();
    const auto found = settings::FindFirmwareVersion(profile, moduleIdent, settings::BlockSource::Module);
    const settings::FirmwareVersion* version = found.index ? profile.Version(*found.index) : nullptr;
    if (!version) return {};
    const auto placement = settings::IdentityPlacementOf(version->layout);
    if (block.size() < placement.serialNumberAt() + 2) return {};
    return settings::SerialNumberText(settings::ReadSerialNumber(version->layout, block));
}

void SmPages::NoteReceivedIdentifier(std::uint16_t identifier) { receivedIdentifier_ = identifier; }

// ---- guard -------------------------------------------------------------------------------------

void SmPages::Guard(ui::ComboBox& list, std::function<void()> rule, ui::ComboBox* storedOnEnter) {
    ui::ComboBox* entered = storedOnEnter ? storedOnEnter : &list;
    list.onEnter = [this, entered] { FEnteredIndex = entered->itemIndex(); };
    list.onChange = [this, &list, rule = std::move(rule)] {
        if (list.itemIndex() == list.indexBeforeChange()) return;
        FEnteredIndex = list.itemIndex();
        rule();
    };
}

void SmPages::GuardedVersionChange(int position) {
    if (position == get<ui::ComboBox>("fcbWersja").indexBeforeChange()) return;
    FEnteredIndex = position;
    ApplyFirmwareVersion(position);
    ApplyIdentity();
}

// ---- online-reading boxes ----------------------------------------------------------------------

void SmPages::WireSharedParts() {
    if (auto* all = dynamic_cast<ui::CheckBox*>(form().find(kAllOnline))) all->onClick = [this] { ArmParamTimer(); };
    if (!data_.modemModeDefaults.empty()) {
        Guard(get<ui::ComboBox>("fcbObslugaModemu"), [this] { fcbObslugaModemuChange(); });
        get<ui::CheckBox>("cbDefModem").onClick = [this] { cbDefModemClick(); };
    }
}

// The poll acts within one period of a change of the box and sleeps otherwise, so an idle window
// does not wake a hundred times a second.
void SmPages::ArmParamTimer() {
    if (!window().tmParam().enabled()) window().tmParam().setEnabled(true);
}

void SmPages::tmParamTimer() {
    window().tmParam().setEnabled(false);
    auto* all = dynamic_cast<ui::CheckBox*>(form().find(kAllOnline));
    if (!all) return;
    const std::uint8_t state = all->checked() ? 1 : 0;
    if (state == FAllOnlineChecked) return;
    FAllOnlineChecked = state;
    SetAllOnlineChecks(state != 0);
}

void SmPages::SetAllOnlineChecks(bool ticked) {
    for (OnlineBox box : data_.onlineBoxes)
        get<ui::CheckBox>(settings::OnlineBoxOf(box).controlName).setChecked(ticked);
    auto& all = get<ui::CheckBox>(kAllOnline);
    all.setCaption(all.checked() ? "Odznacz wszystkie" : "Zaznacz wszystkie");
}

settings::OnlineBoxes SmPages::OnlineBoxStates() const {
    settings::OnlineBoxes states{};
    for (OnlineBox box : data_.onlineBoxes)
        states[static_cast<std::size_t>(box)] = get<ui::CheckBox>(settings::OnlineBoxOf(box).controlName).checked();
    return states;
}

void SmPages::SetOnlineBoxStates(const settings::OnlineBoxes& boxes) {
    for (OnlineBox box : data_.onlineBoxes)
        get<ui::CheckBox>(settings::OnlineBoxOf(box).controlName).setChecked(boxes[static_cast<std::size_t>(box)]);
}

// ---- schedules ---------------------------------------------------------------------------------

void SmPages::ApplyScheduleMode(std::string_view modeList, std::string_view hourBase) {
    const int mode = get<ui::ComboBox>(modeList).itemIndex();
    auto hour = [&](int n) -> ui::ComboBox& { return get<ui::ComboBox>(Numbered(hourBase, n)); };
    if (mode == 1) {
        for (int n = 1; n <= 4; ++n) hour(n).setEnabled(true);
        return;
    }
    if (mode != 0 && mode != 2 && mode != 3) return;
    if (mode == 0) {
        hour(1).setItemIndex(0);
        hour(1).setEnabled(false);
    } else {
        hour(1).setEnabled(true);
    }
    for (int n = 2; n <= 4; ++n) {
        hour(n).setItemIndex(0);
        hour(n).setEnabled(false);
    }
}

void SmPages::ShowHour(std::string_view list, std::uint8_t stored) {
    get<ui::ComboBox>(list).setItemIndex(settings::HourList::PositionOf(stored));
}

std::uint8_t SmPages::StoredHour(std::string_view list) {
    auto& box = get<ui::ComboBox>(list);
    const auto choice = settings::HourList::Resync(box.text(), box.itemIndex());
    if (choice.position != box.itemIndex()) box.setItemIndex(choice.position);
    return choice.stored;
}

// ---- meter flags -------------------------------------------------------------------------------

void SmPages::ShowMeterFlags(int n, std::string_view readTypeBase, std::uint8_t stored) {
    const auto flags = settings::MeterFlags::Decode(stored);
    setListCode(Numbered(readTypeBase, n), static_cast<std::uint8_t>(flags.readType));
    get<ui::CheckBox>(Numbered("fcbOnline", n)).setChecked(flags.online);
    get<ui::CheckBox>(Numbered("fcbStraznik", n)).setChecked(flags.powerGuard);
}

std::uint8_t SmPages::StoredMeterFlags(int n, std::string_view readTypeBase) const {
    settings::MeterFlags flags;
    flags.readType = get<ui::ComboBox>(Numbered(readTypeBase, n)).itemIndex();
    flags.online = get<ui::CheckBox>(Numbered("fcbOnline", n)).checked();
    flags.powerGuard = get<ui::CheckBox>(Numbered("fcbStraznik", n)).checked();
    return flags.Encode();
}

// ---- modem handling ----------------------------------------------------------------------------

void SmPages::fcbObslugaModemuChange() {
    if (!get<ui::CheckBox>("cbDefModem").checked()) return;
    const int mode = get<ui::ComboBox>("fcbObslugaModemu").itemIndex();
    if (mode < 0 || mode >= static_cast<int>(data_.modemModeDefaults.size())) return;
    const ModemModeDefault& d = data_.modemModeDefaults[static_cast<std::size_t>(mode)];
    get<ui::Edit>("feModemInitString").setText(std::string(d.initString));
    if (d.resetsPin) get<ui::MaskEdit>("fmeModemPin").setText(defaults_.defaultPin);
}

void SmPages::cbDefModemClick() {
    if (!get<ui::CheckBox>("cbDefModem").checked()) return;
    const int mode = get<ui::ComboBox>("fcbObslugaModemu").itemIndex();
    if (mode < 0 || mode >= static_cast<int>(data_.modemModeDefaults.size())) return;
    get<ui::Edit>("feModemInitString").setText(std::string(data_.modemModeDefaults[static_cast<std::size_t>(mode)].initString));
}

void SmPages::TickDefaultModemBox() {
    auto& box = get<ui::CheckBox>("cbDefModem");
    box.setChecked(false);
    const int mode = get<ui::ComboBox>("fcbObslugaModemu").itemIndex();
    if (mode < 0 || mode >= static_cast<int>(data_.modemModeDefaults.size())) return;
    if (get<ui::Edit>("feModemInitString").text() == data_.modemModeDefaults[static_cast<std::size_t>(mode)].initString)
        box.setChecked(true);
}

// ---- validation --------------------------------------------------------------------------------

void SmPages::Validate(ErrorList& errors) {
    const auto& store = window().store();
    if (const settings::FirmwareVersion* version = store.profile().Version(SelectedVersion())) {
        if (!version->IdentifierMatches(settings::ReadMemoryIdentifier(*version, store.buffer())))
            errors.add("Identyfikator pamięci");
    }
    for (const CheckRow& row : data_.checks) {
        const auto check = [&](const std::string& field, int n) {
            const std::string text = textOf(field);
            if (!settings::sm::Passes(row.check, text)) errors.add(Line(row.line, text, n));
        };
        if (row.repeat == 0) {
            check(std::string(row.field), 0);
            continue;
        }
        for (int n = 1; n <= row.repeat; ++n) check(Numbered(row.field, n), n);
    }
}

// ---- accessors ---------------------------------------------------------------------------------

std::string SmPages::textOf(std::string_view name) const {
    ui::Component* c = form().find(name);
    if (auto* edit = dynamic_cast<ui::Edit*>(c)) return edit->text();
    if (auto* list = dynamic_cast<ui::ComboBox*>(c)) return list->text();
    if (auto* spin = dynamic_cast<ui::SpinEdit*>(c)) return spin->text();
    throw std::logic_error("no text field " + std::string(name));
}

void SmPages::setListCode(std::string_view list, std::uint8_t code) {
    auto& box = get<ui::ComboBox>(list);
    box.setItemIndex(settings::ListPositionFromCode(code, static_cast<int>(box.items().size())));
}

std::uint8_t SmPages::listCode(std::string_view list) const {
    return settings::ListCodeFromPosition(get<ui::ComboBox>(list).itemIndex());
}

settings::IpAddressWords SmPages::addressOf(std::string_view maskEdit) const {
    return settings::IpAddressWords::FromText(get<ui::MaskEdit>(maskEdit).text()).value_or(settings::IpAddressWords{});
}

void SmPages::selectText(std::string_view list, std::string_view text) {
    auto& box = get<ui::ComboBox>(list);
    box.setItemIndex(box.indexOf(text));
}

}  // namespace qor::configurator::sm
