#include "tests/sim/simserve/Devices.h"

#include <optional>

#include "tests/sim/HayesModem.h"
#include "tests/sim/ModuleSim.h"
#include "tests/sim/MonitorModule.h"

#ifdef QOR_SIMSERVE_WITH_SETTINGS
#include "settings/ProgramProfile.h"
#include "settings/QorMBlocks.h"
#include "settings/QorSmBlocks.h"
#include "settings/SettingsCodec.h"
#endif

namespace qor::simserve {

namespace {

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
#endif

// A block the programs accept: the version's memory identifier and check byte, for a Qor-m module
// sample values, otherwise zeros, so a read never ends in a format error.
void putDefaultBlock(sim::ModuleSim& module, [[maybe_unused]] int settingsProgram) {
#ifdef QOR_SIMSERVE_WITH_SETTINGS
    using namespace qor::settings;
    const ProgramProfile& profile = Profile(static_cast<ProgramId>(settingsProgram));
    for (const FirmwareVersion& v : profile.versions) {
        if (v.identification != module.profile().versionLine) continue;
        std::vector<std::uint8_t> block(v.length, 0);
        if (v.layout == LayoutId::M12 || v.layout == LayoutId::M11) {
            const SettingsBlockM12 sample = sampleQorMSettings(v.memoryIdentifier);
            if (v.layout == LayoutId::M12)
                EncodeSettingsBlockM12(profile, sample, block);
            else
                EncodeSettingsBlockM11(profile, sample, block);
        } else if (v.layout == LayoutId::M10) {
            EncodeSettingsBlockM10(profile, sampleQorM10Settings(), block);
        } else if (QorSmTable(v.layout) != nullptr) {
            const auto at = static_cast<int>(&v - profile.versions.data());
            const auto mac = FixedMacWords(ProgramId::QorSm, at).value_or(MacWords{});
            WriteModuleIdentity(v.layout, block, {v.memoryIdentifier, mac.a, mac.b, 1});
            EncodeQorSmBlock(at, sampleQorSmSettings(), block);
        } else {
            WriteMemoryIdentifier(v, block, v.memoryIdentifier);
            if (v.hasCheckByte) WriteCheckByte(block, block.size());
        }
        module.settingsBlock = std::move(block);
        return;
    }
#endif
}

class ConfiguratorDevice : public ServedDevice {
public:
    ConfiguratorDevice(EventLoop& loop, sim::SimLine& line, const ServeOptions& o, bool qorM,
                       const ModuleSpec& spec, int baud)
        : baud_(baud), modemInFront_(o.modem) {
        if (qorM)
            module_ = std::make_unique<sim::QorMModule>(loop, spec.version);
        else
            module_ = std::make_unique<sim::SmModule>(loop, spec.version, spec.blockLength,
                                                      spec.checkPos);
        putDefaultBlock(*module_, spec.settingsProgram);
        if (!o.block.empty()) module_->settingsBlock = o.block;
        if (o.modem) {
            modem_ = std::make_unique<sim::HayesModem>(loop, line, baud);
            modem_->setRemote(module_.get());
        } else {
            module_->attachLine(line, baud);
        }
    }
    std::vector<std::uint8_t> settingsBlock() const override { return module_->settingsBlock; }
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

int chosenBaud(const ServeOptions& o, int defaultBaud) { return o.baud > 0 ? o.baud : defaultBaud; }

// The spec of another firmware of an sm program (--firmware); none when the program lists no such
// version.
std::optional<ModuleSpec> firmwareSpec([[maybe_unused]] const ModuleSpec& spec,
                                       [[maybe_unused]] const std::string& firmware) {
#ifdef QOR_SIMSERVE_WITH_SETTINGS
    using namespace qor::settings;
    const ProgramProfile& profile = Profile(static_cast<ProgramId>(spec.settingsProgram));
    for (const FirmwareVersion& v : profile.versions) {
        if (v.identification != "QOR v" + firmware) continue;
        const int length = static_cast<int>(v.length);
        return ModuleSpec{firmware, length, v.hasCheckByte ? length - 1 : -1, spec.settingsProgram};
    }
#endif
    return std::nullopt;
}

DeviceKind configurator(std::string_view program, bool qorM, ModuleSpec spec, int defaultBaud) {
    return {program, defaultBaud, true,
            [qorM, spec, defaultBaud](EventLoop& loop, sim::SimLine& line, const ServeOptions& o) {
                ModuleSpec chosen = spec;
                if (!o.firmware.empty()) {
                    const auto other = qorM ? std::nullopt : firmwareSpec(spec, o.firmware);
                    if (!other) return std::unique_ptr<ServedDevice>();
                    chosen = *other;
                }
                if (!o.block.empty() && static_cast<int>(o.block.size()) != chosen.blockLength)
                    return std::unique_ptr<ServedDevice>();
                return std::unique_ptr<ServedDevice>(std::make_unique<ConfiguratorDevice>(
                    loop, line, o, qorM, chosen, chosenBaud(o, defaultBaud)));
            }};
}

DeviceKind monitor(std::string_view program, sim::MonitorModule::Generation gen, bool pin,
                   bool noAuth) {
    return {program, 9600, false,
            [gen, pin, noAuth](EventLoop& loop, sim::SimLine& line, const ServeOptions& o) {
                return std::unique_ptr<ServedDevice>(std::make_unique<MonitorDevice>(
                    loop, line, gen, pin, noAuth, chosenBaud(o, 9600)));
            }};
}

}  // namespace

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

const DeviceKind* findDeviceKind(std::string_view program) {
    for (const DeviceKind& k : deviceKinds())
        if (k.program == program) return &k;
    return nullptr;
}

}  // namespace qor::simserve
