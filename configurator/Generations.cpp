/*
 * Chooses, for a window, the two objects that differ between programs. MakeGenerationPages picks
 * the parameter pages from the traits' program id. MakeLinkEngine picks the link engine from the
 * link variant's family.
 */
#include "configurator/GenerationPages.h"
#include "configurator/MainForm.h"
#include "configurator/qor2sm/Qor2SmPages.h"
#include "configurator/qor3sm/Qor3SmPages.h"
#include "configurator/qor4sm/Qor4SmPages.h"
#include "configurator/qorm/QorMPages.h"
#include "configurator/qorsm/QorSmPages.h"
#include "link/QorMLink.h"
#include "link/SmLink.h"

#include <stdexcept>
#include <string>

namespace qor::configurator {

std::unique_ptr<GenerationPages> MakeGenerationPages(TMainForm& window) {
    switch (window.traits().id) {
        case settings::ProgramId::QorM0212: return qorm::MakeQorM0212Pages(window);
        case settings::ProgramId::QorM0210: return qorm::MakeQorM0210Pages(window);
        case settings::ProgramId::Qor2Sm: return std::make_unique<qor2sm::Qor2SmPages>(window);
        case settings::ProgramId::Qor3Sm: return std::make_unique<qor3sm::Qor3SmPages>(window);
        case settings::ProgramId::Qor4Sm: return std::make_unique<qor4sm::Qor4SmPages>(window);
        case settings::ProgramId::QorSm: return std::make_unique<qorsm::QorSmPages>(window);
    }
    // This is reached only for an id the switch does not name, such as a value cast from outside
    // the enumeration; the message names the program from the traits.
    throw std::logic_error("no pages for program " + std::string(window.traits().programName));
}

std::unique_ptr<link::LinkEngine> MakeLinkEngine(EventLoop& loop, ComPort& port,
                                                 const link::LinkVariant& variant,
                                                 link::LinkHost& host) {
    // Any family other than QorM gets the sm engine, so the check only has to single out QorM.
    if (variant.family == link::Family::QorM)
        return std::make_unique<link::QorMLink>(loop, port, variant, host);
    return std::make_unique<link::SmLink>(loop, port, variant, host);
}

}  // namespace qor::configurator
