/*
 * Builds the six programs' LinkVariant records and answers the link's questions about them. Each
 * make function sets the fixed link facts of one program with designated initializers and leaves
 * the profile-derived fields empty. withProfile then fills those fields from the settings profile
 * of the same program. linkVariant keeps the finished records in function-local statics, so the
 * references it returns stay valid for the whole run.
 */
#include "link/LinkVariant.h"

#include "settings/ProgramProfile.h"

#include <algorithm>

namespace qor::link {

namespace {

// What the link knows of the program's firmware versions comes from the settings' one list:
// the module name and prefix, the accepted identification lines, how a received block is judged
// and how many bytes "SAVEC" carries per entry of the version list.
void applyProfile(LinkVariant& v) {
    const settings::ProgramProfile& profile = settings::Profile(v.program);
    v.moduleName = profile.moduleName;
    v.identPrefix = profile.familyPrefix;
    v.acceptedIdents.clear();
    v.frameVersions.clear();
    v.saveBlockSizes.clear();
    for (const settings::FirmwareVersion& f : profile.versions) {
        v.acceptedIdents.push_back(f.identification);
        v.frameVersions.push_back({f.identification, static_cast<int>(f.length),
                                   f.hasCheckByte ? static_cast<int>(f.checkByteOffset()) : -1});
        // Decode-only versions get no save size, so saveBlockSizes holds entries only for writable
        // versions, in profile order.
        if (!f.decodeOnly()) v.saveBlockSizes.push_back(static_cast<int>(f.length));
    }
    // Layouts with a check byte are tested first; a build that serves one version judges every
    // frame by it.
    std::stable_partition(v.frameVersions.begin(), v.frameVersions.end(),
                          [](const FrameVersion& f) { return f.checkPos >= 0; });
    // With one version its entry is the only one. Clearing its key makes frameVersionFor return it
    // for any line, because an empty string_view is found at position 0 of every string.
    if (profile.versions.size() == 1) v.frameVersions.front().identKey = {};
    v.blockCapacity = static_cast<int>(profile.blockCapacity);
}

// Speed tables indexed by the window's speed list position. 02.10 lacks 38400 and 115200, so
// position 5 means 38400 on 02.12 but 57600 on 02.10.
const std::vector<std::int32_t> kBaudsM12 = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
const std::vector<std::int32_t> kBaudsM10 = {1200, 2400, 4800, 9600, 19200, 57600};
const std::vector<std::int32_t> kBaudsSm = {1200, 2400, 4800, 9600, 19200};

LinkVariant makeQorM0212() {
    return LinkVariant{
        .program = Program::QorM0212,
        .family = Family::QorM,
        .moduleName = {},
        .identPrefix = {},
        .identByEquality = true,
        .acceptedIdents = {},
        .frameVersions = {},
        .blockCapacity = 0,
        .clockCapacity = 11,
        .badFrameResult = reply::kFrameError,
        .bannerLines = {"ZYW ver. 2.10\r\n", "ZYW ver. 2.11\r\n", "ZYW ver. 2.12\r\n"},
        .promptNeedsVersionLine = false,
        .stepIntervalMs = 1,
        .linkBaudTable = kBaudsM12,
        .baudHuntOrder = {9600, 4800, 19200, 38400, 57600, 115200, 2400, 1200},
        .saveBlockSizes = {},
        .promptWaitMs = 30000,
        .srvTimeoutMs = 1000,
        .keepAliveTimeoutMs = 5000,
        .keepAliveNextMs = 1000,
        .escapeOkWaitMs = 4000,
        .passwordWaitMs = 3000,
        .failOnNoPrompt = true,
        .validateInWriteState = true,
        .disconnectState = qorm::lsDisconnect,
        .writeButtonValidates = true,
        .writeMenuValidates = false,
        .controlsToRecordOnChange = false,
    };
}

// 02.10 keeps every 02.12 setting except the program, its single banner, the shorter speed table
// and the shorter search order.
LinkVariant makeQorM0210() {
    LinkVariant v = makeQorM0212();
    v.program = Program::QorM0210;
    v.bannerLines = {"ZYW ver. 2.10\r\n"};
    v.linkBaudTable = kBaudsM10;
    v.baudHuntOrder = {9600, 4800, 19200, 57600, 2400, 1200};
    return v;
}

// Shared base of the four sm programs. The arguments set the bad-frame result, whether
// identification lines must be equal rather than contained, and whether the prompt needs a version
// line. Unlike Qor-m there are no banners, no clock buffer and no speed search order.
LinkVariant makeSm(Program program, std::uint8_t badResult, bool byEquality,
                   bool needsVersionLine) {
    return LinkVariant{
        .program = program,
        .family = Family::Sm,
        .moduleName = {},
        .identPrefix = {},
        .identByEquality = byEquality,
        .acceptedIdents = {},
        .frameVersions = {},
        .blockCapacity = 0,
        .clockCapacity = 0,
        .badFrameResult = badResult,
        .bannerLines = {},
        .promptNeedsVersionLine = needsVersionLine,
        .stepIntervalMs = 10,
        .linkBaudTable = kBaudsSm,
        .baudHuntOrder = {},
        .saveBlockSizes = {},
        .promptWaitMs = 25000,
        .srvTimeoutMs = 1000,
        .keepAliveTimeoutMs = 1000,
        .keepAliveNextMs = 3000,
        .escapeOkWaitMs = 3000,
        .passwordWaitMs = 3000,
        .failOnNoPrompt = true,
        .validateInWriteState = true,
        .disconnectState = sm::lsDisconnect,
        .writeButtonValidates = false,
        .writeMenuValidates = false,
        .controlsToRecordOnChange = true,
    };
}

// Qor3-sm moves write validation out of the write state and onto both the write button and the
// write menu command.
LinkVariant makeQor3Sm() {
    LinkVariant v = makeSm(Program::Qor3Sm, reply::kAlt2, false, false);
    v.validateInWriteState = false;
    v.writeButtonValidates = true;
    v.writeMenuValidates = true;
    return v;
}

LinkVariant makeQor4Sm() { return makeSm(Program::Qor4Sm, reply::kAlt2, false, false); }

LinkVariant makeQor2Sm() { return makeSm(Program::Qor2Sm, reply::kNone, false, true); }

// Qor-sm shortens the prompt wait and the pause between keep-alives and lengthens the other waits.
// It also goes on without a prompt and does not copy link controls into the record on change.
LinkVariant makeQorSm() {
    LinkVariant v = makeSm(Program::QorSm, reply::kNone, true, true);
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

LinkVariant withProfile(LinkVariant v) {
    applyProfile(v);
    return v;
}

}  // namespace

// With identByEquality the line must equal an accepted entry exactly; otherwise any accepted entry
// occurring inside it is enough. An empty accepted list rejects every line.
bool LinkVariant::acceptsIdent(std::string_view ident) const {
    return std::any_of(acceptedIdents.begin(), acceptedIdents.end(), [&](std::string_view a) {
        return identByEquality ? ident == a : ident.find(a) != std::string_view::npos;
    });
}

// Returns the first entry whose key occurs in the line. Check-byte layouts were moved to the
// front, so a line holding keys of both kinds resolves to a layout with a check byte.
const FrameVersion* LinkVariant::frameVersionFor(std::string_view ident) const {
    for (const FrameVersion& f : frameVersions)
        if (ident.find(f.identKey) != std::string_view::npos) return &f;
    return nullptr;
}

// Example: on the sm table position 4 gives 19200, while position 5 or -1 gives 9600.
std::int32_t LinkVariant::baudAt(int position) const {
    if (position < 0 || position >= static_cast<int>(linkBaudTable.size())) return 9600;
    return linkBaudTable[static_cast<std::size_t>(position)];
}

int LinkVariant::positionOfBaud(std::int32_t baud) const {
    auto it = std::find(linkBaudTable.begin(), linkBaudTable.end(), baud);
    return it == linkBaudTable.end() ? -1 : static_cast<int>(it - linkBaudTable.begin());
}

// All six records are built on the first call, whichever program is asked for, and reused
// afterwards. A Program value outside the switch falls back to the 02.12 record.
const LinkVariant& linkVariant(Program program) {
    static const LinkVariant m12 = withProfile(makeQorM0212());
    static const LinkVariant m10 = withProfile(makeQorM0210());
    static const LinkVariant s3 = withProfile(makeQor3Sm());
    static const LinkVariant s4 = withProfile(makeQor4Sm());
    static const LinkVariant s2 = withProfile(makeQor2Sm());
    static const LinkVariant s1 = withProfile(makeQorSm());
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
