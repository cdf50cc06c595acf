#pragma once
// How idle Qt's loop is, judged in a way a busy machine does not change: how often the loop wakes
// up. A loop that spins or polls a dead line wakes thousands of times a second however little CPU
// the machine gives it; an idle program only for its timers (a clock, a link's keep-alive). The
// share of a core it takes is kept for the printout: tight bounds on it belong in the benchmarks.

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <sys/resource.h>

namespace qor::test {

// How long a test waits for what must happen before it calls it a hang. A wait ends as soon as
// what it waits for holds, so the bound costs nothing when all is well; it lies far beyond what a
// busy machine takes, since a test must not fail for the machine's load. Speed is the benchmarks'.
inline constexpr int kPatienceMs = 120000;

// Far above an idle program's timers, far below a loop that spins.
inline constexpr double kIdleWakeupsPerSecond = 100;

// CPU time of this process (user and system), in ms.
inline double CpuMs() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// What Qt's loop did while it ran for `ms` of wall time.
struct LoopRun {
    long wakeups = 0;
    double seconds = 0;
    double cpuShare = 0;
    double wakeupsPerSecond() const { return static_cast<double>(wakeups) / seconds; }
    bool idle() const { return wakeupsPerSecond() < kIdleWakeupsPerSecond; }
};

inline LoopRun RunLoopFor(int ms) {
    LoopRun run;
    const QMetaObject::Connection counting = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&run] { ++run.wakeups; });
    const double before = CpuMs();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    run.seconds = static_cast<double>(wall.elapsed()) / 1000.0;
    run.cpuShare = (CpuMs() - before) / static_cast<double>(wall.elapsed());
    QObject::disconnect(counting);
    return run;
}

}  // namespace qor::test
