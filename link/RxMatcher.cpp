/*
 * Matches received characters against a set of patterns, one character at a time. It records where
 * each pattern first ends and marks ordered pairs. It also captures text from the capture
 * pattern's first match until pair 0 is found.
 */
#include "link/RxMatcher.h"

namespace qor::link {

void RxMatcher::configure(std::vector<std::string_view> patterns,
                          std::vector<std::pair<int, int>> pairs, int captureFrom) {
    patterns_ = std::move(patterns);
    pairs_ = std::move(pairs);
    captureFrom_ = captureFrom;
    reset();
}

void RxMatcher::reset() {
    firstEnd_.assign(patterns_.size(), -1);
    pairFound_.assign(pairs_.size(), 0);
    total_ = 0;
    capturing_ = false;
    captureCapped_ = false;
    captured_.clear();
}

void RxMatcher::push(std::string& text, char c) {
    // Trimming keeps the newest kTrimTo characters; total_ keeps counting, so recorded ends stay
    // absolute positions.
    if (text.size() >= kTextLimit) text.erase(0, text.size() - kTrimTo);
    text.push_back(c);
    ++total_;
    if (capturing_) {
        if (captured_.size() < kTextLimit)
            captured_.push_back(c);
        else
            captureCapped_ = true;
    }
    for (std::size_t i = 0; i < patterns_.size(); ++i) {
        const std::string_view p = patterns_[i];
        if (p.empty() || p.back() != c || p.size() > text.size()) continue;
        if (std::string_view(text).substr(text.size() - p.size()) != p) continue;
        const bool first = firstEnd_[i] < 0;
        if (first) firstEnd_[i] = total_;
        if (first && static_cast<int>(i) == captureFrom_) {
            capturing_ = true;
            captured_.assign(p);
        }
        const std::int64_t start = total_ - static_cast<std::int64_t>(p.size());
        for (std::size_t k = 0; k < pairs_.size(); ++k) {
            if (pairFound_[k] || pairs_[k].second != static_cast<int>(i)) continue;
            const std::int64_t after = firstEnd_[static_cast<std::size_t>(pairs_[k].first)];
            // Example: the first pattern ends at 5. A 3-character second pattern ending at 7
            // starts at 4 and is ignored; one ending at 9 counts.
            if (after < 0 || start < after) continue;
            pairFound_[k] = 1;
            if (k == 0 && capturing_) {
                capturing_ = false;
                // When the capture was capped, the closing pattern never entered captured_, so
                // nothing is cut.
                if (!captureCapped_) captured_.resize(captured_.size() - p.size());
            }
        }
    }
}

}  // namespace qor::link
