#include "configurator/qorm/QorMPages.h"

#include "configurator/Clock.h"

namespace qor::configurator::qorm {

void QorMPages::ClockTick(const LocalDateTime& now) {
    if (get<ui::CheckBox>("fcbZegarSystemowy").checked()) get<ui::MaskEdit>("fmeZegar").setText(FormatModuleClock(now));
}

bool QorMPages::clockSelected() const { return get<ui::CheckBox>("fcbUstawZegar").checked(); }

std::uint8_t QorMPages::ShowModuleClock(std::span<const std::uint8_t> frame) {
    const auto text = settings::qorm::ModuleClockText(frame);
    if (!text) return 1;
    get<ui::CheckBox>("fcbZegarSystemowy").setChecked(false);
    get<ui::MaskEdit>("fmeZegar").setText(*text);
    return 0;
}

// The PC clock may have moved the field on since the validation; any text that passes the same
// check is sent, never one that fails it.
settings::qorm::ClockFrame QorMPages::BuildClockFrame() {
    if (const auto frame = settings::qorm::ClockFrameFromText(get<ui::MaskEdit>("fmeZegar").text())) return *frame;
    return validatedClock_.value_or(settings::qorm::ClockFrame{});
}

}  // namespace qor::configurator::qorm
