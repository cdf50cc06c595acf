// The Qor-m module clock: the 7-byte frame read from a module into its text, the clock field's text
// into the frame sent, and both through the window of each Qor-m build (the field's mask, the
// validation's clock line). The input's first seven bytes are a frame; the rest is a clock text.
//
// Invariants, each against the rule worked out from the bytes alone: a frame is shown exactly when
// its first six bytes are in range (year 0-99, month 1-12, day 1-31, hour 0-23, minute and second
// 0-59), as "YY-MM-DD hh:mm:ss"; a text gives a frame exactly when each of its six two-character
// parts (leading blanks allowed) is a number in range, and the frame holds those numbers and their
// XOR; frame to text to frame gives the frame back; in a window a shown frame is the frame sent,
// and the validation names the clock text ("Data, czas") exactly when the text gives no frame.

#include "settings/qorm/QorMClock.h"
#include "settings/qorm/QorMValidation.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzWindow.h"
#include "ui/Controls.h"

#include <array>
#include <optional>
#include <string>

using namespace qor::settings::qorm;
using qor::settings::ProgramId;

namespace {

constexpr std::array<int, 6> kMin{0, 1, 1, 0, 0, 0};
constexpr std::array<int, 6> kMax{99, 12, 31, 23, 59, 59};

std::optional<std::array<int, 6>> numbersOfText(std::string_view text) {
    if (text.size() < 17) return std::nullopt;
    std::array<int, 6> out{};
    for (std::size_t i = 0; i < 6; ++i) {
        const char a = text[i * 3], b = text[i * 3 + 1];
        const bool digitA = a >= '0' && a <= '9', digitB = b >= '0' && b <= '9';
        if (!digitB || !(digitA || a == ' ')) return std::nullopt;
        out[i] = (digitA ? (a - '0') * 10 : 0) + (b - '0');
        if (out[i] < kMin[i] || out[i] > kMax[i]) return std::nullopt;
    }
    return out;
}

std::string textOf(const std::uint8_t* f) {
    std::string s;
    for (std::size_t i = 0; i < 6; ++i) {
        if (i > 0) s += i < 3 ? '-' : i == 3 ? ' ' : ':';
        s += static_cast<char>('0' + f[i] / 10);
        s += static_cast<char>('0' + f[i] % 10);
    }
    return s;
}

void checkWindow(ProgramId id, const std::optional<std::string>& shown, std::span<const std::uint8_t> frame,
                 const std::string& text) {
    qor::fuzz::FuzzWindow w(id);
    auto& pages = w.window.pages();
    auto& field = w.window.form().get<qor::ui::MaskEdit>("fmeZegar");
    const std::string before = field.text();
    QOR_REQUIRE(pages.ShowModuleClock(frame) == (shown ? 0 : 1), "the window took a frame the rule refuses, or refused one it takes");
    if (shown) {
        QOR_REQUIRE(field.text() == *shown, "the clock field does not show the frame's text");
        const ClockFrame sent = pages.BuildClockFrame();
        QOR_REQUIRE(std::equal(sent.begin(), sent.begin() + 6, frame.begin()), "the frame sent is not the frame shown");
    } else {
        QOR_REQUIRE(field.text() == before, "a refused frame changed the clock field");
    }
    // The text typed into the field, then validated with the clock to be set.
    field.setText(text);
    auto& box = w.window.form().get<qor::ui::CheckBox>("fcbUstawZegar");
    box.setChecked(true);
    const std::string typed = field.text();
    w.window.ValidateSettings();
    const bool named = w.window.errors().text().find("Data, czas \"" + typed + "\"") != std::string::npos;
    const bool invalid = typed == "  -  -     :  :  " || !numbersOfText(typed).has_value();
    QOR_REQUIRE(named == invalid, "the validation's clock line disagrees with the clock rule");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> frame(data, std::min<std::size_t>(size, 7));
    bool inRange = frame.size() >= 6;
    for (std::size_t i = 0; inRange && i < 6; ++i) inRange = frame[i] >= kMin[i] && frame[i] <= kMax[i];
    const std::optional<std::string> shown = ModuleClockText(frame);
    QOR_REQUIRE(shown.has_value() == inRange, "a frame was shown against its ranges, or refused within them");
    if (shown) {
        QOR_REQUIRE(*shown == textOf(data), "a frame shows other numbers than it holds");
        const auto back = ClockFrameFromText(*shown);
        QOR_REQUIRE(back.has_value() && std::equal(back->begin(), back->begin() + 6, data),
                    "a shown frame's text gave another frame");
    }

    const std::string text(reinterpret_cast<const char*>(data) + frame.size(), size - frame.size());
    const auto numbers = numbersOfText(text);
    const auto parsed = ClockFrameFromText(text);
    QOR_REQUIRE(parsed.has_value() == numbers.has_value(), "a clock text was taken against the rule, or refused within it");
    if (parsed) {
        std::uint8_t x = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            QOR_REQUIRE((*parsed)[i] == (*numbers)[i], "a clock text gave other numbers than it shows");
            x ^= (*parsed)[i];
        }
        QOR_REQUIRE((*parsed)[6] == x, "a clock frame's check byte is not the XOR of its numbers");
    }
    for (ProgramId id : {ProgramId::QorM0212, ProgramId::QorM0210}) checkWindow(id, shown, frame, text);
    return 0;
}
