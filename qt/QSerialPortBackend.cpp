#include "qt/QSerialPortBackend.h"

#include <QFileInfo>
#include <QSerialPort>

#include <cerrno>
#include <sys/ioctl.h>
#include <termios.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qor::qt {

namespace {

QSerialPort::Parity toQt(Parity p) {
    switch (p) {
    case Parity::None: return QSerialPort::NoParity;
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::Even: return QSerialPort::EvenParity;
    case Parity::Mark: return QSerialPort::MarkParity;
    case Parity::Space: return QSerialPort::SpaceParity;
    }
    return QSerialPort::NoParity;
}

// Every open failure goes through this one funnel into the old component's kinds.
OpenFailure mapError(QSerialPort::SerialPortError e) {
    switch (e) {
    case QSerialPort::NoError: return OpenFailure::None;
    case QSerialPort::DeviceNotFoundError: return OpenFailure::BadId;
    case QSerialPort::PermissionError: return OpenFailure::AlreadyOpen;
    case QSerialPort::OpenError: return OpenFailure::AlreadyOpen;
    case QSerialPort::ResourceError: return OpenFailure::Hardware;
    case QSerialPort::UnsupportedOperationError: return OpenFailure::BadArgument;
    default: return OpenFailure::Default;
    }
}

bool configure(QSerialPort& port, const LineSettings& s) {
    bool ok = port.setBaudRate(s.baud);
    ok = port.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)) && ok;
    ok = port.setParity(toQt(s.parity)) && ok;
    ok = port.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) && ok;
    ok = port.setFlowControl(QSerialPort::NoFlowControl) && ok;
    // RS-485 direction control is the driver's business; a line that needs it is wired for it.
    return ok;
}

}  // namespace

QSerialPortBackend::QSerialPortBackend() = default;

QSerialPortBackend::~QSerialPortBackend() { close(); }

OpenFailure QSerialPortBackend::open(int comNumber, const LineSettings& settings) {
    if (isOpen()) return OpenFailure::AlreadyOpen;
    if (comNumber == 0) return OpenFailure::NoPortSelected;
    const auto device = comDevicePath(comNumber);
    if (!device) return OpenFailure::BadId;
    if (settings.dataBits < 5 || settings.dataBits > 8) return OpenFailure::ByteSize;
    if (settings.baud <= 0) return OpenFailure::BaudRate;
    const QString path = QString::fromStdString(*device);
    if (!QFileInfo::exists(path)) return OpenFailure::BadId;

    auto port = std::make_unique<QSerialPort>();
    port->setPortName(path);
    if (!port->open(QIODevice::ReadWrite)) {
        const OpenFailure f = mapError(port->error());
        return f == OpenFailure::None ? OpenFailure::Default : f;
    }
    // QSerialPort takes a lock file but does not refuse a second opening by the same process:
    // an exclusive terminal refuses every other opening of the device.
    if (::ioctl(port->handle(), TIOCEXCL) != 0) {
        port->close();
        return OpenFailure::Default;
    }
    if (!configure(*port, settings)) {
        port->close();
        return OpenFailure::BaudRate;
    }
    port->setDataTerminalReady(true);
    port->setRequestToSend(true);
    QObject::connect(port.get(), &QSerialPort::readyRead, port.get(), [this] {
        if (!port_ || lost_) return;
        const QByteArray data = port_->readAll();
        if (!data.isEmpty() && onReceived) onReceived(std::string_view(data.constData(), data.size()));
    });
    // A hung-up line (an adapter pulled, the far end of a pseudo-terminal closed) polls readable
    // for ever and each read ends at once: QSerialPort calls that a read error, or a resource
    // error when the driver says EIO. Any error but a timeout is the device gone; the port is
    // closed from the loop, whichever loop runs (a modal box's too), since the signal may come
    // from inside QSerialPort's own read or write.
    QObject::connect(port.get(), &QSerialPort::errorOccurred, port.get(),
                     [this](QSerialPort::SerialPortError e) {
                         if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError) return;
                         if (!port_ || lost_ || configuring_) return;
                         lost_ = true;
                         QMetaObject::invokeMethod(port_.get(), [this] { deviceLost(); },
                                                   Qt::QueuedConnection);
                     });
    lost_ = false;
    port_ = std::move(port);
    return OpenFailure::None;
}

void QSerialPortBackend::deviceLost() {
    if (!port_) return;
    // Closed here: its read notifier goes with it, and nothing retries writes to the device.
    port_->disconnect();
    port_->close();
    if (onLost) onLost();
}

void QSerialPortBackend::close() {
    if (!port_) return;
    auto port = std::move(port_);
    port->disconnect();
    if (port->isOpen()) {
        port->setDataTerminalReady(false);
        port->setRequestToSend(false);
        port->close();
    }
}

// A lost device counts as open until the program closes it: ComPort's own state says so.
bool QSerialPortBackend::isOpen() const { return port_ && (lost_ || port_->isOpen()); }

bool QSerialPortBackend::applySettings(const LineSettings& settings) {
    if (!port_ || lost_) return false;
    // A speed the driver refuses is this call's answer, not a sign that the device is gone.
    configuring_ = true;
    const bool ok = configure(*port_, settings);
    configuring_ = false;
    return ok;
}

void QSerialPortBackend::write(std::string_view bytes) {
    if (port_ && !lost_) port_->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace qor::qt
