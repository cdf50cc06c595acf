// The reply recogniser and block receiver of one configurator (QOR_FUZZ_PROGRAM), fed the input's
// bytes once whole and once in chunks the input chooses. Steering bytes: the reply kind, the
// identification line the link already holds, the chunking, and a mode: the data repeated past the
// 64 KiB the text keeps, or (for a frame kind) a frame built around the layout's length, whose
// length bytes and payload disagree by a small delta and whose last byte is a check byte valid
// over what was sent, the data bytes taken from the rest of the input.
//
// Invariants: chunking changes nothing (result, state, text, line, frame counters, buffers, the
// reply timeout); the kept text never exceeds its limit; an identification result is 1 exactly
// when the line passes the program's test (its accepted lines, by equality or containment, written
// out in tests/fuzz/ProgramModel.h), and the line holds no CR LF; a frame completes after exactly
// its announced length plus two bytes and is judged by the length and check byte of the version the
// line names, whatever an earlier frame left in the receive buffer.

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/ProgramModel.h"
#include "tests/link/FeedRig.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace qor::link;
using qor::link::test::FeedRig;
using qor::link::test::kNext;

namespace {

constexpr auto kProgram = static_cast<Program>(QOR_FUZZ_PROGRAM);
const qor::fuzz::model::Program& kModel = qor::fuzz::model::Programs()[QOR_FUZZ_PROGRAM];

struct Outcome {
    std::uint8_t result = 0;
    std::uint8_t state = 0;
    std::string text;
    std::string ident;
    std::uint32_t rxCount = 0;
    std::uint16_t frameLength = 0;
    std::vector<std::uint8_t> block;
    std::vector<std::uint8_t> clock;
    bool timeoutArmed = false;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// `before`: a frame received whole in an earlier wait, whose bytes the receive buffer keeps.
Outcome run(std::uint8_t kind, const std::string& ident, const std::string& before,
            const std::vector<std::string_view>& chunks) {
    FeedRig rig(kProgram);
    rig.engine.MainParam.ModuleIdent = ident;
    if (!before.empty()) {
        rig.expect(kind);
        rig.feed(before);
        // A new wait keeps the last result; the checks read what this wait delivers.
        rig.engine.MainParam.ReplyResult = reply::kNone;
    }
    rig.expect(kind);
    for (std::string_view c : chunks) rig.feed(std::string(c));
    const TMainParam& p = rig.engine.MainParam;
    const auto block = rig.engine.blockBuffer();
    const auto clock = rig.engine.clockFrame();
    return {p.ReplyResult, p.State, p.RxText, p.ModuleIdent, p.RxCount, p.FrameLength,
            {block.begin(), block.end()}, {clock.begin(), clock.end()},
            rig.port.triggerArmed(static_cast<std::uint16_t>(p.TimeoutTrigger))};
}

bool isFrameKind(std::uint8_t kind) {
    if (linkVariant(kProgram).family == Family::QorM) return kind == qorm::rkBlock || kind == qorm::rkClock;
    return kind == sm::rkBlock;
}

bool isIdentKind(std::uint8_t kind) { return kind == 1; }

// A frame off the layout's length by a byte or two, as a module that lost or added a byte would
// send it, with its length bytes and check byte made over what it sent. Mode bits 2-3 choose the
// announced length's delta (-1, 0, +1, -1), bits 0-1 that of the bytes sent (-1, 0, +1, +1), bit 4
// doubles both; with bit 6 the same block was read whole before, so the receive buffer still holds
// it, its byte in front of the check byte zero, as the reserved bytes that end real blocks are.
struct Around {
    std::string before;  // the good frame read first, or empty
    std::string wire;
};

Around frameAroundLayout(std::uint8_t kind, std::uint8_t identPick, std::uint8_t mode, std::string_view data) {
    const bool clock = linkVariant(kProgram).family == Family::QorM && kind == qorm::rkClock;
    // The version the line names, or (no line) one by the same pick.
    const std::size_t lines = kModel.versions.size();
    const std::size_t pick = identPick % (lines + 1);
    const auto& row = kModel.versions[pick < lines ? pick : identPick % lines];
    const int layout = clock ? 7 : static_cast<int>(row.length);
    const bool checkByte = clock || row.checkByte;
    static constexpr int kAnnounced[] = {-1, 0, +1, -1};
    static constexpr int kSent[] = {-1, 0, +1, +1};
    const int scale = (mode & 0x10) != 0 ? 2 : 1;
    const bool readBefore = (mode & 0x40) != 0;
    const int announced = std::max(0, layout + scale * kAnnounced[(mode >> 2) & 3]);
    const int sent = std::max(0, announced + scale * kSent[mode & 3]);

    const auto framed = [&](std::string payload, int length) {
        if (checkByte && !payload.empty()) {
            std::uint8_t x = 0;
            for (std::size_t i = 0; i + 1 < payload.size(); ++i) x ^= static_cast<std::uint8_t>(payload[i]);
            payload.back() = static_cast<char>(x);
        }
        std::string wire;
        wire += static_cast<char>((length >> 8) & 0xFF);
        wire += static_cast<char>(length & 0xFF);
        return wire + payload;
    };
    std::string bytes(static_cast<std::size_t>(std::max(sent, layout)), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = data.empty() ? static_cast<char>(i * 13 + identPick) : data[i % data.size()];
    Around out;
    if (readBefore) {
        bytes[static_cast<std::size_t>(layout - 2)] = '\0';
        out.before = framed(bytes.substr(0, static_cast<std::size_t>(layout)), layout);
    }
    out.wire = framed(bytes.substr(0, static_cast<std::size_t>(sent)), announced);
    return out;
}

// What the receiver must make of a frame, worked out from the bytes alone.
void checkFrame(const LinkVariant& v, std::uint8_t kind, const std::string& ident, std::string_view data,
                const Outcome& o) {
    const bool clock = v.family == Family::QorM && kind == qorm::rkClock;
    const std::size_t capacity = static_cast<std::size_t>(clock ? v.clockCapacity : v.blockCapacity);
    if (data.size() < 2) {
        QOR_REQUIRE(o.result == 0 && o.state == 0, "a frame shorter than its length bytes delivered a result");
        QOR_REQUIRE(o.rxCount == data.size(), "frame bytes were not all counted");
        return;
    }
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(data[i]); };
    const std::size_t length = (std::size_t{byteAt(0)} << 8) | byteAt(1);
    QOR_REQUIRE(o.frameLength == length, "the announced length was not taken big-endian");
    if (v.family == Family::QorM && length > capacity) {
        QOR_REQUIRE(o.result == reply::kFrameError && o.rxCount == 2,
                    "a Qor-m frame longer than its buffer was not refused at its second length byte");
        return;
    }
    if (data.size() < length + 2) {
        QOR_REQUIRE(o.result == 0 && o.state == 0, "an incomplete frame delivered a result");
        QOR_REQUIRE(o.rxCount == data.size(), "frame bytes were not all counted");
        QOR_REQUIRE(o.timeoutArmed, "the reply timeout was disarmed before the frame completed");
        return;
    }
    QOR_REQUIRE(o.rxCount == length + 2, "bytes after a complete frame were counted into it");
    const std::string_view payload = data.substr(2, length);
    for (std::size_t i = 0; i < std::min(length, capacity); ++i)
        QOR_REQUIRE((clock ? o.clock : o.block)[i] == static_cast<std::uint8_t>(payload[i]),
                    "a payload byte was not stored at its offset");
    int need = 7;
    int checkPos = 6;
    const int version = clock ? -1 : qor::fuzz::model::FrameVersion(kModel, ident);
    if (version >= 0) {
        const auto& named = kModel.versions[static_cast<std::size_t>(version)];
        need = static_cast<int>(named.length);
        checkPos = named.checkByte ? need - 1 : -1;
    }
    bool good = (clock || version >= 0) && length >= static_cast<std::size_t>(need);
    if (good && checkPos >= 0) {
        std::uint8_t x = 0;
        for (std::size_t i = 0; i + 1 < length; ++i) x ^= static_cast<std::uint8_t>(payload[i]);
        good = static_cast<std::uint8_t>(payload[static_cast<std::size_t>(checkPos)]) == x;
    }
    if (good) {
        QOR_REQUIRE(o.result == reply::kExpected && o.state == kNext, "a sound frame was not delivered as good");
        QOR_REQUIRE(!o.timeoutArmed, "a delivered frame left the reply timeout armed");
    } else {
        const std::uint8_t bad = clock ? reply::kFrameError : v.badFrameResult;
        QOR_REQUIRE(o.result == bad, "a frame failing its test gave another result than the program's");
        QOR_REQUIRE(o.state == (bad != 0 ? kNext : 0), "a refused frame moved the machine wrongly");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qor::fuzz::Input in(data, size);
    const LinkVariant& v = linkVariant(kProgram);
    const std::uint8_t kind = in.byte() % 11;  // 10 is no kind of either family
    const std::uint8_t identPick = in.byte();
    const std::uint8_t chunkSeed = in.byte();
    const std::uint8_t mode = in.byte();
    // Rare, as such a run costs a thousand ordinary ones.
    const bool repeat = mode == 0x5A;
    const bool aroundLayout = mode >= 0x80 && isFrameKind(kind);
    // The line a frame is judged by: an accepted one, or none.
    std::string ident;
    const std::size_t lines = kModel.versions.size();
    if (identPick % (lines + 1) < lines) ident = std::string(kModel.versions[identPick % (lines + 1)].ident);
    const Around around = aroundLayout ? frameAroundLayout(kind, identPick, mode, in.rest()) : Around{{}, std::string(in.rest())};
    std::string bytes = around.wire;
    if (repeat && !bytes.empty())
        while (bytes.size() <= RxMatcher::kTextLimit) bytes += bytes;

    const Outcome whole = run(kind, ident, around.before, {std::string_view(bytes)});
    const Outcome chunked = run(kind, ident, around.before, qor::fuzz::ChunksOf(bytes, chunkSeed, 1 + chunkSeed % 48));
    QOR_REQUIRE(whole == chunked, "splitting the bytes into other chunks changed what was recognised");
    QOR_REQUIRE(whole.text.size() <= RxMatcher::kTextLimit, "the kept text grew past its limit");

    if (isFrameKind(kind)) {
        QOR_REQUIRE(whole.text.empty(), "frame bytes went into the reply text");
        checkFrame(v, kind, ident, bytes, whole);
    } else {
        QOR_REQUIRE(whole.rxCount == 0, "text bytes were counted as frame bytes");
        QOR_REQUIRE(whole.text.size() == std::min(bytes.size(), whole.text.size()),
                    "the kept text is longer than what arrived");
        QOR_REQUIRE(bytes.size() > RxMatcher::kTextLimit || whole.text == bytes,
                    "the kept text is not what arrived");
        QOR_REQUIRE((whole.result == 0) == (whole.state == 0), "a result and the machine's state disagree");
        QOR_REQUIRE((whole.result == 0) == whole.timeoutArmed, "a result and the reply timeout disagree");
    }
    if (isIdentKind(kind) && bytes.size() <= RxMatcher::kTextLimit) {
        // The line runs from the first family prefix to the first CR LF behind it; a CR LF before the
        // prefix (an echo of the command) is passed over.
        const std::size_t prefix = bytes.find(kModel.prefix);
        const std::size_t crlf = prefix == std::string::npos ? prefix : bytes.find("\r\n", prefix + kModel.prefix.size());
        const bool both = crlf != std::string::npos;
        QOR_REQUIRE(both == (whole.result != 0), "an identification result without a line and a prefix, or none with both");
        if (both)
            QOR_REQUIRE(whole.ident == bytes.substr(prefix, crlf - prefix),
                        "the identification line is not the text from the prefix to the first CR LF behind it");
    }
    if (isIdentKind(kind) && whole.result != 0) {
        QOR_REQUIRE(whole.ident.find("\r\n") == std::string::npos, "the identification line holds a CR LF");
        QOR_REQUIRE(whole.ident.empty() || whole.ident.starts_with(kModel.prefix),
                    "the identification line does not start with the family's prefix");
        QOR_REQUIRE((whole.result == reply::kExpected) == qor::fuzz::model::AcceptsIdent(kModel, whole.ident),
                    "the identification result disagrees with the program's accepted lines");
    }
    return 0;
}
