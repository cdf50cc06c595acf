#pragma once
// A window stand-in for the module link: link controls as plain fields, a record of status
// texts, window modes and boxes, and codec calls that only count and copy. A box can let virtual
// time run while it is open, as a modal box does.

#include "link/LinkHost.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qor::sim {

class FakeLinkHost : public link::LinkHost {
public:
    struct Box {
        enum Kind { Error, Info, Question } kind;
        std::string text;
    };

    int conType = 0;
    std::string number = "123456";
    std::string password = "haslo";
    std::string init = "ATZ";
    int portPosition = 0;
    int baudPosition = 3;
    int version = 0;
    bool clock = false;
    std::string serial = "00001";
    std::string recordVersionText;
    bool validateResult = true;
    bool yesAnswer = true;
    std::uint8_t decodeResult = 0;
    std::uint8_t clockResult = 0;
    std::vector<std::uint8_t> encoded;  // what EncodeSettings returns
    // When set, they replace the fixed results above (a fake codec with its own checks).
    std::function<std::uint8_t(std::span<const std::uint8_t>)> decodeFn;
    std::function<std::vector<std::uint8_t>()> encodeFn;

    std::map<int, std::string> status;
    std::vector<std::string> statusLog;  // "panel|text"
    std::vector<link::UiMode> modes;
    std::vector<Box> boxes;
    std::vector<std::vector<std::uint8_t>> decoded;
    std::vector<std::vector<std::uint8_t>> clocks;
    int validations = 0;
    // Runs while a box is open (for instance: loop.advanceBy(2000)).
    std::function<void()> whileBoxOpen;

    int conTypePosition() const override { return conType; }
    std::string conNumber() const override { return number; }
    std::string conPassword() const override { return password; }
    std::string conInit() const override { return init; }
    void setConPortPosition(int p) override { portPosition = p; }
    int conBaudPosition() const override { return baudPosition; }
    void setConBaudPosition(int p) override { baudPosition = p; }
    int versionPosition() const override { return version; }
    bool clockSelected() const override { return clock; }
    std::string serialNumberText() const override { return serial; }
    std::string recordVersion() const override { return recordVersionText; }
    void setRecordVersion(const std::string& v) override { recordVersionText = v; }
    void setStatusText(int panel, const std::string& text) override {
        status[panel] = text;
        statusLog.push_back(std::to_string(panel) + "|" + text);
    }
    void setUiMode(link::UiMode mode) override { modes.push_back(mode); }
    std::uint8_t DecodeSettings(std::span<const std::uint8_t> block) override {
        decoded.emplace_back(block.begin(), block.end());
        return decodeFn ? decodeFn(block) : decodeResult;
    }
    std::vector<std::uint8_t> EncodeSettings() override { return encodeFn ? encodeFn() : encoded; }
    bool ValidateSettings() override {
        ++validations;
        return validateResult;
    }
    // With the fields it counts as a validation; the identifier alone always passes here.
    bool ValidateWrite(std::span<const std::uint8_t>, bool fields) override {
        if (!fields) return true;
        ++validations;
        return validateResult;
    }
    std::string moduleSerialNumberText(std::span<const std::uint8_t>,
                                       const std::string&) override {
        return "00001";
    }
    std::uint8_t ShowModuleClock(std::span<const std::uint8_t> frame) override {
        clocks.emplace_back(frame.begin(), frame.end());
        return clockResult;
    }
    std::array<std::uint8_t, 7> BuildClockFrame() override {
        return {1, 2, 3, 4, 5, 6, 1 ^ 2 ^ 3 ^ 4 ^ 5 ^ 6};
    }
    void showError(const std::string& text) override { box(Box::Error, text); }
    void showInfo(const std::string& text) override { box(Box::Info, text); }
    bool askYesNo(const std::string& text) override {
        box(Box::Question, text);
        return yesAnswer;
    }

private:
    void box(Box::Kind kind, const std::string& text) {
        boxes.push_back({kind, text});
        if (whileBoxOpen) whileBoxOpen();
    }
};

}  // namespace qor::sim
