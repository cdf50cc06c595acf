#include "configurator/sm/SmPages.h"

#include "configurator/MainForm.h"
#include "settings/SettingsCodec.h"

namespace qor::configurator::sm {

namespace {

std::string Line(std::string_view pattern, std::string_view text, int n) {
    std::string out(pattern);
    if (const auto at = out.find("{n}"); at != std::string::npos) out.replace(at, 3, std::to_string(n));
    if (const auto at = out.find("{text}"); at != std::string::npos) out.replace(at, 6, text);
    return out;
}

}  // namespace

void SmPages::Validate(ErrorList& errors) {
    const auto& store = window().store();
    if (const settings::FirmwareVersion* version = store.profile().Version(SelectedVersion())) {
        if (!version->IdentifierMatches(settings::ReadMemoryIdentifier(*version, store.buffer())))
            errors.add("Identyfikator pamięci");
    }
    for (const CheckRow& row : data_.checks) {
        const auto check = [&](const std::string& field, int n) {
            const std::string text = textOf(field);
            if (!settings::sm::Passes(row.check, text)) errors.add(Line(row.line, text, n));
        };
        if (row.repeat == 0) {
            check(std::string(row.field), 0);
            continue;
        }
        for (int n = 1; n <= row.repeat; ++n) check(Numbered(row.field, n), n);
    }
}

}  // namespace qor::configurator::sm
