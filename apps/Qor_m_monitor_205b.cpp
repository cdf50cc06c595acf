// Qor-m monitor, build 2.05b.
#include "qt/MonitorApp.h"

int main(int argc, char** argv) {
    return qor::qt::runMonitor(argc, argv, qor::monitor::BuildId::V205b);
}
