#pragma once
// The buffers a configurator keeps for its whole run (file header, connection record, settings
// block) and the common order of DecodeSettings, the file loader and EncodeSettings around them.
// The store never reaches the window: it decodes and commits a received block or a loaded file
// only after every test passed (a refusal changes nothing) and hands the window what to show; an
// encoding takes the window's controls in one draft.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "settings/ConfigFile.h"
#include "settings/DecodeResult.h"
#include "settings/Encodings.h"
#include "settings/ProgramProfile.h"
#include "settings/SettingsCodec.h"

namespace qor::settings {

// What a decode leaves for the window to show. The store has run every test and, for an accepted
// block, committed it and its record; the window then shows `block` as `version`'s layout.
struct DecodeOutcome {
    DecodeResult result = DecodeResult::drAccepted;
    // The identifier of a block whose version string was recognised, also when it is refused
    // afterwards (the Qor-sm window keeps it as FReceivedIdentifier).
    std::optional<std::uint16_t> receivedIdentifier;
    const FirmwareVersion* version = nullptr;  // accepted blocks only
    BlockSource source = BlockSource::Module;
    Bytes block;  // the committed block, in the store's buffer

    bool accepted() const { return result == DecodeResult::drAccepted; }
};

// The record and buffer as an encoding starts them, for the window to store its controls into in
// one pass (link controls into the record, identity and fields into the block); the store then
// commits them. The same draft carries a change of identity or link controls outside an encoding.
struct EncodeDraft {
    int selected = -1;                         // fcbWersja's position, -1 with none
    const FirmwareVersion* version = nullptr;  // none selected, or a decode-only one: no block built
    ConnectionRecord record;
    std::vector<std::uint8_t> buffer;

    // The version's block within the buffer; empty without a version.
    MutableBytes block() {
        if (!version) return {};
        return MutableBytes(buffer).first(std::min(version->length, buffer.size()));
    }
};

class SettingsStore {
public:
    explicit SettingsStore(const ProgramProfile& profile);

    const ProgramProfile& profile() const { return profile_; }
    const ConfigFileHeader& header() const { return header_; }
    const ConnectionRecord& record() const { return record_; }
    // The whole block buffer (1024 or 800 bytes).
    Bytes buffer() const { return buffer_; }
    // The part of the buffer a file or the module gets: the length of the record's version, empty
    // when the record names no version of this program.
    Bytes versionBlock() const;

    // DecodeSettings(fromModule = true) for a block received after "READC". The identification line
    // is TMainParam.ModuleIdent (cp1250). Pure but for the commit of an accepted block.
    DecodeOutcome DecodeFromModule(std::string_view identificationLineCp1250, Bytes received);
    // The file loader's steps after reading the file: pre-check, DecodeSettings(fromModule = false);
    // header, record and block are committed only when accepted.
    DecodeOutcome LoadFile(Bytes image);
    // EncodeSettings in two halves around the window's one pass over its controls: the buffer as
    // the program's encoder starts it (with none selected, or a decode-only one, it keeps its
    // bytes), then the prologue over the window's record and the draft committed.
    EncodeDraft BeginEncode(int selectedVersion) const;
    void CommitEncode(EncodeDraft draft);
    // The record and buffer as they are, for a change outside an encoding; Keep commits it as is.
    EncodeDraft Edit() const { return {-1, nullptr, record_, buffer_}; }
    void Keep(EncodeDraft draft);
    // The Qor-m 02.12 window's ApplyFirmwareVersion: the buffer's identifier names the chosen
    // version at once, so validation finds the buffer matching the selection.
    void WriteBufferIdentifier(const FirmwareVersion& version) {
        if (buffer_.size() >= 2) WriteMemoryIdentifier(version, buffer_, version.memoryIdentifier);
    }
    // What a save writes: header, record and the record's version's block.
    std::vector<std::uint8_t> FileImage() const;

private:
    DecodeOutcome Commit(const DecodeFront& front, BlockSource source, Bytes block);

    const ProgramProfile& profile_;
    ConfigFileHeader header_;
    ConnectionRecord record_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace qor::settings
