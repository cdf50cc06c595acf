#pragma once
// The configuration-file commands of the six configurator windows: "Z&apisz do pliku"
// (miZapiszPlikClick) and "O&dczytaj z pliku" (miOdczytajPlikClick).
//
// A save validates and encodes, takes the file image at once, asks for the name and writes the
// image to a temporary file that replaces the target; a failure keeps the old file. A load reads
// the file into temporaries; header, record, block and window change only when the file is
// accepted. After an accepted load the window returns to the mode its connect button tells, and
// stays busy when a connection is being made or ended.
//
//   FileCommands files(window);
//   window.get<ui::MenuItem>("miZapiszPlik").onClick = [&] { files.miZapiszPlikClick(); };

#include "ui/Dialogs.h"

#include <string>
#include <string_view>

namespace qor::configurator {

class TMainForm;

class FileCommands {
public:
    static constexpr std::string_view kFilter = "Pliki typu konfiguracja Qor|*.qrk|Wszystkie pliki|*.*";
    static constexpr std::string_view kDefaultExt = "*.qrk";
    static constexpr std::string_view kStartFolder = ".";

    static constexpr std::string_view kSaved = "Zakończony zapis konfiguracji";
    static constexpr std::string_view kLoaded = "Zakończony odczyt konfiguracji";
    static constexpr std::string_view kSaveFailed = "Błąd zapisu konfiguracji";
    static constexpr std::string_view kReadFailed = "Błąd odczytu konfiguracji";

    explicit FileCommands(TMainForm& window);

    void miZapiszPlikClick();
    void miOdczytajPlikClick();

    // "Plik " + name without folder + " posiada atrybut: tylko do odczytu".
    static std::string ReadOnlyMessage(std::string_view path);

private:
    // The dialog's options; `lastName` is the name the dialog offers (its last choice).
    ui::FileDialogOptions DialogOptions(std::string& lastName) const;

    TMainForm& window_;
    // Each dialog remembers its own last name, as the window's two dialogs did.
    std::string saveName_;
    std::string openName_;
};

}  // namespace qor::configurator
