/*
 * Keeps one process-wide handler for exceptions that escape loop callbacks; runGuarded catches
 * them and reports their text to that handler, or to stderr.
 */
#include "platform/EventLoop.h"

#include <cstdio>
#include <exception>

namespace qor {

namespace {
UncaughtHandler& uncaughtHandler() {
    static UncaughtHandler handler;
    return handler;
}

void reportUncaught(const char* what) {
    if (auto& h = uncaughtHandler()) {
        // If the handler itself throws, the report falls back to stderr, so no exception leaves
        // reporting.
        try {
            h(what);
            return;
        } catch (...) {
        }
    }
    std::fprintf(stderr, "qor: unhandled error in an event: %s\n", what);
}
}  // namespace

void setUncaughtHandler(UncaughtHandler handler) { uncaughtHandler() = std::move(handler); }

void EventLoop::runGuarded(const Callback& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        reportUncaught(e.what());
    } catch (...) {
        reportUncaught("unknown exception");
    }
}

}  // namespace qor
