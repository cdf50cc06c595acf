#include "link/LinkVariant.h"

#include <algorithm>

namespace qor::link {

namespace {

using Ms = std::vector<std::string_view>;

const std::vector<std::int32_t> kBaudsM12 = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
const std::vector<std::int32_t> kBaudsM10 = {1200, 2400, 4800, 9600, 19200, 57600};
const std::vector<std::int32_t> kBaudsSm = {1200, 2400, 4800, 9600, 19200};

LinkVariant makeQorM0212() {
    return LinkVariant{
        .program = Program::QorM0212,
        .family = Family::QorM,
        .moduleName = "Qor-m",
        .identPrefix = "Qor-m v",
        .identByEquality = true,
        .acceptedIdents = {"Qor-m v02.10", "Qor-m v02.11", "Qor-m v02.12"},
        .frameVersions = {{"Qor-m v02.12", 800, 799},
                          {"Qor-m v02.11", 798, 797},
                          {"Qor-m v02.10", 810, 809}},
        .blockCapacity = 1024,
        .clockCapacity = 11,
        .badFrameResult = reply::kFrameError,
        .bannerLines = {"ZYW ver. 2.10\r\n", "ZYW ver. 2.11\r\n", "ZYW ver. 2.12\r\n"},
        .promptNeedsVersionLine = false,
        .stepIntervalMs = 1,
        .linkBaudTable = kBaudsM12,
        .baudHuntOrder = {9600, 4800, 19200, 38400, 57600, 115200, 2400, 1200},
        .saveBlockSizes = {800, 798},
        .promptWaitMs = 30000,
        .srvTimeoutMs = 1000,
        .keepAliveTimeoutMs = 5000,
        .keepAliveNextMs = 1000,
        .escapeOkWaitMs = 4000,
        .passwordWaitMs = 3000,
        .failOnNoPrompt = true,
        .validateInWriteState = true,
        .disconnectState = 28,
        .writeButtonValidates = true,
        .writeMenuValidates = false,
        .controlsToRecordOnChange = false,
    };
}

LinkVariant makeQorM0210() {
    LinkVariant v = makeQorM0212();
    v.program = Program::QorM0210;
    v.acceptedIdents = {"Qor-m v02.10"};
    v.frameVersions = {{"", 810, 809}};
    v.bannerLines = {"ZYW ver. 2.10\r\n"};
    v.linkBaudTable = kBaudsM10;
    v.baudHuntOrder = {9600, 4800, 19200, 57600, 2400, 1200};
    v.saveBlockSizes = {810};
    return v;
}

LinkVariant makeSm(Program program, std::string_view name, Ms accepted,
                   std::vector<FrameVersion> frames, std::uint8_t badResult, bool byEquality,
                   bool needsVersionLine, std::vector<int> saveSizes) {
    return LinkVariant{
        .program = program,
        .family = Family::Sm,
        .moduleName = name,
        .identPrefix = "QOR v",
        .identByEquality = byEquality,
        .acceptedIdents = std::move(accepted),
        .frameVersions = std::move(frames),
        .blockCapacity = 800,
        .clockCapacity = 0,
        .badFrameResult = badResult,
        .bannerLines = {},
        .promptNeedsVersionLine = needsVersionLine,
        .stepIntervalMs = 10,
        .linkBaudTable = kBaudsSm,
        .baudHuntOrder = {},
        .saveBlockSizes = std::move(saveSizes),
        .promptWaitMs = 25000,
        .srvTimeoutMs = 1000,
        .keepAliveTimeoutMs = 1000,
        .keepAliveNextMs = 3000,
        .escapeOkWaitMs = 3000,
        .passwordWaitMs = 3000,
        .failOnNoPrompt = true,
        .validateInWriteState = true,
        .disconnectState = 22,
        .writeButtonValidates = false,
        .writeMenuValidates = false,
        .controlsToRecordOnChange = true,
    };
}

LinkVariant makeQor3Sm() {
    LinkVariant v = makeSm(Program::Qor3Sm, "Qor3-sm",
                           {"QOR v03.00", "QOR v03.01", "QOR v03.02", "QOR v03.03"},
                           {{"QOR v03.00", 655, 654},
                            {"QOR v03.01", 655, 654},
                            {"QOR v03.02", 655, 654},
                            {"QOR v03.03", 655, 654}},
                           reply::kAlt2, false, false, {655, 655, 655, 655});
    v.validateInWriteState = false;
    v.writeButtonValidates = true;
    v.writeMenuValidates = true;
    return v;
}

LinkVariant makeQor4Sm() {
    return makeSm(Program::Qor4Sm, "Qor4-sm", {"QOR v04.00", "QOR v04.01", "QOR v04.02"},
                  {{"QOR v04.00", 643, 642}, {"QOR v04.01", 655, 654}, {"QOR v04.02", 655, 654}},
                  reply::kAlt2, false, false, {643, 655, 655});
}

LinkVariant makeQor2Sm() {
    return makeSm(Program::Qor2Sm, "Qor2-sm",
                  {"QOR v02.01", "QOR v02.02", "QOR v02.03", "QOR v02.04"},
                  {{"QOR v02.02", 643, 642},
                   {"QOR v02.03", 643, 642},
                   {"QOR v02.04", 643, 642},
                   {"QOR v02.01", 636, -1}},
                  reply::kNone, false, true, {636, 643, 643, 643});
}

LinkVariant makeQorSm() {
    LinkVariant v = makeSm(Program::QorSm, "Qor-sm",
                           {"QOR v.1.04h", "QOR v.1.10", "QOR v.1.11", "QOR v.1.13", "QOR v.1.14",
                            "QOR v.1.15"},
                           {{"QOR v.1.14", 648, 647},
                            {"QOR v.1.15", 648, 647},
                            {"QOR v.1.04h", 612, -1},
                            {"QOR v.1.10", 612, -1},
                            {"QOR v.1.11", 612, -1},
                            {"QOR v.1.13", 643, -1}},
                           reply::kNone, true, true, {612, 612, 612, 643, 648, 648});
    v.promptWaitMs = 10000;
    v.srvTimeoutMs = 2000;
    v.keepAliveTimeoutMs = 3000;
    v.keepAliveNextMs = 1000;
    v.escapeOkWaitMs = 4000;
    v.passwordWaitMs = 4000;
    v.failOnNoPrompt = false;
    v.controlsToRecordOnChange = false;
    return v;
}

}  // namespace

bool LinkVariant::acceptsIdent(std::string_view ident) const {
    return std::any_of(acceptedIdents.begin(), acceptedIdents.end(), [&](std::string_view a) {
        return identByEquality ? ident == a : ident.find(a) != std::string_view::npos;
    });
}

const FrameVersion* LinkVariant::frameVersionFor(std::string_view ident) const {
    for (const FrameVersion& f : frameVersions)
        if (ident.find(f.identKey) != std::string_view::npos) return &f;
    return nullptr;
}

std::int32_t LinkVariant::baudAt(int position) const {
    if (position < 0 || position >= static_cast<int>(linkBaudTable.size())) return 9600;
    return linkBaudTable[static_cast<std::size_t>(position)];
}

int LinkVariant::positionOfBaud(std::int32_t baud) const {
    auto it = std::find(linkBaudTable.begin(), linkBaudTable.end(), baud);
    return it == linkBaudTable.end() ? -1 : static_cast<int>(it - linkBaudTable.begin());
}

const LinkVariant& linkVariant(Program program) {
    static const LinkVariant m12 = makeQorM0212();
    static const LinkVariant m10 = makeQorM0210();
    static const LinkVariant s3 = makeQor3Sm();
    static const LinkVariant s4 = makeQor4Sm();
    static const LinkVariant s2 = makeQor2Sm();
    static const LinkVariant s1 = makeQorSm();
    switch (program) {
        case Program::QorM0212: return m12;
        case Program::QorM0210: return m10;
        case Program::Qor3Sm: return s3;
        case Program::Qor4Sm: return s4;
        case Program::Qor2Sm: return s2;
        case Program::QorSm: return s1;
    }
    return m12;
}

}  // namespace qor::link
