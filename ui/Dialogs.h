#pragma once
// The service for every modal interaction of the programs. Each call returns when the box or
// dialog is closed; while it is open the event loop goes on (timers and the serial port run).
// All shown text is plain text, never markup. An empty caption shows the application's title.

#include <optional>
#include <string>
#include <string_view>

namespace qor::ui {

class Form;

struct FileDialogOptions {
    std::string caption;
    // Old notation: "Pliki typu konfiguracja Qor|*.qrk|Wszystkie pliki|*.*".
    std::string filter;
    std::string startFolder;   // "." = the working directory
    std::string fileName;      // offered name
    std::string defaultExt;    // "qrk" or "*.qrk"; added to a name typed without an extension
};

// What the About boxes show of the running system.
struct OsDescription {
    std::string name;          // e.g. "Debian GNU/Linux 12 (bookworm)"
    unsigned major = 0, minor = 0, build = 0;
    std::string servicePack;   // extra version text, may be empty
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Box with an error icon and OK.
    virtual void showError(std::string_view text, std::string_view caption = {}) = 0;
    // Box with an information icon and OK.
    virtual void showInformation(std::string_view text, std::string_view caption = {}) = 0;
    // Box with a question icon, Yes and No; Escape and the close box answer No. True for Yes.
    virtual bool askYesNo(std::string_view text, std::string_view caption = {}) = 0;
    // The chosen file's full path, or nothing when cancelled. The open dialog does not require
    // the file to exist; the save dialog never asks before replacing a file.
    virtual std::optional<std::string> openFileName(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> saveFileName(const FileDialogOptions& options) = 0;
    // Shows the form modally (form.open() first); returns its modal result when it is closed.
    virtual int showModal(Form& form) = 0;
    // Opens an http(s) or mailto URL with the desktop's opener; false when refused or failed.
    virtual bool openUrl(std::string_view url) = 0;
    virtual OsDescription operatingSystem() = 0;
};

}  // namespace qor::ui
