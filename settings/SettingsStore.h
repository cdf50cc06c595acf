#pragma once
// The buffers a configurator keeps for its whole run (file header, connection record, settings
// block) and the common order of DecodeSettings, the file loader and EncodeSettings around them.
// Each generation's window plugs in through SettingsBinding; the store commits a received block or
// a loaded file only after every test passed, so a refusal changes nothing.

#include <cstdint>
#include <string_view>
#include <vector>

#include "settings/ConfigFile.h"
#include "settings/DecodeResult.h"
#include "settings/Encodings.h"
#include "settings/ProgramProfile.h"
#include "settings/SettingsCodec.h"

namespace qor::settings {

// What a generation's window provides. Decode calls come only for an accepted block, in the order
// ApplyFirmwareVersion, ConnectionRecordToControls (when the program does it for that source),
// CopyBlockToControls.
class SettingsBinding {
public:
    virtual ~SettingsBinding() = default;

    virtual void ApplyFirmwareVersion(const FirmwareVersion& version) = 0;
    virtual void ConnectionRecordToControls(const ConnectionRecord& record) = 0;
    // The layout's field copying (its FieldTable decode, then the window rules).
    virtual void CopyBlockToControls(const FirmwareVersion& version, Bytes block) = 0;
    // The identifier of a block whose version string was recognised, also when it is refused
    // afterwards (the Qor-sm window keeps it as FReceivedIdentifier).
    virtual void NoteReceivedIdentifier(std::uint16_t /*identifier*/) {}

    // fcbWersja's position, -1 with no entry selected.
    virtual int SelectedVersion() const = 0;
    virtual void ControlsToConnectionRecord(ConnectionRecord& record) = 0;
    // sm programs: identifier, MAC words and serial number into the block, the version label into
    // the record.
    virtual void ApplyIdentity(ConnectionRecord& /*record*/, MutableBytes /*block*/) {}
    // The layout's fields from the window (its FieldTable encode, check byte included).
    virtual void CopyControlsToBlock(const FirmwareVersion& version, MutableBytes block) = 0;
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
    // is TMainParam.ModuleIdent (cp1250).
    DecodeResult DecodeFromModule(std::string_view identificationLineCp1250, Bytes received, SettingsBinding& window);
    // The file loader's steps after reading the file: pre-check, DecodeSettings(fromModule = false).
    DecodeResult LoadFile(Bytes image, SettingsBinding& window);
    // EncodeSettings: prologue, then the selected version's block (with none selected, or a
    // decode-only one, the buffer keeps its bytes).
    void Encode(SettingsBinding& window);
    // The Qor-m 02.12 window's ApplyFirmwareVersion: the buffer's identifier names the chosen
    // version at once, so validation finds the buffer matching the selection.
    void WriteBufferIdentifier(const FirmwareVersion& version) {
        if (buffer_.size() >= 2) WriteMemoryIdentifier(version, buffer_, version.memoryIdentifier);
    }
    // The sm windows' ApplyIdentity on a change of version: the identity of the chosen version into
    // the buffer and the record at once, so the buffer names the version the window shows.
    void ApplyIdentity(SettingsBinding& window) { window.ApplyIdentity(record_, buffer_); }
    // The link controls into the record now (change handlers of the programs that keep it current).
    void ControlsToConnectionRecord(SettingsBinding& window) { window.ControlsToConnectionRecord(record_); }
    // What a save writes: header, record and the record's version's block.
    std::vector<std::uint8_t> FileImage() const;

private:
    DecodeResult Commit(const DecodeFront& front, BlockSource source, Bytes block, SettingsBinding& window);

    const ProgramProfile& profile_;
    ConfigFileHeader header_;
    ConnectionRecord record_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace qor::settings
