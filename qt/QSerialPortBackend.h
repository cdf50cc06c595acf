#pragma once
// Real serial ports through QSerialPort. COM n maps to a device by comDevicePath(); no flow
// control; DTR and RTS up while open, dropped on close so that a modem hangs up. A device that
// vanishes is reported once (onLost) and its port is closed at once, so nothing retries writes.

#include "platform/SerialBackend.h"

#include <memory>

class QSerialPort;

namespace qor::qt {

class QSerialPortBackend : public SerialBackend {
public:
    QSerialPortBackend();
    ~QSerialPortBackend() override;

    OpenFailure open(int comNumber, const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    bool applySettings(const LineSettings& settings) override;
    void write(std::string_view bytes) override;

private:
    void deviceLost();

    std::unique_ptr<QSerialPort> port_;
    bool lost_ = false;
    bool configuring_ = false;
};

}  // namespace qor::qt
