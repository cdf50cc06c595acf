#include "settings/SettingsStore.h"

#include <algorithm>

namespace qor::settings {

SettingsStore::SettingsStore(const ProgramProfile& profile) : profile_(profile), buffer_(profile.blockCapacity, 0) {}

Bytes SettingsStore::versionBlock() const {
    const auto length = FileBlockLength(profile_, record_.versionString);
    if (!length) return {};
    return Bytes(buffer_).first(std::min(*length, buffer_.size()));
}

DecodeResult SettingsStore::Commit(const DecodeFront& front, BlockSource source, Bytes block, SettingsBinding& window) {
    if (front.identifierRead) window.NoteReceivedIdentifier(front.storedIdentifier);
    if (!front.accepted()) return front.result;
    const auto& version = profile_.versions[static_cast<std::size_t>(front.versionIndex)];
    const std::size_t length = std::min(version.length, buffer_.size());
    std::copy_n(block.begin(), length, buffer_.begin());
    record_.versionString = front.versionString;
    window.ApplyFirmwareVersion(version);
    // Only a file's record reaches the link controls: after a module read they keep what the
    // engineer set for the link that is open.
    if (source == BlockSource::File) window.ConnectionRecordToControls(record_);
    window.CopyBlockToControls(version, Bytes(buffer_).first(length));
    return DecodeResult::drAccepted;
}

DecodeResult SettingsStore::DecodeFromModule(std::string_view identificationLineCp1250, Bytes received,
                                             SettingsBinding& window) {
    const DecodeFront front = DecodeFrontFromModule(profile_, identificationLineCp1250, received);
    return Commit(front, BlockSource::Module, received, window);
}

DecodeResult SettingsStore::LoadFile(Bytes image, SettingsBinding& window) {
    const ConfigFileLoad load = LoadConfigFileImage(profile_, image);
    if (load.front.accepted()) {
        header_ = load.file.header;
        record_ = load.file.record;
    }
    return Commit(load.front, BlockSource::File, load.file.block, window);
}

void SettingsStore::Encode(SettingsBinding& window) {
    const int selected = window.SelectedVersion();
    const FirmwareVersion* version = profile_.Version(selected);
    if (version && version->decodeOnly()) version = nullptr;  // never built from the window
    const bool clearsFirst = profile_.encoderStart == EncoderStart::ZeroFirst800;
    if (clearsFirst) PrepareEncodeBuffer(profile_, version, buffer_);
    window.ControlsToConnectionRecord(record_);
    window.ApplyIdentity(record_, buffer_);
    EncodePrologue(profile_, selected, header_, record_);
    if (!version) return;
    if (!clearsFirst) PrepareEncodeBuffer(profile_, version, buffer_);
    window.CopyControlsToBlock(*version, MutableBytes(buffer_).first(std::min(version->length, buffer_.size())));
}

std::vector<std::uint8_t> SettingsStore::FileImage() const {
    return BuildConfigFileImage(profile_, header_, record_, buffer_);
}

}  // namespace qor::settings
