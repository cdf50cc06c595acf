/*
 * Meter-related lookups for the Qor-m window. They group 02.12 type codes, give number lengths and
 * read-type lists, list prefixes by type name, apply the flagged-series rule, and join or split
 * the stored meter number. A prefix-group number is stored as a three-character prefix, a
 * separator (space when flagged, dot otherwise) and the number, cut to 11 characters.
 * SplitMeterNumber reads it back at fixed positions.
 */
#include "settings/qorm/QorMTables.h"

#include <cstdio>

namespace qor::settings::qorm {
namespace {

// Zero-padded to three digits, e.g. Range(5, 15) gives "005" to "015".
std::vector<std::string> Range(int first, int last) {
    std::vector<std::string> out;
    for (int p = first; p <= last; ++p) {
        char text[8];
        std::snprintf(text, sizeof text, "%03d", p);
        out.emplace_back(text);
    }
    return out;
}

// Nine digits at most keep the value below 999,999,999, which fits in any long; empty text or any
// non-digit gives none.
std::optional<long> DecimalValue(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// Codes 1-9 take a prefix, 10-12 a plain number; 0 and anything else are inactive.
MeterGroup MeterGroupOf(int typeCodeM12) {
    if (typeCodeM12 >= 1 && typeCodeM12 <= 9) return MeterGroup::Prefix;
    if (typeCodeM12 >= 10 && typeCodeM12 <= 12) return MeterGroup::Plain;
    return MeterGroup::Inactive;
}

int MeterNumberLength(int typeCodeM12) {
    switch (MeterGroupOf(typeCodeM12)) {
        case MeterGroup::Prefix:
            return 7;
        case MeterGroup::Plain:
            return 8;
        case MeterGroup::Inactive:
            break;
    }
    return 0;
}

// Inactive codes get the prefix-group list too.
std::span<const std::string_view> ReadTypesFor(int typeCodeM12) {
    if (MeterGroupOf(typeCodeM12) == MeterGroup::Plain) return kReadTypesPlainMeterM12;
    return kReadTypesPrefixMeterM12;
}

std::vector<std::string> MeterPrefixes(std::string_view typeName) {
    if (typeName == "DOV") {
        auto p = Range(103, 113);
        p.insert(p.end(), {"115", "125"});
        return p;
    }
    if (typeName == "HIX") {
        auto p = Range(103, 112);
        p.push_back("213");
        return p;
    }
    if (typeName == "GN4") return {"102"};
    if (typeName == "HEDRO") return {"303", "323", "325"};
    if (typeName == "JEDRO") return {"303", "623", "625"};
    if (typeName == "GYW") return {"403", "423", "425"};
    if (typeName == "PT9") return {"002"};
    if (typeName == "KUR") return Range(5, 15);
    if (typeName == "xUQ") return {"503"};
    return {};
}

// A number shorter than seven characters or a prefix that is not three characters is never
// flagged. For HEDRO 303 and GYW 403 the number must also parse as decimal, e.g. GYW 403 "0001109"
// gives 1109 and is flagged, while non-digits give false.
bool IsFlaggedMeterSeries(std::string_view typeName, std::string_view prefix, std::string_view number) {
    if (number.size() < 7 || prefix.size() != 3) return false;
    if (typeName == "KUR") return prefix == "005" || prefix == "015";
    if (typeName == "DOV") return prefix == "115" || prefix == "125";
    if (typeName == "HIX") return prefix == "225";
    if (typeName == "HEDRO") {
        if (prefix == "325") return true;
        if (prefix != "303") return false;
        const auto v = DecimalValue(number);
        return v && *v >= 11324 && *v <= 11373;
    }
    if (typeName == "JEDRO") return prefix == "625";
    if (typeName == "GYW") {
        if (prefix == "425") return true;
        if (prefix != "403") return false;
        const auto v = DecimalValue(number);
        return v && *v >= 1109;
    }
    return false;
}

// E.g. prefix "303", number "1234567" gives "303 1234567" when flagged and "303.1234567"
// otherwise, both 11 characters; an inactive code gives an empty string.
std::string JoinMeterNumber(int typeCodeM12, std::string_view prefix, std::string_view number, bool flagged) {
    std::string text;
    switch (MeterGroupOf(typeCodeM12)) {
        case MeterGroup::Prefix:
            text = std::string(prefix) + (flagged ? " " : ".") + std::string(number);
            break;
        case MeterGroup::Plain:
            text = std::string(number);
            break;
        case MeterGroup::Inactive:
            break;
    }
    return text.substr(0, 11);
}

// An 02.10 name ending in "-R" maps to the 02.12 type of the same name without it. The 02.12 code
// is the name's position in kMeterTypesM12; an out-of-range code or an unmatched name gives none.
std::optional<int> MeterTypeCodeM12FromM10(int typeCodeM10) {
    if (typeCodeM10 < 0 || static_cast<std::size_t>(typeCodeM10) >= kMeterTypesM10.size()) return std::nullopt;
    std::string_view name = kMeterTypesM10[static_cast<std::size_t>(typeCodeM10)];
    if (name.ends_with("-R")) name.remove_suffix(2);
    for (std::size_t i = 0; i < kMeterTypesM12.size(); ++i)
        if (kMeterTypesM12[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

// E.g. "303.1234567" gives prefix "303" and number "1234567", skipping the separator at position
// 3. Stored text of four characters or fewer leaves the number empty, and shorter than three gives
// a short prefix.
MeterNumberParts SplitMeterNumber(std::string_view stored) {
    MeterNumberParts parts;
    parts.prefix = std::string(stored.substr(0, 3));
    if (stored.size() > 4) parts.number = std::string(stored.substr(4, 7));
    return parts;
}

}  // namespace qor::settings::qorm
