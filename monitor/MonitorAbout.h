#pragma once
// TAboutBox of the monitor: product line, the build's version and date lines, the maker's web and
// mail links (newer builds) and OK. A new box is made for every showing.

#include "monitor/MonitorBuild.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <memory>

namespace qor::monitor {

// The maker's addresses behind the links.
inline constexpr const char* kMakerWeb = "https://www.example.com/qor";
inline constexpr const char* kMakerMail = "serwis@example.com";

// The links open through dialogs, which must outlive the box.
std::unique_ptr<ui::Form> makeAboutBox(const MonitorBuild& build, ui::Dialogs& dialogs);

}  // namespace qor::monitor
