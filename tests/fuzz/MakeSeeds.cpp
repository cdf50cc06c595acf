// Writes the seed corpora of the fuzz targets: a few sound inputs each, made from the programs' own
// tables, so that the fuzzers start from replies, blocks, files and listings that are accepted.
// Usage: fuzz_seeds FOLDER   (makes FOLDER/<target>/seed-<n> for every target)

#include "link/LinkVariant.h"
#include "monitor/MonitorBuild.h"
#include "monitor/MonitorIni.h"
#include "tests/monitor/TableModel.h"
#include "platform/IniFile.h"
#include "settings/ConfigFile.h"
#include "settings/SettingsCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qor;

namespace {

class Corpus {
public:
    Corpus(const fs::path& root, const std::string& target) : dir_(root / target) {
        fs::create_directories(dir_);
    }
    void add(const std::string& bytes) {
        std::ofstream(dir_ / ("seed-" + std::to_string(++count_)), std::ios::binary) << bytes;
    }
    void add(const std::vector<std::uint8_t>& bytes) { add(std::string(bytes.begin(), bytes.end())); }

private:
    fs::path dir_;
    int count_ = 0;
};

// A block of the version's layout: a byte pattern, its identifier and, where it has one, its check byte.
std::vector<std::uint8_t> soundBlock(const settings::FirmwareVersion& v, std::size_t capacity, int seed) {
    std::vector<std::uint8_t> b(capacity, 0);
    for (std::size_t i = 0; i < v.length; ++i) b[i] = static_cast<std::uint8_t>(i * 13 + seed);
    settings::WriteMemoryIdentifier(v, b, v.memoryIdentifier);
    if (v.hasCheckByte) settings::WriteCheckByte(b, v.length);
    return b;
}

std::string frame(const std::vector<std::uint8_t>& payload) {
    std::string s;
    s += static_cast<char>(payload.size() >> 8);
    s += static_cast<char>(payload.size() & 0xFF);
    return s + std::string(payload.begin(), payload.end());
}

const char* programName(link::Program p) {
    switch (p) {
        case link::Program::QorM0212: return "qorm0212";
        case link::Program::QorM0210: return "qorm0210";
        case link::Program::Qor3Sm: return "qor3sm";
        case link::Program::Qor4Sm: return "qor4sm";
        case link::Program::Qor2Sm: return "qor2sm";
        case link::Program::QorSm: return "qorsm";
    }
    return "";
}

// Steering bytes of the recogniser targets: kind, identification pick, chunking, repeat.
std::string steer(int kind, int ident, int chunks) {
    return {static_cast<char>(kind), static_cast<char>(ident), static_cast<char>(chunks), 0};
}

void recogniserSeeds(const fs::path& root) {
    for (link::Program p : {link::Program::QorM0212, link::Program::QorM0210, link::Program::Qor3Sm,
                            link::Program::Qor4Sm, link::Program::Qor2Sm, link::Program::QorSm}) {
        Corpus c(root, std::string("recogniser_") + programName(p) + "_fuzz");
        const link::LinkVariant& v = link::linkVariant(p);
        const auto& profile = settings::Profile(p);
        const bool qorm = v.family == link::Family::QorM;
        c.add(steer(1, 0, 3) + "SRV\r\n" + std::string(v.acceptedIdents.back()) + "\r\n");
        for (std::size_t i = 0; i < profile.versions.size(); ++i) {
            // The identification pick names the version the frame is judged by.
            const auto& version = profile.versions[i];
            int pick = 0;
            for (std::size_t k = 0; k < v.acceptedIdents.size(); ++k)
                if (v.acceptedIdents[k] == version.identification) pick = static_cast<int>(k);
            auto block = soundBlock(version, version.length, static_cast<int>(i));
            c.add(steer(2, pick, static_cast<int>(i * 7 + 1)) + frame(block));
        }
        c.add(steer(qorm ? 6 : 5, 0, 2) + "ATD123\r\r\nCONNECT 9600\r\n");
        c.add(steer(qorm ? 5 : 4, 0, 1) + "ATZ\r\r\nOK\r\n");
        c.add(steer(qorm ? 8 : 7, 0, 1) + "\x15\x06");
        if (qorm) {
            c.add(steer(7, 0, 5) + "ZYW ver. 2.12\r\nWPROWADZ HASLO\r\n\r\n> ");
            c.add(steer(3, 0, 1) + frame({0x12, 0x05, 0x0E, 0x0A, 0x1E, 0x00, 0x12 ^ 0x05 ^ 0x0E ^ 0x0A ^ 0x1E}));
        } else {
            c.add(steer(6, 0, 4) + std::string(v.acceptedIdents.back()) + "\r\nWPROWADZ POLECENIE\r\n>");
            c.add(steer(9, 0, 4) + "WPROWADZ HASLO\r\n>WPROWADZ POLECENIE\r\n>");
            c.add(steer(8, 0, 1) + "\x15");
        }
    }
}

void settingsSeeds(const fs::path& root) {
    Corpus blocks(root, "settings_block_fuzz");
    Corpus files(root, "settings_file_fuzz");
    int seed = 0;
    for (const settings::ProgramProfile& profile : settings::AllProfiles()) {
        for (const settings::FirmwareVersion& version : profile.versions) {
            const auto block = soundBlock(version, profile.blockCapacity, ++seed);
            blocks.add(std::vector<std::uint8_t>(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(version.length)));
            settings::ConfigFileHeader header;
            settings::ConnectionRecord record;
            record.versionString = std::string(version.identification);
            settings::InitFileHeader(profile, header, record);
            files.add(settings::BuildConfigFileImage(profile, header, record, block));
        }
    }
}

std::string listingValue(const monitor::ListingKey& key) {
    switch (key.coding) {
        case monitor::Coding::Meter: return "NONE,0,0,4800";
        case monitor::Coding::ReadMode: return "DAY";
        case monitor::Coding::ReadPeriod: return "12";
        case monitor::Coding::Baud: return "9600";
        case monitor::Coding::MeterMode: return "0";
        case monitor::Coding::Plain: return key.key == "#CNTR:" ? "3" : "Qor-m, ul. Polna 1";
    }
    return "";
}

void monitorSeeds(const fs::path& root) {
    Corpus listing(root, "monitor_listing_fuzz");
    Corpus commands(root, "monitor_command_fuzz");
    Corpus ini(root, "ini_fuzz");
    for (monitor::BuildId id : monitor::monitorBuildIds()) {
        const monitor::MonitorBuild build = monitor::monitorBuild(id);
        std::string text = "AT#PAR?\r\r\n";
        for (const auto& key : build.listing) text += key.key + listingValue(key) + "\r\n";
        listing.add(text + "\r\nOK\r\n");
        // A complete listing made of these values (the listing target's second form).
        std::string pieces = "\x01";
        for (const auto& key : build.listing) pieces += listingValue(key) + std::string(1, '\0');
        listing.add(pieces);
        monitor::TableModel tables(build);
        std::string rows;
        for (const auto& g : build.grids)
            for (const auto& r : g.rows) rows += tables.value({g.grid, r.row}) + std::string(1, '\0');
        commands.add(rows);
        if (!build.iniFiles) continue;
        IniFile file = IniFile::parse("; kept by hand\r\n[Inne]\r\nklucz=wartość\r\n");
        monitor::saveIniTables(build, tables, file);
        ini.add(file.serialize());
    }
}

// The module port's and the CLO port's replies, for every build and both ports. The first byte
// steers as the reply target reads it: the build's place in the table, plus the count of builds
// for the CLO port.
void replySeeds(const fs::path& root) {
    Corpus c(root, "monitor_reply_fuzz");
    const auto& ids = monitor::monitorBuildIds();
    const int builds = static_cast<int>(ids.size());
    for (int build = 0; build < builds; ++build) {
        const auto steer = [&](int port, int chunks) {
            return std::string{static_cast<char>(build + builds * port), static_cast<char>(chunks)};
        };
        const bool newer = monitor::monitorBuild(ids[static_cast<std::size_t>(build)]).newerTest;
        c.add(steer(0, 3) + "AT#\r\r\nOK\r\n");
        c.add(steer(0, 1) + "AT#\r\r\nERROR\r\n\r\nOK\r\n");
        c.add(steer(1, 2) + (newer ? "AT#SERVICE\r" : "/A00000001!\r\n/?!\r\n"));
    }
}

// A clock frame (its six numbers and check byte) followed by a clock text.
void clockSeeds(const fs::path& root) {
    Corpus c(root, "qorm_clock_fuzz");
    c.add(std::string{24, 2, 29, 23, 59, 59, 24 ^ 2 ^ 29 ^ 23 ^ 59 ^ 59} + "24-02-29 23:59:59");
    c.add(std::string{99, 12, 31, 0, 0, 0, 99 ^ 12 ^ 31} + " 5-01- 1  0:00:00");
    c.add(std::string{0, 13, 1, 0, 0, 0, 12} + "  -  -     :  :  ");
}

// A window each (and every monitor build that validates) with a few field texts.
void validationSeeds(const fs::path& root) {
    Corpus c(root, "validation_fuzz");
    const std::string texts = std::string("brak") + '\0' + "192.168.001.001" + '\0' + "a@b.pl" + '\0' + "25" + '\0' +
                              "12" + '\0' + "9600 bit/s" + '\0' + "codziennie";
    for (int pick = 0; pick < 8; ++pick) c.add(std::string(1, static_cast<char>(pick)) + texts);
}

// Every program and version, unchanged and with a few bytes set.
void roundTripSeeds(const fs::path& root) {
    Corpus c(root, "window_roundtrip_fuzz");
    for (const settings::ProgramProfile& profile : settings::AllProfiles())
        for (std::size_t v = 0; v < profile.versions.size(); ++v) {
            const std::string steer{static_cast<char>(profile.id), static_cast<char>(v)};
            c.add(steer);
            c.add(steer + std::string{0, 40, 1, 0, 100, 7, 1, 44, 'x'});
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    recogniserSeeds(root);
    settingsSeeds(root);
    monitorSeeds(root);
    replySeeds(root);
    clockSeeds(root);
    validationSeeds(root);
    roundTripSeeds(root);
    return 0;
}
