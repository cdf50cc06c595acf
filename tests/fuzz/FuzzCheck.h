#pragma once
// What every fuzz target shares: an invariant check that names what broke before it aborts (so the
// finding's log says which promise failed), a reader that takes the steering bytes off the front
// of an input, and the two ways an input is cut up: into pieces at its NUL bytes, and into chunks
// of sizes a seed chooses (as bytes arrive on a line).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace qor::fuzz {

// What the target is checking at the moment (a layout, a build), named in a finding's message.
inline std::string_view context;

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "invariant broken: %s [%.*s] (%s:%d)\n", what, static_cast<int>(context.size()),
                 context.data(), file, line);
    std::abort();
}

// The input as steering bytes first and data after them; a missing byte reads as 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string_view rest() const {
        return {reinterpret_cast<const char*>(data_ + at_), size_ - at_};
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The texts between NUL bytes; at least one (empty) piece.
inline std::vector<std::string> Pieces(std::string_view data) {
    std::vector<std::string> out(1);
    for (char c : data) {
        if (c == '\0')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Chunks of 1 to `widest` bytes, their sizes drawn from a small generator seeded by `seed`.
inline std::vector<std::string_view> ChunksOf(std::string_view data, std::uint8_t seed, std::size_t widest) {
    std::vector<std::string_view> out;
    std::uint32_t x = seed * 2654435761u + 1;
    while (!data.empty()) {
        x = x * 1103515245u + 12345u;
        const std::size_t n = std::min<std::size_t>(data.size(), 1 + (x >> 16) % widest);
        out.push_back(data.substr(0, n));
        data.remove_prefix(n);
    }
    return out;
}

}  // namespace qor::fuzz

#define QOR_REQUIRE(condition, what)                                  \
    do {                                                              \
        if (!(condition)) ::qor::fuzz::Broken(what, __FILE__, __LINE__); \
    } while (0)
