// Qor-m configurator, build for firmware 02.11 and 02.12.
#include "qt/ConfiguratorApp.h"

int main(int argc, char** argv) {
    return qor::qt::runConfigurator(argc, argv, qor::settings::ProgramId::QorM0212);
}
