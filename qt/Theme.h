#pragma once
// The programs' look: Qt's Fusion style with a light, flat palette and a font with Polish
// diacritics, sized so that the old pixel layouts fit.

class QApplication;

namespace qor::qt {

void applyTheme(QApplication& app);

}  // namespace qor::qt
