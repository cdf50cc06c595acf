#include "settings/SettingsStore.h"

#include <algorithm>

namespace qor::settings {

SettingsStore::SettingsStore(const ProgramProfile& profile) : profile_(profile), buffer_(profile.blockCapacity, 0) {}

Bytes SettingsStore::versionBlock() const {
    const auto length = FileBlockLength(profile_, record_.versionString);
    if (!length) return {};
    return Bytes(buffer_).first(std::min(*length, buffer_.size()));
}

DecodeOutcome SettingsStore::Commit(const DecodeFront& front, BlockSource source, Bytes block) {
    DecodeOutcome out;
    out.result = front.result;
    out.source = source;
    if (front.identifierRead) out.receivedIdentifier = front.storedIdentifier;
    if (!front.accepted()) return out;
    const auto& version = profile_.versions[static_cast<std::size_t>(front.versionIndex)];
    const std::size_t length = std::min(version.length, buffer_.size());
    std::copy_n(block.begin(), length, buffer_.begin());
    record_.versionString = front.versionString;
    out.version = &version;
    out.block = Bytes(buffer_).first(length);
    return out;
}

DecodeOutcome SettingsStore::DecodeFromModule(std::string_view identificationLineCp1250, Bytes received) {
    const DecodeFront front = DecodeFrontFromModule(profile_, identificationLineCp1250, received);
    return Commit(front, BlockSource::Module, received);
}

DecodeOutcome SettingsStore::LoadFile(Bytes image) {
    const ConfigFileLoad load = LoadConfigFileImage(profile_, image);
    if (load.front.accepted()) {
        header_ = load.file.header;
        record_ = load.file.record;
    }
    return Commit(load.front, BlockSource::File, load.file.block);
}

// The buffer is prepared before the window's pass, so an identity the window writes survives the
// clearing (only Qor3-sm clears with none selected; the other programs' identities write nothing
// their clearing would reach).
EncodeDraft SettingsStore::BeginEncode(int selectedVersion) const {
    EncodeDraft draft{selectedVersion, profile_.Version(selectedVersion), record_, buffer_};
    if (draft.version && draft.version->decodeOnly()) draft.version = nullptr;  // never built from the window
    if (draft.version || profile_.encoderStart == EncoderStart::ZeroFirst800)
        PrepareEncodeBuffer(profile_, draft.version, draft.buffer);
    return draft;
}

void SettingsStore::CommitEncode(EncodeDraft draft) {
    EncodePrologue(profile_, draft.selected, header_, draft.record);
    Keep(std::move(draft));
}

// Copied into the buffer in place: a decoded block the window is still showing is a view of it.
void SettingsStore::Keep(EncodeDraft draft) {
    record_ = std::move(draft.record);
    if (draft.buffer.size() == buffer_.size()) std::copy(draft.buffer.begin(), draft.buffer.end(), buffer_.begin());
}

std::vector<std::uint8_t> SettingsStore::FileImage() const {
    return BuildConfigFileImage(profile_, header_, record_, buffer_);
}

}  // namespace qor::settings
