#pragma once
// Incremental substring search over the text of one wait. Each watched pattern remembers where it
// first ended, so "contains" and "X with Y somewhere after it" are answered per byte in constant
// time, with the same results as searching the whole text again. The text keeps at most its last
// 64 KiB; the remembered results survive the trimming.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor::link {

class RxMatcher {
public:
    static constexpr std::size_t kTextLimit = 64 * 1024;
    static constexpr std::size_t kTrimTo = 60 * 1024;

    // New patterns and an empty search state; pairs (x, y): y found starting after x's end.
    void configure(std::vector<std::string_view> patterns,
                   std::vector<std::pair<int, int>> pairs = {}, int captureFrom = -1);
    // Forgets what was found (the text of the wait starts again).
    void reset();
    // Appends one byte to text (trimming it) and updates the results.
    void push(std::string& text, char c);

    bool found(int i) const { return firstEnd_[static_cast<std::size_t>(i)] >= 0; }
    bool pairFound(int k) const { return pairFound_[static_cast<std::size_t>(k)] != 0; }
    // Text from the first match of the capture pattern up to, not including, the first CR LF of
    // pair 0 after it; valid once pairFound(0).
    const std::string& captured() const { return captured_; }

private:
    std::vector<std::string_view> patterns_;
    std::vector<std::pair<int, int>> pairs_;
    int captureFrom_ = -1;
    std::vector<std::int64_t> firstEnd_;
    std::vector<char> pairFound_;
    std::int64_t total_ = 0;
    bool capturing_ = false;
    bool captureCapped_ = false;
    std::string captured_;
};

}  // namespace qor::link
