/*
 * Maps the window's link buttons and menu items onto LinkEngine states, and copies the link
 * combos' choices into MainParam. Connecting sets busy mode and enters the start state at once.
 * Read, write, interrupt and disconnect set busy mode and go through GoToState with
 * kCommandDelayMs, resetting the attempt counter. Whether write validates first, and whether combo
 * changes are copied to the connection record, comes from the engine's variant.
 */
#include "link/LinkCommands.h"

namespace qor::link {

LinkCommands::LinkCommands(LinkEngine& engine, LinkCommandsWindow& window)
    : engine_(engine), window_(window) {}

// umBusy and umBusyNoAbort share the interrupt caption. A value outside the four listed modes
// falls through to an empty text.
std::string LinkCommands::captionFor(UiMode mode) {
    switch (mode) {
        case UiMode::umBusy:
        case UiMode::umBusyNoAbort: return std::string(kCaptionInterrupt);
        case UiMode::umIdle: return std::string(kCaptionConnect);
        case UiMode::umConnected: return std::string(kCaptionDisconnect);
    }
    return {};
}

void LinkCommands::connect() {
    TMainParam& p = engine_.MainParam;
    // For QorM the baud hunt restarts at index 1, with DirectBaud taken from the front of
    // baudHuntOrder, or 9600 when that list is empty. The other family sets index 0 and leaves
    // DirectBaud unchanged.
    if (engine_.family() == Family::QorM) {
        // Every connection searches from the first speed again.
        p.BaudHuntIndex = 1;
        p.DirectBaud = engine_.variant().baudHuntOrder.empty()
                           ? 9600
                           : engine_.variant().baudHuntOrder.front();
    } else {
        p.BaudHuntIndex = 0;
    }
    // Busy mode is set before the state is entered, and enterState wakes the step timer.
    engine_.host().setUiMode(UiMode::umBusy);
    engine_.enterState(kStartState);
}

void LinkCommands::startOperation(std::uint8_t state) {
    engine_.GoToState(kCommandDelayMs, state, true);
    engine_.host().setUiMode(UiMode::umBusy);
}

void LinkCommands::write(bool validate) {
    // When validation fails, no state is set and the window mode is left unchanged.
    if (validate && !engine_.host().ValidateSettings()) return;  // the error box listed them
    startOperation(kWriteState);
}

void LinkCommands::fbPolaczClick() {
    const std::string caption = window_.connectButtonCaption();
    // The caption is compared as displayed, ampersand included. A caption that matches none of the
    // three does nothing.
    if (caption == kCaptionConnect) {
        connect();
    } else if (caption == kCaptionInterrupt) {
        engine_.host().setUiMode(UiMode::umBusy);
        engine_.GoToState(kCommandDelayMs, kInterruptState, true);
    } else if (caption == kCaptionDisconnect) {
        engine_.host().setUiMode(UiMode::umBusy);
        engine_.GoToState(kCommandDelayMs, engine_.variant().disconnectState, true);
    }
}

void LinkCommands::fbOdczytClick() { startOperation(kReadState); }
void LinkCommands::miOdczytajClick() { startOperation(kReadState); }
// The button and the menu item validate according to separate variant flags.
void LinkCommands::fbZapisClick() { write(engine_.variant().writeButtonValidates); }
void LinkCommands::miZapiszClick() { write(engine_.variant().writeMenuValidates); }
void LinkCommands::miPolaczClick() { connect(); }

void LinkCommands::miRozlaczClick() {
    engine_.host().setUiMode(UiMode::umBusy);
    engine_.GoToState(kCommandDelayMs, engine_.variant().disconnectState, true);
}

void LinkCommands::fcbConPortChange() {
    // Position 0 gives ComNumber 1.
    engine_.MainParam.ComNumber = static_cast<std::uint16_t>(window_.conPortPosition() + 1);
    if (engine_.variant().controlsToRecordOnChange) window_.ControlsToConnectionRecord();
}

void LinkCommands::fcbConTypeChange() {
    UpdateConnectionTypeControls();
    if (engine_.variant().controlsToRecordOnChange) window_.ControlsToConnectionRecord();
}

void LinkCommands::fcbConBaudChange() {
    engine_.MainParam.LinkBaud = engine_.LinkBaudFromCombo();
    if (engine_.variant().controlsToRecordOnChange) window_.ControlsToConnectionRecord();
}

void LinkCommands::UpdateConnectionTypeControls() {
    // The modem controls are enabled for every connection type except the one at position 0.
    window_.setModemControlsEnabled(engine_.host().conTypePosition() != 0);
}

}  // namespace qor::link
