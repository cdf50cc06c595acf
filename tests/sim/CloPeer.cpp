/*
 * Plays the meter on the module's CLO line. It records every byte the PC sends and splits the
 * bytes into CR LF lines. For each recognised line it schedules the scripted answer on the event
 * loop after delayMs.
 */
#include "tests/sim/CloPeer.h"

namespace qor::sim {

CloPeer::CloPeer(EventLoop& loop, DeviceEnd& line) : loop_(loop), line_(line) {
    line_.settings = LineSettings{4800, 7, Parity::Even, 1, false};
    line_.onReceived = [this](std::string_view b) { bytesIn(b); };
    // A DTR change either way discards any half-received line; rx_ keeps everything.
    line_.onDtr = [this](bool) { pending_.clear(); };
}

void CloPeer::answer(const std::string& text) {
    if (silent || text.empty()) return;
    loop_.startTimer(delayMs, [this, text] { line_.send(text); });
}

void CloPeer::serviceRequested() { answer(serviceText); }

void CloPeer::bytesIn(std::string_view bytes) {
    rx_ += bytes;
    pending_ += bytes;
    // Each of the PC's lines ends with CR LF; answer per complete line.
    for (std::size_t end; (end = pending_.find("\r\n")) != std::string::npos;) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 2);
        // An empty line, a bare CR LF, gets firstAnswer; unknown lines get nothing.
        if (line.empty())
            answer(firstAnswer);
        else if (line == "/g00000001!")
            answer(secondAnswer);
    }
}

}  // namespace qor::sim
