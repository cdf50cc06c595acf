#pragma once
// What differs between the six configurators' frames, as data: titles, captions, sizes, tabs and
// their panels, status panel widths, timer intervals, the start-up order and the About box texts.

#include "link/LinkTypes.h"
#include "settings/ProgramProfile.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::configurator {

// One step of a window's start-up, run in the program's order.
enum class StartStep {
    SelectStartVersion,     // fcbWersja := startVersion, nothing applied
    ApplyFirmwareVersion,   // the generation's ApplyFirmwareVersion(startVersion)
    ApplyIdentity,          // sm: the generation's module identity into the block
    ShowParameterPanel,     // the panel of the strip's active tab
    SetUiModeIdle,
    UpdateConnectionTypeControls,
    PortDefaults,           // TMainParam start values of the link
    EncodeSettings,         // block, connection record and file header from the window
    GenerationRules1,       // the generation's first group of start-up rules
    GenerationRules2,       // its second group
};

struct AboutText {
    std::string_view product;                    // "Qor-m konfigurator "
    std::vector<std::string_view> comments;      // comment label and its continuation labels
    std::string_view version;                    // "Wersja v02.10", or "v02.12a" beside the product
    bool versionBesideProduct = false;
    std::string_view date;                       // empty: no date label
    bool osLine = false;                         // the operating-system memo (Qor2-sm, Qor4-sm)
};

struct ConfiguratorTraits {
    settings::ProgramId id;
    std::string_view programName;      // "Qor_m_kon_0212"
    std::string_view applicationTitle; // three blanks before the version
    std::string_view caption;          // two blanks before the version
    std::string_view moduleGroupCaption;
    int clientWidth, clientHeight;
    std::vector<std::string_view> tabs;
    std::vector<std::string_view> panels;  // one per tab, same order
    std::vector<int> statusWidths;
    // tmParam and tmClock; tmMain is the link's (LinkVariant::stepIntervalMs).
    int paramIntervalMs, clockIntervalMs;
    bool qorMFamily;
    // The file commands: a save onto a read-only file says so before the failure box (Qor-m,
    // Qor-sm); a refused file makes block, record and header from the window again (Qor3/4/2-sm).
    bool reportsReadOnlyTarget;
    bool reencodesAfterRefusedFile;
    // fcbWersja's entry at design time (empty: none) and the version start-up selects or applies,
    // by their identification.
    std::string_view designVersion;
    std::string_view startVersion;
    std::vector<StartStep> startup;
    AboutText about;

    bool smFamily() const { return !qorMFamily; }
};

// The traits of a program; an id that names none is refused with std::invalid_argument.
const ConfiguratorTraits& Traits(settings::ProgramId id);
std::span<const ConfiguratorTraits> AllTraits();

// The entries of fcbWersja: the listed firmware versions of the program (decode-only ones left out).
std::vector<std::string> VersionEntries(settings::ProgramId id);

}  // namespace qor::configurator
