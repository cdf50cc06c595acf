// The binding rows of the sm windows against the window and the layouts: every row names a control
// the window's page tables build, of a kind its conversion reads and writes, and every field a
// layout's table fills is bound by a row or listed as not shown.

#include "configurator/qor2sm/Qor2SmPages.h"
#include "configurator/qor3sm/Qor3SmPages.h"
#include "configurator/qor4sm/Qor4SmPages.h"
#include "configurator/qorm/QorMPages.h"
#include "configurator/qorsm/QorSmPages.h"
#include "settings/sm/Qor2SmBlocks.h"
#include "settings/sm/Qor3SmBlocks.h"
#include "settings/sm/Qor4SmBlocks.h"
#include "settings/qorm/QorMBlocks.h"
#include "settings/sm/QorSmBlocks.h"
#include "tests/configurator/WindowRig.h"

#include <set>
#include <string>

namespace qor::configurator::test {
namespace {

using settings::FieldKind;
using settings::ProgramId;

// Fields no binding row shows: the identity goes through the identity strip and ApplyIdentity; the
// layout writes the gateway flag from the gateway and its fixed bytes itself.
const std::set<std::string> kNotShown = {"memory identifier", "MAC word A",      "MAC word B",      "serial number",
                                         "gateway present",   "gateway set",     "fixed byte 1",    "fixed byte 2",
                                         "fixed byte 3",      "fixed byte 4"};

// The field names a row moves: its field text split at ", ", "{n}" replaced by 1..repeat.
template <class Row>
std::set<std::string> FieldsOf(const Row& row) {
    std::set<std::string> out;
    std::string_view rest = row.field;
    while (!rest.empty()) {
        const auto comma = rest.find(", ");
        const std::string part(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
        const auto at = part.find("{n}");
        if (at == std::string::npos) {
            out.insert(part);
            continue;
        }
        for (int n = 1; n <= std::max(row.repeat, 1); ++n)
            out.insert(part.substr(0, at) + std::to_string(n) + part.substr(at + 3));
    }
    return out;
}

bool ControlFits(const ui::Form& form, const std::string& name, Conv conv) {
    const ui::Component* c = form.find(name);
    switch (conv) {
        case Conv::Text: return dynamic_cast<const ui::Edit*>(c) != nullptr;
        case Conv::Address: return dynamic_cast<const ui::MaskEdit*>(c) != nullptr;
        case Conv::Number: return dynamic_cast<const ui::SpinEdit*>(c) != nullptr;
        case Conv::ListCode:
        case Conv::Hour:
        case Conv::Speed: return dynamic_cast<const ui::ComboBox*>(c) != nullptr;
        case Conv::CheckBit: return dynamic_cast<const ui::CheckBox*>(c) != nullptr;
        case Conv::Hook: return name.empty() || c != nullptr;
    }
    return false;
}

// Every row names a control the window built, of a kind its conversion fits.
template <class Owner, class Block>
void ExpectRowsFitTheWindow(const ui::Form& form, std::span<const BindingRow<Owner, Block>> rows) {
    for (const auto& row : rows)
        for (int n = row.repeat ? 1 : 0; n <= row.repeat; ++n)
            EXPECT_TRUE(ControlFits(form, row.controlName(n), row.conv)) << row.controlName(n);
}

// Every field the version's layout table fills is bound by a row that applies to it, or not shown.
template <class Owner, class Block>
void ExpectRowsBindEveryField(std::span<const BindingRow<Owner, Block>> rows, const settings::FirmwareVersion& version,
                              const settings::FieldTable<Block>& table) {
    const settings::LayoutRow& layout = version.layoutRow();
    std::set<std::string> bound;
    for (const auto& row : rows)
        if (row.applies(layout)) bound.merge(FieldsOf(row));
    for (const auto& field : table.rows) {
        if (field.kind == FieldKind::Reserved || field.kind == FieldKind::Kept || field.kind == FieldKind::CheckByte)
            continue;
        const std::string name(field.name);
        EXPECT_TRUE(bound.contains(name) || kNotShown.contains(name)) << version.identification << ": " << name;
    }
}

template <class Block>
void ExpectRowsBindTheWindow(ProgramId program, std::span<const sm::Row<Block>> rows,
                             const settings::FieldTable<Block>* (*tableOf)(settings::LayoutId)) {
    WindowRig rig(program);
    ExpectRowsFitTheWindow(rig.w().form(), rows);
    for (const auto& version : settings::Profile(program).versions)
        ExpectRowsBindEveryField(rows, version, *tableOf(version.layout));
}

TEST(BindingRows, QorSmRowsBindTheWindowAndEveryField) {
    ExpectRowsBindTheWindow<settings::SettingsBlockSm>(ProgramId::QorSm, qorsm::QorSmPages::BindingRows(),
                                                       &settings::QorSmTable);
}

TEST(BindingRows, Qor2SmRowsBindTheWindowAndEveryField) {
    ExpectRowsBindTheWindow<settings::SettingsBlockSm2>(ProgramId::Qor2Sm, qor2sm::Qor2SmPages::BindingRows(),
                                                        &settings::Qor2SmTable);
}

TEST(BindingRows, Qor3SmRowsBindTheWindowAndEveryField) {
    ExpectRowsBindTheWindow<settings::SettingsBlockSm3>(ProgramId::Qor3Sm, qor3sm::Qor3SmPages::BindingRows(),
                                                        &settings::Qor3SmTable);
}

TEST(BindingRows, Qor4SmRowsBindTheWindowAndEveryField) {
    ExpectRowsBindTheWindow<settings::SettingsBlockSm4>(ProgramId::Qor4Sm, qor4sm::Qor4SmPages::BindingRows(),
                                                        &settings::Qor4SmTable);
}

// The Qor-m builds: the 02.12 build's rows bind its 02.12 and 02.11 layouts and show an 02.10
// block; the 02.10 build binds its own layout.
TEST(BindingRows, QorMRowsBindBothWindowsAndEveryField) {
    using qorm::QorMPages;
    for (const auto& [program, build] : {std::pair{ProgramId::QorM0212, settings::qorm::QorMBuild::B0212},
                                        std::pair{ProgramId::QorM0210, settings::qorm::QorMBuild::B0210}}) {
        SCOPED_TRACE(settings::Profile(program).versions.front().identification);
        WindowRig rig(program);
        ExpectRowsFitTheWindow(rig.w().form(), QorMPages::BindingRowsM10(build));
        if (build == settings::qorm::QorMBuild::B0212) ExpectRowsFitTheWindow(rig.w().form(), QorMPages::BindingRowsM12());
        for (const auto& version : settings::Profile(program).versions) {
            if (version.layout == settings::LayoutId::M10)
                ExpectRowsBindEveryField(QorMPages::BindingRowsM10(build), version, settings::SettingsBlockM10Table());
            else
                ExpectRowsBindEveryField(QorMPages::BindingRowsM12(), version, *settings::QorMTable(version.layout));
        }
    }
}

}  // namespace
}  // namespace qor::configurator::test
