#pragma once
// The About box, the error-list box and the operating-system line of the Qor2-sm and Qor4-sm
// About boxes. Both boxes are built anew for every showing and dropped when closed.

#include "configurator/ConfiguratorDefaults.h"
#include "configurator/Traits.h"
#include "configurator/Utils.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qor::configurator {

enum class TOSVersion : std::uint8_t {
    ovWin31 = 0,
    ovWin95 = 1,
    ovWin98 = 2,
    ovWinMe = 3,
    ovWinNT351 = 4,
    ovWinNT40 = 5,
    ovWin2000 = 6,
    ovWinXP = 7,
    ovWinServer2003Family = 8,
};

// Reads the running system once, on the first question, and classifies the Windows versions the
// programs knew. A system that is none of them is named as it names itself.
class TWindowsInformator {
public:
    static constexpr std::uint32_t kPlatformWin32s = 0;
    static constexpr std::uint32_t kPlatformWin9x = 1;
    static constexpr std::uint32_t kPlatformWinNT = 2;
    static constexpr std::uint32_t kPlatformOther = 0xFFFFFFFFu;

    explicit TWindowsInformator(ui::Dialogs& system) : system_(system) {}

    std::uint32_t MajorVersion();
    std::uint32_t MinorVersion();
    std::uint16_t BuildNumber();
    std::uint32_t PlatformID();
    std::string CSDVersion();
    TOSVersion OSVersion();
    // The classified Windows name; for any other system (or a Windows the table lacks), the
    // system's own name.
    std::string SystemName();

    // The classification of a platform and version pair.
    static TOSVersion GetOSVersion(std::uint32_t platform, std::uint32_t major, std::uint32_t minor);
    static const char* OSVersionName(TOSVersion v);
    // Whether the pair is one of the listed versions (ovWin31 also stands for "none listed").
    static bool IsListed(std::uint32_t platform, std::uint32_t major, std::uint32_t minor);

private:
    void ReadVersionInfo();
    ui::Dialogs& system_;
    bool read_ = false;
    ui::OsDescription os_;
    std::uint32_t platform_ = kPlatformOther;
};

// The About box of a program: labels by its traits, the web and mail links, and for the Qor2-sm
// and Qor4-sm boxes the memo WinMemo with the system line. Clicking a link opens it through
// dialogs.openUrl.
std::unique_ptr<ui::Form> MakeAboutBox(const ConfiguratorTraits& traits,
                                       const ConfiguratorDefaults& defaults, ui::Dialogs& dialogs);

// The three lines of WinMemo: " System :", the system name, and the version numbers.
std::vector<std::string> OsLines(TWindowsInformator& info);

// The error box "Błędne parametry" with the list as it is now, one line per CR LF.
std::unique_ptr<ui::Form> MakeErrorBox(const ErrorList& errors);

// After validation: when the list is not empty, shows a fresh error box with it and answers
// false (the settings are invalid); an empty list answers true.
bool ShowErrorsIfAny(const ErrorList& errors, ui::Dialogs& dialogs);

}  // namespace qor::configurator
