#pragma once
// A serial backend whose received bytes the test hands over directly, chunk by chunk: each
// feed becomes one data event of the port once the loop runs. What the program sends is kept.

#include "platform/SerialBackend.h"

#include <string>
#include <string_view>

namespace qor::sim {

class FeedBackend : public SerialBackend {
public:
    OpenFailure open(int, const LineSettings& s) override {
        open_ = true;
        settings = s;
        return OpenFailure::None;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool applySettings(const LineSettings& s) override {
        settings = s;
        return true;
    }
    void write(std::string_view bytes) override { sent.append(bytes); }

    void feed(std::string_view bytes) {
        if (onReceived) onReceived(bytes);
    }

    LineSettings settings;
    std::string sent;

private:
    bool open_ = false;
};

}  // namespace qor::sim
