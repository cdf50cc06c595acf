#pragma once
// The engineer's link commands and the link controls' change handlers, the same for all six
// configurators; what differs per program is data of its LinkVariant. The commands never touch
// the port: each sets the machine's next state (connect directly, the others through a 20 ms
// delayed transition, so a wait in progress is redirected rather than overwritten) and the busy
// window mode; the machine does the rest at its next steps.
//
// Wiring for a window (the window implements LinkHost for the engine and LinkCommandsWindow here):
//   fbPolacz.OnClick   -> fbPolaczClick()      (dispatches on the button's caption)
//   fbOdczyt.OnClick   -> fbOdczytClick()      miOdczytaj.OnClick -> miOdczytajClick()
//   fbZapis.OnClick    -> fbZapisClick()       miZapisz.OnClick   -> miZapiszClick()
//   miPolacz.OnClick   -> miPolaczClick()      miRozlacz.OnClick  -> miRozlaczClick()
//   fcbConPort.OnChange -> fcbConPortChange()  fcbConType.OnChange -> fcbConTypeChange()
//   fcbConBaud.OnChange -> fcbConBaudChange()  (the sm programs' fcbBaud1Change/fcbBaudChange)
// SetUiMode of the window gives fbPolacz the caption captionFor(mode).

#include "link/LinkEngine.h"
#include "link/LinkHost.h"

#include <string>
#include <string_view>

namespace qor::link {

// What the commands need of the window besides LinkHost.
class LinkCommandsWindow {
public:
    virtual ~LinkCommandsWindow() = default;
    // fbPolacz's caption, as shown ("&Połącz", "Przer&wij", "&Rozłącz").
    virtual std::string connectButtonCaption() const = 0;
    // fcbConPort's position, 0 for "COM 1".
    virtual int conPortPosition() const = 0;
    // Enables or disables fcbConBaud, lConBaud, feConNum, lConNum, feConPass, lConPass,
    // feConInit and lConInit together.
    virtual void setModemControlsEnabled(bool enabled) = 0;
    // Copies the link controls into the connection record (Qor3-sm, Qor4-sm, Qor2-sm call it on
    // every link control change).
    virtual void ControlsToConnectionRecord() = 0;
};

class LinkCommands {
public:
    static constexpr std::string_view kCaptionConnect = "&Połącz";
    static constexpr std::string_view kCaptionInterrupt = "Przer&wij";
    static constexpr std::string_view kCaptionDisconnect = "&Rozłącz";
    // The delayed transition of every command but connect.
    static constexpr std::int32_t kCommandDelayMs = 20;
    // The states the commands enter, numbered alike in both families.
    static constexpr std::uint8_t kStartState = qorm::lsStart;
    static constexpr std::uint8_t kInterruptState = qorm::lsInterrupt;
    static constexpr std::uint8_t kReadState = qorm::lsRead;
    static constexpr std::uint8_t kWriteState = qorm::lsWrite;
    static_assert(kStartState == sm::lsStart && kInterruptState == sm::lsInterrupt &&
                  kReadState == sm::lsRead && kWriteState == sm::lsWrite);

    LinkCommands(LinkEngine& engine, LinkCommandsWindow& window);

    // fbPolacz's caption in a window mode; an unknown mode gives an empty text.
    static std::string captionFor(UiMode mode);

    void fbPolaczClick();
    void fbOdczytClick();
    void fbZapisClick();
    void miPolaczClick();
    void miRozlaczClick();
    void miOdczytajClick();
    void miZapiszClick();

    void fcbConPortChange();
    void fcbConTypeChange();
    void fcbConBaudChange();
    void UpdateConnectionTypeControls();

private:
    void connect();
    void startOperation(std::uint8_t state);
    void write(bool validate);

    LinkEngine& engine_;
    LinkCommandsWindow& window_;
};

}  // namespace qor::link
