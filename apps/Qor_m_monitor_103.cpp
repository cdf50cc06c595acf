// Qor-m monitor, build 1.03.
#include "qt/MonitorApp.h"

int main(int argc, char** argv) {
    return qor::qt::runMonitor(argc, argv, qor::monitor::BuildId::V103);
}
