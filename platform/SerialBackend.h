#pragma once
// What ComPort needs of a real or simulated line. A backend delivers received bytes through
// onReceived on the loop's thread; it never calls back from inside open, close or write. A device
// that vanishes while open (an adapter pulled, a pseudo-terminal closed) is reported once through
// onLost, and the backend writes nothing after it.

#include "platform/SerialTypes.h"

#include <functional>
#include <string_view>

namespace qor {

class SerialBackend {
public:
    virtual ~SerialBackend() = default;

    virtual OpenFailure open(int comNumber, const LineSettings& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Changes the line settings of the open port at once; false when the driver refused them.
    virtual bool applySettings(const LineSettings& settings) = 0;
    // Queues bytes for sending without waiting.
    virtual void write(std::string_view bytes) = 0;

    std::function<void(std::string_view bytes)> onReceived;
    std::function<void()> onLost;
};

}  // namespace qor
