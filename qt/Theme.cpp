/*
 * Sets the application-wide look in one call, which fixes it in four steps. It picks the Fusion
 * style and starts from Fusion's standard palette with a few roles recoloured. Then it sets a
 * condensed sans font in pixels and adds a style sheet that restyles buttons, edits, group boxes,
 * tabs, tables and the menu bar.
 */
#include "qt/Theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace qor::qt {

namespace {

// Frames named qorTabPane, qorStatusBar and qorPanel get their borders only through these
// object-name selectors, so a frame needs that exact name to be styled.
constexpr const char* kStyleSheet = R"(
QPushButton {
    background: #f5f7fa; border: 1px solid #a9b3bf; border-radius: 3px; padding: 1px 8px;
}
QPushButton:hover { background: #e8f0fb; border-color: #5b8fd1; }
QPushButton:pressed { background: #d4e3f7; }
QPushButton:default { border: 1px solid #3b78c4; }
QPushButton:disabled { color: #9aa3ad; border-color: #d0d5db; background: #f3f4f6; }
QLineEdit, QPlainTextEdit {
    background: #ffffff; border: 1px solid #b6bfca; border-radius: 2px; padding: 0px 3px;
    selection-background-color: #3b78c4;
}
QLineEdit:focus, QPlainTextEdit:focus { border-color: #3b78c4; }
QLineEdit:disabled, QPlainTextEdit:disabled { background: #f1f3f5; color: #8d96a0; }
QLineEdit:read-only { background: #f7f8fa; }
QGroupBox {
    border: 1px solid #c8cfd8; border-radius: 4px; margin-top: 7px;
}
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #1f3c66; }
QTabWidget::pane, QFrame#qorTabPane { border: 1px solid #c8cfd8; background: #fbfcfd; }
QTabBar::tab {
    background: #eef1f5; border: 1px solid #c8cfd8; border-bottom: none; padding: 3px 5px;
    margin-right: 1px; border-top-left-radius: 3px; border-top-right-radius: 3px;
}
QTabBar::tab:selected { background: #fbfcfd; color: #1f3c66; }
QTabBar::tab:disabled { color: #9aa3ad; }
QFrame#qorStatusBar { background: #eef1f5; border-top: 1px solid #c8cfd8; }
QFrame#qorStatusBar QLabel { border-right: 1px solid #c8cfd8; padding: 0px 1px; font-size: 11px; }
QFrame#qorPanel { border: 1px solid #d3d9e0; }
QTableWidget { background: #ffffff; gridline-color: #e1e5ea; border: 1px solid #b6bfca; }
QHeaderView::section { background: #eef1f5; border: none; border-right: 1px solid #d3d9e0;
    border-bottom: 1px solid #c8cfd8; padding: 1px 4px; }
QMenuBar { background: #f5f7fa; border-bottom: 1px solid #d3d9e0; }
)";

}  // namespace

void applyTheme(QApplication& app) {
    app.setStyle(QStyleFactory::create("Fusion"));
    // Starting from the style's standard palette keeps Fusion's colours for every role not set
    // below.
    QPalette p = app.style()->standardPalette();
    p.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xf8));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Button, QColor(0xf5, 0xf7, 0xfa));
    p.setColor(QPalette::Highlight, QColor(0x3b, 0x78, 0xc4));
    const QColor ink(0x1e, 0x24, 0x2b), grey(0x8d, 0x96, 0xa0);
    // Text stays the same ink whether the window is active or not; only disabled text turns grey.
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, ink);
        p.setColor(QPalette::Inactive, role, ink);
        p.setColor(QPalette::Disabled, role, grey);
    }
    app.setPalette(p);
    // The old layouts were drawn for a narrow 8-point font: a condensed face keeps labels clear of
    // the controls beside them.
    QFont font;
    // The families are tried in order, so a system without the condensed face falls back to the
    // regular one.
    font.setFamilies({"DejaVu Sans Condensed", "DejaVu Sans"});
    // A pixel size, not a point size, keeps the glyphs the same size in pixels on any screen
    // density, matching the pixel layouts.
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
    // The sheet is applied last; for the widgets it names, its rules override the palette colours
    // set above.
    app.setStyleSheet(kStyleSheet);
}

}  // namespace qor::qt
