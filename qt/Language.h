#pragma once
// The programs speak Polish, Qt's own dialogs included: their texts (file dialogs, standard
// buttons) from Qt's Polish translations, every date and number in the Polish locale, whatever
// language the machine is set to.

#include <functional>

class QApplication;
class QCoreApplication;

namespace qor::qt {

// The start every program shares: the Polish locale, the application, Qt's Polish texts and the
// theme; then `run` builds the window and runs the loop, and its result is the program's.
int runProgram(int& argc, char** argv, const std::function<int(QApplication&)>& run);

// Loads Qt's Polish translations into the application; false when none were found (the
// dialogs then show Qt's English texts).
bool installPolishTranslations(QCoreApplication& app);

}  // namespace qor::qt
