#include "settings/ProgramProfile.h"

#include <array>
#include <stdexcept>
#include <string>

#include "settings/sm/Qor2SmBlocks.h"
#include "settings/sm/Qor4SmBlocks.h"
#include "settings/sm/QorSmBlocks.h"
#include "settings/sm/SmEncodings.h"
#include "settings/sm/SmMeterTables.h"

namespace qor::settings {
namespace {

constexpr auto kNoId = FirmwareVersion::kNoIdentifier;

// The MAC literals the sm firmwares carry in their identity.
constexpr std::string_view kMac116 = "000.000.000.116";
constexpr std::string_view kMac118 = "000.000.000.118";
constexpr std::string_view kMac119 = "000.000.000.119";
constexpr std::string_view kMac120 = "000.000.000.120";

constexpr std::span<const std::string_view> kQorSmTypes104 = std::span(kQorSmMeterTypes104To113).first<7>();
constexpr std::span<const std::string_view> kQor2SmTypes0201 = std::span(kQor2SmMeterTypes).first<4>();
constexpr std::span<const std::string_view> kQor4SmTypes0401 = std::span(sm4::kMeterTypesPrefixed).first<4>();

constexpr SpeedTable kSm4ASpeeds = std::span(sm4::kModemSpeedTable).first<7>();

const std::array kLayouts{
    LayoutRow{.id = LayoutId::M12, .name = "SettingsBlockM12", .smtpPort = true},
    LayoutRow{.id = LayoutId::M11, .name = "SettingsBlockM11"},
    LayoutRow{.id = LayoutId::M10, .name = "SettingsBlockM10"},
    LayoutRow{.id = LayoutId::Sm3, .name = "SettingsBlockSm3", .storesPin = true, .numberPrefixField = true},
    LayoutRow{.id = LayoutId::Sm2A, .name = "SettingsBlockSm2A", .modemSpeeds = kSmModemSpeeds,
              .modemHandling = kModemHandlingTwoEntries},
    LayoutRow{.id = LayoutId::Sm2B, .name = "SettingsBlockSm2B", .modemSpeeds = kSmModemSpeeds,
              .modemHandling = kModemHandlingThreeEntries, .storesPin = true},
    LayoutRow{.id = LayoutId::SmA, .name = "SettingsBlockSmA", .modemSpeeds = kSmModemSpeeds,
              .modemHandling = kModemHandlingTwoEntries, .initStringLength = 28},
    LayoutRow{.id = LayoutId::SmB, .name = "SettingsBlockSmB", .modemSpeeds = kSmModemSpeeds,
              .modemHandling = kModemHandlingThreeEntries, .storesPin = true, .initStringLength = 28},
    LayoutRow{.id = LayoutId::SmC, .name = "SettingsBlockSmC", .modemSpeeds = kSmModemSpeeds,
              .modemHandling = kModemHandlingThreeEntries, .storesPin = true, .initStringLength = 49,
              .mailSchedule = true},
    LayoutRow{.id = LayoutId::Sm4A, .name = "SettingsBlockSm4A", .modemSpeeds = kSm4ASpeeds,
              .modemHandling = kModemHandlingThreeEntries, .storesPin = true, .meterNumberLength = 11,
              .smtpPasswordLength = 19},
    LayoutRow{.id = LayoutId::Sm4B, .name = "SettingsBlockSm4B", .modemSpeeds = sm4::kModemSpeedTable,
              .modemHandling = kModemHandlingThreeEntries, .storesPin = true, .numberPrefixField = true,
              .meterNumberLength = 7, .smtpPasswordLength = 29},
};

constexpr std::array kQorM0212Versions{
    FirmwareVersion{"wersja v02.12", "Qor-m v02.12", 0x0212, 2, kNoId, LayoutId::M12, 800, true, "qor_m_0212.qrk"},
    FirmwareVersion{"wersja v02.11", "Qor-m v02.11", 0x0211, 2, kNoId, LayoutId::M11, 798, true, "qor_m_0211.qrk"},
    // Read from a module or file and saved unchanged, never built from the window.
    FirmwareVersion{"", "Qor-m v02.10", 0x0210, 2, kNoId, LayoutId::M10, 810, true, ""},
};

constexpr std::array kQorM0210Versions{
    FirmwareVersion{"wersja v02.10", "Qor-m v02.10", 0x0210, 2, kNoId, LayoutId::M10, 810, true, ""},
};

constexpr std::array kQorSmVersions{
    FirmwareVersion{"wersja v01.04h", "QOR v.1.04h", 0x04, 1, kNoId, LayoutId::SmA, 612, false, "", kMac116, kQorSmTypes104},
    FirmwareVersion{"wersja v01.10", "QOR v.1.10", 0x04, 1, kNoId, LayoutId::SmA, 612, false, "", kMac116, kQorSmMeterTypes104To113},
    // 1.11 modules answer with identifier 1 or 4; the window writes back the one it received.
    FirmwareVersion{"wersja v01.11", "QOR v.1.11", 0x04, 1, 0x01, LayoutId::SmA, 612, false, "", kMac116, kQorSmMeterTypes104To113},
    FirmwareVersion{"wersja v01.13", "QOR v.1.13", 0x0113, 2, kNoId, LayoutId::SmB, 643, false, "", kMac116,
                    kQorSmMeterTypes104To113, true},
    FirmwareVersion{"wersja v01.14", "QOR v.1.14", 0x0114, 2, kNoId, LayoutId::SmC, 648, true, "", kMac119, kQorSmMeterTypes114,
                    true},
    // 1.15 stores a PIN but its window never lets it be edited.
    FirmwareVersion{"wersja v01.15", "QOR v.1.15", 0x0115, 2, kNoId, LayoutId::SmC, 648, true, "", kMac116, kQorSmMeterTypes114},
};

constexpr std::array kQor2SmVersions{
    FirmwareVersion{"wersja v02.01", "QOR v02.01", 0x12, 1, kNoId, LayoutId::Sm2A, 636, false, "", kMac118, kQor2SmTypes0201},
    FirmwareVersion{"wersja v02.02", "QOR v02.02", 0x0202, 2, kNoId, LayoutId::Sm2B, 643, true, "", kMac118, kQor2SmMeterTypes, true},
    FirmwareVersion{"wersja v02.03", "QOR v02.03", 0x0203, 2, kNoId, LayoutId::Sm2B, 643, true, "", kMac118, kQor2SmMeterTypes, true},
    FirmwareVersion{"wersja v02.04", "QOR v02.04", 0x0204, 2, kNoId, LayoutId::Sm2B, 643, true, "", kMac118, kQor2SmMeterTypes, true},
};

constexpr std::array kQor3SmVersions{
    FirmwareVersion{"wersja v03.00", "QOR v03.00", 0x0300, 2, kNoId, LayoutId::Sm3, 655, true, "", kMac120, sm3::kMeterTypes},
    FirmwareVersion{"wersja v03.01", "QOR v03.01", 0x0301, 2, kNoId, LayoutId::Sm3, 655, true, "", kMac120, sm3::kMeterTypes},
    FirmwareVersion{"wersja v03.02", "QOR v03.02", 0x0302, 2, kNoId, LayoutId::Sm3, 655, true, "", kMac120, sm3::kMeterTypes},
    FirmwareVersion{"wersja v03.03", "QOR v03.03", 0x0303, 2, kNoId, LayoutId::Sm3, 655, true, "", kMac120, sm3::kMeterTypes},
};

constexpr std::array kQor4SmVersions{
    FirmwareVersion{"wersja v04.00", "QOR v04.00", 0x0400, 2, kNoId, LayoutId::Sm4A, 643, true, "", kMac120, sm4::kMeterTypesSingle,
                    true},
    FirmwareVersion{"wersja v04.01", "QOR v04.01", 0x0401, 2, kNoId, LayoutId::Sm4B, 655, true, "", kMac120, kQor4SmTypes0401, true},
    FirmwareVersion{"wersja v04.02", "QOR v04.02", 0x0402, 2, kNoId, LayoutId::Sm4B, 655, true, "", kMac120, sm4::kMeterTypesPrefixed,
                    true},
};

const std::array kProfiles{
    ProgramProfile{ProgramId::QorM0212, "Qor_m_kon_0212", "Qor-m", "Qor-m v", 2, kQorM0212Versions,
                   "qor_m_0212.qrk", EncoderStart::ZeroLayoutLength, 1024, false},
    ProgramProfile{ProgramId::QorM0210, "Qor_m_kon_0210", "Qor-m", "Qor-m v", 2, kQorM0210Versions,
                   "qor_m_0210.qrk", EncoderStart::ZeroFixed810, 1024, false},
    ProgramProfile{ProgramId::QorSm, "Qor_sm_kon_0115", "Qor-sm", "QOR v", 1, kQorSmVersions, "qor_sm.qrk",
                   EncoderStart::KeepBuffer, 800, true},
    ProgramProfile{ProgramId::Qor2Sm, "Qor2_sm_kon_0204", "Qor2-sm", "QOR v", 1, kQor2SmVersions, "qor2_sm.qrk",
                   EncoderStart::KeepBuffer, 800, true},
    ProgramProfile{ProgramId::Qor3Sm, "Qor3_sm_kon", "Qor3-sm", "QOR v", 1, kQor3SmVersions, "qor3_sm.qrk",
                   EncoderStart::ZeroFirst800, 800, true},
    ProgramProfile{ProgramId::Qor4Sm, "Qor4_sm_kon_0402", "Qor4-sm", "QOR v", 1, kQor4SmVersions, "qor4_sm.qrk",
                   EncoderStart::KeepBuffer, 800, true},
};

}  // namespace

const LayoutRow& Layout(LayoutId id) {
    for (const auto& row : kLayouts)
        if (row.id == id) return row;
    throw std::invalid_argument("no layout row " + std::to_string(static_cast<int>(id)));
}

const ProgramProfile& Profile(ProgramId id) {
    for (const auto& p : kProfiles)
        if (p.id == id) return p;
    throw std::invalid_argument("no program profile " + std::to_string(static_cast<int>(id)));
}

const FirmwareVersion* ProgramProfile::VersionNamed(std::string_view identification) const {
    for (const auto& v : versions)
        if (v.identification == identification) return &v;
    return nullptr;
}

std::span<const ProgramProfile> AllProfiles() { return kProfiles; }

VersionLookup FindFirmwareVersion(const ProgramProfile& profile, std::string_view versionString, BlockSource source) {
    if (const FirmwareVersion* v = profile.VersionNamed(versionString))
        return {profile.PositionOf(*v), DecodeResult::drAccepted};
    if (versionString.find(profile.familyPrefix) != std::string_view::npos)
        return {std::nullopt, DecodeResult::drUnsupportedVersionText};
    return {std::nullopt, source == BlockSource::File ? DecodeResult::drFormatNotRecognised
                                                      : DecodeResult::drUnsupportedVersion};
}

std::string_view DefaultFileName(const ProgramProfile& profile, int selectedVersion, std::string_view lastName) {
    if (const auto* v = profile.Version(selectedVersion); v && !v->fileName.empty()) return v->fileName;
    return lastName.empty() ? profile.defaultFileName : lastName;
}

}  // namespace qor::settings
