// The reply recogniser and block receiver, per program and ReplyKind, fed in chunks.

#include "tests/link/CaseName.h"
#include "tests/link/FeedRig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <vector>

namespace qor::link::test {
namespace {

struct TextCase {
    Program program;
    std::uint8_t kind;
    std::string input;
    std::uint8_t result;  // 0: nothing delivered
    std::string ident = {};
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) {
    return os << ::testing::PrintToString(c.program) << " kind " << int(c.kind) << " \""
              << Escaped(c.input) << "\" result " << int(c.result);
}

using P = Program;
const std::string ACK = "\x06";
const std::string NAK = "\x15";

const TextCase kTextCases[] = {
    // identification lines: equality (Qor-m, Qor-sm) and containment (Qor2/3/4-sm)
    {P::QorM0212, qorm::rkIdent, "Qor-m v02.12\r\n", 1, "Qor-m v02.12"},
    {P::QorM0212, qorm::rkIdent, "Qor-m v02.10\r\n", 1, "Qor-m v02.10"},
    {P::QorM0212, qorm::rkIdent, "Qor-m v02.12 beta\r\n", 2, "Qor-m v02.12 beta"},
    {P::QorM0212, qorm::rkIdent, "SRV\r\nQor-m v02.11\r\n", 1, "Qor-m v02.11"},
    {P::QorM0212, qorm::rkIdent, "Qor-m v02.12", 0, ""},
    {P::QorM0210, qorm::rkIdent, "Qor-m v02.10\r\n", 1, "Qor-m v02.10"},
    {P::QorM0210, qorm::rkIdent, "Qor-m v02.12\r\n", 2, "Qor-m v02.12"},
    {P::Qor3Sm, qorm::rkIdent, "QOR v03.03 build 7\r\n", 1, "QOR v03.03 build 7"},
    {P::Qor3Sm, sm::rkIdent, "QOR v04.00\r\n", 2, "QOR v04.00"},
    {P::Qor4Sm, sm::rkIdent, "SRV\r\nQOR v04.02\r\n", 1, "QOR v04.02"},
    {P::Qor2Sm, sm::rkIdent, "x\x01QOR v02.01\r\n", 1, "QOR v02.01"},
    {P::QorSm, sm::rkIdent, "QOR v.1.04h\r\n", 1, "QOR v.1.04h"},
    {P::QorSm, sm::rkIdent, "QOR v.1.15a\r\n", 2, "QOR v.1.15a"},
    // modem "OK", once or twice in one event
    {P::QorM0212, qorm::rkModemOk, "ATZ\r\r\nOK\r\n", 1},
    {P::QorM0212, qorm::rkModemOk, "\r\nOK\r\n\r\nOK\r\n", 1},
    {P::Qor4Sm, sm::rkModemOk, "\r\nOK\r", 0},
    // dialling results, precedence by test order, "NO DIALTONE" known to Qor-m only
    {P::QorM0212, qorm::rkDial, "\r\nCONNECT 9600\r\n", 1},
    {P::QorM0212, qorm::rkDial, "\r\nCONNECT 9600", 0},
    {P::QorM0212, qorm::rkDial, "\r\nCONNECT\r\nBUSY\r\n", 2},
    {P::QorM0212, qorm::rkDial, "\r\nNO CARRIER\r\n", 3},
    {P::QorM0210, qorm::rkDial, "\r\nNO DIALTONE\r\n", 4},
    {P::Qor3Sm, sm::rkDial, "\r\nNO DIALTONE\r\n", 0},
    {P::QorSm, sm::rkDial, "\r\nBUSY\r\nCONNECT\r\n", 2},
    {P::Qor2Sm, sm::rkDial, "\r\nCONNECT 19200\r\n", 1},
    // Qor-m login banner: the password prompt wins; the 02.10 build knows its own banner only
    {P::QorM0212, qorm::rkBanner, "ZYW ver. 2.12\r\n\r\n> ", 1},
    {P::QorM0212, qorm::rkBanner, "ZYW ver. 2.11\r\nWPROWADZ HASLO\r\n", 2},
    {P::QorM0212, qorm::rkBanner, "ZYW ver. 2.12\r\n\r\n> WPROWADZ HASLO\r\n", 2},
    {P::QorM0212, qorm::rkBanner, "\r\n> ", 0},
    {P::QorM0210, qorm::rkBanner, "ZYW ver. 2.12\r\n\r\n> ", 0},
    {P::QorM0210, qorm::rkBanner, "ZYW ver. 2.10\r\n\r\n> ", 1},
    // sm prompts: the password prompt wins; Qor2-sm and Qor-sm want the version line first
    {P::Qor3Sm, sm::rkPrompt, "WPROWADZ POLECENIE\r\n>", 1},
    {P::Qor4Sm, sm::rkPrompt, "WPROWADZ POLECENIE\r\n>WPROWADZ HASLO\r\n>", 2},
    {P::Qor2Sm, sm::rkPrompt, "WPROWADZ POLECENIE\r\n>", 0},
    {P::Qor2Sm, sm::rkPrompt, "QOR v02.04\r\nWPROWADZ POLECENIE\r\n>", 1},
    {P::QorSm, sm::rkPrompt, "QOR v.1.15\r\nWPROWADZ HASLO\r\n>", 2},
    // ACK and NAK: ACK wins in Qor-m, NAK wins in sm
    {P::QorM0212, qorm::rkAckNak, ACK, 1},
    {P::QorM0212, qorm::rkAckNak, NAK, 2},
    {P::QorM0212, qorm::rkAckNak, NAK + ACK, 1},
    {P::QorM0212, qorm::rkAckNak, ACK + NAK, 1},
    {P::Qor3Sm, sm::rkAckNak, ACK, 1},
    {P::Qor3Sm, sm::rkAckNak, ACK + NAK, 2},
    {P::Qor2Sm, sm::rkAckNak, NAK + ACK, 2},
    {P::Qor4Sm, sm::rkNak, NAK, 1},
    {P::Qor4Sm, sm::rkNak, ACK, 0},
    {P::QorSm, sm::rkCommandPrompt, "WPROWADZ POLECENIE\r\n>", 1},
    {P::QorSm, sm::rkCommandPrompt, "WPROWADZ HASLO\r\n>", 0},
    // kinds that recognise nothing
    {P::QorM0212, 0, "\r\nOK\r\n", 0},
    {P::Qor3Sm, 3, "\r\nOK\r\n", 0},
};

class TextReplies : public ::testing::TestWithParam<TextCase> {
protected:
    void check(const std::vector<std::string>& chunks, const std::string& how) {
        const TextCase& c = GetParam();
        FeedRig rig(c.program);
        rig.expect(c.kind);
        rig.feedAll(chunks);
        const TMainParam& p = rig.engine.MainParam;
        EXPECT_EQ(p.ReplyResult, c.result) << how;
        EXPECT_EQ(p.State, c.result != 0 ? kNext : 0) << how;
        EXPECT_EQ(p.ModuleIdent, c.ident) << how;
        EXPECT_EQ(rig.port.triggerArmed(p.TimeoutTrigger), c.result == 0) << how;
    }
};

TEST_P(TextReplies, WholeAndSplitAtEveryPosition) {
    const std::string& in = GetParam().input;
    check({in}, "whole");
    for (std::size_t i = 1; i < in.size(); ++i)
        check({in.substr(0, i), in.substr(i)}, "split at " + std::to_string(i));
    std::vector<std::string> bytes;
    for (char ch : in) bytes.emplace_back(1, ch);
    check(bytes, "byte by byte");
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, TextReplies, ::testing::ValuesIn(kTextCases), PrintedName());

TEST(TextNoise, NoiseKeepsOnlyTheLast64KiBAndStillMatchesLikeTheWholeText) {
    FeedRig rig(Program::QorM0212);
    rig.expect(qorm::rkDial);
    rig.feed("\r\nBU");
    const std::string noise(4096, 'x');
    for (int i = 0; i < 50; ++i) rig.feed(noise);  // 200 KiB of line noise during the dial wait
    EXPECT_LE(rig.engine.MainParam.RxText.size(), 64u * 1024u);
    EXPECT_EQ(rig.engine.MainParam.State, kIdleState);
    rig.feed("\r\nCONNECT 9600\r\n");
    EXPECT_EQ(rig.engine.MainParam.ReplyResult, 1);

    // "BUSY" early in the wait still wins after it has been trimmed away
    rig.expect(qorm::rkDial);
    rig.feed("BUSY");
    for (int i = 0; i < 20; ++i) rig.feed(noise);
    rig.feed("CONNECT\r\n");
    EXPECT_EQ(rig.engine.MainParam.ReplyResult, 2);
    EXPECT_EQ(rig.engine.MainParam.RxText.find("BUSY"), std::string::npos);
}

TEST(TextNoise, ALaterReplyInTheSameEventRestartsThePostReplyDelay) {
    FeedRig rig(Program::QorM0212);
    rig.expect(qorm::rkAckNak, 1000);
    rig.feed(ACK + "zz");
    EXPECT_EQ(rig.engine.MainParam.State, kIdleState);
    EXPECT_EQ(rig.engine.MainParam.ReplyResult, 1);
    EXPECT_TRUE(rig.engine.MainParam.RxText.empty());
    rig.loop.advanceBy(1000);
    EXPECT_EQ(rig.engine.MainParam.State, kNext);
}

// The incremental matcher against the rules read literally: after every byte, the result is the
// one a search of the whole text of the wait gives. Random texts of reply fragments, one byte per
// data event.
std::uint8_t dialByWholeText(const std::string& t, bool knowsNoDialtone) {
    if (t.find("BUSY") != std::string::npos) return 2;
    if (t.find("NO CARRIER") != std::string::npos) return 3;
    if (knowsNoDialtone && t.find("NO DIALTONE") != std::string::npos) return 4;
    const auto c = t.find("CONNECT");
    if (c != std::string::npos && t.find("\r\n", c + 7) != std::string::npos) return 1;
    return 0;
}

std::uint8_t smPromptByWholeText(const std::string& t, bool needsVersionLine) {
    if (needsVersionLine) {
        const auto v = t.find("QOR v");
        if (v == std::string::npos || t.find("\r\n", v + 5) == std::string::npos) return 0;
    }
    std::uint8_t r = 0;
    if (t.find("WPROWADZ POLECENIE\r\n>") != std::string::npos) r = 1;
    if (t.find("WPROWADZ HASLO\r\n>") != std::string::npos) r = 2;
    return r;
}

// The identification line: from the prefix to the first CR LF after it.
std::string identByWholeText(const std::string& t, const std::string& prefix) {
    const auto p = t.find(prefix);
    if (p == std::string::npos) return {};
    const auto e = t.find("\r\n", p + prefix.size());
    return e == std::string::npos ? std::string() : t.substr(p, e - p);
}

TEST(TextReplies, IncrementalResultsEqualASearchOfTheWholeText) {
    struct Case {
        Program program;
        std::uint8_t kind;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {P::QorM0212, qorm::rkDial,
         {"BUSY", "BU", "SY", "NO CARRIER", "NO DIALTONE", "NO ", "CONNECT", "CONN", "ECT", "\r\n",
          "\r", "\n", "x", " 9600"}},
        {P::Qor3Sm, sm::rkDial, {"BUSY", "NO DIALTONE", "CONNECT", "\r\n", "\r", "\n", "NO ", "y"}},
        {P::Qor2Sm, sm::rkPrompt,
         {"QOR v02.04", "QOR v", "\r\n", "\r", "WPROWADZ POLECENIE", "WPROWADZ HASLO", ">", "\n",
          "z"}},
        {P::Qor3Sm, sm::rkPrompt, {"WPROWADZ POLECENIE", "WPROWADZ HASLO", "\r\n", ">", "\r", "q"}},
        {P::QorM0212, qorm::rkIdent,
         {"Qor-m v02.12", "Qor-m v", "02.1", "\r\n", "\r", "\n", "SRV", " ", "Qor-m v02.10"}},
        {P::Qor4Sm, sm::rkIdent, {"QOR v04.02", "QOR v", "04.0", "\r\n", "\r", "\n", "SRV", "a"}},
    };
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (const Case& c : cases) {
        const LinkVariant& v = linkVariant(c.program);
        for (int round = 0; round < 150; ++round) {
            std::string text;
            const std::uint32_t pieces = 1 + next(12);
            for (std::uint32_t k = 0; k < pieces; ++k)
                text += c.fragments[next(static_cast<std::uint32_t>(c.fragments.size()))];
            FeedRig rig(c.program);
            rig.expect(c.kind);
            std::uint8_t last = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                rig.feed(text.substr(i, 1));
                const std::string seen = text.substr(0, i + 1);
                std::uint8_t want = 0;
                if (c.kind == (v.family == Family::QorM ? std::uint8_t{qorm::rkDial} : std::uint8_t{sm::rkDial})) {
                    want = dialByWholeText(seen, v.family == Family::QorM);
                } else if (c.kind == sm::rkPrompt && v.family == Family::Sm) {
                    want = smPromptByWholeText(seen, v.promptNeedsVersionLine);
                } else {
                    const std::string prefix(v.identPrefix);
                    const auto at = seen.find(prefix);
                    if (at != std::string::npos &&
                        seen.find("\r\n", at + prefix.size()) != std::string::npos) {
                        const std::string ident = identByWholeText(seen, prefix);
                        want = v.acceptsIdent(ident) ? 1 : 2;
                        ASSERT_EQ(rig.engine.MainParam.ModuleIdent, ident) << text;
                    }
                }
                if (want != 0) last = want;
                ASSERT_EQ(rig.engine.MainParam.ReplyResult, last)
                    << "program " << int(c.program) << " text \"" << text << "\" after " << i + 1;
            }
        }
    }
}

// ---- block frames ----------------------------------------------------------------------------

struct FrameCase {
    Program program;
    std::string ident;
    int length;
    int checkPos;
    std::uint8_t bad;  // result of a bad frame; 0: nothing delivered
};

std::ostream& operator<<(std::ostream& os, const FrameCase& c) {
    return os << ::testing::PrintToString(c.program) << " " << c.ident;
}

const FrameCase kFrameCases[] = {
    {P::QorM0212, "Qor-m v02.12", 800, 799, 254},
    {P::QorM0212, "Qor-m v02.11", 798, 797, 254},
    {P::QorM0212, "Qor-m v02.10", 810, 809, 254},
    {P::QorM0210, "Qor-m v02.10", 810, 809, 254},
    {P::Qor3Sm, "QOR v03.01", 655, 654, 3},
    {P::Qor4Sm, "QOR v04.00", 643, 642, 3},
    {P::Qor4Sm, "QOR v04.02", 655, 654, 3},
    {P::Qor2Sm, "QOR v02.03", 643, 642, 0},
    {P::Qor2Sm, "QOR v02.01", 636, -1, 0},
    {P::QorSm, "QOR v.1.15", 648, 647, 0},
    {P::QorSm, "QOR v.1.13", 643, -1, 0},
};

class Frames : public ::testing::TestWithParam<FrameCase> {
protected:
    FeedRig& rig() {
        rig_ = std::make_unique<FeedRig>(GetParam().program);
        rig_->engine.MainParam.ModuleIdent = GetParam().ident;
        rig_->expect(2);
        return *rig_;
    }
    std::unique_ptr<FeedRig> rig_;
};

TEST_P(Frames, GoodFrameSplitAtEveryPositionFillsTheBuffer) {
    const FrameCase& c = GetParam();
    const auto block = blockWithCheck(c.length, c.checkPos, 5);
    const std::string wire = frameOf(block);
    for (std::size_t i = 0; i <= wire.size(); i += (i < 4 || i + 4 > wire.size()) ? 1 : 7) {
        FeedRig& r = rig();
        if (i == 0 || i == wire.size())
            r.feed(wire);
        else
            r.feedAll({wire.substr(0, i), wire.substr(i)});
        ASSERT_EQ(r.engine.MainParam.ReplyResult, 1) << "split at " << i;
        ASSERT_EQ(r.engine.MainParam.State, kNext);
        const auto got = r.engine.receivedBlock();
        ASSERT_EQ(std::vector<std::uint8_t>(got.begin(), got.end()), block);
        EXPECT_TRUE(r.engine.MainParam.RxText.empty());  // frame bytes are no text
    }
}

TEST_P(Frames, BadCheckByteAndShortFrameAreBadFrames) {
    const FrameCase& c = GetParam();
    auto block = blockWithCheck(c.length, c.checkPos, 9);
    if (c.checkPos >= 0) {
        block[static_cast<std::size_t>(c.checkPos)] ^= 0x01;
        FeedRig& r = rig();
        r.feed(frameOf(block));
        EXPECT_EQ(r.engine.MainParam.ReplyResult, c.bad);
        EXPECT_EQ(r.engine.MainParam.State, c.bad != 0 ? kNext : kIdleState);
    }
    // One byte short, with a check byte that would match at the short end: still bad.
    auto shortBlock = blockWithCheck(c.length - 1, c.checkPos < 0 ? -1 : c.length - 2, 9);
    FeedRig& r = rig();
    r.feed(frameOf(shortBlock));
    EXPECT_EQ(r.engine.MainParam.ReplyResult, c.bad);
    EXPECT_EQ(r.engine.MainParam.State, c.bad != 0 ? kNext : kIdleState);
    // An empty frame completes after its length bytes and is bad as well.
    FeedRig& e = rig();
    e.feed(std::string("\0\0", 2));
    EXPECT_EQ(e.engine.MainParam.ReplyResult, c.bad);
}

TEST_P(Frames, BytesAfterADeliveredFrameAreIgnoredUntilTheNextWait) {
    const FrameCase& c = GetParam();
    const auto block = blockWithCheck(c.length, c.checkPos, 3);
    FeedRig& r = rig();
    r.engine.ExpectReply(500, kNext, 10000, 2);
    r.feed(frameOf(block) + std::string("\x00\x05" "ABCDE", 7));
    r.feed(std::string("\x00\x03" "xyz", 5));
    const auto got = r.engine.receivedBlock();
    EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.end()), block);
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 1);
    r.loop.advanceBy(500);
    EXPECT_EQ(r.engine.MainParam.State, kNext);
    // A new wait takes a new frame.
    const auto second = blockWithCheck(c.length, c.checkPos, 77);
    r.expect(2);
    r.feed(frameOf(second));
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 1);
    EXPECT_EQ(r.engine.receivedBlock()[1], second[1]);
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, Frames, ::testing::ValuesIn(kFrameCases), PrintedName());

// ---- a frame whose length bytes and payload disagree by one byte ------------------------------

// Every firmware version of every configurator, from the programs' own version rows.
struct LayoutRow {
    Program program;
    std::string ident;
    int length;
    bool checkByte;
};

std::ostream& operator<<(std::ostream& os, const LayoutRow& r) {
    return os << ::testing::PrintToString(r.program) << " " << r.ident;
}

std::vector<LayoutRow> everyLayout() {
    std::vector<LayoutRow> rows;
    for (const settings::ProgramProfile& profile : settings::AllProfiles())
        for (const settings::FirmwareVersion& f : profile.versions)
            rows.push_back({profile.id, std::string(f.identification), static_cast<int>(f.length), f.hasCheckByte});
    return rows;
}

// What a program makes of a whole frame that fails its test: Qor-m a frame error, Qor3-sm and
// Qor4-sm a check-byte mismatch; Qor2-sm and Qor-sm deliver nothing and the wait runs out.
std::uint8_t refusal(Program p) {
    switch (p) {
        case P::QorM0212:
        case P::QorM0210: return 254;
        case P::Qor3Sm:
        case P::Qor4Sm: return 3;
        case P::Qor2Sm:
        case P::QorSm: return 0;
    }
    return 0;
}

// Length bytes announcing the layout's length plus `announced`, followed by that many plus
// `sent` bytes.
struct Skew {
    int announced;
    int sent;
    enum Outcome {
        Pending,         // fewer bytes than announced: the wait runs into its timeout
        Refused,         // whole as announced, but shorter than the layout: never a good block
        WholeIfNoCheck,  // the announced bytes are a frame of at least the layout's length: good
                         // only without a check byte, as the check byte sent is not at its place
    } outcome;
};

std::ostream& operator<<(std::ostream& os, const Skew& k) {
    return os << "announced " << (k.announced < 0 ? "minus " : "plus ") << std::abs(k.announced) << " sent "
              << (k.sent < 0 ? "minus " : "plus ") << std::abs(k.sent);
}

const Skew kSkews[] = {
    {0, -1, Skew::Pending},   {0, +1, Skew::WholeIfNoCheck}, {-1, -1, Skew::Pending},
    {-1, 0, Skew::Refused},   {-1, +1, Skew::Refused},       {+1, -1, Skew::Pending},
    {+1, +1, Skew::WholeIfNoCheck},
};

class SkewedFrames : public ::testing::TestWithParam<std::tuple<LayoutRow, Skew>> {};

TEST_P(SkewedFrames, AreNeverTakenAsTheWholeBlock) {
    const auto& [row, skew] = GetParam();
    const int n = row.length;
    FeedRig r(row.program);
    r.engine.MainParam.ModuleIdent = row.ident;

    // The block read before stays in the receive buffer. It ends, as real blocks do, in a reserved
    // zero byte before its check byte, so a frame one byte short carries the check byte the
    // buffer still holds at the check position.
    auto before = blockWithCheck(n, -1, 0x31);
    before[static_cast<std::size_t>(n - 2)] = 0;
    std::uint8_t check = 0;
    for (int i = 0; i < n - 1; ++i) check ^= before[static_cast<std::size_t>(i)];
    if (check == 0) {  // a zero check byte would let a longer frame pass by chance
        before[0] ^= 1;
        check = 1;
    }
    if (row.checkByte) before[static_cast<std::size_t>(n - 1)] = check;
    r.expect(2);
    r.feed(frameOf(before));
    ASSERT_EQ(r.engine.MainParam.ReplyResult, reply::kExpected);

    // The same block's data bytes, cut or carried on, the last byte sent a check byte over the
    // bytes before it where the layout has one.
    const int announced = n + skew.announced;
    const int count = announced + skew.sent;
    std::vector<std::uint8_t> sent(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        sent[static_cast<std::size_t>(i)] = i < n - 1 ? before[static_cast<std::size_t>(i)] : static_cast<std::uint8_t>(check ^ 0x5A);
    if (row.checkByte) {
        std::uint8_t x = 0;
        for (int i = 0; i + 1 < count; ++i) x ^= sent[static_cast<std::size_t>(i)];
        sent.back() = x;
    }
    r.expect(2);
    r.feed(frameOf(sent, announced));
    const TMainParam& p = r.engine.MainParam;
    const bool timeoutArmed = r.port.triggerArmed(static_cast<std::uint16_t>(p.TimeoutTrigger));

    if (skew.outcome == Skew::WholeIfNoCheck && !row.checkByte) {
        EXPECT_EQ(p.ReplyResult, reply::kExpected);
        EXPECT_EQ(p.State, kNext);
        EXPECT_EQ(p.RxCount, static_cast<std::uint32_t>(announced + 2));  // the surplus is no part of it
        const auto got = r.engine.receivedBlock();
        EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.end()),
                  std::vector<std::uint8_t>(sent.begin(), sent.begin() + announced));
        return;
    }
    const std::uint8_t bad = refusal(row.program);
    if (skew.outcome == Skew::Pending || bad == reply::kNone) {
        // Nothing is delivered: the wait armed at 0 ms for 10000 ms (182 ticks) ends with a
        // timeout on the 182nd tick boundary, 10010 ms.
        EXPECT_EQ(p.State, kIdleState);
        EXPECT_TRUE(timeoutArmed);
        EXPECT_EQ(p.RxCount, static_cast<std::uint32_t>(std::min(count, announced) + 2));
        r.loop.advanceBy(182 * 55 - 1);
        EXPECT_EQ(p.State, kIdleState);
        r.loop.advanceBy(1);
        EXPECT_EQ(p.ReplyResult, reply::kTimeout);
    } else {
        EXPECT_EQ(p.ReplyResult, bad);
        EXPECT_FALSE(timeoutArmed);
    }
    EXPECT_EQ(p.State, kNext);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, SkewedFrames,
                         ::testing::Combine(::testing::ValuesIn(everyLayout()), ::testing::ValuesIn(kSkews)),
                         [](const auto& info) {
                             return CaseName(::testing::PrintToString(std::get<0>(info.param)) + " " +
                                             ::testing::PrintToString(std::get<1>(info.param)));
                         });

TEST(FramesQorM, LongerThanTheBufferIsAFrameErrorAtTheSecondLengthByte) {
    FeedRig r(Program::QorM0212);
    r.engine.MainParam.ModuleIdent = "Qor-m v02.12";
    r.expect(qorm::rkBlock);
    const auto good = blockWithCheck(800, 799, 1);
    r.feed(frameOf(good));
    ASSERT_EQ(r.engine.MainParam.ReplyResult, 1);

    r.expect(qorm::rkBlock);
    r.feed("\x04");
    EXPECT_EQ(r.engine.MainParam.State, kIdleState);
    r.feed("\x01" + std::string(1025, '\xEE'));
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 254);
    EXPECT_EQ(r.engine.MainParam.RxCount, 2u);
    EXPECT_EQ(r.engine.blockBuffer()[0], good[0]);  // the over-long payload stored nothing
    EXPECT_EQ(r.engine.blockBuffer()[900], 0);

    // exactly 1024 is taken (its check position is judged as usual)
    r.expect(qorm::rkBlock);
    auto full = blockWithCheck(800, 799, 1);
    full.resize(1024, 0);
    r.feed(frameOf(full));
    EXPECT_EQ(r.engine.MainParam.RxCount, 1026u);
}

TEST(FramesQorM, ClockFrameIsCheckedAtByteSixAndBoundedByItsBuffer) {
    FeedRig r(Program::QorM0210);
    const auto clock = blockWithCheck(7, 6, 2);
    r.expect(qorm::rkClock);
    r.feed(frameOf(clock));
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 1);
    EXPECT_EQ(r.engine.clockFrame()[6], clock[6]);

    auto bad = clock;
    bad[6] ^= 0xFF;
    r.expect(qorm::rkClock);
    r.feed(frameOf(bad));
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 254);

    r.expect(qorm::rkClock);
    r.feed(frameOf(blockWithCheck(6, 5, 2)));  // short
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 254);

    r.expect(qorm::rkClock);
    r.feed(std::string("\x00\x0C", 2));  // 12 > 11
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 254);
    EXPECT_EQ(r.engine.MainParam.RxCount, 2u);
}

TEST(FramesSm, LongerThan800StoresTheFirst800AndComparesAtTheCheckPosition) {
    FeedRig r(Program::Qor3Sm);
    r.engine.MainParam.ModuleIdent = "QOR v03.03";
    std::vector<std::uint8_t> payload(900);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 5);
    // Make the XOR of bytes 0..898 equal byte 654: everything but byte 654 must cancel out.
    std::uint8_t rest = 0;
    for (std::size_t i = 0; i < 899; ++i)
        if (i != 654 && i != 850) rest ^= payload[i];
    payload[850] = rest;
    r.expect(sm::rkBlock);
    r.feed(frameOf(payload));
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 1);
    EXPECT_EQ(r.engine.MainParam.RxCount, 902u);
    ASSERT_EQ(r.engine.receivedBlock().size(), 800u);
    EXPECT_TRUE(std::equal(payload.begin(), payload.begin() + 800, r.engine.blockBuffer().begin()));

    payload[10] ^= 1;
    r.expect(sm::rkBlock);
    r.feed(frameOf(payload));
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 3);
}

TEST(FramesSm, UnknownIdentificationNeverGivesAGoodBlock) {
    FeedRig r(Program::Qor4Sm);
    r.engine.MainParam.ModuleIdent = "QOR v09.99";
    r.expect(sm::rkBlock);
    r.feed(frameOf(blockWithCheck(655, 654, 1)));
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 3);
}

}  // namespace
}  // namespace qor::link::test
