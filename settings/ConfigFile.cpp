/*
 * Packs and parses a configuration file's bytes: a three-byte header, a 143-byte connection record
 * at fixed offsets, then a settings block. The record's version string picks that block's length
 * from the program profile. Strings are cp1250 behind a length byte. Building and parsing walk the
 * same layout, and a parse fills the block only when the whole named block is present.
 */
#include "settings/ConfigFile.h"

#include <algorithm>

#include "platform/Cp1250.h"

namespace qor::settings {
namespace {

// Each string takes one length byte plus its capacity. For example: version 1+1+30 = 32, then COM
// at 32, speed 34, type 38 and phone 39. The phone ends at 39+1+30 = 70 (PIN), PIN at 70+11 = 81
// (password), password at 81+11 = 92 (init), and init ends at 92+51 = 143.
constexpr std::size_t kFormatAt = 0;
constexpr std::size_t kVersionAt = 1;
constexpr std::size_t kComPortAt = 32;
constexpr std::size_t kSpeedAt = 34;
constexpr std::size_t kConnectionTypeAt = 38;
constexpr std::size_t kPhoneAt = 39;
constexpr std::size_t kPinAt = 70;
constexpr std::size_t kPasswordAt = 81;
constexpr std::size_t kInitAt = 92;

std::string ReadShortString(Bytes bytes, std::size_t offset, std::size_t capacity, bool dropControls) {
    // A length byte larger than the field is clamped. For example, 200 in the phone field reads 30
    // bytes, never past the field.
    const std::size_t length = std::min<std::size_t>(bytes[offset], capacity);
    const std::string raw(reinterpret_cast<const char*>(bytes.data()) + offset + 1, length);
    return cp1250::decode(dropControls ? WithoutControlBytes(raw) : raw);
}

void WriteShortString(MutableBytes bytes, std::size_t offset, std::size_t capacity, std::string_view utf8) {
    const std::string encoded = cp1250::encode(utf8);
    // The cut is made after encoding, so the capacity counts cp1250 bytes. Every byte past the
    // length is zeroed.
    const std::size_t length = std::min(encoded.size(), capacity);
    bytes[offset] = static_cast<std::uint8_t>(length);
    for (std::size_t i = 0; i < capacity; ++i)
        bytes[offset + 1 + i] = i < length ? static_cast<std::uint8_t>(encoded[i]) : 0;
}

}  // namespace

ConfigFileHeader ConfigFileHeader::Unpack(Bytes threeBytes) {
    return {threeBytes[0], ReadU16(threeBytes, 1)};
}

std::array<std::uint8_t, kFileHeaderSize> ConfigFileHeader::Pack() const {
    // The two middle bytes start at zero and are then overwritten with the record length.
    std::array<std::uint8_t, kFileHeaderSize> out{format, 0, 0};
    WriteU16(out, 1, recordLength);
    return out;
}

ConnectionRecord ConnectionRecord::Unpack(Bytes recordBytes) {
    ConnectionRecord r;
    r.format = recordBytes[kFormatAt];
    r.versionString = ReadShortString(recordBytes, kVersionAt, kVersionStringCapacity, false);
    r.comPort = ReadU16(recordBytes, kComPortAt);
    // Speed is stored as 32 unsigned bits and read back as signed.
    r.speed = static_cast<std::int32_t>(ReadU32(recordBytes, kSpeedAt));
    r.connectionType = recordBytes[kConnectionTypeAt];
    r.phoneNumber = ReadShortString(recordBytes, kPhoneAt, kPhoneCapacity, true);
    r.password = ReadShortString(recordBytes, kPasswordAt, kPasswordCapacity, true);
    r.initString = ReadShortString(recordBytes, kInitAt, kInitCapacity, true);
    return r;
}

std::array<std::uint8_t, kConnectionRecordSize> ConnectionRecord::Pack() const {
    std::array<std::uint8_t, kConnectionRecordSize> out{};
    out[kFormatAt] = format;
    WriteShortString(out, kVersionAt, kVersionStringCapacity, versionString);
    WriteU16(out, kComPortAt, comPort);
    WriteU32(out, kSpeedAt, static_cast<std::uint32_t>(speed));
    out[kConnectionTypeAt] = connectionType;
    WriteShortString(out, kPhoneAt, kPhoneCapacity, phoneNumber);
    // The PIN field is always written with the fixed text, whatever the record holds; Unpack never
    // reads it.
    WriteShortString(out, kPinAt, kPinCapacity, kRecordPinText);
    WriteShortString(out, kPasswordAt, kPasswordCapacity, password);
    WriteShortString(out, kInitAt, kInitCapacity, initString);
    return out;
}

std::optional<int> ConnectionRecord::ComPortNumber() const {
    if (comPort >= 1 && comPort <= 8) return comPort;
    return std::nullopt;
}

void InitFileHeader(const ProgramProfile& profile, ConfigFileHeader& header, ConnectionRecord& record) {
    header.format = profile.fileFormat;
    header.recordLength = kConnectionRecordSize;
    record.format = profile.fileFormat;
}

std::string VersionStringFromModule(std::string_view identificationLineCp1250) {
    // The 30 bytes are cut before decoding, which matches the record's limit since cp1250 has one
    // byte per character.
    return cp1250::decode(identificationLineCp1250.substr(0, kVersionStringCapacity));
}

std::optional<std::size_t> FileBlockLength(const ProgramProfile& profile, std::string_view versionString) {
    for (const auto& v : profile.versions)
        if (v.identification == versionString) return v.length;
    return std::nullopt;
}

std::vector<std::uint8_t> BuildConfigFileImage(const ProgramProfile& profile, const ConfigFileHeader& header,
                                               const ConnectionRecord& record, Bytes block) {
    std::vector<std::uint8_t> image;
    const auto h = header.Pack();
    const auto r = record.Pack();
    image.insert(image.end(), h.begin(), h.end());
    image.insert(image.end(), r.begin(), r.end());
    // With an unknown version string the image ends after the record, at 146 bytes.
    if (const auto length = FileBlockLength(profile, record.versionString)) {
        const std::size_t have = std::min(*length, block.size());
        image.insert(image.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(have));
        // A short buffer is zero-padded and a long one is cut. For example, a length of 200 with
        // 150 bytes given copies 150 and grows the image to 346.
        image.resize(kFileBlockOffset + *length, 0);
    }
    return image;
}

ConfigFileParse ParseConfigFileImage(const ProgramProfile& profile, Bytes image) {
    ConfigFileParse out;
    // The result stays drFormatNotRecognised, and the header and record stay default.
    if (image.size() < kFileBlockOffset) return out;
    out.file.header = ConfigFileHeader::Unpack(image.first(kFileHeaderSize));
    out.file.record = ConnectionRecord::Unpack(image.subspan(kFileHeaderSize, kConnectionRecordSize));
    const VersionLookup lookup = FindFirmwareVersion(profile, out.file.record.versionString, BlockSource::File);
    if (!lookup.index) {
        out.result = lookup.result;
        return out;
    }
    const std::size_t length = profile.versions[static_cast<std::size_t>(*lookup.index)].length;
    // The header and record are already filled here, but versionIndex stays unset and the block
    // stays empty.
    if (image.size() < kFileBlockOffset + length) return out;  // truncated: nieznany format
    out.versionIndex = lookup.index;
    const auto block = image.subspan(kFileBlockOffset, length);
    out.file.block.assign(block.begin(), block.end());
    out.result = DecodeResult::drAccepted;
    return out;
}

}  // namespace qor::settings
