// Every window built for every firmware-version row of its program: a module's golden block of that
// version goes into the window, the block the window then builds is one the window reads back into
// the same block, and the window shows the lists the version's row names. A version added without
// its facts fails here.

#include "configurator/Traits.h"
#include "settings/ProgramProfile.h"
#include "tests/configurator/WindowRig.h"
#include "tests/settings/GoldenBlocks.h"
#include "tests/settings/Sm34GoldenBlocks.h"
#include "tests/settings/SmGoldenBlocks.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

using settings::FirmwareVersion;
using settings::LayoutId;
using settings::ProgramId;

// The golden block of a version's layout carrying the version's identifier.
std::vector<std::uint8_t> GoldenOf(const FirmwareVersion& v) {
    namespace g = settings::test;
    switch (v.layout) {
        case LayoutId::M12: return g::GoldenM12Block();
        case LayoutId::M11: return g::GoldenM11Block();
        case LayoutId::M10: return g::GoldenM10Block();
        case LayoutId::SmA: return g::GoldenSmABlock(static_cast<std::uint8_t>(v.memoryIdentifier));
        case LayoutId::SmB: return g::GoldenSmBBlock();
        case LayoutId::SmC: return g::GoldenSmCBlock(v.memoryIdentifier);
        case LayoutId::Sm2A: return g::GoldenSm2ABlock();
        case LayoutId::Sm2B: return g::GoldenSm2BBlock(v.memoryIdentifier);
        case LayoutId::Sm3: return g::GoldenSm3Block(v.memoryIdentifier);
        case LayoutId::Sm4A: return g::GoldenSm4ABlock();
        case LayoutId::Sm4B: return g::GoldenSm4BBlock(v.memoryIdentifier);
    }
    return {};
}

struct VersionCase {
    ProgramId program;
    std::size_t position;
    friend void PrintTo(const VersionCase& c, std::ostream* os) {
        *os << settings::Profile(c.program).versions[c.position].identification;
    }
};

std::vector<VersionCase> EveryVersion() {
    std::vector<VersionCase> cases;
    for (const auto& traits : AllTraits())
        for (std::size_t i = 0; i < settings::Profile(traits.id).versions.size(); ++i) cases.push_back({traits.id, i});
    return cases;
}

std::vector<std::string> Entries(std::span<const std::string_view> texts) { return {texts.begin(), texts.end()}; }

// The lists and limits the version's row and its layout's row name, as the window shows them.
void ExpectWindowFollowsTheRow(WindowRig& rig, const FirmwareVersion& v) {
    const settings::LayoutRow& layout = v.layoutRow();
    const bool sm = !v.fixedMac.empty();
    for (int n = 1; n <= 4 && sm; ++n) {
        EXPECT_FALSE(rig.combo(rig.row("fcbTypLicz", n)).items().empty()) << n;
        EXPECT_EQ(rig.combo(rig.row("fcbTypLicz", n)).items(), Entries(v.meterTypes)) << n;
    }
    if (!layout.modemSpeeds.empty()) {
        EXPECT_EQ(rig.combo("fcbModemPredkosc").items().size(), layout.modemSpeeds.size());
    }
    if (!layout.modemHandling.empty()) {
        EXPECT_EQ(rig.combo("fcbObslugaModemu").items(), Entries(layout.modemHandling));
    }
    if (layout.smtpPasswordLength != 0) {
        EXPECT_EQ(rig.edit("feHaslo").maxLength(), layout.smtpPasswordLength);
    }
    if (layout.initStringLength != 0) {
        EXPECT_EQ(rig.edit("feModemInitString").maxLength(), layout.initStringLength);
    }
    if (layout.meterNumberLength != 0) {
        EXPECT_EQ(rig.edit("feNumLicz1").maxLength(), layout.meterNumberLength);
    }
}

class EveryVersionRow : public ::testing::TestWithParam<VersionCase> {
protected:
    const FirmwareVersion& version() const {
        return settings::Profile(GetParam().program).versions[GetParam().position];
    }
};

TEST_P(EveryVersionRow, GoldenBlockGoesThroughTheWindowAndItsEncodingReadsBackUnchanged) {
    WindowRig rig(GetParam().program);
    const FirmwareVersion& v = version();
    const auto golden = GoldenOf(v);
    ASSERT_EQ(golden.size(), v.length);
    ASSERT_EQ(rig.decodeFromModule(v.identification, golden), 0);
    const auto block = rig.encode();
    ASSERT_EQ(block.size(), v.length);
    ASSERT_EQ(rig.decodeFromModule(v.identification, block), 0);
    EXPECT_EQ(rig.encode(), block);
    ExpectWindowFollowsTheRow(rig, v);
}

// Choosing the version's entry, as a person does, gives the version's lists and a block of its layout
// that the window reads back.
TEST_P(EveryVersionRow, ChosenEntryShowsTheRowsListsAndEncodesItsLayout) {
    const FirmwareVersion& v = version();
    if (v.decodeOnly()) GTEST_SKIP() << "no entry of its own";
    WindowRig rig(GetParam().program);
    auto& list = rig.combo("fcbWersja");
    ASSERT_EQ(list.items().at(GetParam().position), v.listText);
    if (list.itemIndex() != static_cast<int>(GetParam().position)) {
        ASSERT_TRUE(list.userChoose(static_cast<int>(GetParam().position)));
    }
    ExpectWindowFollowsTheRow(rig, v);
    // Every row's type is an entry of the list, so no type code is the no-entry byte.
    for (int n = 1; n <= 4 && !v.fixedMac.empty(); ++n) EXPECT_GE(rig.combo(rig.row("fcbTypLicz", n)).itemIndex(), 0);
    const auto block = rig.encode();
    ASSERT_EQ(block.size(), v.length);
    ASSERT_EQ(rig.decodeFromModule(v.identification, block), 0);
    EXPECT_EQ(rig.encode(), block);
}

// The traits name their start and design versions by identification, and an unknown program is
// refused rather than answered with another program's traits.
TEST(TraitsVersions, StartAndDesignVersionsAreVersionsOfTheProgram) {
    for (const auto& traits : AllTraits()) {
        const auto& profile = settings::Profile(traits.id);
        EXPECT_NE(profile.VersionNamed(traits.startVersion), nullptr) << traits.programName;
        if (!traits.designVersion.empty()) {
            EXPECT_NE(profile.VersionNamed(traits.designVersion), nullptr) << traits.programName;
        }
        EXPECT_EQ(&Traits(traits.id), &traits);
    }
    EXPECT_THROW(Traits(static_cast<ProgramId>(200)), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, EveryVersionRow, ::testing::ValuesIn(EveryVersion()),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                             const auto& p = settings::Profile(info.param.program);
                             std::string name = std::string(p.programName) + "_" +
                                                std::string(p.versions[info.param.position].identification);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qor::configurator::test
