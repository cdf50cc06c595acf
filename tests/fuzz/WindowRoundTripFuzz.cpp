// A settings block through each configurator window and back, for every program and every version
// it decodes: the window's own block of the version (chosen in its version list, then encoded)
// with bytes set from the input, given the version's identifier and check byte, is decoded as a
// module's block; then controls of the window take values from the input, as a person's editing
// leaves them, and the block is encoded, decoded and encoded again. Steering bytes: the program,
// the version, how many byte triples (offset in two bytes, value) follow; the rest are pieces
// (between NUL bytes) given to the controls in turn through a person's actions: a box clicked by
// the piece's first bit, a list's entry its first byte picks, an edit's text, a spin edit's value.
//
// Invariants: the block is accepted; the window's own block, unchanged, comes back byte for byte;
// whatever a changed block or an edited window becomes on its way into a block (a value outside a
// list or a limit, the bytes behind a text's NUL) is settled: what the window encodes, decoded and
// encoded again, gives the same bytes, so every field a person can set is read back as written,
// but for what the decoding rules change on purpose (settledByRules).

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzWindow.h"
#include "tests/fuzz/ProgramModel.h"
#include "ui/Controls.h"

#include <algorithm>
#include <string>
#include <vector>

using qor::settings::ProgramId;
namespace model = qor::fuzz::model;

namespace {

using Block = std::vector<std::uint8_t>;

void seal(const model::Version& v, Block& b) {
    b[0] = static_cast<std::uint8_t>(v.identifier & 0xFF);
    if (v.identifierWidth == 2) b[1] = static_cast<std::uint8_t>(v.identifier >> 8);
    if (v.checkByte) b[v.length - 1] = model::Xor(b.data(), v.length - 1);
}

Block throughWindow(qor::configurator::TMainForm& w, std::string_view ident, const Block& block) {
    w.MainParam().ModuleIdent = std::string(ident);
    QOR_REQUIRE(w.DecodeSettings(block) == 0, "a block of a listed version with its identifier was refused");
    Block out = w.EncodeSettings();
    QOR_REQUIRE(out.size() >= block.size(), "the window encoded a shorter block than its version's");
    out.resize(block.size());
    return out;
}

// The tab that shows a control is brought to the front, as a person would before editing it.
void showTabOf(qor::configurator::TMainForm& w, const qor::ui::Control& c) {
    auto* tabs = dynamic_cast<qor::ui::TabControl*>(w.form().find("ftcParametry"));
    if (!tabs) return;
    const auto& panels = w.traits().panels;
    for (const qor::ui::Control* p = c.parent(); p; p = p->parent())
        for (std::size_t i = 0; i < panels.size(); ++i)
            if (p->name() == panels[i] && tabs->tabIndex() != static_cast<int>(i)) tabs->userSelectTab(static_cast<int>(i));
}

// Controls other than the version list take values from the pieces through a person's actions,
// so the window's rules run as they do for a person (a spin edit's value is set as leaving it
// leaves it, clamped); a control a person cannot reach stays as it is.
void editControls(qor::configurator::TMainForm& w, std::string_view rest) {
    if (rest.empty()) return;
    const std::vector<std::string> pieces = qor::fuzz::Pieces(rest);
    std::size_t next = 0;
    for (qor::ui::Control* c : w.form().controls()) {
        if (c->name() == "fcbWersja") continue;
        const std::string& piece = pieces[next % pieces.size()];
        const unsigned pick = piece.empty() ? 0 : static_cast<unsigned char>(piece[0]);
        if (auto* box = dynamic_cast<qor::ui::CheckBox*>(c)) {
            showTabOf(w, *c);
            if (pick & 1) box->userClick();
        } else if (auto* list = dynamic_cast<qor::ui::ComboBox*>(c)) {
            showTabOf(w, *c);
            // Entries only: a typed text outside a list (a speed, a prefix of another length) is
            // stored as the layout can hold it and reads back as the rules say, not as typed.
            if (!list->items().empty()) list->userChoose(static_cast<int>(pick % list->items().size()));
        } else if (auto* edit = dynamic_cast<qor::ui::Edit*>(c)) {
            showTabOf(w, *c);
            edit->userEdit(piece);
        } else if (auto* spin = dynamic_cast<qor::ui::SpinEdit*>(c)) {
            int v = 0;
            for (char ch : piece.substr(0, 3)) v = v * 256 + static_cast<unsigned char>(ch);
            if (c->enabled() && c->visible()) spin->setValue(spin->minValue() + v % (spin->maxValue() - spin->minValue() + 2));
        } else {
            continue;
        }
        ++next;
    }
}

// What decoding a block the window wrote changes on purpose, taken into the block as decoding
// leaves it (`back`): in the Qor-m windows an empty SMTP account unticks authentication, so the
// password is not written again; and a prefix meter's number is read by position (three prefix
// characters, separator, number), so one typed into a row whose prefix list is empty (an 02.11 row
// keeps its configuration) reads back shifted. Neither changes on a further way through.
void settledByRules(const model::Version& v, const Block& back, Block& b) {
    std::size_t account = 0;
    if (v.identifier == 0x0212) account = 361 + 61;
    if (v.identifier == 0x0211) account = 359 + 61;
    if (v.identifier == 0x0210) account = 432;
    if (account != 0 && b[account] == 0) std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(account + 61), 21, std::uint8_t{0});
    if (v.identifier == 0x0212 || v.identifier == 0x0211)
        for (std::size_t number = 283; number < 283 + 4 * 16; number += 16)
            std::copy_n(back.begin() + static_cast<std::ptrdiff_t>(number), 12, b.begin() + static_cast<std::ptrdiff_t>(number));
    seal(v, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qor::fuzz::Input in(data, size);
    const std::size_t program = in.byte() % model::Programs().size();
    const model::Program& p = model::Programs()[program];
    const std::size_t position = in.byte() % p.versions.size();
    const model::Version& v = p.versions[position];
    static std::string where;
    where = std::string(v.ident);
    qor::fuzz::context = where;

    qor::fuzz::FuzzWindow fw(static_cast<ProgramId>(program));
    qor::configurator::TMainForm& w = fw.window;
    auto& versions = w.form().get<qor::ui::ComboBox>("fcbWersja");
    Block own;
    if (static_cast<int>(position) < static_cast<int>(versions.items().size()) && versions.itemIndex() != static_cast<int>(position))
        versions.userChoose(static_cast<int>(position));
    if (versions.itemIndex() == static_cast<int>(position)) {
        own = w.EncodeSettings();
        own.resize(v.length);
    } else {
        // A version the window only decodes: its block starts as zeros.
        own.assign(v.length, 0);
    }
    seal(v, own);

    Block changed = own;
    const std::size_t triples = in.byte() % 32;
    for (std::size_t i = 0; i < triples; ++i) {
        const std::size_t offset = (in.byte() << 8 | in.byte()) % v.length;
        changed[offset] = in.byte();
    }
    seal(v, changed);

    const Block once = throughWindow(w, v.ident, changed);
    if (changed == own) QOR_REQUIRE(once == own, "the window's own block did not come back byte for byte");
    editControls(w, in.rest());
    Block edited = w.EncodeSettings();
    edited.resize(v.length);
    seal(v, edited);
    const Block again = throughWindow(w, v.ident, edited);
    if (versions.itemIndex() == static_cast<int>(position)) {
        settledByRules(v, again, edited);
        QOR_REQUIRE(throughWindow(w, v.ident, again) == again, "a block settled by the rules changed on a further way");
    }
    if (again != edited) {
        const auto at = static_cast<std::size_t>(std::mismatch(again.begin(), again.end(), edited.begin()).first - again.begin());
        where += ", offset " + std::to_string(at) + ": " + std::to_string(edited[at]) + " came back as " + std::to_string(again[at]);
        qor::fuzz::context = where;
        QOR_REQUIRE(false, "a block the window encoded came back otherwise through the window");
    }
    return 0;
}
