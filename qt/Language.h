#pragma once
// The programs speak Polish, Qt's own dialogs included (file dialogs, standard buttons): Qt's
// Polish translations are loaded from where Qt keeps them.

class QCoreApplication;

namespace qor::qt {

// Loads Qt's Polish translations into the application; false when none were found (the
// dialogs then show Qt's English texts).
bool installPolishTranslations(QCoreApplication& app);

}  // namespace qor::qt
