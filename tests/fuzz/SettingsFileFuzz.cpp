// Feeds arbitrary bytes to the configuration-file loader, the decode front part and the Qor-m
// block codecs of every program, and checks the invariants a refusal or an acceptance must keep.
// Every answer (the result code and the version) is compared with the rule worked out from the
// bytes alone: header and record format, record length 143, the version string, the block's
// length, its memory identifier and, in the sm programs, its check byte.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Cp1250.h"
#include "settings/ConfigFile.h"
#include "settings/qorm/QorMBlocks.h"
#include "settings/SettingsCodec.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/ProgramModel.h"

using namespace qor::settings;
namespace model = qor::fuzz::model;
namespace cp1250 = qor::cp1250;

namespace {

// Encoding what was decoded, then decoding and encoding again, gives the same bytes.
template <class Block>
void CheckCodecIsStable(const FieldTable<Block>& table, Bytes block) {
    if (block.size() < table.length) return;
    std::vector<std::uint8_t> first(table.length), second(table.length);
    EncodeFields(table, DecodeFields(table, block), std::span<std::uint8_t>(first));
    EncodeFields(table, DecodeFields(table, Bytes(first)), std::span<std::uint8_t>(second));
    QOR_REQUIRE(first == second, "encoding a decoded block twice gave other bytes");
    QOR_REQUIRE(CheckByteMatches(first, table.length), "an encoded block's check byte does not match");
}

void CheckLayout(LayoutId layout, Bytes block) {
    switch (layout) {
        case LayoutId::M12:
            CheckCodecIsStable(SettingsBlockM12Table(), block);
            break;
        case LayoutId::M11:
            CheckCodecIsStable(SettingsBlockM11Table(), block);
            break;
        case LayoutId::M10:
            CheckCodecIsStable(SettingsBlockM10Table(), block);
            break;
        default:
            break;
    }
}

struct Expected {
    DecodeResult result;
    int version = -1;
};

// A version string looked up by exact equality; none: with the family prefix inside it, an
// unsupported version named by its text, else `noPrefix`.
Expected LookUp(const model::Program& p, std::string_view versionString, DecodeResult noPrefix) {
    for (std::size_t i = 0; i < p.versions.size(); ++i)
        if (versionString == p.versions[i].ident) return {DecodeResult::drAccepted, static_cast<int>(i)};
    if (versionString.find(p.prefix) != std::string_view::npos) return {DecodeResult::drUnsupportedVersionText};
    return {noPrefix};
}

// What the loader must answer for a file image, from its bytes alone.
Expected ExpectedForFile(const model::Program& p, Bytes image) {
    constexpr std::size_t kBlockAt = 3 + 143;
    if (image.size() < kBlockAt) return {DecodeResult::drFormatNotRecognised};
    const std::size_t length = std::min<std::size_t>(image[4], 30);
    const std::string_view versionString(reinterpret_cast<const char*>(image.data() + 5), length);
    const Expected found = LookUp(p, versionString, DecodeResult::drFormatNotRecognised);
    if (found.version < 0) return found;
    const model::Version& v = p.versions[static_cast<std::size_t>(found.version)];
    if (image.size() < kBlockAt + v.length) return {DecodeResult::drFormatNotRecognised};
    if (image[0] != p.fileFormat || image[3] != p.fileFormat || image[1] != 143 || image[2] != 0)
        return {DecodeResult::drFormatNotRecognised};
    const std::uint8_t* block = image.data() + kBlockAt;
    const std::uint16_t stored = model::StoredIdentifier(v, block);
    if (stored != v.identifier && stored != v.alsoIdentifier) return {DecodeResult::drUnsupportedVersion};
    if (!p.qorm && v.checkByte && model::Xor(block, v.length - 1) != block[v.length - 1])
        return {DecodeResult::drCheckByteError};
    return found;
}

// What the decoder must answer for a block from a module that named itself `ident`.
Expected ExpectedFromModule(const model::Program& p, std::string_view ident, Bytes block) {
    const Expected found = LookUp(p, ident.substr(0, 30), DecodeResult::drUnsupportedVersion);
    if (found.version < 0) return found;
    const model::Version& v = p.versions[static_cast<std::size_t>(found.version)];
    const std::uint16_t stored = model::StoredIdentifier(v, block.data());
    if (stored != v.identifier && stored != v.alsoIdentifier) return {DecodeResult::drUnsupportedVersion};
    return found;
}

const model::Program& ModelOf(const ProgramProfile& profile) {
    return model::Programs()[static_cast<std::size_t>(profile.id)];
}

// The loader's answer for one image, and what an acceptance promises. Gives whether it accepted.
bool CheckFileImage(const ProgramProfile& profile, Bytes image) {
    const ConfigFileLoad load = LoadConfigFileImage(profile, image);
    const Expected expected = ExpectedForFile(ModelOf(profile), image);
    QOR_REQUIRE(load.front.result == expected.result, "a file was judged otherwise than its bytes say");
    const auto reason = DecodeResultReason(load.front.result, profile.moduleName, load.front.versionString);
    QOR_REQUIRE(load.front.accepted() == reason.empty(), "a refusal without a reason, or a reason for an acceptance");
    if (!load.front.accepted()) {
        QOR_REQUIRE(load.front.versionIndex == -1, "a refused file still names a version");
        return false;
    }
    QOR_REQUIRE(load.front.versionIndex == expected.version, "an accepted file names another version than its record");
    const auto& version = profile.versions[static_cast<std::size_t>(load.front.versionIndex)];
    QOR_REQUIRE(std::equal(load.file.block.begin(), load.file.block.end(), image.begin() + 146),
                "an accepted file's block is not the file's bytes");
    QOR_REQUIRE(load.file.block.size() == version.length, "an accepted file's block is not its version's length");
    CheckLayout(version.layout, load.file.block);
    // Saving what was loaded and loading it again gives the same temporaries.
    const auto saved = BuildConfigFileImage(profile, load.file.header, load.file.record, load.file.block);
    const ConfigFileLoad again = LoadConfigFileImage(profile, saved);
    QOR_REQUIRE(again.front.accepted(), "a saved file of an accepted one was refused");
    QOR_REQUIRE(again.file.record == load.file.record, "save and load changed the connection record");
    QOR_REQUIRE(again.file.block == load.file.block, "save and load changed the block");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes input(data, size);
    for (const ProgramProfile& profile : AllProfiles()) {
        // The raw bytes as a file.
        CheckFileImage(profile, input);
        if (size >= kConnectionRecordSize) {
            const auto record = ConnectionRecord::Unpack(input.first(kConnectionRecordSize));
            QOR_REQUIRE(ConnectionRecord::Unpack(record.Pack()) == record, "packing a connection record and unpacking it changed it");
        }
        if (size < 2) continue;

        // A well-formed file of the version byte 0 picks, with the rest of the input as its block;
        // bits of byte 1 leave the identifier or the check byte as the input has them.
        const auto& version = profile.versions[data[0] % profile.versions.size()];
        std::vector<std::uint8_t> block(input.begin() + 2, input.end());
        block.resize(profile.blockCapacity, 0);
        const bool keepIdentifier = data[1] & 1;
        const bool keepCheckByte = data[1] & 2;
        if (!keepIdentifier) WriteMemoryIdentifier(version, block, version.memoryIdentifier);
        if (!keepCheckByte && version.hasCheckByte) WriteCheckByte(block, version.length);
        ConfigFileHeader header;
        ConnectionRecord record;
        record.versionString = std::string(version.identification);
        InitFileHeader(profile, header, record);
        const bool accepted = CheckFileImage(profile, BuildConfigFileImage(profile, header, record, block));
        if (!keepIdentifier && !keepCheckByte) QOR_REQUIRE(accepted, "a well-formed file was refused");

        // The same block from a module, named by an identification line taken from the input.
        const std::size_t lineLength = std::min<std::size_t>(data[1], size - 2);
        const std::string_view line(reinterpret_cast<const char*>(data + 2), lineLength);
        for (std::string_view ident : {line, version.identification}) {
            const DecodeFront front = DecodeFrontFromModule(profile, ident, block);
            const Expected expected = ExpectedFromModule(ModelOf(profile), ident, block);
            QOR_REQUIRE(front.result == expected.result, "a module's block was judged otherwise than its bytes say");
            QOR_REQUIRE(!front.accepted() || front.versionIndex == expected.version,
                        "a module's block was taken as another version than its identification names");
            QOR_REQUIRE(cp1250::encode(front.versionString).size() <= kVersionStringCapacity, "the version string outgrew its field");
            if (front.accepted()) CheckLayout(profile.versions[static_cast<std::size_t>(front.versionIndex)].layout, block);
            if (ident == version.identification && !keepIdentifier) QOR_REQUIRE(front.accepted(), "a sound block from a module was refused");
        }
    }
    return 0;
}
