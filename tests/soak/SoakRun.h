#pragma once
// What every soak scenario shares: the seed (QOR_SOAK_SEED, else a fixed one, so tools/test always
// replays the same run and tools/fuzz tries new ones), the number of cycles (QOR_SOAK_CYCLES, else
// a thousand), a random source, an empty working folder that must stay empty, and the line that
// names a failing run so it can be replayed.

#include "tests/TempFolder.h"
#include "tests/sim/FaultTally.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace qor::soak {

inline std::uint64_t SoakSeed() {
    const char* text = std::getenv("QOR_SOAK_SEED");
    return text && *text ? std::strtoull(text, nullptr, 10) : 20261214;
}

inline int SoakCycles() {
    const char* text = std::getenv("QOR_SOAK_CYCLES");
    return text && *text ? std::atoi(text) : 1000;
}

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // One of the entries, each as likely.
    template <class Items>
    const auto& pick(const Items& items) { return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))]; }
    std::string bytes(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(below(256));
        return s;
    }

private:
    std::mt19937_64 engine_;
};

// Name, size and time of every entry below a folder: a soak that reads and writes a module must
// leave its working folder as it found it.
inline std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        out.push_back(e.path().string() + " " + std::to_string(e.is_regular_file() ? e.file_size() : 0) + " " +
                      std::to_string(e.last_write_time().time_since_epoch().count()));
    return out;
}

// QOR_SOAK_VERBOSE=1 prints a line per cycle, to follow a replayed run.
inline bool SoakVerbose() {
    const char* text = std::getenv("QOR_SOAK_VERBOSE");
    return text && *text == '1';
}

inline std::string Replay(std::uint64_t seed, int cycle) {
    return "soak failed at cycle " + std::to_string(cycle) + "; replay with QOR_SOAK_SEED=" +
           std::to_string(seed);
}

// A fault that never reached the program tested nothing: the run fails rather than passes.
inline void ExpectEveryFaultFired(const sim::FaultTally& tally) {
    std::printf("faults fired/armed: %s\n", tally.summary().c_str());
    for (const std::string& kind : tally.neverFired())
        ADD_FAILURE() << "the fault \"" << kind << "\" was armed " << tally.armedCount(kind)
                      << " times and never reached the program";
}

}  // namespace qor::soak
