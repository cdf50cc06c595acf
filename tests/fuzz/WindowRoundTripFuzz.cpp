// A settings block through each configurator window and back, for every program and every version
// it decodes: the window's own block of the version (chosen in its version list, then encoded)
// with bytes set from the input, given the version's identifier and check byte, is decoded as a
// module's block and encoded again. Steering bytes: the program, the version; then triples of
// offset (two bytes) and value.
//
// Invariants: the block is accepted; the window's own block, unchanged, comes back byte for byte;
// whatever a changed block becomes on its first way through the window (a value outside a list or a
// limit, the bytes behind a text's NUL) is settled: a second way through gives the same bytes.

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzWindow.h"
#include "tests/fuzz/ProgramModel.h"
#include "ui/Controls.h"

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
    const std::string_view rest = in.rest();
    for (std::size_t i = 0; i + 3 <= rest.size() && i < 3 * 64; i += 3) {
        const std::size_t offset = (static_cast<unsigned char>(rest[i]) << 8 | static_cast<unsigned char>(rest[i + 1])) % v.length;
        changed[offset] = static_cast<std::uint8_t>(rest[i + 2]);
    }
    seal(v, changed);

    const Block once = throughWindow(w, v.ident, changed);
    if (changed == own) QOR_REQUIRE(once == own, "the window's own block did not come back byte for byte");
    const Block twice = throughWindow(w, v.ident, once);
    QOR_REQUIRE(twice == once, "a block through the window a second time changed again");
    return 0;
}
