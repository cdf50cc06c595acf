// The binding rows of the sm windows against the window and the layouts: every row names a control
// the window's page tables build, of a kind its conversion reads and writes, and every field a
// layout's table fills is bound by a row or listed as not shown.

#include "configurator/qor2sm/Qor2SmPages.h"
#include "configurator/qor3sm/Qor3SmPages.h"
#include "configurator/qor4sm/Qor4SmPages.h"
#include "configurator/qorsm/QorSmPages.h"
#include "settings/sm/Qor2SmBlocks.h"
#include "settings/sm/Qor3SmBlocks.h"
#include "settings/sm/Qor4SmBlocks.h"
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

template <class Block>
void ExpectRowsBindTheWindow(ProgramId program, std::span<const sm::Row<Block>> rows,
                             const settings::FieldTable<Block>* (*tableOf)(settings::LayoutId)) {
    WindowRig rig(program);
    for (const auto& row : rows)
        for (int n = row.repeat ? 1 : 0; n <= row.repeat; ++n)
            EXPECT_TRUE(ControlFits(rig.w().form(), row.controlName(n), row.conv)) << row.controlName(n);

    for (const auto& version : settings::Profile(program).versions) {
        const settings::LayoutRow& layout = version.layoutRow();
        std::set<std::string> bound;
        for (const auto& row : rows)
            if (row.applies(layout)) bound.merge(FieldsOf(row));
        for (const auto& field : tableOf(version.layout)->rows) {
            if (field.kind == FieldKind::Reserved || field.kind == FieldKind::Kept || field.kind == FieldKind::CheckByte)
                continue;
            const std::string name(field.name);
            EXPECT_TRUE(bound.contains(name) || kNotShown.contains(name)) << version.identification << ": " << name;
        }
    }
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

}  // namespace
}  // namespace qor::configurator::test
