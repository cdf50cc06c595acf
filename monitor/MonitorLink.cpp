#include "monitor/MonitorLink.h"

#include "monitor/Mappers.h"
#include "platform/InternalError.h"
#include "platform/Ticks.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace qor::monitor {

namespace {

constexpr int kListingWaitS = 2;  // "AT#PAR?" and "AT#RST"
constexpr int kTestWaitS = 2;
constexpr int kCloWaitS = 5;
constexpr int kAttempts = 3;

const char* const kOk = "\r\nOK\r\n";
const char* const kErr = "\r\nERROR\r\n";

// Clears a re-entry flag however a step ends.
class BusyGuard {
public:
    explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyGuard() { flag_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

std::string openFailureText(OpenFailure f, PortKind port) {
    const std::string name = port == PortKind::Module ? "RS232" : "CLO/RS485";
    switch (f) {
    case OpenFailure::None: return {};
    case OpenFailure::AlreadyOpen: return "Port " + name + " jest zajęty";
    case OpenFailure::BadArgument:
    case OpenFailure::Default: return "Błędne parametry portu " + name;
    case OpenFailure::BadId: return "Brak portu " + name;
    case OpenFailure::BaudRate: return "Błędny transfer danych " + name;
    case OpenFailure::ByteSize: return "Błędna ilość bitów danych " + name;
    case OpenFailure::Hardware: return "Port jest zajęty " + name;
    case OpenFailure::Memory: return "Brak wystarczającej ilości pamięci " + name;
    case OpenFailure::NoHandles: return "Zbyt dużo otwartych portów " + name;
    case OpenFailure::NoPortSelected: return "Nie został wybrany port szeregowy " + name;
    }
    return "Błędne parametry portu " + name;
}

MonitorLink::MonitorLink(EventLoop& loop, const MonitorBuild& build, MonitorTables& tables,
                         MonitorHost& host, std::unique_ptr<SerialBackend> comBackend,
                         std::unique_ptr<SerialBackend> cloBackend)
    : build_(build),
      tables_(tables),
      host_(host),
      com_(loop, std::move(comBackend)),
      clo_(loop, std::move(cloBackend)),
      mainTimer_(loop, "MainTimer", build.mainTimerMs) {
    com_.onTriggerAvail = [this](int n) { comPortTriggerAvail(n); };
    com_.onTriggerTimer = [this](std::uint16_t h) { comPortTriggerTimer(h); };
    clo_.onTriggerAvail = [this](int n) { cloPortTriggerAvail(n); };
    clo_.onTriggerTimer = [this](std::uint16_t h) { cloPortTriggerTimer(h); };
    // A vanished device is a silent line whose reply time has run out at once: the attempt
    // restarts, and reopening reports the missing port.
    com_.onDeviceLost = [this] { comPortTriggerTimer(p_.comTimerTrigger); };
    clo_.onDeviceLost = [this] { cloPortTriggerTimer(p_.cloTimerTrigger); };
    mode_.lastReadMode = tables_.value(MonitorBuild::modeRow);
    mainTimer_.onTimer = [this] { mainTimerTimer(); };
    // A new reading mode is the one thing an idle main timer looks for.
    tables_.onValueChanged = [this](RowId row) {
        if (row == MonitorBuild::modeRow) mainTimer_.wake();
    };
}

MonitorLink::~MonitorLink() {
    tables_.onValueChanged = nullptr;
    mainTimer_.onTimer = nullptr;
    com_.close();
    clo_.close();
}

// --- selectors ---------------------------------------------------------------------------

void MonitorLink::portComboBoxChange(int itemIndex) { p_.comNumber = itemIndex + 1; }
void MonitorLink::portCloComboBoxChange(int itemIndex) { p_.cloComNumber = itemIndex + 1; }
void MonitorLink::baudComboBoxChange(int itemIndex) {
    static const int kBauds[] = {1200, 2400, 4800, 9600, 14400, 19200};
    if (itemIndex >= 0 && itemIndex < 6) p_.baud = kBauds[itemIndex];
}

// --- ports -------------------------------------------------------------------------------

// Both ports open and close alike; only their fields of the link record and their texts differ.
bool MonitorLink::openPort(PortKind kind) {
    const bool module = kind == PortKind::Module;
    ComPort& port = module ? com_ : clo_;
    port.close();
    port.setComNumber(module ? p_.comNumber : p_.cloComNumber);
    port.setLineSettings(module ? LineSettings{p_.baud, p_.dataBits, p_.parity, p_.stopBits, false}
                                : LineSettings{p_.cloBaud, p_.cloDataBits, p_.cloParity,
                                               p_.cloStopBits, host_.rs485Mode()});
    const OpenFailure f = port.open();
    if (f == OpenFailure::None) {
        host_.setPortActive(kind, true);
        return true;
    }
    host_.showError(openFailureText(f, kind));
    return false;
}

void MonitorLink::closePort(PortKind kind) {
    (kind == PortKind::Module ? com_ : clo_).close();
    host_.setPortActive(kind, false);
}

void MonitorLink::closePorts() {
    closePort(PortKind::Module);
    closePort(PortKind::Clo);
}

// --- starters ----------------------------------------------------------------------------

bool MonitorLink::start(OperationKind kind) {
    if (running()) return false;
    attempt_ = 1;
    p_.operation = kind;
    if (kind == OperationKind::Test) {
        p_.operationState = OpState::Idle;
        p_.testState = TestState::Start;
    } else {
        p_.operationState = OpState::Start;
        p_.testState = TestState::Idle;
    }
    host_.disableStartControls();
    mainTimer_.wake();
    return true;
}

bool MonitorLink::startRead() { return start(OperationKind::Read); }

bool MonitorLink::startWriteFromButton() {
    if (running()) return false;
    if (build_.validation && parametersInvalid()) return false;
    return start(OperationKind::Write);
}

bool MonitorLink::startWriteFromMenu() { return start(OperationKind::Write); }
bool MonitorLink::startTest() { return start(OperationKind::Test); }

void MonitorLink::cancel() {
    if (!build_.cancelState) return;
    if (p_.testState != TestState::Idle) p_.testState = TestState::Cancel;
    if (p_.operationState != OpState::Idle) p_.operationState = *build_.cancelState;
}

bool MonitorLink::parametersInvalid() {
    const ValidationResult r = checkParameters(build_, tables_, host_.loginPassword());
    for (std::size_t i = 0; i < r.boxes.size(); ++i) {
        host_.showError(r.boxes[i]);
        if (r.resetReadMode && i == r.modeBoxIndex)
            tables_.setValue(MonitorBuild::modeRow, "nieaktywny");
    }
    return r.invalid();
}

void MonitorLink::rowTickClicked() {
    if (build_.validation) parametersInvalid();
}

void MonitorLink::selectAllClicked(SelectBox box, bool on) {
    selectAll(build_, tables_, box, on);
    if (build_.validation) parametersInvalid();
}

// --- main timer --------------------------------------------------------------------------

void MonitorLink::mainTimerTimer() {
    stepOperation();
    stepTest();
    checkReadingPeriod(build_, tables_, mode_);
    // Nothing pending: no work, no step inside a box, the period row in line with the mode.
    // A starter or a new mode wakes the timer on its old beat.
    if (!running() && !operationBusy_ && !testBusy_ &&
        tables_.value(MonitorBuild::modeRow) == mode_.lastReadMode)
        mainTimer_.sleep();
}

std::string MonitorLink::loginCommand() const {
    const std::string password =
        build_.accessPassword ? host_.loginPassword() : build_.defaults.serviceLogin;
    return "AT#LOGIN=" + commandValue(password) + "\r";
}

const WriteStep* MonitorLink::writeStep(OpState state, OpState* next) const {
    const auto& chain = build_.writeChain;
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (chain[i].state == state) {
            *next = i + 1 < chain.size() ? chain[i + 1].state : OpState::Reset;
            return &chain[i];
        }
    return nullptr;
}

// One guarded step of a machine: skipped while a step of it runs (a box opened inside a step
// lets the timer tick again); a step that fails is shown and ends the work through its closing
// state.
template <class State>
void MonitorLink::guardedStep(bool& busy, State& state, State closeState,
                              void (MonitorLink::*work)(State)) {
    if (busy) return;
    BusyGuard guard(busy);
    try {
        (this->*work)(state);
    } catch (const std::exception& e) {
        state = closeState;
        host_.showError(internalErrorText(e.what()));
    } catch (...) {
        state = closeState;
        host_.showError(internalErrorText());
    }
}

void MonitorLink::stepOperation() {
    guardedStep(operationBusy_, p_.operationState, OpState::Close, &MonitorLink::operationState);
}

// Read: Start, OpenPort, Attention, (Login), RequestListing, AwaitListing, Close.
// Write: Start, OpenPort, Attention, (Login), WriteBegin, the build's chain, Reset, AwaitReset,
// Close. The cancel state and every failure end through Close.
void MonitorLink::operationState(OpState state) {
    const bool read = p_.operation == OperationKind::Read;
    switch (state) {
    case OpState::Idle: return;
    case OpState::Start:
        testStepText_.clear();
        testGroupText_.clear();
        host_.setStatusText(read ? text::kReading : text::kWriting);
        p_.loggedIn = false;
        host_.setBusy(1);
        p_.operationState = OpState::OpenPort;
        return;
    case OpState::OpenPort:
        if (openPort(PortKind::Module)) {
            p_.comTimerTrigger = com_.addTimerTrigger();
            p_.step = CommandStep::Send;
            p_.operationState = OpState::Attention;
        } else {
            p_.operationState = OpState::Close;
        }
        return;
    case OpState::Close:
        closePorts();
        host_.setStatusText("");
        p_.operationState = OpState::Idle;
        host_.setBusy(0);
        return;
    case OpState::Attention: {
        const bool login = !build_.accessPassword || !host_.loginPassword().empty();
        sendConfigCommand(login  ? OpState::Login
                          : read ? OpState::RequestListing
                                 : OpState::WriteBegin,
                          "AT#\r");
        return;
    }
    case OpState::Login:
        sendConfigCommand(read ? OpState::RequestListing : OpState::WriteBegin, loginCommand());
        return;
    case OpState::RequestListing:
        // Reached only after the login's (or the attention's) OK: the listing is asked at once.
        p_.loggedIn = true;
        putCommand("AT#PAR?\r", kListingWaitS);
        p_.operationState = OpState::AwaitListing;
        return;
    case OpState::AwaitListing:
        if (!takeOk()) return;
        p_.operationState = OpState::Close;
        if (decodeParameterReply(build_, p_.comRxBuffer, tables_, mode_))
            host_.showInfo(text::kReadDone);
        else
            host_.showError(text::kBadFormat);
        return;
    case OpState::Reset:
        putCommand("AT#RST\r", kListingWaitS);
        p_.operationState = OpState::AwaitReset;
        return;
    case OpState::AwaitReset:
        if (!takeOk()) return;
        p_.operationState = OpState::Close;
        host_.showInfo(text::kWriteDone);
        return;
    case OpState::WriteBegin:
        p_.loggedIn = true;
        p_.operationState =
            build_.writeChain.empty() ? OpState::Reset : build_.writeChain[0].state;
        return;
    default: writeState(state); return;
    }
}

// A state of the build's write chain, or its cancel state. A ticked row sends its command and
// goes on after the OK; an unticked one goes on at the next tick.
void MonitorLink::writeState(OpState state) {
    if (build_.cancelState && state == *build_.cancelState) {
        p_.operationState = OpState::Close;
        return;
    }
    OpState next = OpState::Reset;
    const WriteStep* s = writeStep(state, &next);
    // A state of no row would leave the write waiting for ever: the guarded step ends it.
    if (!s) throw std::logic_error("stan zapisu " + std::to_string(static_cast<int>(state)) + " poza łańcuchem");
    if (tables_.ticked(s->tick)) {
        sendConfigCommand(next, writeCommand(build_, *s, tables_));
    } else {
        p_.step = CommandStep::Send;
        p_.operationState = next;
    }
}

// Queues a command on the module port with its reply wait; the previous reply is forgotten.
void MonitorLink::putCommand(const std::string& bytes, int waitS) {
    com_.setTimerTrigger(p_.comTimerTrigger, secondsToTicks(waitS), true);
    p_.comReply = ComReply::None;
    p_.comRxBuffer.clear();
    com_.putString(bytes);
}

// The OK of the command in flight has arrived: its wait is disarmed.
bool MonitorLink::takeOk() {
    if (p_.comReply != ComReply::Ok) return false;
    com_.setTimerTrigger(p_.comTimerTrigger, 0, false);
    return true;
}

// One tick of a command and its OK, shared by the operation and the test: true once the OK came.
bool MonitorLink::commandDone(const std::string& bytes, int waitS) {
    if (p_.step == CommandStep::Send) {
        putCommand(bytes, waitS);
        p_.step = CommandStep::AwaitReply;
        return false;
    }
    if (p_.step != CommandStep::AwaitReply || !takeOk()) return false;
    p_.step = CommandStep::Send;
    return true;
}

void MonitorLink::sendConfigCommand(OpState next, const std::string& bytes) {
    if (commandDone(bytes, build_.commandWaitS)) p_.operationState = next;
}

// --- module test -------------------------------------------------------------------------

void MonitorLink::stepTest() {
    guardedStep(testBusy_, p_.testState, TestState::Close, &MonitorLink::testState);
}

void MonitorLink::logStepText() {
    if (!testStepText_.empty()) host_.logTest(testStepText_, text::kPassed);
}

// Start, OpenPorts, Attention, Login, then the generation's exchange, Close. Newer: Service
// ("AT#SERVICE"), CloWait for "SERVICE" on the CLO line. Older: SendIm, Reset ("AT#RST"),
// CloWait (CR LF answered by the first answer), CloSecond ("/g00000001!" by the second).
void MonitorLink::testState(TestState state) {
    switch (state) {
    case TestState::Idle: return;
    case TestState::Start:
        testStepText_.clear();
        testGroupText_.clear();
        p_.loggedIn = false;
        host_.setStatusText(text::kTesting);
        host_.clearTestLog();
        host_.setBusy(1);
        p_.testState = TestState::OpenPorts;
        return;
    case TestState::OpenPorts:
        if (openPort(PortKind::Clo) && openPort(PortKind::Module)) {
            p_.comTimerTrigger = com_.addTimerTrigger();
            p_.cloTimerTrigger = clo_.addTimerTrigger();
            p_.step = CommandStep::Send;
            testStepText_ = text::kOpenPorts;
            host_.logTest(text::kOpenPorts, text::kPassed);
            p_.testState = TestState::Attention;
        } else {
            host_.logTest(text::kOpenPorts, text::kFailed);
            p_.testState = TestState::Close;
        }
        return;
    case TestState::Close:
        if (com_.isOpen() && clo_.isOpen()) host_.logTest(text::kClosePorts, text::kPassed);
        closePorts();
        host_.setStatusText("");
        p_.testState = TestState::Idle;
        host_.setBusy(0);
        return;
    case TestState::Attention:
        testStepText_.clear();
        testGroupText_ = text::kRs232;
        sendTestCommand(TestState::Login, "AT#\r");
        return;
    case TestState::Login:
        sendTestCommand(build_.newerTest ? TestState::Service : TestState::SendIm,
                        "AT#LOGIN=" + commandValue(build_.defaults.serviceLogin) + "\r");
        return;
    default:
        if (build_.newerTest)
            newerTestState(state);
        else
            olderTestState(state);
        return;
    }
}

void MonitorLink::newerTestState(TestState state) {
    switch (state) {
    case TestState::Service:
        testStepText_ = text::kRs232;
        sendTestCommand(TestState::CloWait, "AT#SERVICE\r");
        return;
    case TestState::CloWait:
        testStepText_ = text::kClo;
        testGroupText_ = text::kClo;
        awaitCloReply(TestState::Close, CloReply::First, nullptr);
        return;
    case TestState::Cancel: p_.testState = TestState::Close; return;
    default: return;
    }
}

// The older test has no cancel: "&Anuluj" is not on its window.
void MonitorLink::olderTestState(TestState state) {
    switch (state) {
    case TestState::SendIm: sendTestCommand(TestState::Reset, "AT#SENDIM\r"); return;
    case TestState::Reset:
        testStepText_ = text::kRs232;
        sendTestCommand(TestState::CloWait, "AT#RST\r");
        return;
    case TestState::CloWait:
        testStepText_.clear();
        testGroupText_ = text::kClo;
        awaitCloReply(TestState::CloSecond, CloReply::First, "\r\n");
        return;
    case TestState::CloSecond:
        testStepText_ = text::kClo;
        awaitCloReply(TestState::Close, CloReply::Second, "/g00000001!\r\n");
        return;
    default: return;
    }
}

void MonitorLink::sendTestCommand(TestState next, const std::string& bytes) {
    if (!commandDone(bytes, kTestWaitS)) return;
    logStepText();
    p_.testState = next;
}

void MonitorLink::awaitCloReply(TestState next, CloReply expected, const char* send) {
    if (p_.step == CommandStep::Send) {
        clo_.setTimerTrigger(p_.cloTimerTrigger, secondsToTicks(kCloWaitS), true);
        p_.cloReply = CloReply::None;
        p_.cloRxBuffer.clear();
        if (send != nullptr) clo_.putString(send);
        p_.step = CommandStep::AwaitReply;
    } else if (p_.step == CommandStep::AwaitReply && p_.cloReply == expected) {
        clo_.setTimerTrigger(p_.cloTimerTrigger, 0, false);
        p_.step = CommandStep::Send;
        logStepText();
        p_.testState = next;
    }
}

// --- receivers and reply timers ----------------------------------------------------------

// Appends up to count waiting bytes, one character each; true when any arrived.
bool MonitorLink::receive(ComPort& port, std::string& buffer, int count) {
    bool any = false;
    for (int i = 0; i < count && port.charReady(); ++i) {
        buffer += static_cast<char>(port.getChar());
        any = true;
    }
    return any;
}

void MonitorLink::comPortTriggerAvail(int count) {
    const bool got = receive(com_, p_.comRxBuffer, count);
    if (p_.comRxBuffer.find(kOk) != std::string::npos) p_.comReply = ComReply::Ok;
    if (p_.comRxBuffer.find(kErr) != std::string::npos) p_.comReply = ComReply::Error;
    // A long listing at a low speed keeps its wait alive while it is still arriving.
    if (got && p_.operation != OperationKind::Test &&
        p_.operationState == OpState::AwaitListing)
        com_.setTimerTrigger(p_.comTimerTrigger, secondsToTicks(kListingWaitS), true);
}

void MonitorLink::cloPortTriggerAvail(int count) {
    receive(clo_, p_.cloRxBuffer, count);
    if (build_.newerTest) {
        if (p_.cloRxBuffer.find("SERVICE\r") != std::string::npos) p_.cloReply = CloReply::First;
    } else {
        if (p_.cloRxBuffer.find("/A00000001!\r\n") != std::string::npos)
            p_.cloReply = CloReply::First;
        if (p_.cloRxBuffer.find("/?!\r\n") != std::string::npos) p_.cloReply = CloReply::Second;
    }
}

bool MonitorLink::operationStoppable() const {
    const OpState s = p_.operationState;
    return s != OpState::Idle && s != OpState::Close && s != build_.cancelState;
}

bool MonitorLink::testStoppable() const {
    const TestState s = p_.testState;
    return s != TestState::Idle && s != TestState::Close &&
           !(build_.newerTest && s == TestState::Cancel);
}

// A timed-out attempt runs the work again from its first state, which re-opens the ports;
// false once the last attempt has failed.
bool MonitorLink::restart(bool isTest) {
    if (attempt_ >= kAttempts) return false;
    if (isTest)
        p_.testState = TestState::Start;
    else
        p_.operationState = OpState::Start;
    ++attempt_;
    return true;
}

void MonitorLink::comPortTriggerTimer(std::uint16_t handle) {
    if (handle != p_.comTimerTrigger) return;
    const bool isTest = p_.operation == OperationKind::Test;
    // A late timeout must not restart work that is idle, cancelled or already ending.
    if (isTest ? !testStoppable() : !operationStoppable()) return;
    com_.setTimerTrigger(p_.comTimerTrigger, 0, false);
    if (restart(isTest)) return;
    if (isTest && !testGroupText_.empty()) host_.logTest(testGroupText_, text::kFailed);
    const bool write = p_.operation == OperationKind::Write;
    // Stopped before the box, so a late OK cannot carry the work on behind it.
    if (isTest)
        p_.testState = TestState::Close;
    else
        p_.operationState = OpState::Close;
    host_.showError(p_.loggedIn && write ? text::kBadParamOrNoLink : text::kNoLink);
}

void MonitorLink::cloPortTriggerTimer(std::uint16_t handle) {
    if (handle != p_.cloTimerTrigger) return;
    if (p_.operation != OperationKind::Test || !testStoppable()) return;
    clo_.setTimerTrigger(p_.cloTimerTrigger, 0, false);
    if (restart(true)) return;
    if (!testGroupText_.empty()) host_.logTest(testGroupText_, text::kFailed);
    p_.testState = TestState::Close;
    host_.showError(text::kNoCloLink);
}

}  // namespace qor::monitor
