#include "configurator/GenerationPages.h"
#include "configurator/MainForm.h"
#include "link/QorMLink.h"

namespace qor::configurator {

// Each generation's pages come in here as they are built; until then a program gets the frame's
// parts alone (version list and link controls).
std::unique_ptr<GenerationPages> MakeGenerationPages(TMainForm& window) {
    return std::make_unique<GenerationPages>(window);
}

std::unique_ptr<link::LinkEngine> MakeLinkEngine(EventLoop& loop, ComPort& port,
                                                 const link::LinkVariant& variant,
                                                 link::LinkHost& host) {
    if (variant.family == link::Family::QorM)
        return std::make_unique<link::QorMLink>(loop, port, variant, host);
    return std::make_unique<link::LinkEngine>(loop, port, variant, host);
}

}  // namespace qor::configurator
