// Every list, edit and spin edit of the six configurator windows, and every cell of the monitor's
// grids, measured against the font the front end draws with: a list holds its longest entry
// beside its drop button, an edit the text its field stores (a mask's whole text, maxLength
// characters at the font's average width), a grid its labels and values.
#include "tests/TempFolder.h"
#include "configurator/MainForm.h"
#include "monitor/MonitorWindow.h"
#include "qt/FormView.h"
#include "tests/configurator/WindowRig.h"
#include "ui/PropertyGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>


namespace qor::qt {
namespace {

namespace fs = std::filesystem;
using settings::ProgramId;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Text room of a line edit: its contents rectangle less the edit's own margins and the caret.
int LineEditRoom(QLineEdit* edit) {
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    const QMargins m = edit->textMargins();
    return r.width() - m.left() - m.right() - 2 * 2 - 1;
}

// Text room of a list's field beside its drop button, at the list's size.
int ComboRoom(QComboBox* combo) {
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.rect = combo->rect();
    opt.editable = combo->isEditable();
    opt.frame = true;
    opt.subControls = QStyle::SC_All;
    const QRect r = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    // A list draws its text one pixel in from each side; a typed-text list holds a line edit there.
    return r.width() - (combo->isEditable() ? 2 * 2 : 2);
}

int SpinRoom(QSpinBox* spin) {
    QStyleOptionSpinBox opt;
    opt.initFrom(spin);
    opt.rect = spin->rect();
    opt.frame = true;
    opt.subControls = QStyle::SC_All;
    const QRect r = spin->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, spin);
    return r.width() - 2 * 2 - 1;
}

// The mask's whole text with every input position filled by its widest digit.
QString FilledMask(const ui::EditMask& mask) {
    ui::EditMask::Cells cells = mask.emptyCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!mask.positions()[i].literal) cells[i] = "0";
    return q(mask.editText(cells));
}

constexpr int kWholeUpTo = 12;

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

// One line per control too narrow for what it holds: name, width, the room it needs.
std::vector<std::string> TooNarrow(const ui::Form& form, const FormView& view) {
    std::vector<std::string> out;
    auto report = [&](const ui::Control& c, const QString& text, int needed, int room) {
        if (needed > room)
            out.push_back(c.name() + " (" + std::to_string(c.width()) + " px) \"" + text.toStdString() + "\" needs " +
                          std::to_string(needed - room) + " px more");
    };
    for (const ui::Control* c : form.controls()) {
        QWidget* w = view.widgetOf(*c);
        if (!w) continue;
        const QFontMetrics fm(w->font());
        if (const auto* combo = dynamic_cast<const ui::ComboBox*>(c)) {
            auto* box = qobject_cast<QComboBox*>(w);
            const int room = ComboRoom(box);
            for (const auto& item : combo->items()) report(*c, q(item), fm.horizontalAdvance(q(item)), room);
        } else if (const auto* masked = dynamic_cast<const ui::MaskEdit*>(c); masked && !masked->editMask().empty()) {
            const QString text = FilledMask(masked->editMask());
            report(*c, text, fm.horizontalAdvance(text), LineEditRoom(qobject_cast<QLineEdit*>(w)));
        } else if (const auto* edit = dynamic_cast<const ui::Edit*>(c)) {
            // Values read at a glance (numbers, prefixes, extensions, ports) show whole; longer
            // texts (names, addresses, init strings) scroll in their edit, as they always did.
            if (edit->maxLength() <= 0 || edit->maxLength() > kWholeUpTo) continue;
            report(*c, QString("%1 characters").arg(edit->maxLength()), edit->maxLength() * fm.averageCharWidth(),
                   LineEditRoom(qobject_cast<QLineEdit*>(w)));
        } else if (const auto* spin = dynamic_cast<const ui::SpinEdit*>(c)) {
            if (spin->minValue() == spin->maxValue()) continue;
            for (int v : {spin->minValue(), spin->maxValue()}) {
                const QString text = QString::number(v);
                report(*c, text, fm.horizontalAdvance(text), SpinRoom(qobject_cast<QSpinBox*>(w)));
            }
        }
    }
    return out;
}

class ConfiguratorWidths : public ::testing::TestWithParam<ProgramId> {};

TEST_P(ConfiguratorWidths, EveryListAndEditHoldsWhatItShowsInEveryVersion) {
    configurator::test::WindowRig rig(GetParam());
    FormView view(rig.w().form());
    auto& versions = rig.combo("fcbWersja");
    // Each version fills the lists its rules own (meter types, speeds, modes).
    for (int v = 0; v < static_cast<int>(versions.items().size()); ++v) {
        versions.userChoose(v);
        const auto narrow = TooNarrow(rig.w().form(), view);
        EXPECT_TRUE(narrow.empty()) << versions.items()[v] << ":" << Lines(narrow);
    }
    // A separator is a bare line: a text would be drawn beside it.
    int separators = 0;
    for (QAction* top : view.menuBar()->actions())
        for (QAction* item : top->menu()->actions())
            if (item->isSeparator()) {
                ++separators;
                EXPECT_EQ(item->text(), QString());
            }
    EXPECT_EQ(separators, 1);
}

INSTANTIATE_TEST_SUITE_P(SixConfigurators, ConfiguratorWidths,
                         ::testing::Values(ProgramId::QorM0212, ProgramId::QorM0210, ProgramId::QorSm, ProgramId::Qor2Sm,
                                           ProgramId::Qor3Sm, ProgramId::Qor4Sm),
                         [](const auto& info) { return std::string(settings::Profile(info.param).programName); });

// The monitor's grids: a label beside its tick in the label column; in the value column a mask's
// whole text or a pick list's longest entry beside the drop button its editor shows (free texts
// scroll in their editor).
class MonitorGridWidths : public ::testing::TestWithParam<monitor::BuildId> {};

TEST_P(MonitorGridWidths, EveryLabelAndValueFitsItsColumn) {
    // The window keeps its default.ini in the working folder.
    const qor::test::TempFolder folder(qor::test::TempFolder::Enter::Yes);
    {
        VirtualEventLoop loop;
        sim::SimPortBank bank(loop);
        ui::ScriptedDialogs dialogs;
        monitor::MonitorWindow window(loop, GetParam(), dialogs, bank.makeBackend(), bank.makeBackend());
        FormView view(window.form());
        std::vector<std::string> narrow;
        for (ui::Control* c : window.form().controls()) {
            auto* grid = dynamic_cast<ui::PropertyGrid*>(c);
            if (!grid) continue;
            auto* table = qobject_cast<QTableWidget*>(view.widgetOf(*grid));
            ASSERT_NE(table, nullptr);
            QStyle* style = table->style();
            const QFontMetrics fm(table->font());
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
            const int tick = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, table) + 2 * margin;
            const int valueWidth = grid->width() - 2 * table->frameWidth() - table->columnWidth(0);
            QComboBox probe;  // the pick-list editor at the cell's size
            probe.setFont(table->font());
            probe.resize(valueWidth, 18);
            const int pickRoom = ComboRoom(&probe);
            const int valueRoom = valueWidth - 2 * margin;
            auto check = [&](int r, const std::string& what, int needed, int room) {
                if (needed > room)
                    narrow.push_back(grid->name() + " row " + std::to_string(r) + " \"" + what + "\" needs " +
                                     std::to_string(needed - room) + " px more");
            };
            for (int r = 0; r < grid->rowCount(); ++r) {
                const ui::PropertyRow& row = grid->row(r);
                // The label cell as the table draws it: tick, margins and text, by its own delegate.
                QStyleOptionViewItem option;
                option.initFrom(table);
                option.font = table->font();
                const QModelIndex label = table->model()->index(r, 0);
                const int labelNeeds = table->itemDelegate()->sizeHint(option, label).width();
                check(r, row.label, std::max(labelNeeds, fm.horizontalAdvance(q(row.label)) + (row.tickShown ? tick : 0)),
                      table->columnWidth(0));
                for (const auto& item : row.pickList) check(r, item, fm.horizontalAdvance(q(item)), pickRoom);
                if (!row.editMask.empty()) {
                    const QString text = FilledMask(ui::EditMask(row.editMask));
                    check(r, text.toStdString(), fm.horizontalAdvance(text), valueRoom);
                }
            }
        }
        EXPECT_TRUE(narrow.empty()) << Lines(narrow);
    }
}

INSTANTIATE_TEST_SUITE_P(FiveBuilds, MonitorGridWidths,
                         ::testing::Values(monitor::BuildId::V207, monitor::BuildId::V205b, monitor::BuildId::V204,
                                           monitor::BuildId::V103, monitor::BuildId::V102),
                         [](const auto& info) { return "Build" + std::to_string(static_cast<int>(info.index)); });

}  // namespace
}  // namespace qor::qt
