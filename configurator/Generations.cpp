#include "configurator/GenerationPages.h"
#include "configurator/MainForm.h"
#include "configurator/QorMGeneration.h"
#include "configurator/qor3sm/Qor3SmPages.h"
#include "configurator/qorsm/QorSmPages.h"
#include "link/QorMLink.h"
#include "link/SmLink.h"

namespace qor::configurator {

namespace {

// A generation whose pages are not built yet: the frame's parts alone (version list and link
// controls). It shows none of the block's fields, so it keeps the block it read or loaded whole
// and a write gives the module back its own settings.
class FrameOnlyPages : public GenerationPages {
public:
    using GenerationPages::GenerationPages;
    bool ShowsBlockFields() const override { return false; }
};

}  // namespace

std::unique_ptr<GenerationPages> MakeGenerationPages(TMainForm& window) {
    switch (window.traits().id) {
        case settings::ProgramId::QorM0212: return MakeQorM0212Pages(window);
        case settings::ProgramId::QorM0210: return MakeQorM0210Pages(window);
        case settings::ProgramId::Qor3Sm: return std::make_unique<qor3sm::Qor3SmPages>(window);
        case settings::ProgramId::QorSm: return std::make_unique<qorsm::QorSmPages>(window);
        default: return std::make_unique<FrameOnlyPages>(window);
    }
}

std::unique_ptr<link::LinkEngine> MakeLinkEngine(EventLoop& loop, ComPort& port,
                                                 const link::LinkVariant& variant,
                                                 link::LinkHost& host) {
    if (variant.family == link::Family::QorM)
        return std::make_unique<link::QorMLink>(loop, port, variant, host);
    return std::make_unique<link::SmLink>(loop, port, variant, host);
}

}  // namespace qor::configurator
