// Every settings-block layout of every program (three Qor-m, eight sm), each fed the input as its
// block. Bytes behind the block in the program's buffer are the input's too.
//
// Invariants: decode, encode, decode settles: encoding what was decoded a second time gives the
// same bytes and the same values; the check byte of an encoded block matches; an sm encoder writes
// nothing behind its layout. A canonical block (texts NUL-ended and clean behind the NUL, reserved
// bytes zero, check bytes right) comes back from decode and encode byte for byte.

#include "settings/sm/Qor2SmBlocks.h"
#include "settings/sm/Qor3SmBlocks.h"
#include "settings/sm/Qor4SmBlocks.h"
#include "settings/qorm/QorMBlocks.h"
#include "settings/sm/QorSmBlocks.h"
#include "settings/SettingsCodec.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace qor::settings;

namespace {

using Buffer = std::vector<std::uint8_t>;

// Makes one table's fields canonical in place; nested records go through their own tables.
template <class Block>
void Canonicalise(const FieldTable<Block>& table, MutableBytes b);

void CanonicaliseRecord(MutableBytes field) {
    if (field.size() == MeterRecordM12Table().length)
        Canonicalise(MeterRecordM12Table(), field);
    else if (field.size() == MeterRecordM10Table().length)
        Canonicalise(MeterRecordM10Table(), field);
    else
        QOR_REQUIRE(false, "a nested record row matches no record table");
}

// Rows the decoder does not read (fixed bytes, flags the encoder works out): their bytes in a
// canonical block are whatever the encoder writes.
using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;
template <class Block>
void WriteOnlyRows(const FieldTable<Block>& table, std::size_t base, Ranges& out);

void WriteOnlyRecordRows(std::size_t width, std::size_t base, Ranges& out) {
    if (width == MeterRecordM12Table().length)
        WriteOnlyRows(MeterRecordM12Table(), base, out);
    else if (width == MeterRecordM10Table().length)
        WriteOnlyRows(MeterRecordM10Table(), base, out);
}

template <class Block>
void WriteOnlyRows(const FieldTable<Block>& table, std::size_t base, Ranges& out) {
    for (const auto& row : table.rows) {
        if (row.kind == FieldKind::Record)
            WriteOnlyRecordRows(row.width, base + row.offset, out);
        else if (row.write && (!row.read || row.read == &detail::SmSkipRead<Block>))
            out.push_back({base + row.offset, row.width});
    }
}

template <class Block>
void Canonicalise(const FieldTable<Block>& table, MutableBytes b) {
    for (const auto& row : table.rows) {
        const MutableBytes field = b.subspan(row.offset, row.width);
        switch (row.kind) {
            case FieldKind::Text: {
                auto nul = std::find(field.begin(), field.end(), std::uint8_t{0});
                if (nul == field.end()) nul = field.end() - 1;
                std::fill(nul, field.end(), std::uint8_t{0});
                break;
            }
            case FieldKind::Reserved: std::fill(field.begin(), field.end(), std::uint8_t{0}); break;
            case FieldKind::Record: CanonicaliseRecord(field); break;
            default: break;
        }
    }
    for (const auto& row : table.rows)
        if (row.kind == FieldKind::CheckByte) WriteCheckByte(b, row.offset + 1);
}

// "byte 17 (field name)" for a finding's message.
template <class Block>
std::string RowAt(const FieldTable<Block>& table, std::size_t offset) {
    for (const auto& row : table.rows)
        if (offset >= row.offset && offset < row.offset + row.width)
            return "byte " + std::to_string(offset) + " (" + std::string(row.name) + ")";
    return "byte " + std::to_string(offset);
}

template <class Block, class Decode, class Encode>
void CheckLayout(const ProgramProfile& profile, const FirmwareVersion& version, const FieldTable<Block>& table,
                 Bytes input, Decode decode, Encode encode) {
    qor::fuzz::context = version.identification;
    QOR_REQUIRE(table.length == version.length, "a version's length differs from its layout table");
    Buffer raw(input.begin(), input.end());
    raw.resize(profile.blockCapacity, 0);
    const bool sm = profile.fileFormat == 1;

    // Decode, encode, decode: the second pass changes nothing.
    const Block first = decode(Bytes(raw));
    Buffer once = raw;
    encode(first, MutableBytes(once));
    const Block second = decode(Bytes(once));
    Buffer twice = once;
    encode(second, MutableBytes(twice));
    QOR_REQUIRE(twice == once, "encoding the decoded block again gave other bytes");
    QOR_REQUIRE(decode(Bytes(twice)) == second, "decoding the re-encoded block gave other values");
    if (version.hasCheckByte)
        QOR_REQUIRE(CheckByteMatches(Bytes(once), version.length), "an encoded block's check byte does not match");
    if (sm)
        QOR_REQUIRE(std::equal(once.begin() + static_cast<std::ptrdiff_t>(version.length), once.end(),
                               raw.begin() + static_cast<std::ptrdiff_t>(version.length)),
                    "an sm encoder wrote behind its layout");

    // A canonical block survives decode and encode unchanged.
    Buffer canonical = raw;
    Canonicalise(table, MutableBytes(canonical).first(table.length));
    const Block values = decode(Bytes(canonical));
    Buffer again = canonical;
    encode(values, MutableBytes(again));
    Ranges writeOnly;
    WriteOnlyRows(table, 0, writeOnly);
    for (const auto& [offset, width] : writeOnly)
        std::copy_n(again.begin() + static_cast<std::ptrdiff_t>(offset), width,
                    canonical.begin() + static_cast<std::ptrdiff_t>(offset));
    if (version.hasCheckByte) WriteCheckByte(MutableBytes(canonical), version.length);
    const auto [differs, _] = std::mismatch(again.begin(), again.begin() + static_cast<std::ptrdiff_t>(version.length),
                                            canonical.begin());
    if (differs != again.begin() + static_cast<std::ptrdiff_t>(version.length)) {
        static std::string where;
        where = std::string(version.identification) + ", " + RowAt(table, static_cast<std::size_t>(differs - again.begin()));
        qor::fuzz::context = where;
        QOR_REQUIRE(false, "a canonical block did not come back from decode and encode byte for byte");
    }
    QOR_REQUIRE(decode(Bytes(again)) == values, "a canonical block decoded to other values after encoding");
}

// An sm program's layout through its entry points by version row.
template <class Block>
void CheckSmLayout(const ProgramProfile& profile, const FirmwareVersion& version, Bytes input,
                   const FieldTable<Block>* (*table)(LayoutId),
                   std::optional<Block> (*decode)(const FirmwareVersion&, Bytes),
                   bool (*encode)(const FirmwareVersion&, const Block&, MutableBytes)) {
    const FieldTable<Block>* layout = table(version.layout);
    QOR_REQUIRE(layout != nullptr, "a version's layout has no table in its program");
    CheckLayout(
        profile, version, *layout, input,
        [&](Bytes b) {
            const auto decoded = decode(version, b);
            QOR_REQUIRE(decoded.has_value(), "a whole block of a listed version did not decode");
            return *decoded;
        },
        [&](const Block& v, MutableBytes b) {
            QOR_REQUIRE(encode(version, v, b), "a listed version did not encode");
        });
}

void CheckVersion(const ProgramProfile& profile, const FirmwareVersion& version, Bytes input) {
    const auto withProfile = [&](auto encoder) {
        return [&profile, encoder](const auto& v, MutableBytes b) { encoder(profile, v, b); };
    };
    switch (profile.id) {
        case ProgramId::QorSm:
            return CheckSmLayout(profile, version, input, QorSmTable, DecodeQorSmBlock, EncodeQorSmBlock);
        case ProgramId::Qor2Sm:
            return CheckSmLayout(profile, version, input, Qor2SmTable, DecodeQor2SmBlock, EncodeQor2SmBlock);
        case ProgramId::Qor3Sm:
            return CheckSmLayout(profile, version, input, Qor3SmTable, DecodeQor3SmBlock, EncodeQor3SmBlock);
        case ProgramId::Qor4Sm:
            return CheckSmLayout(profile, version, input, Qor4SmTable, DecodeQor4SmBlock, EncodeQor4SmBlock);
        default: break;
    }
    switch (version.layout) {
        case LayoutId::M12:
            CheckLayout(profile, version, SettingsBlockM12Table(), input, DecodeSettingsBlockM12, withProfile(EncodeSettingsBlockM12));
            break;
        case LayoutId::M11:
            CheckLayout(profile, version, SettingsBlockM11Table(), input, DecodeSettingsBlockM11, withProfile(EncodeSettingsBlockM11));
            break;
        case LayoutId::M10:
            CheckLayout(profile, version, SettingsBlockM10Table(), input, DecodeSettingsBlockM10, withProfile(EncodeSettingsBlockM10));
            break;
        default: QOR_REQUIRE(false, "a Qor-m program lists an sm layout");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes input(data, size);
    // Each program's encoder start once per layout it has.
    for (const ProgramProfile& profile : AllProfiles()) {
        std::set<LayoutId> seen;
        for (const FirmwareVersion& version : profile.versions)
            if (seen.insert(version.layout).second) CheckVersion(profile, version, input);
    }
    return 0;
}
