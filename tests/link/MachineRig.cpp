#include "tests/link/MachineRig.h"

#include <cstdio>

namespace qor::link::test {

namespace {

// Renders one wire chunk. In a chunk over 16 bytes, each run of bytes other than printable ASCII,
// CR and LF is counted and written as "<n bytes>" before the next text byte or at the end. A
// shorter chunk shows each such byte: 0x06 as <ACK>, 0x15 as <NAK>, and any other as <XX> in hex.
// Example: a lone "\x06" prints "<ACK>", but inside a 20-byte chunk it counts as one binary byte.
std::string shown(const std::string& bytes) {
    std::string out;
    std::size_t binary = 0;
    auto flush = [&] {
        if (binary > 0) out += "<" + std::to_string(binary) + " bytes>";
        binary = 0;
    };
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        const bool text = (u >= 0x20 && u < 0x7F) || u == '\r' || u == '\n';
        if (bytes.size() > 16 && !text) {
            ++binary;
            continue;
        }
        flush();
        if (u == '\r') out += "\\r";
        else if (u == '\n') out += "\\n";
        else if (u == 0x06) out += "<ACK>";
        else if (u == 0x15) out += "<NAK>";
        else if (!text) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", u);
            out += hex;
        } else {
            out += c;
        }
    }
    flush();
    return out;
}

}  // namespace

void StampedWindow::setUiMode(UiMode mode) {
    FakeLinkHost::setUiMode(mode);
    // The caption follows captionFor, so tests read the label the button would show in that mode.
    caption = LinkCommands::captionFor(mode);
}

void StampedWindow::showError(const std::string& text) {
    boxLog.push_back({loop_.nowMs(), "error: " + text});
    FakeLinkHost::showError(text);
}

void StampedWindow::showInfo(const std::string& text) {
    boxLog.push_back({loop_.nowMs(), "info: " + text});
    FakeLinkHost::showInfo(text);
}

bool StampedWindow::askYesNo(const std::string& text) {
    boxLog.push_back({loop_.nowMs(), "question: " + text});
    return FakeLinkHost::askYesNo(text);
}

std::string Transcript(const sim::SimLine& line, const std::vector<StampedWindow::Stamped>& boxes) {
    struct Row {
        std::int64_t ms;
        std::string text;
    };
    std::vector<Row> wire;
    for (const auto& r : line.transcript())
        wire.push_back({r.ms, std::string(r.fromProgram ? "> " : "< ") + shown(r.bytes)});
    std::vector<Row> shownBoxes;
    for (const auto& b : boxes) shownBoxes.push_back({b.ms, "! " + b.text});
    std::vector<Row> all;
    // std::merge is stable, so a wire row stays ahead of a box stamped with the same millisecond.
    std::merge(wire.begin(), wire.end(), shownBoxes.begin(), shownBoxes.end(),
               std::back_inserter(all), [](const Row& a, const Row& b) { return a.ms < b.ms; });
    std::string out;
    for (const auto& r : all) out += std::to_string(r.ms) + " " + r.text + "\n";
    return out;
}

}  // namespace qor::link::test
