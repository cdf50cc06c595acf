// No field of the eleven windows answers a drag as a move: every field a drag can reach (every
// edit, masked edit, list's typed text, spin edit and memo on every page of every version, every
// cell editor of the monitors' tables) gets the drag-enter, drag-move and drop the window system
// delivers for a text dragged from another program that proposes a move, and answers each with a
// copy or ignores it. A source told "move" deletes the text it dragged, of which the field took a
// part or nothing. The real drag between two processes runs in tests/e2e/DropE2ETest.cpp.
#include "configurator/MainForm.h"
#include "tests/qtio/LoopRun.h"
#include "monitor/MonitorWindow.h"
#include "platform/VirtualEventLoop.h"
#include "qt/FormView.h"
#include "qt/MaskLineEdit.h"
#include "tests/TempFolder.h"
#include "tests/configurator/WindowRig.h"
#include "tests/monitor/MaskedCells.h"
#include "tests/sim/SimLine.h"
#include "ui/PropertyGrid.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qor::qt {
namespace {

using settings::ProgramId;

// The dragged texts: one most fields take, one no field takes (cp1250 has no snowman).
const char* const kTaken = "1";
const char* const kRefused = "\u2603";

// The answers the fields gave, by the kind of field.
struct Tally {
    std::map<std::string, int> copies;   // drops taken as a copy
    std::map<std::string, int> reached;  // fields the drag reached
    std::vector<std::string> wrong;      // an answer other than a copy or an ignore
};

// An event of a drag whose source proposes a move, as Qt's own text editors do; Qt proposes a
// copy for a drag it makes up.
template <class Event>
class MoveProposed : public Event {
public:
    template <class... Args>
    explicit MoveProposed(Args&&... args) : Event(std::forward<Args>(args)...) {
        if (this->m_actions & Qt::MoveAction) this->m_defaultAction = this->m_dropAction = Qt::MoveAction;
    }
};

// The widget Qt hands the drag at this point of the window: the nearest that takes drops.
QWidget* dropTargetAt(QWidget* window, const QPoint& inWindow) {
    QWidget* w = window->childAt(inWindow);
    if (!w) w = window;
    while (w && !w->isWindow() && !w->acceptDrops()) w = w->parentWidget();
    return w && w->acceptDrops() ? w : nullptr;
}

std::string kindOf(QWidget* target) {
    if (qobject_cast<QPlainTextEdit*>(target->parentWidget())) return "memo";
    auto* line = qobject_cast<MaskLineEdit*>(target);
    if (!line) return std::string("other: ") + target->metaObject()->className();
    const bool masked = !line->mask().empty();
    for (QWidget* p = line->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QTableWidget*>(p)) return masked ? "masked cell editor" : "text cell editor";
    if (qobject_cast<QComboBox*>(line->parentWidget())) return "list's typed text";
    if (masked) return "masked edit";
    return line->echoMode() == QLineEdit::Password ? "password edit" : "edit";
}

// Where a drop on the field goes: before a line's first character (the text of a cell may end
// before the middle of its editor), elsewhere the middle.
QPoint dropPoint(QWidget* field) {
    auto* line = qobject_cast<QLineEdit*>(field);
    if (!line) return field->rect().center();
    const int y = line->height() / 2;
    for (int x = 0; x < line->width(); ++x)
        if (line->cursorPositionAt(QPoint(x, y)) == 0) return {x, y};
    return {2, y};
}

// A text dragged from another program onto `field` and dropped there, as the
// window system delivers it: a drag-enter, a drag-move pre-set to the entry's answer, the drop
// offering only that answer (X11 drops offer what the last move was answered). `kind` names the
// field where no widget takes the drag.
void dragOver(QWidget* field, const std::string& kind, const QString& text, Qt::DropActions offered,
              const std::string& where, Tally& tally) {
    QWidget* window = field->window();
    const QPoint point = field->mapTo(window, dropPoint(field));
    QWidget* target = dropTargetAt(window, point);
    ++tally.reached[kind];
    if (!target) return;  // Qt ignores the drag
    const std::string named = where + " (" + kindOf(target) + ")";
    auto answered = [&](const char* step, const QDropEvent& e) {
        if (e.isAccepted() && e.dropAction() != Qt::CopyAction)
            tally.wrong.push_back(named + ": " + step + " answered " +
                                  std::to_string(static_cast<int>(e.dropAction())));
        return e.isAccepted();
    };
    QMimeData data;
    data.setText(text);
    const QPoint at = target->mapFrom(window, point);
    MoveProposed<QDragEnterEvent> enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!answered("drag-enter", enter)) return;  // Qt sends this widget nothing more
    MoveProposed<QDragMoveEvent> move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(enter.dropAction());
    move.accept();
    QApplication::sendEvent(target, &move);
    if (!answered("drag-move", move)) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return;
    }
    MoveProposed<QDropEvent> drop(QPointF(at), move.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    if (answered("drop", drop)) ++tally.copies[kindOf(target)];
}

std::string kindOf(const ui::Control& c) {
    if (dynamic_cast<const ui::MaskEdit*>(&c)) return "masked edit";
    if (dynamic_cast<const ui::Edit*>(&c)) return "edit";
    if (dynamic_cast<const ui::ComboBox*>(&c)) return "list";
    if (dynamic_cast<const ui::SpinEdit*>(&c)) return "spin edit";
    if (dynamic_cast<const ui::Memo*>(&c)) return "memo";
    return {};
}

// Every field the window shows now, then every cell editor of the tables it shows.
void dragOverEveryField(const ui::Form& form, FormView& view, const std::string& where, const QString& text,
                        Qt::DropActions offered, Tally& tally) {
    for (ui::Control* c : form.controls()) {
        QWidget* w = view.widgetOf(*c);
        if (!w || !w->isVisible()) continue;
        if (const std::string kind = kindOf(*c); !kind.empty())
            dragOver(w, kind, text, offered, where + c->name(), tally);
        auto* grid = dynamic_cast<ui::PropertyGrid*>(c);
        if (!grid) continue;
        auto* table = qobject_cast<QTableWidget*>(w);
        ASSERT_NE(table, nullptr);
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QModelIndex index = table->model()->index(r, 1);
            const Qt::ItemFlags flags = table->model()->flags(index);
            if (!(flags & Qt::ItemIsEditable) || !(flags & Qt::ItemIsEnabled)) continue;
            table->edit(index);
            QWidget* editor = table->indexWidget(index);
            if (!editor) {
                ADD_FAILURE() << where << grid->name() << " row " << r << ": no editor opened";
                continue;
            }
            const ui::PropertyRow& row = grid->row(r);
            const std::string kind = row.editMode == ui::EditMode::PickList   ? "pick-list cell"
                                     : row.editMode == ui::EditMode::SpinEdit ? "spin cell"
                                     : row.editMask.empty()                   ? "text cell"
                                                                              : "masked cell";
            dragOver(editor, kind, text, offered, where + grid->name() + " row " + std::to_string(r), tally);
            emit table->itemDelegateForColumn(1)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        }
    }
}

// Each drag over every field of every window, pages and versions turned by the person.
Tally dragOverElevenWindows(const QString& text, Qt::DropActions offered) {
    Tally tally;
    for (ProgramId id : {ProgramId::QorM0212, ProgramId::QorM0210, ProgramId::QorSm, ProgramId::Qor2Sm,
                         ProgramId::Qor3Sm, ProgramId::Qor4Sm}) {
        configurator::test::WindowRig rig(id);
        FormView view(rig.w().form());
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view, qor::test::kPatienceMs));
        auto& versions = rig.combo("fcbWersja");
        auto& tabs = rig.get<ui::TabControl>("ftcParametry");
        for (int v = 0; v < static_cast<int>(versions.items().size()); ++v) {
            versions.userChoose(v);
            for (int t = 0; t < static_cast<int>(tabs.tabs().size()); ++t) {
                tabs.userSelectTab(t);
                dragOverEveryField(rig.w().form(), view, rig.w().form().name() + " " + versions.text() + " tab " +
                                                            std::to_string(t) + ": ", text, offered, tally);
            }
        }
    }
    const qor::test::TempFolder folder(qor::test::TempFolder::Enter::Yes);  // default.ini
    for (monitor::BuildId id : {monitor::BuildId::V207, monitor::BuildId::V205b, monitor::BuildId::V204,
                                monitor::BuildId::V103, monitor::BuildId::V102}) {
        VirtualEventLoop loop;
        sim::SimPortBank bank(loop);
        ui::ScriptedDialogs dialogs;
        monitor::MonitorWindow window(loop, id, dialogs, bank.makeBackend(), bank.makeBackend());
        FormView view(window.form());
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view, qor::test::kPatienceMs));
        for (ui::Control* c : window.form().controls()) {
            auto* sheet = dynamic_cast<ui::TabSheet*>(c);
            if (!sheet || !sheet->tabVisible()) continue;
            monitor::showPageOf(*sheet);
            dragOverEveryField(window.form(), view, window.build().version + " " + sheet->caption() + ": ", text,
                               offered, tally);
        }
    }
    return tally;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

TEST(DropAnswers, NoFieldOfTheElevenWindowsAnswersAMove) {
    Tally taken = dragOverElevenWindows(kTaken, Qt::CopyAction | Qt::MoveAction);
    EXPECT_TRUE(taken.wrong.empty()) << Lines(taken.wrong);
    // Every kind of field was reached; those that take a digit took it as a copy.
    for (const char* kind : {"masked edit", "edit", "list", "spin edit", "memo", "text cell", "masked cell",
                             "spin cell", "pick-list cell"})
        EXPECT_GT(taken.reached[kind], 0) << kind;
    for (const char* kind : {"masked edit", "edit", "password edit", "list's typed text", "text cell editor",
                             "masked cell editor"})
        EXPECT_GT(taken.copies[kind], 0) << kind;
    // The memos are shown only, the spin edits take no drop: none took one.
    std::set<std::string> copied;
    for (const auto& [kind, n] : taken.copies)
        if (n > 0) copied.insert(kind);
    EXPECT_EQ(copied, (std::set<std::string>{"masked edit", "edit", "password edit", "list's typed text",
                                             "text cell editor", "masked cell editor"}));

    // A text no field takes, and a source that offers only a move: every answer an ignore.
    for (const auto& [text, offered] : {std::pair{kRefused, Qt::DropActions(Qt::CopyAction | Qt::MoveAction)},
                                        std::pair{kTaken, Qt::DropActions(Qt::MoveAction)}}) {
        SCOPED_TRACE(std::string(text) + " offered " + std::to_string(offered.toInt()));
        const Tally refused = dragOverElevenWindows(QString::fromUtf8(text), offered);
        EXPECT_TRUE(refused.wrong.empty()) << Lines(refused.wrong);
        EXPECT_TRUE(refused.copies.empty());
    }
}

}  // namespace
}  // namespace qor::qt
