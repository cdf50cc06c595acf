#pragma once
// Configuration files (*.qrk): ConfigFileHeader (3 bytes), ConnectionRecord (143 bytes), then the
// settings block of the version the record names. Packing and parsing are pure; a parsed file is
// returned as temporaries and the caller commits it only when it was accepted.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/DecodeResult.h"
#include "settings/Encodings.h"
#include "settings/ProgramProfile.h"

namespace qor::settings {

inline constexpr std::size_t kFileHeaderSize = 3;
inline constexpr std::size_t kConnectionRecordSize = 143;
inline constexpr std::size_t kFileBlockOffset = kFileHeaderSize + kConnectionRecordSize;
inline constexpr std::size_t kVersionStringCapacity = 30;

// The record's PIN field is part of the file format: every program writes these four characters
// and none reads them. (A window's default PIN comes from the defaults setting instead.)
inline constexpr std::string_view kRecordPinText = "9517";

struct ConfigFileHeader {
    std::uint8_t format = 0;
    std::uint16_t recordLength = 0;

    static ConfigFileHeader Unpack(Bytes threeBytes);
    std::array<std::uint8_t, kFileHeaderSize> Pack() const;
    friend bool operator==(const ConfigFileHeader&, const ConfigFileHeader&) = default;
};

// Strings are length-prefixed: one length byte, then up to `capacity` cp1250 characters.
struct ConnectionRecord {
    static constexpr std::size_t kPhoneCapacity = 30;
    static constexpr std::size_t kPinCapacity = 10;
    static constexpr std::size_t kPasswordCapacity = 10;
    static constexpr std::size_t kInitCapacity = 50;

    std::uint8_t format = 0;
    std::string versionString;        // firmware identification, at most 30 characters
    std::uint16_t comPort = 1;        // COM 1..8; other values are kept but select nothing
    std::int32_t speed = 9600;        // modem call speed in bit/s
    std::uint8_t connectionType = 0;  // 0 cable ("wyłączona"), 1 modem call ("załączona")
    std::string phoneNumber;
    std::string password;
    std::string initString = "AT";

    // A length byte above its field's capacity is clamped; control characters in the phone number,
    // password and init string are dropped, so file text never reaches a modem command.
    static ConnectionRecord Unpack(Bytes recordBytes);
    // Texts cut to their capacity; bytes behind each string's characters are zero.
    std::array<std::uint8_t, kConnectionRecordSize> Pack() const;
    // The COM number when it is one the lists offer (1 to 8).
    std::optional<int> ComPortNumber() const;

    friend bool operator==(const ConnectionRecord&, const ConnectionRecord&) = default;
};

// Header format := the program's, record length := 143, record format := the same.
void InitFileHeader(const ProgramProfile& profile, ConfigFileHeader& header, ConnectionRecord& record);

// The module's identification line (cp1250 bytes, as the link received it) as the record keeps it:
// cut to 30 characters, in UTF-8 like every text of the structs.
std::string VersionStringFromModule(std::string_view identificationLineCp1250);

// Block length a file of this program carries after the record: by exact match of the record's
// version string; none when the string names no version of the program.
std::optional<std::size_t> FileBlockLength(const ProgramProfile& profile, std::string_view versionString);

// The whole file: header, record and, when the version is known, that many bytes of `block`
// (zero-padded should the buffer be shorter).
std::vector<std::uint8_t> BuildConfigFileImage(const ProgramProfile& profile, const ConfigFileHeader& header,
                                               const ConnectionRecord& record, Bytes block);

struct LoadedConfigFile {
    ConfigFileHeader header;
    ConnectionRecord record;
    std::vector<std::uint8_t> block;  // exactly the version's length; empty when refused
};

struct ConfigFileParse {
    DecodeResult result = DecodeResult::drFormatNotRecognised;
    std::optional<int> versionIndex;  // set when the record's version string is in the list
    LoadedConfigFile file;
};

// The loader's own pre-check: a file shorter than header + record (+ the named version's block) is
// "nieznany format"; an unknown version string gives drUnsupportedVersionText with the family
// prefix, else drFormatNotRecognised. Bytes after the block are ignored.
ConfigFileParse ParseConfigFileImage(const ProgramProfile& profile, Bytes image);

}  // namespace qor::settings
