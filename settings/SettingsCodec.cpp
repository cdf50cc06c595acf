/*
 * Implements the front part of decoding and the shared encode steps. A module block and a file
 * block each start a DecodeFront with their version string and go through CheckVersionAndBlock,
 * which tests version, identifier, length and check byte in that order and stops at the first
 * refusal. The file path first tests the header and record formats, and LoadConfigFileImage puts
 * the image parser in front of it. On the encode side, EncodePrologue fixes the record's version
 * string, the identifier helpers read or write offset 0 at the layout's width, and
 * PrepareEncodeBuffer clears what the profile's EncoderStart names.
 */
#include "settings/SettingsCodec.h"

#include <algorithm>

namespace qor::settings {
namespace {

// The checks of the front part once the version string is settled: version, identifier, length, check byte.
DecodeFront CheckVersionAndBlock(const ProgramProfile& profile, DecodeFront front, BlockSource source, Bytes block) {
    // The version has to be found first, because the identifier's width (1 or 2 bytes) comes from
    // the matched version's layout.
    const VersionLookup lookup = FindFirmwareVersion(profile, front.versionString, source);
    if (!lookup.index) {
        front.result = lookup.result;
        return front;
    }
    const FirmwareVersion& version = profile.versions[static_cast<std::size_t>(*lookup.index)];
    // This is none when the block is shorter than that width, for example an empty block from the
    // module. identifierRead then stays false.
    const auto identifier = BlockIdentifier(version, block);
    if (!identifier) {
        front.result = DecodeResult::drFormatNotRecognised;
        return front;
    }
    front.storedIdentifier = *identifier;
    front.identifierRead = true;
    // An erased memory's FF FF, or an identifier belonging to another version, is refused here.
    if (!version.IdentifierMatches(front.storedIdentifier)) {
        front.result = DecodeResult::drUnsupportedVersion;
        return front;
    }
    // A block shorter than its layout would be decoded from stale buffer bytes.
    if (block.size() < version.length) {
        front.result = DecodeResult::drFormatNotRecognised;
        return front;
    }
    // A file block whose layout has a check byte is tested only when the profile asks for it. A
    // module block is never tested here.
    if (source == BlockSource::File && profile.comparesFileCheckByte && version.hasCheckByte &&
        !CheckByteMatches(block, version.length)) {
        front.result = DecodeResult::drCheckByteError;
        return front;
    }
    // versionIndex is set only on acceptance, so every refusal returns it as -1.
    front.versionIndex = *lookup.index;
    front.result = DecodeResult::drAccepted;
    return front;
}

}  // namespace

DecodeFront DecodeFrontFromModule(const ProgramProfile& profile, std::string_view identificationLineCp1250,
                                  Bytes block) {
    DecodeFront front;
    front.versionString = VersionStringFromModule(identificationLineCp1250);
    return CheckVersionAndBlock(profile, std::move(front), BlockSource::Module, block);
}

DecodeFront DecodeFrontFromFile(const ProgramProfile& profile, const ConfigFileHeader& header,
                                const ConnectionRecord& record, Bytes block) {
    DecodeFront front;
    front.versionString = record.versionString;
    // A file of the other family's format (2 for Qor-m, 1 for sm) is refused before any version
    // lookup, with identifierRead still false.
    if (header.format != profile.fileFormat || record.format != header.format ||
        header.recordLength != kConnectionRecordSize) {
        front.result = DecodeResult::drFormatNotRecognised;
        return front;
    }
    return CheckVersionAndBlock(profile, std::move(front), BlockSource::File, block);
}

ConfigFileLoad LoadConfigFileImage(const ProgramProfile& profile, Bytes image) {
    ConfigFileLoad load;
    ConfigFileParse parse = ParseConfigFileImage(profile, image);
    load.file = std::move(parse.file);
    if (parse.result != DecodeResult::drAccepted) {
        // The record's version string is still returned with the refusal, as far as the parser
        // filled it.
        load.front.result = parse.result;
        load.front.versionString = load.file.record.versionString;
        return load;
    }
    load.front = DecodeFrontFromFile(profile, load.file.header, load.file.record, load.file.block);
    return load;
}

void EncodePrologue(const ProgramProfile& profile, int selectedVersion, ConfigFileHeader& header,
                    ConnectionRecord& record) {
    // With no entry selected (-1 or past the list), the record keeps the version string it already
    // had.
    if (const FirmwareVersion* version = profile.Version(selectedVersion))
        record.versionString = std::string(version->identification);
    InitFileHeader(profile, header, record);
}

std::uint16_t ReadMemoryIdentifier(const FirmwareVersion& version, Bytes block) {
    // With a one-byte identifier the upper byte of the result is always zero.
    return version.identifierWidth() == 1 ? block[0] : ReadU16(block, 0);
}

std::optional<std::uint16_t> BlockIdentifier(const FirmwareVersion& version, Bytes block) {
    if (block.size() < version.identifierWidth()) return std::nullopt;
    return ReadMemoryIdentifier(version, block);
}

void WriteMemoryIdentifier(const FirmwareVersion& version, MutableBytes block, std::uint16_t identifier) {
    // A one-byte layout keeps only the low byte, so 0x0104 is stored as 0x04.
    if (version.identifierWidth() == 1)
        block[0] = static_cast<std::uint8_t>(identifier);
    else
        WriteU16(block, 0, identifier);
}

void PrepareEncodeBuffer(const ProgramProfile& profile, const FirmwareVersion* version, MutableBytes buffer) {
    // For example, ZeroFixed810 with a version and a 1024-byte buffer clears bytes 0..809, and
    // with no version it clears nothing. ZeroFirst800 clears 800 bytes even with no version.
    std::size_t zeroed = 0;
    switch (profile.encoderStart) {
        case EncoderStart::ZeroLayoutLength:
            zeroed = version ? version->length : 0;
            break;
        case EncoderStart::ZeroFixed810:
            zeroed = version ? 810 : 0;
            break;
        case EncoderStart::ZeroFirst800:
            zeroed = 800;
            break;
        case EncoderStart::KeepBuffer:
            break;
    }
    // The fill never goes past the buffer: with ZeroFixed810 and an 800-byte buffer, 800 bytes are
    // cleared.
    zeroed = std::min(zeroed, buffer.size());
    std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(zeroed), std::uint8_t{0});
}

}  // namespace qor::settings
