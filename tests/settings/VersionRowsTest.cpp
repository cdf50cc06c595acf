// Every program's firmware-version rows, and the layout rows they name, are complete: a version
// added as one row without its facts fails here, not in a window that shows empty lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/ProgramProfile.h"
#include "settings/qorm/QorMBlocks.h"
#include "settings/sm/Qor2SmBlocks.h"
#include "settings/sm/Qor3SmBlocks.h"
#include "settings/sm/Qor4SmBlocks.h"
#include "settings/sm/QorSmBlocks.h"
#include "settings/sm/SmEncodings.h"

namespace qor::settings {
namespace {

// One row of a layout's field table, copied out of a typed FieldTable so that tables filling
// different block structs can be checked by the same code.
struct FieldInfo {
    std::string name;
    std::size_t offset;
    std::size_t width;
    FieldKind kind;
};

// The field table of a layout as names, widths and kinds, whichever struct it fills.
struct LayoutFields {
    std::string layoutName;
    std::size_t length = 0;
    std::vector<FieldInfo> rows;

    // Finds the first row with that name. nullptr means the layout has no such field, which the
    // lints read as absence rather than as an error.
    const FieldInfo* find(std::string_view name) const {
        const auto at = std::ranges::find(rows, name, &FieldInfo::name);
        return at == rows.end() ? nullptr : &*at;
    }
};

// Copies the layout name, block length and each row's name, offset, width and kind in table order,
// dropping the struct type.
template <class Block>
LayoutFields Describe(const FieldTable<Block>& table) {
    LayoutFields out{std::string(table.layoutName), table.length, {}};
    for (const auto& row : table.rows) out.rows.push_back({std::string(row.name), row.offset, row.width, row.kind});
    return out;
}

// The sm tables are looked up by id and dereferenced without a check, so each lookup must yield a
// table for every id routed to it here. An id outside the switch falls through to std::nullopt,
// which every caller turns into a failed assertion.
std::optional<LayoutFields> FieldsOf(LayoutId id) {
    switch (id) {
        case LayoutId::M12: return Describe(SettingsBlockM12Table());
        case LayoutId::M11: return Describe(SettingsBlockM11Table());
        case LayoutId::M10: return Describe(SettingsBlockM10Table());
        case LayoutId::Sm3: return Describe(*Qor3SmTable(id));
        case LayoutId::Sm2A:
        case LayoutId::Sm2B: return Describe(*Qor2SmTable(id));
        case LayoutId::SmA:
        case LayoutId::SmB:
        case LayoutId::SmC: return Describe(*QorSmTable(id));
        case LayoutId::Sm4A:
        case LayoutId::Sm4B: return Describe(*Qor4SmTable(id));
    }
    return std::nullopt;
}

// A text limit fits its field when it leaves room for the NUL.
void ExpectLimitFits(const LayoutFields& f, std::string_view field, int limit) {
    // A limit of 0 is skipped, so a layout that gives no limit needs no such field.
    if (limit == 0) return;
    const FieldInfo* row = f.find(field);
    ASSERT_NE(row, nullptr) << f.layoutName << " has no " << field << " for its limit";
    // Strictly less than the width leaves a byte for the NUL: a 30-byte field takes at most 29
    // characters.
    EXPECT_LT(static_cast<std::size_t>(limit), row->width) << f.layoutName << ": " << field;
}

// The facts a layout row must carry, judged by the layout's field table: each problem names the row.
std::vector<std::string> LintLayoutFacts(const LayoutRow& layout, const LayoutFields& fields) {
    // Collects every problem instead of stopping at the first, so one broken row can report
    // several. An empty list means the row agrees with its table.
    std::vector<std::string> problems;
    const std::string row(layout.name);
    const FieldInfo* identifier = fields.find("memory identifier");
    // A missing identifier field gives the same message as a wrong width, e.g. a width of 0 or 1
    // against Sm4B's field.
    if (!identifier || identifier->width != layout.identifierWidth)
        problems.push_back(row + ": identifier width " + std::to_string(layout.identifierWidth) +
                           " is not its field's");
    const auto offsetOf = [&](std::string_view name) -> std::optional<std::size_t> {
        const FieldInfo* field = fields.find(name);
        return field ? std::optional(field->offset) : std::nullopt;
    };
    // The identity is three consecutive 16-bit words: MAC word A at identityWordsAt, word B two
    // bytes on and the serial number four bytes on. Comparing the optionals also demands that a
    // layout without a MAC word A field has no identity place, and that one with the field has
    // exactly its offset.
    const auto wordsAt = offsetOf("MAC word A");
    if (wordsAt != layout.identityWordsAt || (wordsAt && (offsetOf("MAC word B") != *wordsAt + 2 ||
                                                          offsetOf("serial number") != *wordsAt + 4)))
        problems.push_back(row + ": identity place is not its fields'");
    // The modem byte facts and the modem mode field must come together: both or neither. The
    // message says which side is missing.
    if ((fields.find("modem mode") != nullptr) != layout.modemByte.has_value())
        problems.push_back(row + (layout.modemByte ? ": modem byte facts without a modem mode field"
                                                   : ": lacks the modem byte facts of its modem mode field"));
    // An empty handling list passes here. EverySmVersionRowIsComplete demands a non-empty one for
    // the layouts other than Sm3.
    if (layout.modemByte && !layout.modemHandling.empty() &&
        static_cast<int>(layout.modemHandling.size()) != layout.modemByte->handlingEntries)
        problems.push_back(row + ": modem handling list is not its byte's entries");
    // 0x10 and 0x04 are the only password flags accepted; 0, as in the planted case, is refused.
    if (layout.modemByte && layout.modemByte->passwordFlag != 0x10 && layout.modemByte->passwordFlag != 0x04)
        problems.push_back(row + ": password flag is no flag of the modem byte");
    // Same pairing for the online mask: a bit order exists exactly when the field does. This is
    // how a Qor-m layout given an order is caught below.
    if ((fields.find("online mask") != nullptr) != layout.onlineMask.has_value())
        problems.push_back(row + (layout.onlineMask ? ": online mask order without an online mask field"
                                                    : ": lacks the bit order of its online mask field"));
    return problems;
}

// Checks each row from AllLayouts against its own table. ASSERT_TRUE ends the test at the first
// layout FieldsOf cannot describe, since the rest of the loop needs its fields.
TEST(VersionRowsLint, EveryLayoutRowCarriesTheFactsOfItsFieldTable) {
    for (const LayoutRow& layout : AllLayouts()) {
        const auto fields = FieldsOf(layout.id);
        ASSERT_TRUE(fields) << layout.name;
        EXPECT_EQ(layout.name, fields->layoutName);
        EXPECT_EQ(LintLayoutFacts(layout, *fields), std::vector<std::string>{});
    }
}

// A new layout copied from a neighbour without one of its facts is named, with the missing fact.
TEST(VersionRowsLint, ALayoutRowLackingAFactIsNamed) {
    // Each case copies the real Sm4B row, breaks one fact and expects exactly one message. The
    // lint must therefore name that fault alone and nothing else about an otherwise sound row.
    const LayoutRow& sm4b = Layout(LayoutId::Sm4B);
    const auto fields = FieldsOf(LayoutId::Sm4B);
    ASSERT_TRUE(fields);
    const struct {
        const char* fault;
        void (*plant)(LayoutRow&);
        std::string problem;
    } cases[] = {
        {"no width", [](LayoutRow& r) { r.identifierWidth = 0; },
         "SettingsBlockSm4B: identifier width 0 is not its field's"},
        {"one-byte width", [](LayoutRow& r) { r.identifierWidth = 1; },
         "SettingsBlockSm4B: identifier width 1 is not its field's"},
        {"no identity place", [](LayoutRow& r) { r.identityWordsAt.reset(); },
         "SettingsBlockSm4B: identity place is not its fields'"},
        {"Sm3's identity place", [](LayoutRow& r) { r.identityWordsAt = 182; },
         "SettingsBlockSm4B: identity place is not its fields'"},
        {"no modem byte", [](LayoutRow& r) { r.modemByte.reset(); },
         "SettingsBlockSm4B: lacks the modem byte facts of its modem mode field"},
        {"two handling entries", [](LayoutRow& r) { r.modemByte->handlingEntries = 2; },
         "SettingsBlockSm4B: modem handling list is not its byte's entries"},
        {"no password flag", [](LayoutRow& r) { r.modemByte->passwordFlag = 0; },
         "SettingsBlockSm4B: password flag is no flag of the modem byte"},
        {"no online mask order", [](LayoutRow& r) { r.onlineMask.reset(); },
         "SettingsBlockSm4B: lacks the bit order of its online mask field"},
    };
    for (const auto& c : cases) {
        // A fresh copy per case keeps one planted fault from leaking into the next case.
        LayoutRow row = sm4b;
        c.plant(row);
        EXPECT_EQ(LintLayoutFacts(row, *fields), std::vector<std::string>{c.problem}) << c.fault;
    }
    // A Qor-m layout has no identity, modem byte or online mask: giving it one is named too.
    LayoutRow m12 = Layout(LayoutId::M12);
    // M12 has no online mask field, so planting any order must give the "without an online mask
    // field" message.
    m12.onlineMask = OnlineMaskOrder::WithoutDateTime;
    EXPECT_EQ(LintLayoutFacts(m12, *FieldsOf(LayoutId::M12)),
              std::vector<std::string>{"SettingsBlockM12: online mask order without an online mask field"});
}

// Goes through versions rather than layouts, so it also checks that each version's layout id,
// layout name and block length agree with the table its row points at.
TEST(VersionRowsLint, EveryLayoutRowMatchesItsFieldTable) {
    for (const auto& profile : AllProfiles())
        for (const auto& version : profile.versions) {
            const LayoutRow& layout = version.layoutRow();
            SCOPED_TRACE(std::string(version.identification));
            ASSERT_EQ(layout.id, version.layout);
            const auto fields = FieldsOf(layout.id);
            ASSERT_TRUE(fields);
            EXPECT_EQ(layout.name, fields->layoutName);
            EXPECT_EQ(fields->length, version.length);

            // The facts a window reads of an sm layout follow its fields; the Qor-m windows read
            // only the SMTP port.
            const bool sm = !version.fixedMac.empty();
            // Each flag must be true exactly when its field exists, so storesPin false beside a
            // SIM PIN field fails, and so does the reverse.
            EXPECT_EQ(layout.storesPin, sm && fields->find("SIM PIN"));
            EXPECT_EQ(layout.numberPrefixField, sm && fields->find("number prefix 1"));
            EXPECT_EQ(layout.mailSchedule, sm && fields->find("e-mail mode"));
            EXPECT_EQ(layout.smtpPort, !sm && fields->find("SMTP port"));
            ExpectLimitFits(*fields, "SMTP password", layout.smtpPasswordLength);
            ExpectLimitFits(*fields, "modem init string", layout.initStringLength);
            // A meter number length of 0 skips the check. Otherwise the number plus its NUL must
            // fit the first meter number field; e.g. length 11 needs a field of at least 12 bytes.
            if (layout.meterNumberLength != 0) {
                const FieldInfo* number = fields->find("meter number 1");
                ASSERT_NE(number, nullptr);
                EXPECT_LT(static_cast<std::size_t>(layout.meterNumberLength), number->width);
            }
            // Every speed offered fits the field it is stored in.
            if (const FieldInfo* speed = fields->find("modem speed"); speed && !layout.modemSpeeds.empty()) {
                // A Speed16 field holds at most 0xFFFF, so 115200 would fail there while 9600
                // passes. Any other kind gets the 32-bit limit.
                const std::uint32_t most = speed->kind == FieldKind::Speed16 ? 0xFFFF : 0xFFFFFFFF;
                for (std::uint32_t s : layout.modemSpeeds) EXPECT_LE(s, most) << s;
            }
        }
}

// Completeness rules that a window would otherwise meet as empty lists. There must be meter types
// whenever the layout has a meter type 1 field, and no blank type name. The MAC literal must be
// one FixedMacWords accepts, and PIN editing is allowed only where the layout stores the PIN.
TEST(VersionRowsLint, EverySmVersionRowIsComplete) {
    for (const auto& profile : AllProfiles()) {
        if (profile.fileFormat != 1) continue;  // the sm programs
        for (const auto& version : profile.versions) {
            SCOPED_TRACE(std::string(version.identification));
            const LayoutRow& layout = version.layoutRow();
            const auto fields = FieldsOf(layout.id);
            ASSERT_TRUE(fields);
            if (fields->find("meter type 1")) {
                EXPECT_FALSE(version.meterTypes.empty());
            }
            for (std::string_view type : version.meterTypes) EXPECT_FALSE(type.empty());
            // The literal is printed on failure, so a row whose MAC text does not parse is named
            // with the text itself.
            EXPECT_TRUE(FixedMacWords(version)) << "MAC literal " << version.fixedMac;
            if (version.pinEdit) {
                EXPECT_TRUE(layout.storesPin);
            }
            // The windows with their own speed and modem lists per layout (not Qor3-sm, whose
            // lists are the page's) have both.
            if (layout.id != LayoutId::Sm3) {
                EXPECT_FALSE(layout.modemSpeeds.empty());
                EXPECT_FALSE(layout.modemHandling.empty());
            }
        }
    }
}

// Besides the profile lint, each version must be found again both by its identification and by its
// list position. A lookup that lands on any other row fails the pointer comparison.
TEST(VersionRowsLint, EveryProgramsRowsPassTheLint) {
    for (const auto& profile : AllProfiles()) {
        SCOPED_TRACE(std::string(profile.programName));
        EXPECT_EQ(LintVersionRows(profile), std::vector<std::string>{});
        for (const auto& version : profile.versions) {
            EXPECT_EQ(profile.VersionNamed(version.identification), &version);
            EXPECT_EQ(profile.Version(profile.PositionOf(version)), &version);
        }
    }
}

// A program made of another's rows with one row planted: the lint names the planted row and its fault.
struct PlantedRows {
    // plant edits copies of a program's rows and its shared identifiers. problems is the exact
    // list, in order, that the lint must return for the edited profile.
    const char* fault;
    ProgramId program;
    std::function<void(std::vector<FirmwareVersion>&, std::vector<std::uint16_t>&)> plant;
    std::vector<std::string> problems;
    // Lets gtest print a case by its fault name.
    friend void PrintTo(const PlantedRows& c, std::ostream* os) { *os << c.fault; }
};

class VersionRowsLintPlanted : public ::testing::TestWithParam<PlantedRows> {};

TEST_P(VersionRowsLintPlanted, NamesThePlantedRow) {
    const PlantedRows& c = GetParam();
    // The rows and shared identifiers are copied into vectors, edited there, and only then given
    // to the profile, so the lint sees the planted rows.
    ProgramProfile profile = Profile(c.program);
    std::vector<FirmwareVersion> rows(profile.versions.begin(), profile.versions.end());
    std::vector<std::uint16_t> shared(profile.sharedIdentifiers.begin(), profile.sharedIdentifiers.end());
    c.plant(rows, shared);
    profile.versions = rows;
    profile.sharedIdentifiers = shared;
    EXPECT_EQ(LintVersionRows(profile), c.problems);
}

// Gives a copied row a new list entry and identification so those texts do not repeat its source.
// Its memory identifier is kept, which the first case relies on to plant a duplicate identifier.
FirmwareVersion Renamed(FirmwareVersion v, std::string_view entry, std::string_view identification) {
    v.listText = entry;
    v.identification = identification;
    return v;
}

// Each problem string is the lint's exact text: the layout name, the quoted identification, then
// the fault. The test name is the fault string.
INSTANTIATE_TEST_SUITE_P(
    Rows, VersionRowsLintPlanted,
    ::testing::Values(
        PlantedRows{"copied_row_keeps_its_neighbours_identifier", ProgramId::Qor4Sm,
                    [](auto& rows, auto&) { rows.push_back(Renamed(rows.back(), "wersja v04.03", "QOR v04.03")); },
                    {"Qor4_sm_kon_0402 \"QOR v04.03\": identifier 0x0402 already names \"QOR v04.02\""}},
        PlantedRows{"erased_memory_as_identifier", ProgramId::Qor3Sm,
                    [](auto& rows, auto&) { rows[3].memoryIdentifier = 0xFFFF; },
                    {"Qor3_sm_kon \"QOR v03.03\": identifier 0xFFFF is an erased memory's"}},
        PlantedRows{"erased_one_byte_identifier", ProgramId::Qor2Sm,
                    [](auto& rows, auto&) { rows[0].memoryIdentifier = 0xFF; },
                    {"Qor2_sm_kon_0204 \"QOR v02.01\": identifier 0x00FF is an erased memory's"}},
        PlantedRows{"new_row_with_a_zero_filled_memorys_identifier", ProgramId::Qor4Sm,
                    [](auto& rows, auto&) {
                        // A new row with identifier 0x0000 must be reported as a zero-filled
                        // memory's identifier, as the only problem.
                        rows.push_back(Renamed(rows.back(), "wersja v04.03", "QOR v04.03"));
                        rows.back().memoryIdentifier = 0x0000;
                    },
                    {"Qor4_sm_kon_0402 \"QOR v04.03\": identifier 0x0000 is a zero-filled memory's"}},
        PlantedRows{"zero_filled_one_byte_second_identifier", ProgramId::QorSm,
                    [](auto& rows, auto&) { rows[2].alsoAcceptedIdentifier = 0x00; },
                    {"Qor_sm_kon_0115 \"QOR v.1.11\": identifier 0x0000 is a zero-filled memory's"}},
        PlantedRows{"identifier_wider_than_its_layout", ProgramId::QorSm,
                    [](auto& rows, auto&) { rows[0].memoryIdentifier = 0x0104; },
                    {"Qor_sm_kon_0115 \"QOR v.1.04h\": identifier 0x0104 does not fit 1 byte"}},
        PlantedRows{"second_identifier_equals_the_first", ProgramId::QorSm,
                    [](auto& rows, auto&) { rows[2].alsoAcceptedIdentifier = 0x04; },
                    {"Qor_sm_kon_0115 \"QOR v.1.11\": second identifier equals the first"}},
        PlantedRows{"qor_sm_without_its_listed_shared_identifier", ProgramId::QorSm,
                    [](auto&, auto& shared) { shared.clear(); },
                    {"Qor_sm_kon_0115 \"QOR v.1.10\": identifier 0x0004 already names \"QOR v.1.04h\"",
                     "Qor_sm_kon_0115 \"QOR v.1.11\": identifier 0x0004 already names \"QOR v.1.04h\"",
                     "Qor_sm_kon_0115 \"QOR v.1.11\": identifier 0x0004 already names \"QOR v.1.10\""}},
        PlantedRows{"shared_identifier_across_layouts", ProgramId::QorSm,
                    [](auto& rows, auto&) {
                        // After the erase, rows[1] is 1.13. Giving it 0x04 makes it share 1.04h's
                        // identifier across layouts, and that is the only problem the lint may
                        // report.
                        rows.erase(rows.begin() + 1, rows.begin() + 3);  // 1.04h, 1.13, 1.14, 1.15
                        rows[1].memoryIdentifier = 0x04;
                    },
                    {"Qor_sm_kon_0115 \"QOR v.1.13\": shares identifier 0x0004 with \"QOR v.1.04h\" of another layout"}},
        PlantedRows{"shared_identifier_carried_once", ProgramId::Qor2Sm,
                    [](auto&, auto& shared) { shared.push_back(0x0203); },
                    {"Qor2_sm_kon_0204: shared identifier 0x0203 is carried by fewer than two rows"}},
        PlantedRows{"second_identifier_names_another_row", ProgramId::Qor4Sm,
                    [](auto& rows, auto&) { rows[2].alsoAcceptedIdentifier = 0x0400; },
                    {"Qor4_sm_kon_0402 \"QOR v04.02\": identifier 0x0400 already names \"QOR v04.00\""}},
        PlantedRows{"repeated_identification_and_entry", ProgramId::Qor3Sm,
                    [](auto& rows, auto&) {
                        // Renamed keeps row 0's own texts. The identifier 0x0304 is set so that
                        // only the identification and the list entry repeat, giving one problem
                        // for each, in that order.
                        rows.push_back(Renamed(rows[0], rows[0].listText, rows[0].identification));
                        rows.back().memoryIdentifier = 0x0304;
                    },
                    {"Qor3_sm_kon \"QOR v03.00\": identification repeats a row before it",
                     "Qor3_sm_kon \"QOR v03.00\": list entry repeats a row before it"}},
        PlantedRows{"listed_after_a_decode_only_row", ProgramId::QorM0212,
                    [](auto& rows, auto&) { std::swap(rows[1], rows[2]); },
                    {"Qor_m_kon_0212 \"Qor-m v02.11\": listed after a decode-only row"}},
        PlantedRows{"identification_past_the_records_capacity", ProgramId::Qor4Sm,
                    [](auto& rows, auto&) { rows[1].identification = "QOR v04.01 with a tail past thirty"; },
                    {"Qor4_sm_kon_0402 \"QOR v04.01 with a tail past thirty\": identification does not fit the "
                     "record's version string"}},
        PlantedRows{"identification_ending_in_a_blank", ProgramId::Qor2Sm,
                    [](auto& rows, auto&) { rows[3].identification = "QOR v02.04 "; },
                    {"Qor2_sm_kon_0204 \"QOR v02.04 \": identification ends in a blank"}},
        PlantedRows{"identification_without_the_family_prefix", ProgramId::QorM0210,
                    [](auto& rows, auto&) { rows[0].identification = "QOR v02.10"; },
                    {"Qor_m_kon_0210 \"QOR v02.10\": identification lacks the family prefix"}},
        PlantedRows{"block_longer_than_the_buffer", ProgramId::Qor3Sm,
                    [](auto& rows, auto&) { rows[0].length = 801; },
                    {"Qor3_sm_kon \"QOR v03.00\": block longer than the program's buffer"}}),
    [](const auto& info) { return std::string(info.param.fault); });

// A version string no row can hold (longer than a file's record keeps) is no version of any program.
TEST(VersionRowsLint, UnknownIdsAreRefused) {
    // Ids outside the enum throw std::invalid_argument. Each identification padded with 31 blanks
    // is longer than a record holds, so VersionNamed must return nullptr rather than match once
    // the blanks are dropped.
    EXPECT_THROW(Profile(static_cast<ProgramId>(200)), std::invalid_argument);
    EXPECT_THROW(Layout(static_cast<LayoutId>(200)), std::invalid_argument);
    for (const auto& profile : AllProfiles())
        for (const auto& version : profile.versions)
            EXPECT_EQ(profile.VersionNamed(std::string(version.identification) + std::string(31, ' ')), nullptr);
}

}  // namespace
}  // namespace qor::settings
