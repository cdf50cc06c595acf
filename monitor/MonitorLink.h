#pragma once
// The monitor's link to a Qor-m module: both serial ports, the read/write operation and the
// module test as state machines stepped by the main timer, the receivers and reply timers. The
// tables and the window are reached only through MonitorTables and MonitorHost.

#include "monitor/MonitorBuild.h"
#include "monitor/MonitorTables.h"
#include "monitor/Parameters.h"
#include "monitor/Validation.h"
#include "platform/ComPort.h"
#include "platform/EventLoop.h"
#include "platform/WindowTimer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qor::monitor {

enum class PortKind { Module, Clo };

// What the link needs of the window.
class MonitorHost {
public:
    virtual ~MonitorHost() = default;
    // SetBusy: 0 enables, 1 disables the window's start controls, selectors, edit and pages.
    virtual void setBusy(int mode) = 0;
    // The starters disable their menu items and buttons ("&Zapisz", "&Odczytaj", file items,
    // "&Test"); SetBusy(0) enables them again.
    virtual void disableStartControls() = 0;
    virtual void setStatusText(const std::string& text) = 0;  // status panel 1
    // Modal boxes (error icon, or information icon); they return when confirmed.
    virtual void showError(const std::string& text) = 0;
    virtual void showInfo(const std::string& text) = 0;
    // Label "aktywny"/"nieaktywny" and the status light of a port.
    virtual void setPortActive(PortKind port, bool active) = 0;
    // The access-password edit LoginMaskEdit (builds with an access password).
    virtual std::string loginPassword() const = 0;
    // The "tryb RS485" box, read when the CLO port opens.
    virtual bool rs485Mode() const = 0;
    // The test log: both memos emptied; one line in each column.
    virtual void clearTestLog() = 0;
    virtual void logTest(const std::string& step, const std::string& result) = 0;
};

enum class OperationKind : std::uint8_t { Test = 0, Read = 1, Write = 2 };

// States of the module test. Both generations: Start, OpenPorts, Attention, Login; then the newer
// one Service and CloWait, the older one SendIm, Reset, CloWait and CloSecond; Close ends both.
enum class TestState : int {
    Idle = 0,
    Start = 1,
    OpenPorts = 2,
    Close = 3,
    Attention = 4,
    Login = 5,
    SendIm = 6,
    CloWait = 10,
    CloSecond = 11,
    Reset = 14,
    Cancel = 15,
    Service = 16,
};

// Where a command stands: sent on the first tick, its OK awaited on the next ones.
enum class CommandStep : std::uint8_t { None = 0, Send = 1, AwaitReply = 2 };

// What the module port's receiver has seen since the command went out.
enum class ComReply : std::uint8_t { None = 0, Ok = 1, Error = 2 };

// What the CLO line has answered: the newer exchange's "SERVICE" or the older first answer,
// then the older second answer.
enum class CloReply : std::uint8_t { None = 0, First = 3, Second = 4 };

// The link record shared by the operation and the test.
struct TMainParam {
    int cloComNumber = 2;
    int cloBaud = 4800;
    int cloDataBits = 7;
    Parity cloParity = Parity::Even;
    int cloStopBits = 1;
    int comNumber = 1;
    int baud = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;
    std::string comRxBuffer;  // bytes as received
    std::string cloRxBuffer;
    OpState operationState = OpState::Idle;
    TestState testState = TestState::Idle;
    std::uint16_t comTimerTrigger = 0;
    std::uint16_t cloTimerTrigger = 0;
    OperationKind operation = OperationKind::Test;
    CommandStep step = CommandStep::None;
    ComReply comReply = ComReply::None;
    CloReply cloReply = CloReply::None;
    bool loggedIn = false;
};

// Texts of the boxes and the status line.
namespace text {
inline constexpr const char* kNoLink = "Brak komunikacji z Qor-m";
inline constexpr const char* kBadParamOrNoLink = "Błędny parametr lub brak komunikacji z Qor-m";
inline constexpr const char* kNoCloLink = "Brak komunikacji CLO/RS485";
inline constexpr const char* kReadDone = "Zakończony odczyt konfiguracji";
inline constexpr const char* kWriteDone = "Zakończony zapis konfiguracji";
inline constexpr const char* kBadFormat = "Błędny format konfiguracji";
inline constexpr const char* kReading = "Trwa odczyt konfiguracji. Proszę czekać . . . ";
inline constexpr const char* kWriting = "Trwa zapis konfiguracji. Proszę czekać . . . ";
inline constexpr const char* kTesting = "Trwa test Qor-m. Proszę czekać . . . ";
inline constexpr const char* kOpenPorts = "Otwarcie portu RS232 i CLO/RS485";
inline constexpr const char* kClosePorts = "Zamknięcie portu RS232 i CLO/RS485";
inline constexpr const char* kRs232 = "Komunikacja RS232 z Qor-m";
inline constexpr const char* kClo = "Komunikacja CLO/RS485 z Qor-m";
inline constexpr const char* kPassed = "poprawne";
inline constexpr const char* kFailed = "niepoprawne";
}  // namespace text

// The Polish message of a port that could not be opened.
std::string openFailureText(OpenFailure f, PortKind port);

class MonitorLink {
public:
    MonitorLink(EventLoop& loop, const MonitorBuild& build, MonitorTables& tables,
                MonitorHost& host, std::unique_ptr<SerialBackend> comBackend,
                std::unique_ptr<SerialBackend> cloBackend);
    ~MonitorLink();
    MonitorLink(const MonitorLink&) = delete;
    MonitorLink& operator=(const MonitorLink&) = delete;

    // Selectors: the item position chosen (-1: none).
    void portComboBoxChange(int itemIndex);
    void baudComboBoxChange(int itemIndex);
    void portCloComboBoxChange(int itemIndex);

    // Starters. Each is refused (false) while an operation or the test runs.
    bool startRead();
    // The "&Zapisz" button: validation first (builds that have it); false when a box was shown.
    bool startWriteFromButton();
    bool startWriteFromMenu();  // "&Zapisz" of the menu: no validation
    bool startTest();
    void cancel();  // "&Anuluj"

    // Validation with its boxes (ParametersInvalid); true when a field was wrong.
    bool parametersInvalid();
    // A person ticked a row of a grid: the checks run (builds with validation).
    void rowTickClicked();
    // A "zaznacz wszystkie" box changed: its rows follow, then the checks run.
    void selectAllClicked(SelectBox box, bool on);

    // Both ports closed (shutdown, "&Koniec").
    void closePorts();

    const TMainParam& param() const { return p_; }
    ReadModeState& readMode() { return mode_; }
    int attempt() const { return attempt_; }
    bool running() const {
        return p_.operationState != OpState::Idle || p_.testState != TestState::Idle;
    }
    ComPort& comPort() { return com_; }
    ComPort& cloPort() { return clo_; }
    WindowTimer& mainTimer() { return mainTimer_; }

private:
    void mainTimerTimer();
    template <class State>
    void guardedStep(bool& busy, State& state, State closeState,
                     void (MonitorLink::*work)(State));
    void stepOperation();
    void stepTest();
    void operationState(OpState state);
    void writeState(OpState state);
    void testState(TestState state);
    void newerTestState(TestState state);
    void olderTestState(TestState state);

    bool openPort(PortKind kind);
    void closePort(PortKind kind);
    bool start(OperationKind kind);

    void putCommand(const std::string& bytes, int waitS);
    bool takeOk();
    bool commandDone(const std::string& bytes, int waitS);
    void sendConfigCommand(OpState next, const std::string& bytes);
    void sendTestCommand(TestState next, const std::string& bytes);
    void awaitCloReply(TestState next, CloReply expected, const char* send);
    void logStepText();

    void comPortTriggerAvail(int count);
    void comPortTriggerTimer(std::uint16_t handle);
    void cloPortTriggerAvail(int count);
    void cloPortTriggerTimer(std::uint16_t handle);
    static bool receive(ComPort& port, std::string& buffer, int count);
    bool restart(bool isTest);
    bool operationStoppable() const;
    bool testStoppable() const;

    std::string loginCommand() const;
    const WriteStep* writeStep(OpState state, OpState* next) const;

    const MonitorBuild& build_;
    MonitorTables& tables_;
    MonitorHost& host_;
    ComPort com_;
    ComPort clo_;
    WindowTimer mainTimer_;

    TMainParam p_;
    ReadModeState mode_;
    bool operationBusy_ = false;
    bool testBusy_ = false;
    std::string testStepText_;
    std::string testGroupText_;
    int attempt_ = 1;
};

}  // namespace qor::monitor
