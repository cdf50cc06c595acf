/*
 * Builds the devices the simulator server can put on a line, by program name. Each configurator
 * row pairs a program with a ModuleSpec and a default speed. Its factory resolves a requested
 * firmware through withFirmware, builds a ModuleSim, fills it through putDefaultBlock or the
 * caller's block, and then joins it to the SimLine either directly or behind a HayesModem. Monitor
 * rows build a MonitorModule on the line's device end. Without QOR_SIMSERVE_WITH_SETTINGS no
 * sample settings are compiled, putDefaultBlock leaves the module's block alone, and only the
 * default firmware resolves.
 */
#include "tests/sim/simserve/Devices.h"

#include <optional>

#include "tests/sim/HayesModem.h"
#include "tests/sim/ModuleSim.h"
#include "tests/sim/MonitorModule.h"

#ifdef QOR_SIMSERVE_WITH_SETTINGS
#include "settings/ProgramProfile.h"
#include "settings/sm/Qor3SmBlocks.h"
#include "settings/sm/Qor4SmBlocks.h"
#include "settings/sm/Qor2SmBlocks.h"
#include "settings/qorm/QorMBlocks.h"
#include "settings/sm/QorSmBlocks.h"
#include "settings/sm/QorSmBlocks.h"
#include "settings/SettingsCodec.h"
#include "settings/sm/SmEncodings.h"
#endif

#include <fstream>
#include <optional>
#include <type_traits>
#include <stdexcept>

namespace qor::simserve {

namespace {

// One configurator module's shape: the block length, the check byte position (the last byte in
// every table row, e.g. 800 bytes with the check at 799, and -1 from withFirmware when a version
// has none) and the settings program number that selects the profile.
struct ModuleSpec {
    std::string version;  // as the module's line names it, after its prefix
    int blockLength;
    int checkPos;
    int settingsProgram;  // settings::ProgramId as a number, for the default block
};

#ifdef QOR_SIMSERVE_WITH_SETTINGS
// An installed Qor-m module as a person would find it: a GSM Internet modem, three meters, daily
// mail at 6 o'clock. Values only a test site would hold; nothing real.
settings::SettingsBlockM12 sampleQorMSettings(std::uint16_t memoryIdentifier) {
    using namespace qor::settings;
    SettingsBlockM12 b;
    // The caller passes the version's own identifier, so one sample serves both the M12 and the
    // M11 encoder in putDefaultBlock.
    b.memoryIdentifier = memoryIdentifier;
    b.rings = 2;
    b.modemSpeed = 9600;
    b.internetModemType = 1;
    b.simPin = "1234";
    b.modemInitString = "AT&FE0&K0&D3";
    b.internetInitString = "AT&FE0&K0";
    b.dialUpNumber = "*99***1#";
    b.dialUpUser = "internet";
    b.dialUpPassword = "internet";
    b.dns1 = *IpAddressWords::FromText("192.168.1.1");
    b.dns2 = *IpAddressWords::FromText("192.168.1.2");
    b.meters[0] = {8, "015 1234567", 1, 9600};   // KUR, flagged series, full read with profile
    // Set after the brace assignment, because that assignment replaces the whole meter record.
    b.meters[0].typeByte |= MeterRecordM12::kFlaggedSeriesBit;
    b.meters[1] = {4, "303.0011374", 2, 4800};   // HEDRO
    b.meters[2] = {10, "12345678", 3, 19200};    // BAQ
    b.mailMode = 1;                              // daily
    b.mailHours = {6, 255, 255, 255};
    b.internetModemSpeed = 115200;
    b.smtpAddress = *IpAddressWords::FromText("192.168.1.25");
    b.smtpPort = 25;
    b.sender = "qor-m@example.com";
    b.recipients = {"odczyty@example.com", "", "", ""};
    b.installationPlace = "Stacja testowa";
    return b;
}

settings::SettingsBlockM10 sampleQorM10Settings() {
    using namespace qor::settings;
    // Only the shared fields are copied from the M12 sample; the identifier passed here is not
    // carried into the M10 block.
    const SettingsBlockM12 m12 = sampleQorMSettings(0x0210);
    SettingsBlockM10 b;
    b.rings = m12.rings;
    b.modemSpeed = 9600;
    b.internetModemType = m12.internetModemType;
    b.simPin = m12.simPin;
    b.modemInitString = m12.modemInitString;
    b.internetInitString = m12.internetInitString;
    b.dialUpNumber = m12.dialUpNumber;
    b.dialUpUser = m12.dialUpUser;
    b.dialUpPassword = m12.dialUpPassword;
    b.dns1 = m12.dns1;
    b.dns2 = m12.dns2;
    // Only two meters are set, and their numbers are written without the spaces and dots of the
    // M12 sample.
    b.meters[0] = {6, "0151234567", 1, 9600};   // KUR
    b.meters[1] = {2, "3030011374", 1, 4800};   // HEDRO
    b.mailMode = m12.mailMode;
    b.mailHours = m12.mailHours;
    b.internetModemSpeed = 57600;
    b.smtpAddress = m12.smtpAddress;
    b.sender = m12.sender;
    b.recipients = m12.recipients;
    b.installationPlace = m12.installationPlace;
    return b;
}

// An installed Qor4-sm module: a GSM modem, two GYW meters read daily at 6 and 18, mail to one
// address. Values only a test site would hold.
settings::SettingsBlockSm4 sampleQor4SmSettings(bool prefixed) {
    using namespace qor::settings;
    SettingsBlockSm4 b;
    b.moduleAddress = *IpAddressWords::FromText("192.168.1.50");
    b.networkMask = *IpAddressWords::FromText("255.255.255.0");
    b.gateway = *IpAddressWords::FromText("192.168.1.1");
    b.smtpAddress = *IpAddressWords::FromText("192.168.1.25");
    b.smtpServer = "poczta.example.com";
    b.dns = *IpAddressWords::FromText("192.168.1.1");
    b.hostName = "qor4";
    b.userName = "8264";
    b.userPassword = "8264";
    b.adminName = "admin";
    b.adminPassword = "vokqu";
    b.modemInitString = "ATE0";
    b.rings = 2;
    b.modemMode = 0x02;  // GSM (CSD)
    b.onlineMask = 0x0003;
    b.onlineCycle = 200;  // 10 s
    b.tcpPort = 1034;
    b.scheduleMode = 1;  // daily
    b.meterFlags = {0x11, 0x03, 0x00, 0x00};
    b.readingHours = {6, 18, 255, 255};
    b.sender = "qor4@example.com";
    b.recipients = {"odczyty@example.com", "", "", ""};
    b.timeServer = *IpAddressWords::FromText("194.146.251.100");
    b.modemSpeed = 19200;
    b.installationPlace = "Stacja testowa";
    b.smtpAccount = "qor4";
    b.smtpPassword = "haslo";
    b.simPin = "1234";
    // The prefixed layout keeps prefixes, numbers and types in separate fields; the other layout
    // carries the prefix inside each number string.
    if (prefixed) {
        b.meterPrefixes = {"403", "425", "", ""};
        b.meterNumbers = {"1234567", "7654321", "0000000", "0000000"};
        b.meterTypes = {1, 1, 0, 0};
    } else {
        b.meterNumbers = {"403 1234567", "425 7654321", "403 0000000", "403 0000000"};
    }
    return b;
}

// A Qor2-sm module in service: two meters read daily at 6 and 18, online reading of the energy
// registers every 30 s, a GSM modem with password access.
settings::SettingsBlockSm2 sampleQor2SmSettings() {
    using namespace qor::settings;
    SettingsBlockSm2 b;
    b.moduleAddress = *IpAddressWords::FromText("192.168.1.50");
    b.networkMask = *IpAddressWords::FromText("255.255.255.0");
    b.gateway = *IpAddressWords::FromText("192.168.1.1");
    b.smtpAddress = *IpAddressWords::FromText("192.168.1.25");
    b.smtpServer = "poczta.example.com";
    b.dns = *IpAddressWords::FromText("192.168.1.1");
    b.hostName = "qor2-stacja";
    b.userName = "odczyt";
    b.userPassword = "odczyt";
    b.adminName = "admin";
    b.adminPassword = "serwis";
    b.modemInitString = "ATE0Q0V1X3W0";
    b.rings = 2;
    b.modemMode = 0x12;  // GSM, password access
    b.onlineMask = 0x003F;
    // The same tick count the Qor4-sm sample marks as 200 for 10 s, so 600 gives the 30 s of the
    // comment above.
    b.onlineCycle = 30 * 20;
    b.tcpPort = 1034;
    b.scheduleMode = 1;  // daily
    b.meterFlags = {0x31, 0x11, 0x00, 0x00};
    b.readingHours = {6, 18, 255, 255};
    b.sender = "qor2@example.com";
    b.recipients = {"odczyty@example.com", "", "", ""};
    b.timeServer = *IpAddressWords::FromText("192.168.1.1");
    b.modemSpeed = 9600;
    b.installationPlace = "Stacja testowa, pole 3";
    b.meterNumbers = {"303.0011374", "12345678", "", ""};
    b.meterTypes = {1, 3, 0, 0};
    b.smtpAuthentication = 1;
    b.smtpAccount = "qor2";
    b.smtpPassword = "poczta";
    b.simPin = "1234";
    return b;
}

// An installed Qor-sm module: two meters read daily at 6, online reading of the counters.
settings::SettingsBlockSm sampleQorSmSettings() {
    using namespace qor::settings;
    SettingsBlockSm b;
    b.moduleAddress = *IpAddressWords::FromText("192.168.1.200");
    b.networkMask = *IpAddressWords::FromText("255.255.255.0");
    b.gateway = *IpAddressWords::FromText("192.168.1.1");
    b.smtpAddress = *IpAddressWords::FromText("192.168.1.25");
    b.smtpServer = "poczta.example.com";
    b.dns = *IpAddressWords::FromText("192.168.1.1");
    b.hostName = "qor-sm";
    b.userName = "8264";
    b.userPassword = "8264";
    b.adminName = "admin";
    b.adminPassword = "vokqu";
    b.modemInitString = "ATE0";
    b.rings = 2;
    b.modemMode = 1;
    b.onlineMask = 0x001E;
    b.onlineCycle = 600;
    b.tcpPort = 1034;
    b.scheduleMode = 1;
    b.meterFlags = {0x11, 0x01, 0x00, 0x00};
    b.readingHours = {6, 255, 255, 255};
    b.mailMode = 1;
    b.mailHours = {7, 255, 255, 255};
    b.sender = "qor-sm@example.com";
    b.recipients = {"odczyty@example.com", "", "", ""};
    b.timeServer = *IpAddressWords::FromText("192.168.1.5");
    b.modemSpeed = 9600;
    b.installationPlace = "Stacja testowa";
    b.meterNumbers = {"12345678", "303.0011374", "", ""};
    b.meterTypes = {1, 2, 0, 0};
    b.simPin = "1234";
    return b;
}

// A Qor3-sm module in service: two meters read daily, mail on the first of the month, online
// readings of the energy registers, the clock from a time server. Test values, nothing real.
settings::SettingsBlockSm3 sampleSm3Settings() {
    using namespace qor::settings;
    SettingsBlockSm3 b;
    b.meterPrefixes = {"425", "", "", ""};
    b.meterNumbers = {"0012345", "00000077", "", ""};
    b.fileExtensions = {"org", "dat", "org", "org"};
    b.meterTypes = {4, 8, 0, 0};
    b.readingSpeeds = {9600, 4800, 4800, 4800};
    b.meterFlags = {0x12, 0x02, 0, 0};
    b.readingMode = 1;
    b.readingHours = {6, 18, 255, 255};
    b.mailingMode = 2;
    b.mailingHours = {7, 255, 255, 255};
    b.onlineMask = 0x003F;
    // The Qor3-sm block takes its cycle through OnlineCycle::Encode instead of a raw tick count.
    b.onlineCycle = OnlineCycle::Encode(30);
    b.profileReading = 0x01;
    b.modemInitString = "ATE0";
    b.rings = 4;
    b.modemSpeed = 19200;
    b.modemMode = 0x02;
    b.transparentMode = 0;
    b.simPin = "9517";
    b.moduleAddress = *IpAddressWords::FromText("10.1.2.30");
    b.networkMask = *IpAddressWords::FromText("255.255.255.0");
    b.gateway = *IpAddressWords::FromText("10.1.2.1");
    b.dnsServer = *IpAddressWords::FromText("10.1.2.2");
    b.hostName = "qor3-rozdzielnia";
    b.userName = "8264";
    b.userPassword = "8264";
    b.adminName = "admin";
    b.adminPassword = "vokqu";
    b.smtpAddress = *IpAddressWords::FromText("10.1.0.25");
    b.smtpPort = 25;
    b.smtpServerName = "poczta.example.pl";
    b.smtpAuthentication = 1;
    b.smtpAccount = "odczyty";
    b.smtpPassword = "tajne";
    b.sender = "qor3@example.pl";
    b.recipients = {"rozliczenia@example.pl", "serwis@example.pl", "", ""};
    b.installationPlace = "Rozdzielnia główna, Łódź";
    b.tcpPorts = {1034, 1035, 1036, 1037};
    b.tcpPortEntries = {0x01, 0x01, 0x12, 0x12};
    b.timeServer = *IpAddressWords::FromText("194.146.251.100");
    b.syncMode = 2;
    return b;
}
#endif

// A block the programs accept: the version's memory identifier and check byte, for a Qor-m or
// Qor3-sm module sample values, otherwise zeros, so a read never ends in a format error.
void putDefaultBlock(sim::ModuleSim& module, [[maybe_unused]] int settingsProgram) {
#ifdef QOR_SIMSERVE_WITH_SETTINGS
    using namespace qor::settings;
    // Only the version whose identification equals the module's version line is written; when none
    // matches, the module keeps the block it was built with.
    const ProgramProfile& profile = Profile(static_cast<ProgramId>(settingsProgram));
    for (const FirmwareVersion& v : profile.versions) {
        if (v.identification != module.profile().versionLine) continue;
        // The block starts zeroed at the version's length, so any byte no encoder writes stays
        // zero.
        std::vector<std::uint8_t> block(v.length, 0);
        if (v.layout == LayoutId::M12 || v.layout == LayoutId::M11) {
            // One sample feeds both layouts; only the memory identifier differs per version.
            const SettingsBlockM12 sample = sampleQorMSettings(v.memoryIdentifier);
            if (v.layout == LayoutId::M12)
                EncodeSettingsBlockM12(profile, sample, block);
            else
                EncodeSettingsBlockM11(profile, sample, block);
        } else if (v.layout == LayoutId::M10) {
            EncodeSettingsBlockM10(profile, sampleQorM10Settings(), block);
        } else if (v.layout == LayoutId::Sm4A || v.layout == LayoutId::Sm4B) {
            // The identity is written before the settings are encoded into the same block.
            WriteModuleIdentity(v.layout, block, {v.memoryIdentifier, 0x0000, 0x0078, 17});
            EncodeQor4SmBlock(v, sampleQor4SmSettings(v.layout == LayoutId::Sm4B), block);
        } else if (v.layout == LayoutId::Sm2A || v.layout == LayoutId::Sm2B) {
            ApplyIdentity(v, "00042", block);
            EncodeQor2SmBlock(v, sampleQor2SmSettings(), block);
        } else if (QorSmTable(v.layout) != nullptr) {
            const auto mac = FixedMacWords(v).value_or(MacWords{});
            WriteModuleIdentity(v.layout, block, {v.memoryIdentifier, mac.a, mac.b, 1});
            EncodeQorSmBlock(v, sampleQorSmSettings(), block);
        } else {
            // Layouts outside the branches above stay zero except for Sm3, which gets its sample.
            if (v.layout == LayoutId::Sm3)
                EncodeQor3SmBlock(v, sampleSm3Settings(), block);
            WriteMemoryIdentifier(v, block, v.memoryIdentifier);
            if (v.layout != LayoutId::M12 && v.layout != LayoutId::M11 && v.layout != LayoutId::M10) {
                // The identity a module of this version carries: the maker's MAC words, serial 1.
                if (const auto mac = FixedMacWords(v)) WriteModuleIdentity(v.layout, block, {v.memoryIdentifier, mac->a, mac->b, 1});
            }
            // The check byte is written last, so no later write changes the block after it.
            if (v.hasCheckByte) WriteCheckByte(block, block.size());
        }
        // The first matching version wins; returning ends the search.
        module.settingsBlock = std::move(block);
        return;
    }
#endif
}

class ConfiguratorDevice : public ServedDevice {
public:
    // The order matters: the default block must exist before a supplied block is checked against
    // its length, and the module must exist before the modem or line is attached.
    ConfiguratorDevice(EventLoop& loop, sim::SimLine& line, const ServeOptions& o, bool qorM,
                       ModuleSpec spec, int baud)
        : baud_(baud), modemInFront_(o.modem) {
        if (qorM)
            module_ = std::make_unique<sim::QorMModule>(loop, spec.version);
        else
            module_ = std::make_unique<sim::SmModule>(loop, spec.version, spec.blockLength,
                                                      spec.checkPos);
        putDefaultBlock(*module_, spec.settingsProgram);
        if (!o.savedBlockFile.empty()) {
            // The hook captures this and the file name; each save truncates the file and rewrites
            // the whole current block.
            module_->onBlockSaved = [this, file = o.savedBlockFile] {
                std::ofstream out(file, std::ios::binary | std::ios::trunc);
                const auto& b = module_->settingsBlock;
                out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
            };
        }
        if (!o.block.empty()) {
            // A supplied block must match the length of the block already in the module, e.g. a
            // file one byte short throws, naming the expected count.
            if (o.block.size() != module_->settingsBlock.size())
                throw std::runtime_error("the block file does not have the version's " +
                                         std::to_string(module_->settingsBlock.size()) + " bytes");
            module_->settingsBlock = o.block;
        }
        // With a modem in front, the modem holds the line at the chosen speed and passes the call
        // on to the module as its remote; otherwise the module takes the line itself. modem_ is
        // declared after module_, so it is destroyed first while the module it points to still
        // exists.
        if (o.modem) {
            modem_ = std::make_unique<sim::HayesModem>(loop, line, baud);
            modem_->setRemote(module_.get());
        } else {
            module_->attachLine(line, baud);
        }
    }
    // Gives, for example, module "…" by cable at 19200 bit/s.
    std::string description() const override {
        std::string s = "module \"" + module_->profile().versionLine + "\"";
        s += modemInFront_ ? " behind a Hayes modem at " : " by cable at ";
        return s + std::to_string(baud_) + " bit/s";
    }

private:
    int baud_;
    bool modemInFront_;
    std::unique_ptr<sim::ModuleSim> module_;
    std::unique_ptr<sim::HayesModem> modem_;
};

class MonitorDevice : public ServedDevice {
public:
    MonitorDevice(EventLoop& loop, sim::SimLine& line, sim::MonitorModule::Generation gen,
                  bool pin, bool noAuth, int baud)
        : baud_(baud) {
        // The device end's speed is set before the module is built on that end.
        line.device().settings.baud = baud;
        module_ = std::make_unique<sim::MonitorModule>(loop, line.device(), gen, pin, noAuth);
    }
    std::string description() const override {
        return "monitor module at " + std::to_string(baud_) + " bit/s";
    }

private:
    int baud_;
    std::unique_ptr<sim::MonitorModule> module_;
};

// Zero or a negative speed falls back, e.g. baud 0 for an sm module gives 19200.
int chosenBaud(const ServeOptions& o, int defaultBaud) { return o.baud > 0 ? o.baud : defaultBaud; }

// The module of another firmware of the program, by its version line; none when the program
// has no such version.
std::optional<ModuleSpec> withFirmware(ModuleSpec spec, [[maybe_unused]] std::string_view firmware) {
    // An empty firmware keeps the default spec. Otherwise the profile's version identification
    // must equal the family prefix plus the firmware text, and the spec then takes that version's
    // length and places the check byte at length minus one.
    if (firmware.empty()) return spec;
#ifdef QOR_SIMSERVE_WITH_SETTINGS
    const auto& profile = settings::Profile(static_cast<settings::ProgramId>(spec.settingsProgram));
    for (const auto& v : profile.versions) {
        if (v.identification != std::string(profile.familyPrefix) + std::string(firmware)) continue;
        spec.version = std::string(firmware);
        spec.blockLength = static_cast<int>(v.length);
        spec.checkPos = v.hasCheckByte ? static_cast<int>(v.length) - 1 : -1;
        return spec;
    }
#endif
    // Also reached for any non-empty firmware when the settings are not compiled in.
    return std::nullopt;
}

DeviceKind configurator(std::string_view program, bool qorM, ModuleSpec spec, int defaultBaud) {
    return {program, defaultBaud, true,
            [qorM, spec, defaultBaud](EventLoop& loop, sim::SimLine& line, const ServeOptions& o) {
                // Qor-m kinds always pass an empty firmware, so a requested firmware never changes
                // a Qor-m module; an unknown firmware makes the factory return a null device.
                const auto chosen = withFirmware(spec, qorM ? "" : o.firmware);
                if (!chosen) return std::unique_ptr<ServedDevice>();
                return std::unique_ptr<ServedDevice>(std::make_unique<ConfiguratorDevice>(
                    loop, line, o, qorM, *chosen, chosenBaud(o, defaultBaud)));
            },
            [qorM, spec](std::string_view firmware) {
                // The empty firmware is always accepted; a Qor-m kind accepts nothing else.
                return firmware.empty() || (!qorM && withFirmware(spec, firmware).has_value());
            }};
}

DeviceKind monitor(std::string_view program, sim::MonitorModule::Generation gen, bool pin,
                   bool noAuth) {
    // Monitor kinds default to 9600 bit/s, allow no modem and give no firmware check, so
    // firmwareKnown accepts only the empty firmware for them.
    return {program, 9600, false,
            [gen, pin, noAuth](EventLoop& loop, sim::SimLine& line, const ServeOptions& o) {
                return std::unique_ptr<ServedDevice>(std::make_unique<MonitorDevice>(
                    loop, line, gen, pin, noAuth, chosenBaud(o, 9600)));
            }};
}

}  // namespace

// Built once on the first call; findDeviceKind hands out pointers into this static vector, which
// stay valid until the program ends.
const std::vector<DeviceKind>& deviceKinds() {
    using Gen = sim::MonitorModule::Generation;
    // settings::ProgramId numbers: 0 Qor-m 02.12, 1 Qor-m 02.10, 2 Qor-sm, 3 Qor2-sm, 4 Qor3-sm,
    // 5 Qor4-sm. Qor-m cable modules answer at 9600 unless told, the sm modules at 19200.
    static const std::vector<DeviceKind> kinds = {
        configurator("Qor_m_kon_0212", true, {"02.12", 800, 799, 0}, 9600),
        configurator("Qor_m_kon_0210", true, {"02.10", 810, 809, 1}, 9600),
        configurator("Qor_sm_kon_0115", false, {".1.15", 648, 647, 2}, 19200),
        configurator("Qor2_sm_kon_0204", false, {"02.04", 643, 642, 3}, 19200),
        configurator("Qor3_sm_kon", false, {"03.03", 655, 654, 4}, 19200),
        configurator("Qor4_sm_kon_0402", false, {"04.02", 655, 654, 5}, 19200),
        monitor("Qor_m_monitor_207", Gen::Newer, false, false),
        monitor("Qor_m_monitor_205b", Gen::Newer, true, false),
        monitor("Qor_m_monitor_204", Gen::Older, false, false),
        monitor("Qor_m_monitor_103", Gen::Older, false, false),
        monitor("Qor_m_monitor_102", Gen::Older, false, true),
    };
    return kinds;
}

bool firmwareKnown(const DeviceKind& kind, std::string_view firmware) {
    // A kind without a firmware check accepts only the default, empty firmware.
    return kind.acceptsFirmware ? kind.acceptsFirmware(firmware) : firmware.empty();
}

// Linear search returning the first row whose program matches; null for an unknown name.
const DeviceKind* findDeviceKind(std::string_view program) {
    for (const DeviceKind& k : deviceKinds())
        if (k.program == program) return &k;
    return nullptr;
}

}  // namespace qor::simserve
