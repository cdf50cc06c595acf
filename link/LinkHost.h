#pragma once
// What the link needs of its window: the link controls, the status bar, the window mode, the
// settings codec and the modal boxes. The configurator window implements it; tests use a fake.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qor::link {

// The window's four modes during a connection; the numbers are the ones the window's mode
// switch takes (any other value changes nothing there).
enum class UiMode : std::uint8_t { umBusy = 1, umBusyNoAbort = 2, umIdle = 3, umConnected = 4 };

class LinkHost {
public:
    virtual ~LinkHost() = default;

    // Link controls. Texts are UTF-8 as the window holds them.
    virtual int conTypePosition() const = 0;  // fcbConType: 0 cable, otherwise modem call
    virtual std::string conNumber() const = 0;    // feConNum
    virtual std::string conPassword() const = 0;  // feConPass
    virtual std::string conInit() const = 0;      // feConInit
    virtual void setConPortPosition(int position) = 0;  // fcbConPort, from code
    virtual int conBaudPosition() const = 0;            // fcbConBaud, -1 none
    virtual void setConBaudPosition(int position) = 0;  // fcbConBaud, from code
    virtual int versionPosition() const = 0;            // fcbWersja, -1 none
    virtual bool clockSelected() const = 0;             // Qor-m fcbUstawZegar
    virtual std::string serialNumberText() const = 0;   // sm fmeNumerSeryjny

    // The connection record's version string (cp1250 bytes, as stored).
    virtual std::string recordVersion() const = 0;
    virtual void setRecordVersion(const std::string& version) = 0;

    // Status bar panel 1 (what the link does) and, Qor-m, panel 2 (line speed).
    virtual void setStatusText(int panel, const std::string& text) = 0;
    virtual void setUiMode(UiMode mode) = 0;

    // Settings codec. DecodeSettings takes a block received from the module and returns its
    // DecodeResult (0 accepted); EncodeSettings returns the settings-block bytes to send.
    virtual std::uint8_t DecodeSettings(std::span<const std::uint8_t> block) = 0;
    virtual std::vector<std::uint8_t> EncodeSettings() = 0;
    // The fields and the identifier of the window's own block; false after the error box listed
    // the faults.
    virtual bool ValidateSettings() = 0;
    // The write sequence's check once the module's block has been read again: that block's
    // memory identifier against the window's version and, with `fields`, the window's fields too.
    virtual bool ValidateWrite(std::span<const std::uint8_t> moduleBlock, bool fields) = 0;
    // sm: the module's serial number in a received block as five digits ("00000" if unknown).
    virtual std::string moduleSerialNumberText(std::span<const std::uint8_t> block,
                                               const std::string& moduleIdent) = 0;
    // Qor-m clock: 0 shown, 1 a bad clock frame; the frame to send after "SAVET".
    virtual std::uint8_t ShowModuleClock(std::span<const std::uint8_t> clockFrame) = 0;
    virtual std::array<std::uint8_t, 7> BuildClockFrame() = 0;

    // Modal boxes with plain text; port events and timers go on while one is open.
    virtual void showError(const std::string& text) = 0;
    virtual void showInfo(const std::string& text) = 0;
    virtual bool askYesNo(const std::string& text) = 0;
};

}  // namespace qor::link
