#include "configurator/FileCommands.h"

#include "configurator/MainForm.h"
#include "link/LinkCommands.h"
#include "platform/AtomicFile.h"
#include "settings/SettingsCodec.h"

#include <filesystem>
#include <optional>

namespace qor::configurator {

FileCommands::FileCommands(TMainForm& window) : window_(window) {}

std::string FileCommands::ReadOnlyMessage(std::string_view path) {
    return "Plik " + std::filesystem::path(path).filename().string() + " posiada atrybut: tylko do odczytu";
}

ui::FileDialogOptions FileCommands::DialogOptions(std::string& lastName) const {
    const auto& profile = window_.store().profile();
    // The Qor-m 02.12 window names the file by the selected version before every dialog.
    lastName = std::string(settings::DefaultFileName(profile, window_.versionPosition(), lastName));
    ui::FileDialogOptions options;
    options.filter = std::string(kFilter);
    options.startFolder = std::string(kStartFolder);
    options.fileName = lastName;
    options.defaultExt = std::string(kDefaultExt);
    return options;
}

void FileCommands::miZapiszPlikClick() {
    if (!window_.ValidateSettings()) return;  // the error box has listed the faults
    window_.EncodeSettings();
    // The snapshot is taken now: the dialog is modal, but the link may read a block meanwhile.
    const std::vector<std::uint8_t> image = window_.store().FileImage();
    ui::Dialogs& dialogs = window_.dialogs();
    const std::optional<std::string> path = dialogs.saveFileName(DialogOptions(saveName_));
    if (!path) return;
    saveName_ = *path;

    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    const FileWriteStatus status = WriteFileAtomically(*path, bytes);
    if (status == FileWriteStatus::ReadOnly && window_.traits().reportsReadOnlyTarget)
        dialogs.showError(ReadOnlyMessage(*path));
    if (status != FileWriteStatus::Written) {
        dialogs.showError(kSaveFailed);
        return;
    }
    dialogs.showInformation(kSaved);
}

void FileCommands::miOdczytajPlikClick() {
    ui::Dialogs& dialogs = window_.dialogs();
    const std::optional<std::string> path = dialogs.openFileName(DialogOptions(openName_));
    if (!path) return;
    openName_ = *path;

    settings::SettingsStore& store = window_.store();
    const auto& profile = store.profile();
    // Nothing after the largest block is ever read.
    const auto bytes = ReadFileHead(*path, settings::kFileBlockOffset + profile.blockCapacity);
    if (!bytes) {
        dialogs.showError(kReadFailed);
        return;
    }
    const settings::Bytes image(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    const settings::DecodeResult result = window_.LoadSettingsFile(image);
    if (result != settings::DecodeResult::drAccepted) {
        // The reason quotes the file's own version string; the store kept its record.
        const std::string version = settings::LoadConfigFileImage(profile, image).front.versionString;
        dialogs.showError(settings::DecodeFailureMessage(result, profile.moduleName, version));
        if (window_.traits().reencodesAfterRefusedFile) window_.EncodeSettings();
        return;
    }
    dialogs.showInformation(kLoaded);
    // A connection being made or ended keeps the busy mode; its end sets the mode.
    const std::string caption = window_.connectButtonCaption();
    if (caption == link::LinkCommands::kCaptionDisconnect) window_.SetUiMode(UiMode::umConnected);
    else if (caption == link::LinkCommands::kCaptionConnect) window_.SetUiMode(UiMode::umIdle);
}

}  // namespace qor::configurator
