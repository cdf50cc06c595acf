// The front end's share of an sm configurator's cable operations, in real time: the program's
// window drawn by Qt, QSerialPort on a pseudo-terminal, qor_simserve behind it sending at
// 19200 bit/s. Two spans per operation, timed by the wall clock:
//   key to first byte: a person's key (Alt+P, Alt+O, Alt+Z) until the operation's first byte is
//     written to the terminal;
//   last byte to shown: the read that brings the operation's last byte until the window paints
//     its end (the connected button, or the box of a read or write).
// Both spans hold waits the protocol mandates (ticks, step beats); SmFloorModel gives them from
// the moments observed, and what is left over is the front end's share: Qt's event delivery and
// timers, the serial port's notifiers and opening, and the painting. Counters are the min and
// median over the repetitions (QOR_BENCH_REPEAT, 3 by default); QOR_BENCH_VERBOSE=1 prints every
// run's moments. Run by tools/bench; never a timed test.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtDialogs.h"
#include "qt/QtEventLoop.h"
#include "qt/Theme.h"
#include "tests/bench/LibraryWarning.h"
#include "tests/bench/SmFloorModel.h"
#include "tests/e2e/E2ERig.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qor;
using bench::Operation;
using Clock = std::chrono::steady_clock;

struct SmProgram {
    settings::ProgramId id;
    const char* served;  // qor_simserve's name for it
    bench::SmRoad road;
};

constexpr std::array<SmProgram, 4> kPrograms{{
    {settings::ProgramId::Qor3Sm, "Qor3_sm_kon", bench::kQor3SmRoad},
    {settings::ProgramId::Qor4Sm, "Qor4_sm_kon_0402", bench::kQor4SmRoad},
    {settings::ProgramId::Qor2Sm, "Qor2_sm_kon_0204", bench::kQor2SmRoad},
    {settings::ProgramId::QorSm, "Qor_sm_kon_0115", bench::kQorSmRoad},
}};

int Repetitions() {
    const char* text = std::getenv("QOR_BENCH_REPEAT");
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n > 0 ? n : 3;
}

// Watches every event of the application: the serial port's notifiers (bytes written to and read
// from the terminal) and paint events (the window showing an end). Times are ms on the window's
// loop clock, from the moment that loop was made.
class Probe : public QObject {
public:
    explicit Probe(Clock::time_point origin) : origin_(origin) { qApp->installEventFilter(this); }
    ~Probe() override { qApp->removeEventFilter(this); }

    double now() const { return std::chrono::duration<double, std::milli>(Clock::now() - origin_).count(); }

    // Starts a span: forgets what was seen and watches for this end.
    void arm(QPushButton* connectButton, Operation op) {
        connectButton_ = connectButton;
        op_ = op;
        firstWriteMs = lastReadMs = shownMs = boxOpenedMs = -1;
        boxText.clear();
        armed_ = true;
    }
    std::function<void()> onShown;

    double firstWriteMs = -1;
    double lastReadMs = -1;  // the last read before the end was shown
    double shownMs = -1;
    double boxOpenedMs = -1;  // the box was made visible, before its first paint
    std::string boxText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!armed_) return false;
        if (event->type() == QEvent::SockAct) {
            auto* notifier = qobject_cast<QSocketNotifier*>(watched);
            if (notifier == nullptr || qobject_cast<QSerialPort*>(notifier->parent()) == nullptr) return false;
            // The notifier's own handler writes or reads right behind this filter.
            if (notifier->type() == QSocketNotifier::Write && firstWriteMs < 0) firstWriteMs = now();
            if (notifier->type() == QSocketNotifier::Read && shownMs < 0) lastReadMs = now();
            return false;
        }
        if (event->type() == QEvent::Show && shownMs < 0 && qobject_cast<QMessageBox*>(watched) != nullptr)
            boxOpenedMs = now();
        if (event->type() != QEvent::Paint || shownMs >= 0) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) return false;
        if (auto* box = qobject_cast<QMessageBox*>(widget->window())) {
            shown(box->text().toStdString());
            // The person reads it and presses OK.
            QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        } else if (op_ == Operation::Connect && widget == connectButton_ &&
                   connectButton_->text() == QString::fromUtf8("&Rozłącz")) {
            shown({});
        }
        return false;
    }

private:
    void shown(std::string text) {
        shownMs = now();
        boxText = std::move(text);
        armed_ = false;
        if (onShown) onShown();
    }

    Clock::time_point origin_;
    QPushButton* connectButton_ = nullptr;
    Operation op_ = Operation::Connect;
    bool armed_ = false;
};

// The real serial backend, with the time its last open took (opening a terminal and setting its
// line may cross a tick boundary, which then costs a whole tick).
class TimedBackend : public SerialBackend {
public:
    TimedBackend() {
        real_.onReceived = [this](std::string_view bytes) {
            if (onReceived) onReceived(bytes);
        };
        real_.onLost = [this] {
            if (onLost) onLost();
        };
    }
    OpenFailure open(int comNumber, const LineSettings& settings) override {
        const Clock::time_point start = Clock::now();
        const OpenFailure f = real_.open(comNumber, settings);
        lastOpenMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return f;
    }
    void close() override { real_.close(); }
    bool isOpen() const override { return real_.isOpen(); }
    bool applySettings(const LineSettings& settings) override { return real_.applySettings(settings); }
    void write(std::string_view bytes) override { real_.write(bytes); }
    double lastOpenMs = 0;

private:
    qt::QSerialPortBackend real_;
};

// One window of the program with its view, on a loop whose clock the probe shares.
struct Window {
    Window(const SmProgram& p, qt::QtEventLoop& loop)
        : form(configurator::Traits(p.id), loop, MakeBackend(backend), dialogs, clock), view(form.form()) {
        // The step timer beats from a moment the model must know: it starts again here, within
        // one millisecond of the loop's clock, as if the window had just been made.
        WindowTimer& step = form.engine().tmMain;
        std::int64_t at = 0;
        do {
            at = loop.nowMs();
            step.setEnabled(false);
            step.setEnabled(true);
        } while (loop.nowMs() != at);
        stepOriginMs = static_cast<double>(at);
        dialogs.setParent(&view);
        view.showCentered();
        connect = qobject_cast<QPushButton*>(view.widgetOf("fbPolacz"));
    }
    static std::unique_ptr<SerialBackend> MakeBackend(TimedBackend*& out) {
        auto b = std::make_unique<TimedBackend>();
        out = b.get();
        return b;
    }
    TimedBackend* backend = nullptr;
    double stepOriginMs = 0;  // when the step timer's beat started
    qt::QtDialogs dialogs;
    e2e::FixedClock clock;
    configurator::TMainForm form;
    qt::FormView view;
    QPushButton* connect = nullptr;
};

struct Span {
    double keyToFirstMs;      // measured
    double keyToFirstFloor;   // mandated by the model
    double lastToShownMs;
    double lastToShownFloor;
};

// Presses the key and waits for the window to show the end; nothing when it did not.
std::optional<Span> Operate(Window& w, Probe& probe, Operation op, const bench::SmRoad& road, const char* expectedBox) {
    static constexpr std::array<Qt::Key, 3> kKeys{Qt::Key_P, Qt::Key_O, Qt::Key_Z};
    QEventLoop wait;
    probe.onShown = [&] { wait.quit(); };
    QTimer::singleShot(30000, &wait, &QEventLoop::quit);
    probe.arm(w.connect, op);
    const double keyMs = probe.now();
    QTest::keyClick(w.connect, kKeys[static_cast<std::size_t>(op)], Qt::AltModifier);
    if (probe.shownMs < 0) wait.exec();
    probe.onShown = nullptr;
    if (probe.shownMs < 0 || probe.firstWriteMs < 0 || probe.lastReadMs < 0) return std::nullopt;
    if (expectedBox != nullptr && probe.boxText != expectedBox) return std::nullopt;
    const bench::SmFloorModel model(road, w.stepOriginMs);
    const double firstFloor = model.run(op, keyMs).firstByteMs;
    const double shownFloor = model.shownAfter(op, probe.lastReadMs);
    if (std::getenv("QOR_BENCH_VERBOSE") != nullptr)
        std::fprintf(stderr, "key %.2f first %.2f (floor %.2f, open took %.2f) last %.2f shown %.2f (floor %.2f, box made visible %.2f)\n",
                     keyMs, probe.firstWriteMs, firstFloor, w.backend->lastOpenMs, probe.lastReadMs, probe.shownMs,
                     shownFloor, probe.boxOpenedMs);
    return Span{probe.firstWriteMs - keyMs, firstFloor - keyMs, probe.shownMs - probe.lastReadMs,
                shownFloor - probe.lastReadMs};
}

// Lets the window's loop run for a while, as a person would before the next key.
void Pause(int ms) {
    QEventLoop pause;
    QTimer::singleShot(ms, &pause, &QEventLoop::quit);
    pause.exec();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_SmFrontEndShare(benchmark::State& state) {
    const SmProgram& p = kPrograms[static_cast<std::size_t>(state.range(0))];
    const auto op = static_cast<Operation>(state.range(1));
    const int reps = Repetitions();
    const std::string link = "/tmp/qor-bench-" + std::to_string(::getpid()) + "-" + p.served;
    e2e::SimServe sim(p.served, static_cast<int>(bench::kCableBaud), link, {"--quiet"});
    if (!sim.servesCom1()) {
        state.SkipWithError("qor_simserve did not start");
        return;
    }
    const Clock::time_point before = Clock::now();
    qt::QtEventLoop loop;
    Probe probe(before + (Clock::now() - before) / 2);
    std::vector<Span> spans;
    const auto fail = [&](const char* why) { state.SkipWithError(why); };
    for (auto _ : state) {
        if (op == Operation::Connect) {
            // A fresh window each time; closing one closes its port without a word to the module.
            for (int i = 0; i < reps; ++i) {
                Window w(p, loop);
                Pause(200);
                const auto span = Operate(w, probe, op, p.road, nullptr);
                if (!span) return fail("connect did not end connected");
                spans.push_back(*span);
            }
            continue;
        }
        Window w(p, loop);
        Pause(200);
        if (!Operate(w, probe, Operation::Connect, p.road, nullptr)) return fail("connect did not end connected");
        // A read first, so that a write finds the module's own version and serial number.
        const int unmeasured = op == Operation::Write ? 1 : 0;
        for (int i = 0; i < unmeasured + reps; ++i) {
            Pause(300);  // past the first keep-alive, or the box's aftermath
            const bool reading = op == Operation::Read || i < unmeasured;
            const auto span = Operate(w, probe, reading ? Operation::Read : Operation::Write, p.road,
                                      reading ? "Zakończony odczyt konfiguracji" : "Zakończony zapis konfiguracji");
            if (!span) return fail("the operation did not end with its box");
            if (i >= unmeasured) spans.push_back(*span);
        }
    }
    std::vector<double> start, end;
    for (const Span& s : spans) {
        start.push_back(s.keyToFirstMs - s.keyToFirstFloor);
        end.push_back(s.lastToShownMs - s.lastToShownFloor);
    }
    state.counters["fe_key_first_min"] = *std::min_element(start.begin(), start.end());
    state.counters["fe_key_first_med"] = Median(start);
    state.counters["fe_last_shown_min"] = *std::min_element(end.begin(), end.end());
    state.counters["fe_last_shown_med"] = Median(end);
    std::vector<double> rawStart, rawEnd;
    for (const Span& s : spans) {
        rawStart.push_back(s.keyToFirstMs);
        rawEnd.push_back(s.lastToShownMs);
    }
    state.counters["key_first_med"] = Median(rawStart);
    state.counters["last_shown_med"] = Median(rawEnd);
    state.SetLabel(std::string(p.road.program) + " " + std::string(NameOf(op)) + ", " +
                   std::to_string(spans.size()) + " runs");
}
BENCHMARK(BM_SmFrontEndShare)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->ArgNames({"program", "operation"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The offscreen platform warns, uncategorised, at every raise() and size hint it cannot pass on:
// noise between the results. Every other message goes on as Qt would print it.
QtMessageHandler qtMessages = nullptr;

void WithoutUnsupportedPlatformFeatures(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(u"This plugin does not support ")) return;
    qtMessages(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    // The window is real but needs no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessages = qInstallMessageHandler(WithoutUnsupportedPlatformFeatures);
    QApplication app(argc, argv);
    qor::qt::applyTheme(app);
    return qor::bench::runBenchmarks(argc, argv);
}
