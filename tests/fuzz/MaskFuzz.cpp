// The masked edit's engine as a person drives it: keystrokes, pastes, the editor's whole text and
// leaving the control, over the masks the programs use. The input is steering bytes: the first
// picks the mask, then each operation takes a byte and its characters.
//
// Invariant: after every operation the text code reads, the text the editor shows and whether
// onChange ran equal what a small model of the mask gives, written here from the notation's rules
// alone: digits fill the input positions from the caret, literals are passed over (a typed literal
// moves past itself), anything else is refused; a paste goes in whole, its control characters
// dropped, or not at all when a key of it is refused or finds no place, where a blank or the
// mask's blank character leaves the position it reaches unfilled; in a "!" mask each field's
// filled digits stand right-aligned over its optional positions in the text at every moment, and
// in the editor once the person has left.

#include "tests/fuzz/FuzzCheck.h"
#include "ui/Form.h"

#include <string>
#include <string_view>
#include <vector>

using namespace qor;

namespace {

constexpr std::string_view kMasks[] = {
    "!9999;1;_",           "!000.000.000.000;1;_",   "!0000;1;_", "0000;1;_", "!00000;1;_",
    "!00/90/90 90:00:00;1;_", "!00-00-00 00:00:00;1;_", "9999;1;_",  "!99-99.0;1;_",
};

// What a person may press: digits, the separators, a blank and the mask's blank character, a
// letter, control characters and characters cp1250 cannot hold or can.
constexpr std::string_view kKeys[] = {"0", "1", "2", "5", "9", "-", ":", ".", " ", "_", "a",
                                      "\t", "\n", "\x7F", "\xD0\x96" /* Ж */, "\xE2\x82\xAC" /* € */};

struct Model {
    struct Slot {
        bool literal;
        char ch;        // the literal, or the mask letter
        std::string cell;  // a digit, or empty
    };
    std::vector<Slot> slots;
    bool bang = false;
    std::size_t caret = 0;

    explicit Model(std::string_view notation) {
        std::string_view mask = notation.substr(0, notation.find(';'));
        if (!mask.empty() && mask[0] == '!') {
            bang = true;
            mask.remove_prefix(1);
        }
        for (char c : mask) {
            if (c == '0' || c == '9') slots.push_back({false, c, {}});
            else slots.push_back({true, c == '/' ? '-' : c, {}});
        }
    }
    static bool digit(std::string_view k) { return k.size() == 1 && k[0] >= '0' && k[0] <= '9'; }

    bool type(std::string_view key) {
        while (caret < slots.size() && slots[caret].literal && key != std::string_view(&slots[caret].ch, 1)) ++caret;
        if (caret >= slots.size()) return false;
        if (slots[caret].literal) {
            ++caret;
            return false;
        }
        if (!digit(key)) return false;
        slots[caret++].cell = std::string(key);
        return true;
    }
    // A paste: the keys a person may enter at all, each going where a keystroke would, and kept
    // only when each one finds its place (a position that takes it or that a blank leaves
    // unfilled, or the literal it is) and some position was taken.
    void paste(const std::vector<std::string>& keys) {
        Model trial = *this;
        bool taken = false;
        for (const std::string& key : keys) {
            if (key == "\t" || key == "\n" || key == "\x7F" || key == "\xD0\x96") continue;  // never entered
            std::size_t& at = trial.caret;
            while (at < slots.size() && slots[at].literal && key != std::string_view(&slots[at].ch, 1)) ++at;
            if (at >= slots.size()) return;
            if (slots[at].literal) {
                ++at;
                continue;
            }
            if (key == " " || key == "_") trial.slots[at++].cell.clear();
            else if (digit(key)) trial.slots[at++].cell = key;
            else return;
            taken = true;
        }
        if (taken) *this = trial;
    }
    // The cells as a "!" mask aligns them: each field's digits after its leading blanks, as many
    // blanks as the field's optional positions allow.
    std::vector<std::string> aligned() const {
        std::vector<std::string> out;
        for (const Slot& s : slots) out.push_back(s.cell);
        if (!bang) return out;
        for (std::size_t at = 0; at < slots.size();) {
            if (slots[at].literal) {
                ++at;
                continue;
            }
            std::size_t end = at, optional = 0;
            std::vector<std::string> digits;
            for (; end < slots.size() && !slots[end].literal; ++end) {
                if (slots[end].ch == '9') ++optional;
                if (!slots[end].cell.empty()) digits.push_back(slots[end].cell);
            }
            if (optional > 0) {
                const std::size_t lead = std::min(end - at - digits.size(), optional);
                for (std::size_t i = at; i < end; ++i) out[i].clear();
                for (std::size_t i = 0; i < digits.size(); ++i) out[at + lead + i] = digits[i];
            }
            at = end;
        }
        return out;
    }
    std::string render(const std::vector<std::string>& cells, char blank) const {
        std::string out;
        for (std::size_t i = 0; i < slots.size(); ++i)
            out += slots[i].literal ? std::string(1, slots[i].ch) : cells[i].empty() ? std::string(1, blank) : cells[i];
        return out;
    }
    std::string text() const { return render(aligned(), ' '); }
    std::string editText() const {
        std::vector<std::string> cells;
        for (const Slot& s : slots) cells.push_back(s.cell);
        return render(cells, '_');
    }
    void leave() {
        const auto cells = aligned();
        for (std::size_t i = 0; i < slots.size(); ++i) slots[i].cell = cells[i];
        caret = 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string_view notation = kMasks[in.byte() % std::size(kMasks)];
    fuzz::context = notation;
    ui::Form form("F");
    auto& edit = form.add<ui::MaskEdit>("fmeMaska", nullptr, 0, 0, 100, 21);
    auto& other = form.add<ui::Edit>("feInne", nullptr, 0, 30, 100, 21);
    edit.setEditMask(notation);
    int changes = 0;
    edit.onChange = [&] { ++changes; };
    form.userFocus(edit);
    Model model(notation);

    for (int ops = 0; ops < 64 && !in.rest().empty(); ++ops) {
        const std::string before = model.text();
        const int changesBefore = changes;
        const std::uint8_t op = in.byte();
        switch (op % 4) {
        case 0: {  // one keystroke
            const std::string_view key = kKeys[in.byte() % std::size(kKeys)];
            edit.userType(key);
            model.type(key);
            break;
        }
        case 1: {  // a paste of a few keys
            std::string pasted;
            for (int n = in.byte() % 8; n > 0; --n) pasted += kKeys[in.byte() % std::size(kKeys)];
            edit.userPaste(pasted);
            std::vector<std::string> keys;
            for (std::size_t i = 0; i < pasted.size();) {
                std::size_t n = 1;
                while (i + n < pasted.size() && (static_cast<unsigned char>(pasted[i + n]) & 0xC0) == 0x80) ++n;
                keys.push_back(pasted.substr(i, n));
                i += n;
            }
            model.paste(keys);
            break;
        }
        case 2: {  // the editor's whole text: each position a digit or the blank, now and then a wrong length
            std::string shown;
            const bool wrongLength = (op & 0x80) != 0;
            const std::size_t length = model.slots.size() + (wrongLength ? 1 : 0);
            std::vector<std::string> cells;
            for (std::size_t i = 0; i < length; ++i) {
                const std::uint8_t b = in.byte();
                const std::string ch = b % 3 == 0 ? "_" : std::string(1, static_cast<char>('0' + b % 10));
                if (i < model.slots.size() && model.slots[i].literal) shown += model.slots[i].ch;
                else shown += ch;
                cells.push_back(ch == "_" ? "" : ch);
            }
            edit.userEdit(shown);
            if (!wrongLength)
                for (std::size_t i = 0; i < model.slots.size(); ++i)
                    if (!model.slots[i].literal) model.slots[i].cell = cells[i];
            break;
        }
        case 3:  // the person moves on, then comes back
            form.userFocus(other);
            form.userFocus(edit);
            model.leave();
            break;
        }
        QOR_REQUIRE(edit.text() == model.text(), "the text code reads follows the mask at once");
        QOR_REQUIRE(edit.editText() == model.editText(), "the editor shows the digits where they stand");
        QOR_REQUIRE((changes != changesBefore) == (model.text() != before), "onChange runs when the text changes");
    }
    return 0;
}
