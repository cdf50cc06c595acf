#pragma once
// Table-driven layout codecs. Each layout is one table: a row per field with its name, offset,
// width and kind; reserved bytes and the check byte are rows too. The same rows decode a block into
// a plain struct and encode it back, and a lint proves the table covers its block exactly.
//
//   constexpr FieldRow<Block> kRows[] = {
//       Field<&Block::rings>("rings", 13, 1, FieldKind::U8),
//       Element<&Block::recipients, 0>("recipient 1", 504, 61, FieldKind::Text),
//       Reserved<Block>("reserved", 130, 81),
//       CheckByte<Block>(799),
//   };

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Encodings.h"

namespace qor::settings {

enum class FieldKind : std::uint8_t {
    Identifier,  // memory identifier, u16 (or u8 in the oldest sm layouts)
    U8,
    U16,
    U32,
    ListCode,  // pick-list position, one byte
    Hour,      // ScheduleHour, one byte
    Speed16,   // bit/s as u16
    Speed32,   // bit/s as u32
    Text,      // char[width]: width-1 characters and a NUL
    IpAddress, // IpAddressWords
    Record,    // a nested record with its own table (MeterRecord)
    Reserved,  // always zero in a block this program builds
    Kept,      // neither read nor written: keeps the buffer's last bytes (programs that never clear)
    CheckByte, // XOR of every byte before it
};

// Width in bytes a kind requires; 0 when any width of at least 2 will do (text) or the row says
// (records, reserved bytes).
constexpr std::size_t KindWidth(FieldKind kind) {
    switch (kind) {
        case FieldKind::U8:
        case FieldKind::ListCode:
        case FieldKind::Hour:
        case FieldKind::CheckByte:
            return 1;
        case FieldKind::U16:
        case FieldKind::Speed16:
            return 2;
        case FieldKind::U32:
        case FieldKind::Speed32:
        case FieldKind::IpAddress:
            return 4;
        case FieldKind::Identifier:
        case FieldKind::Text:
        case FieldKind::Record:
        case FieldKind::Reserved:
        case FieldKind::Kept:
            return 0;
    }
    return 0;
}

// Value codecs by C++ type. A wider member may hold a narrower field (a one-byte identifier, a
// 16-bit speed in a layout family whose newer layouts store 32 bits). Nested records add their own
// overloads beside their struct (found by argument-dependent lookup).
inline void ReadValue(Bytes f, std::uint8_t& v) { v = f[0]; }
inline void ReadValue(Bytes f, std::uint16_t& v) { v = f.size() == 1 ? f[0] : ReadU16(f, 0); }
inline void ReadValue(Bytes f, std::uint32_t& v) { v = f.size() == 2 ? ReadU16(f, 0) : ReadU32(f, 0); }
inline void ReadValue(Bytes f, std::string& v) { v = ReadText(f, 0, f.size()); }
inline void ReadValue(Bytes f, IpAddressWords& v) { v = IpAddressWords::Read(f, 0); }
inline void WriteValue(MutableBytes f, std::uint8_t v) { f[0] = v; }
inline void WriteValue(MutableBytes f, std::uint16_t v) {
    if (f.size() == 1)
        f[0] = static_cast<std::uint8_t>(v);
    else
        WriteU16(f, 0, v);
}
inline void WriteValue(MutableBytes f, std::uint32_t v) {
    if (f.size() == 2)
        WriteU16(f, 0, static_cast<std::uint16_t>(v));
    else
        WriteU32(f, 0, v);
}
inline void WriteValue(MutableBytes f, const std::string& v) { WriteText(f, 0, f.size(), v); }
inline void WriteValue(MutableBytes f, const IpAddressWords& v) { v.Write(f, 0); }

template <class Block>
struct FieldRow {
    std::string_view name;
    std::size_t offset;
    std::size_t width;
    FieldKind kind;
    void (*read)(Block&, Bytes field) = nullptr;              // null: not decoded
    void (*write)(const Block&, MutableBytes field) = nullptr;  // null: not written by a field
};

template <class Block>
struct FieldTable {
    std::string_view layoutName;
    std::size_t length;  // the layout's length in bytes
    std::span<const FieldRow<Block>> rows;
};

namespace detail {
template <class T>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
    using Class = C;
    using Type = M;
};
inline constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

template <auto Member, std::size_t Index>
void ReadRow(typename MemberOf<decltype(Member)>::Class& b, Bytes f) {
    if constexpr (Index == kWhole)
        ReadValue(f, b.*Member);
    else
        ReadValue(f, (b.*Member)[Index]);
}
template <auto Member, std::size_t Index>
void WriteRow(const typename MemberOf<decltype(Member)>::Class& b, MutableBytes f) {
    if constexpr (Index == kWhole)
        WriteValue(f, b.*Member);
    else
        WriteValue(f, (b.*Member)[Index]);
}
}  // namespace detail

// A row bound to a struct member.
template <auto Member>
constexpr auto Field(std::string_view name, std::size_t offset, std::size_t width, FieldKind kind) {
    using Block = typename detail::MemberOf<decltype(Member)>::Class;
    return FieldRow<Block>{name, offset, width, kind, &detail::ReadRow<Member, detail::kWhole>,
                           &detail::WriteRow<Member, detail::kWhole>};
}

// A row bound to element `Index` of an array member.
template <auto Member, std::size_t Index>
constexpr auto Element(std::string_view name, std::size_t offset, std::size_t width, FieldKind kind) {
    using Block = typename detail::MemberOf<decltype(Member)>::Class;
    return FieldRow<Block>{name, offset, width, kind, &detail::ReadRow<Member, Index>, &detail::WriteRow<Member, Index>};
}

template <class Block>
constexpr FieldRow<Block> Reserved(std::string_view name, std::size_t offset, std::size_t width) {
    return {name, offset, width, FieldKind::Reserved};
}

template <class Block>
constexpr FieldRow<Block> Kept(std::string_view name, std::size_t offset, std::size_t width) {
    return {name, offset, width, FieldKind::Kept};
}

template <class Block>
constexpr FieldRow<Block> CheckByte(std::size_t offset) {
    return {"check byte", offset, 1, FieldKind::CheckByte};
}

// Decodes every field row. The block must hold at least table.length bytes.
template <class Block>
Block DecodeFields(const FieldTable<Block>& table, Bytes block, Block into = {}) {
    for (const auto& row : table.rows)
        if (row.read) row.read(into, block.subspan(row.offset, row.width));
    return into;
}

// Writes every field row, zeroes reserved rows and, last, computes the check byte row over the
// bytes before it.
template <class Block>
void EncodeFields(const FieldTable<Block>& table, const Block& value, MutableBytes block) {
    for (const auto& row : table.rows) {
        const auto field = block.subspan(row.offset, row.width);
        if (row.kind == FieldKind::Reserved)
            std::fill(field.begin(), field.end(), std::uint8_t{0});
        else if (row.write)
            row.write(value, field);
    }
    for (const auto& row : table.rows)
        if (row.kind == FieldKind::CheckByte) WriteCheckByte(block, row.offset + 1);
}

// Problems of a table: rows outside the block, overlapping rows or gaps between them, widths that do
// not fit their kind, a check byte that is not the layout's last byte. Empty when sound.
template <class Block>
std::vector<std::string> LintFieldTable(const FieldTable<Block>& table) {
    std::vector<std::string> problems;
    std::size_t next = 0;
    for (const auto& row : table.rows) {
        const std::string name(row.name);
        if (row.offset + row.width > table.length) problems.push_back(name + ": outside the block");
        if (row.offset < next) problems.push_back(name + ": overlaps the row before it");
        if (row.offset > next) problems.push_back(name + ": gap before it");
        next = row.offset + row.width;
        const std::size_t need = KindWidth(row.kind);
        if (need != 0 && row.width != need) problems.push_back(name + ": width does not fit its kind");
        if (row.kind == FieldKind::Text && row.width < 2) problems.push_back(name + ": text field too short");
        if (row.kind == FieldKind::Identifier && row.width != 1 && row.width != 2)
            problems.push_back(name + ": identifier must be 1 or 2 bytes");
        if (row.kind == FieldKind::CheckByte && row.offset != table.length - 1)
            problems.push_back(name + ": not the layout's last byte");
        const bool needsAccess =
            row.kind != FieldKind::Reserved && row.kind != FieldKind::Kept && row.kind != FieldKind::CheckByte;
        if (needsAccess && (!row.read || !row.write)) problems.push_back(name + ": not bound to a field");
    }
    if (next != table.length) problems.push_back("rows end at " + std::to_string(next) + ", not at the block's end");
    return problems;
}

}  // namespace qor::settings
