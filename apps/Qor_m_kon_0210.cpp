// Qor-m configurator, build for firmware 02.10.
#include "qt/ConfiguratorApp.h"

int main(int argc, char** argv) {
    return qor::qt::runConfigurator(argc, argv, qor::settings::ProgramId::QorM0210);
}
