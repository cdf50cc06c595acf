// Qor-m monitor, build 2.07.
#include "qt/MonitorApp.h"

int main(int argc, char** argv) {
    return qor::qt::runMonitor(argc, argv, qor::monitor::BuildId::V207);
}
