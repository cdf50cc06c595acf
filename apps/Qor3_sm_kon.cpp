// Qor3-sm configurator.
#include "qt/ConfiguratorApp.h"

int main(int argc, char** argv) {
    // Hands the arguments to the shared configurator start-up with the Qor3-sm program id and
    // returns its result as the exit code.
    return qor::qt::runConfigurator(argc, argv, qor::settings::ProgramId::Qor3Sm);
}
