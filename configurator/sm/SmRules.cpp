/*
 * Wires the sm windows' shared rules and keeps dependent controls in step: the all-online box and
 * the online-reading boxes, the meter type rows, the schedule hour lists and the modem init
 * string. WireSharedParts hooks handlers only for parts the window's data has, and Guard wraps a
 * combo so that its rule runs only when the index really changes, with FEnteredIndex tracking that
 * index. The all-online box does not tick anything itself. Its click arms tmParam, and
 * tmParamTimer later compares the box with FAllOnlineChecked and applies a change at most once per
 * tick.
 */
#include "configurator/sm/SmPages.h"

#include "configurator/MainForm.h"

namespace qor::configurator::sm {

using settings::OnlineBox;

namespace {

// Looked up with find and a cast in WireSharedParts and tmParamTimer, so a window without this box
// gets no handler and the poll returns early. SetAllOnlineChecks uses get instead.
constexpr std::string_view kAllOnline = "fcbWszystkieOnline";

}  // namespace

// ---- wiring and the guard ----------------------------------------------------------------------

void SmPages::WireSharedParts() {
    // The click only arms tmParam. The ticking of every online box happens in tmParamTimer, which
    // reads the box's state.
    if (auto* all = dynamic_cast<ui::CheckBox*>(form().find(kAllOnline))) all->onClick = [this] { ArmParamTimer(); };
    // Only windows whose data lists defaults by modem mode get these two handlers. In the others
    // fcbObslugaModemu and cbDefModem stay unwired.
    if (!data_.modemModeDefaults.empty()) {
        Guard(get<ui::ComboBox>("fcbObslugaModemu"), [this] { fcbObslugaModemuChange(); });
        get<ui::CheckBox>("cbDefModem").onClick = [this] { cbDefModemClick(); };
    }
}

// storedOnEnter lets a different combo's index be recorded when the list is entered; null means
// the list itself. The list is captured by reference, so it must outlive its handlers.
void SmPages::Guard(ui::ComboBox& list, std::function<void()> rule, ui::ComboBox* storedOnEnter) {
    ui::ComboBox* entered = storedOnEnter ? storedOnEnter : &list;
    // On focus, FEnteredIndex takes the index of the entered combo (the list or storedOnEnter).
    list.onEnter = [this, entered] { FEnteredIndex = entered->itemIndex(); };
    list.onChange = [this, &list, rule = std::move(rule)] {
        // Choosing the already selected item runs no rule. For example, with the list at 2,
        // picking 2 again returns here, while picking 3 sets FEnteredIndex to 3 and then runs the
        // rule.
        if (list.itemIndex() == list.indexBeforeChange()) return;
        FEnteredIndex = list.itemIndex();
        rule();
    };
}

// ---- meter rows --------------------------------------------------------------------------------

void SmPages::ResetMeterTypes(const std::function<void(int)>& typeRule) {
    // Rows fcbTypLicz1 to fcbTypLicz4 are reset one at a time. Each row's index is set to 0 before
    // typeRule(n), so the rule sees the reset type.
    for (int n = 1; n <= 4; ++n) {
        get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItemIndex(0);
        typeRule(n);
    }
}

// ---- online-reading boxes ----------------------------------------------------------------------

// The poll acts within one period of a change of the box and sleeps otherwise, so an idle window
// does not wake a hundred times a second.
void SmPages::ArmParamTimer() {
    // A running timer is left as it is, so several clicks within one period still lead to a single
    // pending tick.
    if (!window().tmParam().enabled()) window().tmParam().setEnabled(true);
}

void SmPages::tmParamTimer() {
    // Each tick disables the timer, making it one-shot per ArmParamTimer.
    window().tmParam().setEnabled(false);
    auto* all = dynamic_cast<ui::CheckBox*>(form().find(kAllOnline));
    if (!all) return;
    // FAllOnlineChecked holds the last applied state as 0 or 1. If the box is unchanged since
    // then, single boxes the user set stay as they are. For example, box ticked with stored 0
    // stores 1 and ticks every box.
    const std::uint8_t state = all->checked() ? 1 : 0;
    if (state == FAllOnlineChecked) return;
    FAllOnlineChecked = state;
    SetAllOnlineChecks(state != 0);
}

// Only boxes listed in data_.onlineBoxes are touched. The caption is chosen afterwards from the
// all-online box's own state.
void SmPages::SetAllOnlineChecks(bool ticked) {
    for (OnlineBox box : data_.onlineBoxes)
        get<ui::CheckBox>(settings::OnlineBoxOf(box).controlName).setChecked(ticked);
    auto& all = get<ui::CheckBox>(kAllOnline);
    all.setCaption(all.checked() ? "Odznacz wszystkie" : "Zaznacz wszystkie");
}

// The result is indexed by the OnlineBox value. Entries for boxes this window lacks keep their
// value-initialised state.
settings::OnlineBoxes SmPages::OnlineBoxStates() const {
    settings::OnlineBoxes states{};
    for (OnlineBox box : data_.onlineBoxes)
        states[static_cast<std::size_t>(box)] = get<ui::CheckBox>(settings::OnlineBoxOf(box).controlName).checked();
    return states;
}

// Entries of boxes not in data_.onlineBoxes are ignored.
void SmPages::SetOnlineBoxStates(const settings::OnlineBoxes& boxes) {
    for (OnlineBox box : data_.onlineBoxes)
        get<ui::CheckBox>(settings::OnlineBoxOf(box).controlName).setChecked(boxes[static_cast<std::size_t>(box)]);
}

// ---- schedules ---------------------------------------------------------------------------------

void SmPages::ApplyScheduleMode(std::string_view modeList, std::string_view hourBase) {
    // Mode 1 enables all four hours. Mode 0 resets hour 1 to index 0 and disables it, while 2 and
    // 3 keep it enabled. Modes 0, 2 and 3 reset and disable hours 2 to 4. Any other index, such as
    // -1, changes nothing.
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

// ---- modem handling ----------------------------------------------------------------------------

void SmPages::fcbObslugaModemuChange() {
    // Acts only while cbDefModem is ticked. An index outside the defaults table, such as -1, is
    // ignored.
    if (!get<ui::CheckBox>("cbDefModem").checked()) return;
    const int mode = get<ui::ComboBox>("fcbObslugaModemu").itemIndex();
    if (mode < 0 || mode >= static_cast<int>(data_.modemModeDefaults.size())) return;
    const ModemModeDefault& d = data_.modemModeDefaults[static_cast<std::size_t>(mode)];
    get<ui::Edit>("feModemInitString").setText(std::string(d.initString));
    // Only modes marked resetsPin put defaults_.defaultPin into fmeModemPin. The other modes keep
    // the entered PIN.
    if (d.resetsPin) get<ui::MaskEdit>("fmeModemPin").setText(defaults_.defaultPin);
}

// Unlike the mode change, ticking the box sets only the init string and never the PIN. Unticking
// leaves the text as it is.
void SmPages::cbDefModemClick() {
    if (!get<ui::CheckBox>("cbDefModem").checked()) return;
    const int mode = get<ui::ComboBox>("fcbObslugaModemu").itemIndex();
    if (mode < 0 || mode >= static_cast<int>(data_.modemModeDefaults.size())) return;
    get<ui::Edit>("feModemInitString").setText(std::string(data_.modemModeDefaults[static_cast<std::size_t>(mode)].initString));
}

// Derives the box from the current text. It ends ticked only when feModemInitString equals the
// selected mode's default; with no valid mode it stays unticked. The PIN is not compared.
void SmPages::TickDefaultModemBox() {
    auto& box = get<ui::CheckBox>("cbDefModem");
    box.setChecked(false);
    const int mode = get<ui::ComboBox>("fcbObslugaModemu").itemIndex();
    if (mode < 0 || mode >= static_cast<int>(data_.modemModeDefaults.size())) return;
    if (get<ui::Edit>("feModemInitString").text() == data_.modemModeDefaults[static_cast<std::size_t>(mode)].initString)
        box.setChecked(true);
}

}  // namespace qor::configurator::sm
