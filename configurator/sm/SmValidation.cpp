/*
 * Validates the sm settings against the window's data. The block's memory identifier is checked
 * first against the selected firmware version. Then each CheckRow's field text is run through
 * settings::sm::Passes, and each failure adds one expanded line to the ErrorList.
 */
#include "configurator/sm/SmPages.h"

#include "configurator/MainForm.h"
#include "settings/SettingsCodec.h"

namespace qor::configurator::sm {

namespace {

// Only the first "{n}" and the first "{text}" are replaced, in that order, so a "{n}" inside the
// inserted text stays as typed. For example, a pattern ending in "{n}" with n = 3 ends in "3".
std::string Line(std::string_view pattern, std::string_view text, int n) {
    std::string out(pattern);
    if (const auto at = out.find("{n}"); at != std::string::npos) out.replace(at, 3, std::to_string(n));
    if (const auto at = out.find("{text}"); at != std::string::npos) out.replace(at, 6, text);
    return out;
}

}  // namespace

// In the write sequence the block tested is the module's, just read again; otherwise the buffer.
void SmPages::ValidateIdentifier(ErrorList& errors, settings::Bytes block) {
    const settings::FirmwareVersion* version = selectedVersion();
    // With no version selected, the identifier is not checked and no error is added.
    if (!version) return;
    const auto identifier = settings::BlockIdentifier(*version, block);
    // One error covers both a block that yields no identifier and an identifier the version
    // rejects.
    if (!identifier || !version->IdentifierMatches(*identifier)) errors.add("Identyfikator pamięci");
}

void SmPages::Validate(ErrorList& errors, settings::Bytes block) {
    ValidateIdentifier(errors, block);
    for (const CheckRow& row : data_.checks) {
        const auto check = [&](const std::string& field, int n) {
            const std::string text = textOf(field);
            if (!settings::sm::Passes(row.check, text)) errors.add(Line(row.line, text, n));
        };
        // A row with repeat 0 checks the field named as it stands, with n = 0. A row with repeat 4
        // checks Numbered(field, 1) to Numbered(field, 4) and numbers each failure line.
        if (row.repeat == 0) {
            check(std::string(row.field), 0);
            continue;
        }
        for (int n = 1; n <= row.repeat; ++n) check(Numbered(row.field, n), n);
    }
}

}  // namespace qor::configurator::sm
