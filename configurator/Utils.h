#pragma once
// The program's error-list text: validation empties it, appends one line per wrong field (each
// ended by CR LF), and a non-empty text after validation means the error box is shown.

#include <string>
#include <string_view>

namespace qor::configurator {

class ErrorList {
public:
    void clear() { text_.clear(); }
    void add(std::string_view line) {
        text_ += line;
        text_ += "\r\n";
    }
    bool empty() const { return text_.empty(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace qor::configurator
