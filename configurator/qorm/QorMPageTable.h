#pragma once
// The four pages of the Qor-m windows as tables, per build: "Parametry sterownika", "Parametry
// liczników", "Parametry połaczenia Internet", "Parametry serwera SMTP" (tab order). The 02.10 build has its own speed lists, meter rows on one line
// without prefixes, and no SMTP port; the rows both builds share are written once.

#include "configurator/PageTable.h"
#include "settings/qorm/QorMWindowRules.h"

#include <span>

namespace qor::configurator::qorm {

std::span<const ControlRow> ModulePage(settings::qorm::QorMBuild build);
std::span<const ControlRow> MetersPage(settings::qorm::QorMBuild build);
std::span<const ControlRow> InternetPage(settings::qorm::QorMBuild build);
std::span<const ControlRow> ServerPage(settings::qorm::QorMBuild build);

}  // namespace qor::configurator::qorm
