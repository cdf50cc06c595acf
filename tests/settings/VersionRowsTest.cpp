// Every program's firmware-version rows, and the layout rows they name, are complete: a version
// added as one row without its facts fails here, not in a window that shows empty lists.

#include <gtest/gtest.h>

#include <algorithm>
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

struct FieldInfo {
    std::string name;
    std::size_t width;
    FieldKind kind;
};

// The field table of a layout as names, widths and kinds, whichever struct it fills.
struct LayoutFields {
    std::string layoutName;
    std::size_t length = 0;
    std::vector<FieldInfo> rows;

    const FieldInfo* find(std::string_view name) const {
        const auto at = std::ranges::find(rows, name, &FieldInfo::name);
        return at == rows.end() ? nullptr : &*at;
    }
};

template <class Block>
LayoutFields Describe(const FieldTable<Block>& table) {
    LayoutFields out{std::string(table.layoutName), table.length, {}};
    for (const auto& row : table.rows) out.rows.push_back({std::string(row.name), row.width, row.kind});
    return out;
}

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
    if (limit == 0) return;
    const FieldInfo* row = f.find(field);
    ASSERT_NE(row, nullptr) << f.layoutName << " has no " << field << " for its limit";
    EXPECT_LT(static_cast<std::size_t>(limit), row->width) << f.layoutName << ": " << field;
}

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
            EXPECT_EQ(layout.storesPin, sm && fields->find("SIM PIN"));
            EXPECT_EQ(layout.numberPrefixField, sm && fields->find("number prefix 1"));
            EXPECT_EQ(layout.mailSchedule, sm && fields->find("e-mail mode"));
            EXPECT_EQ(layout.smtpPort, !sm && fields->find("SMTP port"));
            ExpectLimitFits(*fields, "SMTP password", layout.smtpPasswordLength);
            ExpectLimitFits(*fields, "modem init string", layout.initStringLength);
            if (layout.meterNumberLength != 0) {
                const FieldInfo* number = fields->find("meter number 1");
                ASSERT_NE(number, nullptr);
                EXPECT_LT(static_cast<std::size_t>(layout.meterNumberLength), number->width);
            }
            // Every speed offered fits the field it is stored in.
            if (const FieldInfo* speed = fields->find("modem speed"); speed && !layout.modemSpeeds.empty()) {
                const std::uint32_t most = speed->kind == FieldKind::Speed16 ? 0xFFFF : 0xFFFFFFFF;
                for (std::uint32_t s : layout.modemSpeeds) EXPECT_LE(s, most) << s;
            }
            if (!layout.modemHandling.empty()) {
                EXPECT_EQ(static_cast<int>(layout.modemHandling.size()), ModemModeByte::HandlingEntries(layout.id));
            }
        }
}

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

TEST(VersionRowsLint, IdentifiersAndEntriesAreUniqueWithinAProgram) {
    for (const auto& profile : AllProfiles()) {
        SCOPED_TRACE(std::string(profile.programName));
        std::set<std::string_view> identifications, entries;
        for (const auto& version : profile.versions) {
            EXPECT_TRUE(identifications.insert(version.identification).second) << version.identification;
            EXPECT_TRUE(version.identification.starts_with(profile.familyPrefix)) << version.identification;
            if (!version.decodeOnly()) {
                EXPECT_TRUE(entries.insert(version.listText).second) << version.listText;
            }
            EXPECT_LE(version.length, profile.blockCapacity);
            EXPECT_EQ(profile.VersionNamed(version.identification), &version);
            EXPECT_EQ(profile.Version(profile.PositionOf(version)), &version);
            if (version.identifierWidth == 1) {
                EXPECT_LE(version.memoryIdentifier, 0xFF);
            }
        }
    }
}

// A version's position in the window's list is its position in the rows, so the rows the window
// does not list (decode only) come after every listed one.
TEST(VersionRowsLint, DecodeOnlyRowsComeAfterTheListedOnes) {
    for (const auto& profile : AllProfiles()) {
        SCOPED_TRACE(std::string(profile.programName));
        bool decodeOnlySeen = false;
        for (const auto& version : profile.versions) {
            if (version.decodeOnly())
                decodeOnlySeen = true;
            else
                EXPECT_FALSE(decodeOnlySeen) << version.identification << " is listed after a decode-only row";
        }
    }
}

TEST(VersionRowsLint, UnknownIdsAreRefused) {
    EXPECT_THROW(Profile(static_cast<ProgramId>(200)), std::invalid_argument);
    EXPECT_THROW(Layout(static_cast<LayoutId>(200)), std::invalid_argument);
    EXPECT_EQ(Profile(ProgramId::Qor4Sm).VersionNamed("QOR v04.09"), nullptr);
}

}  // namespace
}  // namespace qor::settings
