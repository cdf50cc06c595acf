#pragma once
// What differs between the six configurators' links, as data: one LinkVariant per program.

#include "link/LinkTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qor::link {

// How a received block is judged, found by the identification line (tested by containment, in
// table order; an empty key matches any line).
struct FrameVersion {
    std::string_view identKey;
    int blockLength;  // shorter frames are bad frames
    int checkPos;     // payload offset of the XOR byte; -1: layout without check byte
};

struct LinkVariant {
    Program program;
    Family family;
    std::string_view moduleName;   // "Qor-m", "Qor3-sm", ... as the messages name it
    std::string_view identPrefix;  // "Qor-m v" or "QOR v": the identification line starts here
    bool identByEquality;          // true: equal to an accepted line; false: contains one
    std::vector<std::string_view> acceptedIdents;
    std::vector<FrameVersion> frameVersions;
    int blockCapacity;  // settings-block receive buffer
    int clockCapacity;  // Qor-m clock frame buffer; 0 = none
    // Result of a complete frame that fails its test: Qor-m 254, Qor3/4-sm 3, Qor2-sm and
    // Qor-sm 0 (nothing delivered: the wait runs into its timeout).
    std::uint8_t badFrameResult;
    std::vector<std::string_view> bannerLines;  // Qor-m login banners, with their CR LF
    bool promptNeedsVersionLine;                // Qor2-sm, Qor-sm
    int stepIntervalMs;                         // tmMain
    std::vector<std::int32_t> linkBaudTable;    // fcbConBaud positions
    std::vector<std::int32_t> baudHuntOrder;    // Qor-m cable speed search, index 1 first
    std::vector<int> saveBlockSizes;            // bytes after "SAVEC" per fcbWersja position
    // Waits that differ between the sm programs (ms) and two behaviour switches.
    int promptWaitMs;        // sm: prompt after "CONNECT"
    int srvTimeoutMs;        // cable "SRV"
    int keepAliveTimeoutMs;  // "IDLES"/"IDLE"
    int keepAliveNextMs;     // pause between keep-alives
    int escapeOkWaitMs;      // "OK" after the hang-up escape
    int passwordWaitMs;      // sm: answer to the password
    bool failOnNoPrompt;     // false: Qor-sm sends "SRV" anyway
    bool validateInWriteState;  // false: Qor3-sm validates at the write button
    // Link commands: the disconnect state, which write commands validate before starting, and
    // whether a link control's change copies the controls into the connection record at once.
    std::uint8_t disconnectState = qorm::lsDisconnect;
    bool writeButtonValidates = true;
    bool writeMenuValidates = false;
    bool controlsToRecordOnChange = false;

    static constexpr int kClockFrameLength = 7;  // six clock bytes and their XOR
    static constexpr int kClockCheckPos = 6;

    // The identification line passes the program's test.
    bool acceptsIdent(std::string_view ident) const;
    // The frame rule of a settings block for this identification; nullptr when none applies.
    const FrameVersion* frameVersionFor(std::string_view ident) const;
    // LinkBaudTable speed at a list position; 9600 outside the table.
    std::int32_t baudAt(int position) const;
    // List position of a speed; -1 when the table lacks it.
    int positionOfBaud(std::int32_t baud) const;
};

const LinkVariant& linkVariant(Program program);

}  // namespace qor::link
