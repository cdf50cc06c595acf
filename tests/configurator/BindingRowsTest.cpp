// The binding rows of the six windows against the window and the layouts: every row names a
// control the window's page tables build, of a kind its conversion reads and writes; a list whose
// row stores its position takes no typed text; every field a layout's table fills is bound by a
// row or listed as not shown; and, in every version the window offers, an edit takes no more
// characters than the text field its row writes holds.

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
#include "platform/Cp1250.h"
#include "tests/configurator/WindowRig.h"

#include <set>
#include <utility>
#include <vector>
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

// The field names a hook row moves: its words split at ", ", "{n}" replaced by 1..repeat.
template <class Row>
std::set<std::string> HookFields(const Row& row) {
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

// The field-table rows a bound row moves in a layout it applies to, by number (0: unnumbered); a
// member the layout does not hold fails, naming the row.
template <class Owner, class Block>
std::vector<std::pair<int, const settings::FieldRow<Block>*>> MemberFields(const BindingRow<Owner, Block>& row,
                                                                           const settings::FieldTable<Block>& table) {
    std::vector<std::pair<int, const settings::FieldRow<Block>*>> out;
    if (!row.member) return out;
    for (int n = row.repeat ? 1 : 0; n <= row.repeat; ++n) {
        const auto* field = FieldOf(row, table, static_cast<std::size_t>(n ? n - 1 : 0));
        EXPECT_NE(field, nullptr) << table.layoutName << ": the member of row " << row.controlName(n)
                                  << " is no field of the layout";
        if (field) out.emplace_back(n, field);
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

// Every row names a control the window built, of a kind its conversion fits; a list whose entry
// is stored by its position takes no typed text, which would be stored as no entry.
template <class Owner, class Block>
void ExpectRowsFitTheWindow(const ui::Form& form, std::span<const BindingRow<Owner, Block>> rows) {
    for (const auto& row : rows)
        for (int n = row.repeat ? 1 : 0; n <= row.repeat; ++n) {
            EXPECT_TRUE(ControlFits(form, row.controlName(n), row.conv)) << row.controlName(n);
            const auto* list = dynamic_cast<const ui::ComboBox*>(form.find(row.controlName(n)));
            if (list && (row.conv == Conv::ListCode || row.conv == Conv::Speed)) {
                EXPECT_EQ(list->style(), ui::ComboStyle::DropDownList)
                    << row.controlName(n) << " stores its entry's position but takes typed text";
            }
        }
}

// In the version shown, every edit a row writes into a text field takes at most what the field
// holds before its NUL, counted in cp1250 bytes; a masked edit's fixed text likewise.
template <class Owner, class Block>
void ExpectLimitsFitTheFields(const ui::Form& form, std::span<const BindingRow<Owner, Block>> rows,
                              const settings::FirmwareVersion& version, const settings::FieldTable<Block>& table) {
    for (const auto& row : rows) {
        if (!row.applies(version.layoutRow())) continue;
        for (const auto& [n, field] : MemberFields(row, table)) {
            if (field->kind != FieldKind::Text) continue;
            const std::string name = row.controlName(n);
            const std::size_t holds = field->width - 1;
            if (const auto* mask = dynamic_cast<const ui::MaskEdit*>(form.find(name))) {
                EXPECT_LE(cp1250::encode(mask->text()).size(), holds)
                    << version.identification << ": " << name << " shows more than \"" << field->name << "\" holds";
            } else if (const auto* edit = dynamic_cast<const ui::Edit*>(form.find(name))) {
                const int limit = edit->maxLength();
                EXPECT_TRUE(limit > 0 && static_cast<std::size_t>(limit) <= holds)
                    << version.identification << ": " << name << " takes " << (limit ? std::to_string(limit) : "any number of")
                    << " characters, \"" << field->name << "\" holds " << holds;
            }
        }
    }
}

// Every field the version's layout table fills is bound by a row that applies to it, or not shown.
template <class Owner, class Block>
void ExpectRowsBindEveryField(std::span<const BindingRow<Owner, Block>> rows, const settings::FirmwareVersion& version,
                              const settings::FieldTable<Block>& table) {
    const settings::LayoutRow& layout = version.layoutRow();
    std::set<std::string> bound;
    for (const auto& row : rows) {
        if (!row.applies(layout)) continue;
        bound.merge(HookFields(row));
        for (const auto& [n, field] : MemberFields(row, table)) bound.emplace(field->name);
    }
    for (const auto& field : table.rows) {
        if (field.kind == FieldKind::Reserved || field.kind == FieldKind::Kept || field.kind == FieldKind::CheckByte)
            continue;
        const std::string name(field.name);
        EXPECT_TRUE(bound.contains(name) || kNotShown.contains(name)) << version.identification << ": " << name;
    }
}

// Each version the window's list offers, chosen as a person chooses it.
template <class Check>
void ForEachOfferedVersion(WindowRig& rig, ProgramId program, Check check) {
    auto& list = rig.combo("fcbWersja");
    for (int position = 0; position < static_cast<int>(list.items().size()); ++position) {
        if (list.itemIndex() != position) {
            ASSERT_TRUE(list.userChoose(position));
        }
        check(settings::Profile(program).versions[static_cast<std::size_t>(position)]);
    }
}

template <class Block>
void ExpectRowsBindTheWindow(ProgramId program, std::span<const sm::Row<Block>> rows,
                             const settings::FieldTable<Block>* (*tableOf)(settings::LayoutId)) {
    WindowRig rig(program);
    ExpectRowsFitTheWindow(rig.w().form(), rows);
    for (const auto& version : settings::Profile(program).versions)
        ExpectRowsBindEveryField(rows, version, *tableOf(version.layout));
    ForEachOfferedVersion(rig, program, [&](const settings::FirmwareVersion& version) {
        ExpectLimitsFitTheFields(rig.w().form(), rows, version, *tableOf(version.layout));
    });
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
        ForEachOfferedVersion(rig, program, [&](const settings::FirmwareVersion& version) {
            if (version.layout == settings::LayoutId::M10)
                ExpectLimitsFitTheFields(rig.w().form(), QorMPages::BindingRowsM10(build), version,
                                         settings::SettingsBlockM10Table());
            else
                ExpectLimitsFitTheFields(rig.w().form(), QorMPages::BindingRowsM12(), version,
                                         *settings::QorMTable(version.layout));
        });
    }
}

}  // namespace
}  // namespace qor::configurator::test
