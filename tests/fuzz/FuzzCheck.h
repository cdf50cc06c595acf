#pragma once
// What every fuzz target shares: an invariant check that names what broke before it aborts (so the
// finding's log says which promise failed), and a reader that takes the steering bytes off the
// front of an input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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

}  // namespace qor::fuzz

#define QOR_REQUIRE(condition, what)                                  \
    do {                                                              \
        if (!(condition)) ::qor::fuzz::Broken(what, __FILE__, __LINE__); \
    } while (0)
