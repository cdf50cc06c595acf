/*
 * Turns a meter row's type position into what the row shows: prefix entries, read types, number
 * length and number template. In sm3, MeterRowKindOf sorts a position into empty, plain or prefix,
 * and ReadTypes, MeterNumberLength and MeterNumberTemplate all switch on that kind, while
 * MeterPrefixes switches on the position itself. In sm4, MeterRowChangeOf first weighs whether the
 * prefix is a field of its own; MeterPrefixes and MeterNumberTemplate then answer only for the
 * changes that need them. Prefix runs are built by AddPrefixRange as zero-padded text.
 */
#include "settings/sm/SmMeterTables.h"

#include <cstdio>

namespace qor::settings {
namespace {

// "%03d" pads to at least three digits: 5 gives "005" and 825 stays "825"; sixteen chars hold any
// int.
std::string PrefixText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", value);
    return text;
}

}  // namespace

void AddPrefixRange(std::vector<std::string>& entries, int first, int last) {
    // A zero last means first alone: (825, 0) appends "825", while (103, 113) appends the eleven
    // entries "103" to "113".
    if (last == 0) last = first;
    for (int p = first; p <= last; ++p) entries.push_back(PrefixText(p));
}

namespace sm3 {

// Position -1 (nothing chosen) and positions past 10 fall through to Prefix; 8 and 9 are the ZUFE
// and YOSK slots of kMeterTypes.
MeterRowKind MeterRowKindOf(int typePosition) {
    if (typePosition == 0) return MeterRowKind::Empty;
    if (typePosition == 8 || typePosition == 9) return MeterRowKind::Plain;
    return MeterRowKind::Prefix;
}

std::vector<std::string> MeterPrefixes(int typePosition) {
    std::vector<std::string> p;
    switch (typePosition) {
        case 1:  // DOLK
            AddPrefixRange(p, 825, 0);
            break;
        case 2:  // DOV
            AddPrefixRange(p, 103, 113);
            AddPrefixRange(p, 115, 0);
            AddPrefixRange(p, 125, 0);
            break;
        case 3:  // HEDRO
            for (int v : {303, 323, 325}) AddPrefixRange(p, v, 0);
            break;
        case 4:  // GYW
            for (int v : {403, 423, 425, 428}) AddPrefixRange(p, v, 0);
            break;
        case 5:  // HIX
            AddPrefixRange(p, 103, 113);
            AddPrefixRange(p, 213, 0);
            break;
        case 6:  // JEDRO
            for (int v : {303, 623, 625}) AddPrefixRange(p, v, 0);
            break;
        case 7:  // KUR
            // With padding, 5 to 13 gives "005" through "013", followed by "015".
            AddPrefixRange(p, 5, 13);
            AddPrefixRange(p, 15, 0);
            break;
        case 10:  // xUQ
            for (int v : {503, 513, 523, 723}) AddPrefixRange(p, v, 0);
            break;
        // Position 0, 8, 9, -1 and anything past 10 land here, leaving the list empty.
        default:  // "brak", ZUFE, YOSK, beyond the list
            break;
    }
    return p;
}

std::span<const std::string_view> ReadTypes(int typePosition) {
    switch (MeterRowKindOf(typePosition)) {
        case MeterRowKind::Empty:
            return {};
        case MeterRowKind::Plain:
            return kSmReadTypesPlainMeter;
        case MeterRowKind::Prefix:
            break;
    }
    // The Prefix case leaves the switch to reach this return, which also serves any value outside
    // the enum.
    return kSmReadTypesPrefixMeter;
}

// "brak" counts as not plain, so it gets 7.
int MeterNumberLength(int typePosition) { return MeterRowKindOf(typePosition) == MeterRowKind::Plain ? 8 : 7; }

std::string_view MeterNumberTemplate(int typePosition) {
    switch (MeterRowKindOf(typePosition)) {
        case MeterRowKind::Empty:
            return "";
        case MeterRowKind::Plain:
            return "00000001";
        case MeterRowKind::Prefix:
            break;
    }
    return "0000001";
}

}  // namespace sm3

namespace sm4 {

MeterRowChange MeterRowChangeOf(bool prefixField, int typePosition) {
    // Without a prefix field, every position gives SingleType, -1 included.
    if (!prefixField) return MeterRowChange::SingleType;
    // The rule tests the position against the longest list, not the version's own.
    if (typePosition < 0 || static_cast<std::size_t>(typePosition) >= kMeterTypesPrefixed.size())
        return MeterRowChange::Unchanged;
    // Position 0 gives Inactive and 1 to 4 give Active; -1 or 5 gave Unchanged above.
    return typePosition == 0 ? MeterRowChange::Inactive : MeterRowChange::Active;
}

std::vector<std::string> MeterPrefixes(bool prefixField, int typePosition) {
    // Only Active positions 1 to 4 reach the switch.
    if (MeterRowChangeOf(prefixField, typePosition) != MeterRowChange::Active) return {};
    switch (typePosition) {
        case 1:  // GYW
            return {"425", "403"};
        case 2:  // HEDRO
            return {"325", "303"};
        case 3:  // JEDRO
            return {"625", "303"};
        case 4:  // DOV
            return {"125"};
        default:
            return {};
    }
}

std::optional<std::string_view> MeterNumberTemplate(bool prefixField, int typePosition) {
    switch (MeterRowChangeOf(prefixField, typePosition)) {
        case MeterRowChange::SingleType:
            return "403 0000000";
        case MeterRowChange::Inactive:
            return "0000000";
        case MeterRowChange::Unchanged:
        case MeterRowChange::Active:
            break;
    }
    // Unchanged and Active end here with no template, so the row keeps its number text.
    return std::nullopt;
}

}  // namespace sm4

}  // namespace qor::settings
