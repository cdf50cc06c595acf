// "SRV", "READC" and "SAVEC" driven by hand through the link primitives against the simulated
// modules, on a cable and through the simulated modem.

#include "tests/link/CaseName.h"
#include "tests/link/LineRig.h"
#include "tests/sim/HayesModem.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <memory>

namespace qor::link::test {
namespace {

using sim::ModuleFault;

struct ModuleCase {
    Program program;
    std::string version;  // as the module's line names it
    int length;
    int checkPos;
};

// Test names and failure messages print a case as the program followed by its version, e.g.
// "QorM0212 02.12".
std::ostream& operator<<(std::ostream& os, const ModuleCase& c) {
    return os << ::testing::PrintToString(c.program) << " " << c.version;
}

// The Qor-m family's simulated module is built from the version alone, while the other programs'
// module also takes the block length and check position from the case.
std::unique_ptr<sim::ModuleSim> makeModule(EventLoop& loop, const ModuleCase& c) {
    if (linkVariant(c.program).family == Family::QorM)
        return std::make_unique<sim::QorMModule>(loop, c.version);
    return std::make_unique<sim::SmModule>(loop, c.version, c.length, c.checkPos);
}

// The exchanges the state machines make, each as its states would start it.
struct Hand {
    // `qorM` reads `rig.engine`, so it relies on `rig` being declared, and thus constructed,
    // before it. The module is made in the body because it needs `rig.loop`.
    explicit Hand(const ModuleCase& c) : rig(c.program), qorM(rig.engine.family() == Family::QorM) {
        module = makeModule(rig.loop, c);
    }

    // The engine is armed with the family's identify state and reply kind before "SRV" goes out,
    // so an answer arriving at once is already expected. The timeout is a parameter so the modem
    // test can give a longer wait.
    std::uint8_t srv(std::int32_t timeoutMs = 1000) {
        rig.engine.ExpectReply(10, qorM ? std::uint8_t{qorm::lsIdentifyResult} : std::uint8_t{sm::lsIdentifyResult},
                              timeoutMs, qorM ? std::uint8_t{qorm::rkIdent} : std::uint8_t{sm::rkIdent});
        rig.engine.send("SRV\r\n");
        return finish(timeoutMs);
    }
    // The block read gets a fixed 10000 ms wait, and on success `received()` then holds the block
    // the engine took in.
    std::uint8_t readc() {
        rig.engine.ExpectReply(20, qorM ? std::uint8_t{qorm::lsReadResult} : std::uint8_t{sm::lsReadResult}, 10000,
                              qorM ? std::uint8_t{qorm::rkBlock} : std::uint8_t{sm::rkBlock});
        rig.engine.send("READC\r\n");
        return finish(10000);
    }
    // The Qor-m module takes "SAVEC" as its own line, while the sm modules get the command with no
    // line end and the block bytes straight after it.
    std::uint8_t savec(const std::vector<std::uint8_t>& block) {
        rig.engine.ExpectReply(20, qorM ? std::uint8_t{qorm::lsSaveResult} : std::uint8_t{sm::lsSaveResult}, 10000, qorM ? std::uint8_t{qorm::rkAckNak} : std::uint8_t{sm::rkAckNak});
        rig.engine.send(qorM ? "SAVEC\r\n" : "SAVEC");
        rig.engine.sendBytes(block);
        return finish(10000);
    }
    // The rig waits 200 ms past the engine's own timeout, so a run-out wait still ends in a result
    // (255) rather than a stuck rig. `EXPECT_TRUE` keeps going so the result is still returned and
    // checked.
    std::uint8_t finish(std::int32_t timeoutMs) {
        EXPECT_TRUE(rig.waitState(timeoutMs + 200));
        return rig.engine.MainParam.ReplyResult;
    }
    // The engine's received block is copied into a vector so it compares directly with the
    // module's `settingsBlock`.
    std::vector<std::uint8_t> received() const {
        const auto b = rig.engine.receivedBlock();
        return {b.begin(), b.end()};
    }

    LineRig rig;
    bool qorM;
    std::unique_ptr<sim::ModuleSim> module;
};

const ModuleCase kModules[] = {
    {Program::QorM0212, "02.12", 800, 799}, {Program::QorM0210, "02.10", 810, 809},
    {Program::Qor3Sm, "03.03", 655, 654},   {Program::Qor4Sm, "04.00", 643, 642},
    {Program::Qor2Sm, "02.01", 636, -1},    {Program::QorSm, ".1.15", 648, 647},
};

class ByHandOnCable : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(ByHandOnCable, IdentifyReadAndWrite) {
    Hand h(GetParam());
    // A Qor-m module is attached at 9600 bit/s and an sm module at 19200.
    const int speed = h.qorM ? 9600 : 19200;
    h.module->attachLine(h.rig.line, speed);
    ASSERT_TRUE(h.rig.open(false));

    EXPECT_EQ(h.srv(), 1);
    EXPECT_EQ(h.rig.engine.MainParam.ModuleIdent, h.module->profile().versionLine);
    EXPECT_EQ(h.readc(), 1);
    EXPECT_EQ(h.received(), h.module->settingsBlock);

    // A fresh block of the case's length and check position is built to be saved, so the module's
    // stored block can be compared against it afterwards.
    const auto block = sim::ModuleSim::makeBlock(GetParam().length, GetParam().checkPos, 0x44);
    EXPECT_EQ(h.savec(block), 1);
    EXPECT_EQ(h.module->settingsBlock, block);
    EXPECT_EQ(h.module->savedBlocks, 1);
    EXPECT_EQ(h.module->commandCount("SRV"), 1);
    EXPECT_EQ(h.module->commandCount("READC"), 1);
    EXPECT_EQ(h.module->commandCount("SAVEC"), 1);
    // Exactly three commands, one of each, must reach the module, so no exchange is repeated
    // behind the caller's back.
    EXPECT_EQ(h.module->totalCommands(), 3);
    const std::string blockBytes(block.begin(), block.end());
    EXPECT_EQ(h.rig.line.sentByProgram(),
              std::string("SRV\r\nREADC\r\n") + (h.qorM ? "SAVEC\r\n" : "SAVEC") + blockBytes);
}

INSTANTIATE_TEST_SUITE_P(EveryModule, ByHandOnCable, ::testing::ValuesIn(kModules), PrintedName());

// Each case attaches one fault to one command of one module and records the `ReplyResult` that
// exchange must end with.
struct FaultCase {
    ModuleCase module;
    std::string command;
    ModuleFault fault;
    std::uint8_t result;
};

std::ostream& operator<<(std::ostream& os, const FaultCase& c) {
    return os << c.module << " " << c.command << " fault " << int(c.fault);
}

// The same fault can end differently by family: a bad check byte on READC gives 254 for 02.12, 3
// for 03.03 and 255 for .1.15.
const FaultCase kFaults[] = {
    {kModules[0], "SRV", ModuleFault::Echo, 1},
    {kModules[0], "SRV", ModuleFault::WrongVersion, 2},
    {kModules[0], "SRV", ModuleFault::Silence, 255},
    {kModules[0], "SRV", ModuleFault::SplitFrame, 1},
    {kModules[0], "READC", ModuleFault::BadCheckByte, 254},
    {kModules[0], "READC", ModuleFault::ShortFrame, 254},
    {kModules[0], "READC", ModuleFault::SplitFrame, 1},
    {kModules[0], "READC", ModuleFault::ExtraBytes, 1},
    {kModules[0], "READC", ModuleFault::Nak, 255},
    {kModules[0], "SAVEC", ModuleFault::Nak, 2},
    {kModules[2], "READC", ModuleFault::BadCheckByte, 3},
    {kModules[2], "READC", ModuleFault::ExtraBytes, 1},
    {kModules[2], "SAVEC", ModuleFault::Echo, 1},
    {kModules[3], "SRV", ModuleFault::Echo, 1},
    {kModules[3], "SAVEC", ModuleFault::Nak, 2},
    {kModules[4], "SRV", ModuleFault::WrongVersion, 2},
    {kModules[5], "READC", ModuleFault::BadCheckByte, 255},
    {kModules[5], "READC", ModuleFault::ShortFrame, 255},
    {kModules[5], "SAVEC", ModuleFault::Silence, 255},
};

class ByHandWithFaults : public ::testing::TestWithParam<FaultCase> {};

// The faulted command is reached through the normal sequence: SRV always runs, READC runs for
// READC and SAVEC faults, and SAVEC runs last. Every step before the faulted one must succeed.
TEST_P(ByHandWithFaults, ResultOfTheFaultedExchange) {
    const FaultCase& c = GetParam();
    Hand h(c.module);
    h.module->attachLine(h.rig.line, h.qorM ? 9600 : 19200);
    h.module->addFault(c.command, c.fault);
    ASSERT_TRUE(h.rig.open(false));
    // The module's block is captured before any exchange, so both the refused save and a read that
    // survives its fault can be compared against it.
    const auto before = h.module->settingsBlock;
    std::uint8_t result = h.srv();
    if (c.command != "SRV") {
        ASSERT_EQ(result, 1);
        result = h.readc();
    }
    if (c.command == "SAVEC") {
        ASSERT_EQ(result, 1);
        result = h.savec(sim::ModuleSim::makeBlock(c.module.length, c.module.checkPos, 0x10));
        if (c.result == 2) {
            EXPECT_EQ(h.module->settingsBlock, before);  // refused: not stored
        }
    }
    EXPECT_EQ(result, c.result);
    // A READC fault that still ends in 1, such as a split frame or extra bytes, must deliver the
    // module's block unchanged.
    if (c.command == "READC" && c.result == 1) {
        EXPECT_EQ(h.received(), before);
    }
    // Any SRV that gets an answer, including a wrong-version result of 2, must leave the first
    // five characters of the module's version line in `ModuleIdent`.
    if (c.command == "SRV" && c.result != 255) {
        EXPECT_EQ(h.rig.engine.MainParam.ModuleIdent.substr(0, 5),
                  h.module->profile().versionLine.substr(0, 5));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ByHandWithFaults, ::testing::ValuesIn(kFaults), PrintedName());

// The 02.12 module listens at 19200. The first SRV goes out at the engine's starting speed and
// times out.
TEST(ByHandSpeed, QorMModuleAnswersOnlyAtItsOwnSpeed) {
    Hand h(kModules[0]);
    h.module->attachLine(h.rig.line, 19200);
    ASSERT_TRUE(h.rig.open(false));
    EXPECT_EQ(h.srv(), 255);
    EXPECT_EQ(h.module->commandCount("SRV"), 0);  // it heard only garble
    // Setting only `DirectBaud` and opening again must reuse the open port: the line counts a
    // single open, yet the next SRV succeeds.
    h.rig.engine.MainParam.DirectBaud = 19200;
    ASSERT_TRUE(h.rig.open(false));  // same port: only the speed changes
    EXPECT_EQ(h.srv(), 1);
    EXPECT_EQ(h.rig.line.programOpenCount(), 1);
}

// The Qor-m modem path is driven step by step: init, dial, the banner, the three exchanges, ENDSR,
// then the escape and ATH.
TEST(ByHandModem, QorMThroughTheModemFromDialToHangUp) {
    Hand h(kModules[0]);
    sim::HayesModem modem(h.rig.loop, h.rig.line, 9600);
    modem.echo = true;
    modem.setRemote(h.module.get());
    LinkEngine& e = h.rig.engine;
    h.rig.host.conType = 1;
    // The host number holds a space and a CR LF, yet the modem must report "02261" as dialled.
    h.rig.host.number = "0 22\r\n61";  // control characters never reach the modem
    ASSERT_TRUE(h.rig.open(true));

    e.ExpectReply(20, qorm::lsDial, 2000, qorm::rkModemOk);
    e.send(LinkEngine::commandText(h.rig.host.init) + "\r\n");
    EXPECT_EQ(h.finish(2000), 1);
    e.ExpectReply(0, qorm::lsDialResult, 60000, qorm::rkDial);
    e.send("ATDT" + LinkEngine::commandText(h.rig.host.number) + "\r\n");
    EXPECT_EQ(h.finish(60000), 1);
    EXPECT_EQ(modem.dialledNumber(), "02261");
    // After the dial result the link is marked connected, and the banner is then awaited with
    // nothing sent.
    e.MainParam.ModemConnected = 1;
    e.ExpectReply(10, qorm::lsBannerResult, 30000, qorm::rkBanner);
    EXPECT_EQ(h.finish(30000), 1);

    EXPECT_EQ(h.srv(3000), 1);
    EXPECT_EQ(h.readc(), 1);
    EXPECT_EQ(h.received(), h.module->settingsBlock);
    const auto block = sim::ModuleSim::makeBlock(800, 799, 0x55);
    EXPECT_EQ(h.savec(block), 1);
    EXPECT_EQ(h.module->settingsBlock, block);

    e.ExpectReply(200, qorm::lsDisconnectResult, 3000, qorm::rkAckNak);
    e.send("ENDSR\r\n");
    EXPECT_EQ(h.finish(3000), 1);
    // Hang-up: silence, three "+", the modem's "OK" after its guard time, then "ATH".
    h.rig.loop.advanceBy(1100);
    for (int i = 0; i < 3; ++i) {
        e.send("+");
        h.rig.loop.advanceBy(100);
    }
    e.ExpectReply(20, qorm::lsHangUpAth, 4000, qorm::rkModemOk);
    EXPECT_EQ(h.finish(4000), 1);
    EXPECT_FALSE(modem.dataMode());
    e.ExpectReply(20, qorm::lsHangUpDone, 2000, qorm::rkModemOk);
    e.send("ATH\r\n");
    EXPECT_EQ(h.finish(2000), 1);
    EXPECT_EQ(modem.hangUps(), 1);
    EXPECT_FALSE(modem.connected());
    EXPECT_TRUE(e.CloseComPort());
}

// An sm module with a password answers the prompt with result 2; a wrong password then runs out
// its wait (255) and the right one gives 1.
TEST(ByHandModem, SmPasswordPromptThenIdentify) {
    Hand h(kModules[2]);
    sim::ModuleProfile profile = h.module->profile();
    profile.password = "tajne";
    // Replacing `module` destroys the `SmModule` made by `Hand`. The new generic module reaches
    // the line only through `modem.setRemote`, never through `attachLine`.
    h.module = std::make_unique<sim::ModuleSim>(h.rig.loop, profile);
    sim::HayesModem modem(h.rig.loop, h.rig.line, 19200);
    modem.setRemote(h.module.get());
    LinkEngine& e = h.rig.engine;
    e.MainParam.LinkBaud = 19200;
    ASSERT_TRUE(h.rig.open(true));

    e.ExpectReply(20, sm::lsDial, 2000, sm::rkModemOk);
    e.send("ATZ\r\n");
    EXPECT_EQ(h.finish(2000), 1);
    e.ExpectReply(20, sm::lsDialResult, 60000, sm::rkDial);
    e.send("ATDT123\r\n");
    EXPECT_EQ(h.finish(60000), 1);
    e.ExpectReply(20, sm::lsPromptResult, 25000, sm::rkPrompt);
    EXPECT_EQ(h.finish(25000), 2);  // the module asks for its password

    // A wrong password brings the password prompt again, which is no answer: timeout.
    e.ExpectReply(20, sm::lsPasswordResult, 3000, sm::rkCommandPrompt);
    e.send(LinkEngine::commandText("zle") + "\r\n");
    EXPECT_EQ(h.finish(3000), 255);
    e.ExpectReply(20, sm::lsPasswordResult, 3000, sm::rkCommandPrompt);
    e.send(LinkEngine::commandText("tajne") + "\r\n");
    EXPECT_EQ(h.finish(3000), 1);
    EXPECT_EQ(h.module->commandCount("<password>"), 2);
    EXPECT_EQ(h.srv(), 1);
    EXPECT_EQ(h.readc(), 1);
    EXPECT_EQ(h.received(), h.module->settingsBlock);

    // The module counted two password lines before this point, one wrong and one right. Closing
    // the port must make the modem hang up once, with no ATH sent.
    e.CloseComPort();  // DTR drops: the modem hangs up
    EXPECT_FALSE(modem.connected());
    EXPECT_EQ(modem.hangUps(), 1);
}

}  // namespace
}  // namespace qor::link::test

namespace qor::link::test {
namespace {

// Each modem dial outcome is run through one Qor-m and one sm program, checking the result each
// family reads and the exact time its wait ends.
TEST(ByHandModem, DialResultsAsEachFamilyReadsThem) {
    using D = sim::HayesModem::DialResult;
    struct Row {
        D dial;
        std::uint8_t qorM;
        std::uint8_t sm;
        std::string_view word;  // the modem's answer as recognised
    };
    const Row rows[] = {
        {D::Busy, 2, 2, "BUSY"},
        {D::NoCarrier, 3, 3, "NO CARRIER"},
        {D::NoDialtone, 4, 255, "NO DIALTONE"},  // the sm programs do not know it: the wait runs out
        {D::Silence, 255, 255, ""},
    };
    for (const Row& row : rows) {
        for (Program program : {Program::QorM0210, Program::Qor4Sm}) {
            LineRig r(program);
            sim::HayesModem modem(r.loop, r.line, 9600);
            modem.echo = true;
            modem.dialResult = row.dial;
            // The modem answers 20 s after the dial, well inside the 60000 ms wait, so the silence
            // row alone runs the wait out.
            modem.dialDelayMs = 20000;
            ASSERT_TRUE(r.open(true));
            const bool qorM = program == Program::QorM0210;
            r.engine.ExpectReply(0, qorM ? std::uint8_t{qorm::lsDialResult} : std::uint8_t{sm::lsDialResult}, 60000,
                                 qorM ? std::uint8_t{qorm::rkDial} : std::uint8_t{sm::rkDial});
            r.engine.send("ATDT123\r\n");
            ASSERT_TRUE(r.waitState(61000));
            EXPECT_EQ(r.engine.MainParam.ReplyResult, qorM ? row.qorM : row.sm)
                << int(row.dial) << " " << int(program);
            if (r.engine.MainParam.ReplyResult == 255) {
                // Armed in the first tick: 60000 ms are 1092 ticks, the 1092nd boundary.
                EXPECT_EQ(r.loop.nowMs(), 1092 * 55);
            } else {
                // An answer ends the wait the moment the byte that completes its word is in: sent
                // by the modem 20 s after the dial, 10 bits a byte at 9600 bit/s, whole ms up.
                const auto& wire = r.line.transcript();
                ASSERT_FALSE(wire.empty());
                EXPECT_FALSE(wire.back().fromProgram);
                const std::size_t at = wire.back().bytes.find(row.word);
                ASSERT_NE(at, std::string::npos) << Escaped(wire.back().bytes);
                // The time is rounded up to whole milliseconds. If "BUSY" began at byte 2, the
                // word would be complete after 6 bytes: 60000 / 9600 = 6.25 ms, giving 7.
                const auto lineMs = static_cast<std::int64_t>(((at + row.word.size()) * 10 * 1000 + 9599) / 9600);
                EXPECT_EQ(r.loop.nowMs(), wire.back().ms + lineMs) << Escaped(wire.back().bytes);
            }
            // Only the dial command may reach the modem in every row, since the test sends no
            // init.
            EXPECT_EQ(modem.commands(), std::vector<std::string>{"ATDT123"});
        }
    }
}

}  // namespace
}  // namespace qor::link::test
