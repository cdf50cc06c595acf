#pragma once
// The parts of DecodeSettings and EncodeSettings every program shares. They are pure: the decode
// front part tests a block and says which version it is without changing anything, so a caller
// commits header, record, block and window only after an accepted result. SettingsStore runs them
// in the common order; each layout's codec (a FieldTable) is the window generation's to call.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/ConfigFile.h"
#include "settings/DecodeResult.h"
#include "settings/Encodings.h"
#include "settings/ProgramProfile.h"

namespace qor::settings {

struct DecodeFront {
    DecodeResult result = DecodeResult::drAccepted;
    int versionIndex = -1;             // position in the program's version list when accepted
    std::string versionString;         // the record's version string after the decode
    std::uint16_t storedIdentifier = 0;  // identifier at offset 0, read once the version matched
    bool identifierRead = false;       // false when refused before the version was known

    bool accepted() const { return result == DecodeResult::drAccepted; }
};

// Steps for a block from the module: the record's version string becomes the identification line
// (cut to 30 characters), looked up in the version list, then the identifier is compared. The
// module's check byte was already tested by the block receiver.
// `identificationLineCp1250` is TMainParam.ModuleIdent as received.
DecodeFront DecodeFrontFromModule(const ProgramProfile& profile, std::string_view identificationLineCp1250,
                                  Bytes block);

// Steps for a block from a file: header format, record format and record length 143 first, then
// version and identifier, then (sm programs, layouts with one) the check byte.
DecodeFront DecodeFrontFromFile(const ProgramProfile& profile, const ConfigFileHeader& header,
                                const ConnectionRecord& record, Bytes block);

// A file image through the loader's pre-check and the decode front part in one go, as the file
// loader needs it. The parsed temporaries come back with the result.
struct ConfigFileLoad {
    DecodeFront front;
    LoadedConfigFile file;
};
ConfigFileLoad LoadConfigFileImage(const ProgramProfile& profile, Bytes image);

// The file side of EncodeSettings' prologue, run after ControlsToConnectionRecord (and, in the sm
// programs, ApplyIdentity): the record names the version whose block is being built, so a saved
// file always names the layout it holds (with no entry selected the record keeps its version, as
// the block keeps its bytes); then InitFileHeader.
void EncodePrologue(const ProgramProfile& profile, int selectedVersion, ConfigFileHeader& header,
                    ConnectionRecord& record);

// The memory identifier stored at offset 0 of a block of this version (u8 or u16).
std::uint16_t ReadMemoryIdentifier(const FirmwareVersion& version, Bytes block);
// The same, or none when the block is too short to hold one (a module may send any length).
std::optional<std::uint16_t> BlockIdentifier(const FirmwareVersion& version, Bytes block);
void WriteMemoryIdentifier(const FirmwareVersion& version, MutableBytes block, std::uint16_t identifier);

// The encoder's start: what the program clears before the fields are written (nothing in the
// programs that keep the last block's bytes). `buffer` is the program's whole block buffer;
// `version` the one being built (the Qor3-sm clears its 800 bytes even with none, before the
// prologue; the Qor-m programs clear only when building a version).
void PrepareEncodeBuffer(const ProgramProfile& profile, const FirmwareVersion* version, MutableBytes buffer);

}  // namespace qor::settings
