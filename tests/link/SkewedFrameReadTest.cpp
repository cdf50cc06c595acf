// A read whose frames announce one byte more or fewer than the module sends, for every firmware
// version of every configurator (from the programs' version rows): the block never reaches the
// window, and each program reports or retries as it does with any bad or missing frame.

#include "tests/link/CaseName.h"
#include "tests/link/QorMRig.h"
#include "tests/link/SmRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor::link::test {
namespace {

using Strings = std::vector<std::string>;

struct Row {
    Program program;
    std::string ident;
    int length;
    bool checkByte;
    int position;  // in the program's version list
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
    PrintTo(r.program, &os);
    return os << " " << r.ident;
}

std::vector<Row> everyVersion() {
    std::vector<Row> rows;
    for (const settings::ProgramProfile& profile : settings::AllProfiles())
        for (const settings::FirmwareVersion& f : profile.versions)
            rows.push_back({profile.id, std::string(f.identification), static_cast<int>(f.length),
                            f.hasCheckByte, profile.PositionOf(f)});
    return rows;
}

// The module's frames from now on: the length bytes announce `announced` more than the block
// holds and `sent` more bytes than announced go out, the last one a check byte over the bytes
// before it where the layout has one.
void skewFrames(sim::ModuleSim& module, const Row& row, int announced, int sent) {
    auto original = module.transmit;
    module.transmit = [original, row, announced, sent](std::string_view bytes) {
        const std::size_t whole = static_cast<std::size_t>(row.length) + 2;
        if (bytes.size() != whole) return original(bytes);
        const int length = row.length + announced;
        std::string out;
        out += static_cast<char>((length >> 8) & 0xFF);
        out += static_cast<char>(length & 0xFF);
        std::string payload(bytes.substr(2));
        payload.resize(static_cast<std::size_t>(length + sent), '\x5A');
        if (row.checkByte) {
            char x = 0;
            for (std::size_t i = 0; i + 1 < payload.size(); ++i) x = static_cast<char>(x ^ payload[i]);
            payload.back() = x;
        }
        original(out + payload);
    };
}

class SkewedFrameRead : public ::testing::TestWithParam<Row> {
protected:
    // Connects to a module of the row's version whose block ends in a zero byte before its check
    // byte, reads it once (so the receive buffer holds it), then skews the module's frames, reads
    // again and runs until the window is connected or idle again.
    template <class Rig>
    void readSkewed(Rig& r, int announced, int sent) {
        const Row& row = GetParam();
        auto& block = r.module->settingsBlock;
        ASSERT_EQ(block.size(), static_cast<std::size_t>(row.length));
        block[block.size() - 2] = 0;
        if (row.checkByte) {
            std::uint8_t x = 0;
            for (std::size_t i = 0; i + 1 < block.size(); ++i) x ^= block[i];
            block.back() = x;
        }
        ASSERT_TRUE(r.connect());
        r.commands.fbOdczytClick();
        ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
        ASSERT_EQ(r.boxTexts(), Strings{"info: Zakończony odczyt konfiguracji"});
        r.host.boxLog.clear();
        r.host.decoded.clear();
        const int before = r.module->commandCount("READC");

        skewFrames(*r.module, row, announced, sent);
        r.commands.fbOdczytClick();
        ASSERT_TRUE(r.loop.runUntil([&] { return r.host.modes.back() == UiMode::umIdle ||
                                                 (r.host.modes.back() == UiMode::umConnected && !r.host.boxLog.empty()); },
                                    120000));
        reads = r.module->commandCount("READC") - before;
        boxes = r.boxTexts();
        decodes = r.host.decoded.size();
        connected = r.port.isOpen();
    }

    template <class F>
    void withRig(F&& f) {
        const Row& row = GetParam();
        if (row.program == Program::QorM0212 || row.program == Program::QorM0210) {
            QorMRig r(row.program);
            r.cableModule(9600, std::string_view(row.ident).substr(std::string_view("Qor-m v").size()));
            f(r);
        } else {
            SmRig r(row.program);
            r.cableModule(row.position);
            f(r);
        }
    }

    int reads = 0;
    Strings boxes;
    std::size_t decodes = 0;
    bool connected = false;
};

std::string moduleName(Program p) { return std::string(linkVariant(p).moduleName); }

// Announced one byte short of the whole block the module sends: a whole frame too short for its
// layout, however its check byte reads.
TEST_P(SkewedFrameRead, AFrameAnnouncedOneByteShortIsABadBlock) {
    withRig([&](auto& r) { readSkewed(r, -1, +1); });
    const Program p = GetParam().program;
    EXPECT_EQ(decodes, 0u);
    if (p == Program::QorM0212 || p == Program::QorM0210) {
        // Three frame errors end the link.
        EXPECT_EQ(reads, 3);
        EXPECT_EQ(boxes, Strings{"error: Błędny format konfiguracji (błąd CRC)"});
        EXPECT_FALSE(connected);
    } else if (p == Program::Qor3Sm || p == Program::Qor4Sm) {
        // Reported at once; the link stays.
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(boxes, Strings{"error: Błędny format konfiguracji (błąd CRC)"});
        EXPECT_TRUE(connected);
    } else {
        // Nothing is delivered: three waits run out and the link ends.
        EXPECT_EQ(reads, 3);
        EXPECT_EQ(boxes, Strings{"error: Brak połączenia z modułem " + moduleName(p)});
        EXPECT_FALSE(connected);
    }
}

// The whole length announced, one byte fewer sent: the frame never completes, and three
// unanswered reads end the link in every program.
TEST_P(SkewedFrameRead, AFrameOneByteShortOfItsLengthIsNoReply) {
    withRig([&](auto& r) { readSkewed(r, 0, -1); });
    EXPECT_EQ(decodes, 0u);
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(boxes, Strings{"error: Brak połączenia z modułem " + moduleName(GetParam().program)});
    EXPECT_FALSE(connected);
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, SkewedFrameRead, ::testing::ValuesIn(everyVersion()), PrintedName());

}  // namespace
}  // namespace qor::link::test
