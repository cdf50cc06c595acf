/*
 * Base of the sm windows. It holds the program's data and the site defaults, and BuildTables lays
 * out the pages, the identity strip, the defaults and the shared handlers in that order.
 */
#include "configurator/sm/SmPages.h"

#include "configurator/MainForm.h"

#include <stdexcept>

namespace qor::configurator::sm {

SmPages::SmPages(TMainForm& window, const SmWindowData& data, SmDefaults defaults)
    : GenerationPages(window), data_(data), defaults_(std::move(defaults)) {}

ui::Form& SmPages::form() const { return window().form(); }

void SmPages::BuildTables(std::span<ui::Panel* const> panels, std::initializer_list<std::span<const ControlRow>> pages) {
    // Fewer panels than pages, or a window with no identity strip, throws logic_error naming the
    // module.
    if (panels.size() < pages.size() || !window().identityStrip())
        throw std::logic_error("the " + std::string(window().store().profile().moduleName) + " window needs " +
                               std::to_string(pages.size()) + " pages");
    std::size_t tab = 0;
    for (std::span<const ControlRow> rows : pages) BuildPage(form(), *panels[tab++], rows);
    BuildIdentityStrip(*window().identityStrip());
    // Must follow BuildPage, as the edits it fills exist only once the tables are built.
    ApplySiteDefaults();
    WireSharedParts();
}

void SmPages::ApplySiteDefaults() {
    get<ui::MaskEdit>("fmeModemPin").setText(defaults_.defaultPin);
    get<ui::Edit>("feAdministrator").setText(defaults_.adminName);
    get<ui::Edit>("feHasloAdmin").setText(defaults_.adminPassword);
    get<ui::Edit>("feUzytkownik").setText(defaults_.userName);
    get<ui::Edit>("feHasloUzytk").setText(defaults_.userPassword);
}

}  // namespace qor::configurator::sm
