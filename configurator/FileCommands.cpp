#include "configurator/FileCommands.h"

#include "configurator/MainForm.h"
#include "link/LinkCommands.h"
#include "platform/AtomicFile.h"
#include "settings/SettingsCodec.h"

#include <filesystem>
#include <optional>

namespace qor::configurator {

namespace {

using settings::ProgramId;

// The Qor-m windows and the Qor-sm window tell the engineer that the target is read-only before
// the save fails; the Qor3-sm, Qor4-sm and Qor2-sm windows report the failed save alone.
bool ReportsReadOnlyTarget(ProgramId id) {
    return id == ProgramId::QorM0212 || id == ProgramId::QorM0210 || id == ProgramId::QorSm;
}

// The Qor3-sm, Qor4-sm and Qor2-sm windows rebuild block, record and header from the window after
// a refused file.
bool ReencodesAfterRefusedFile(ProgramId id) {
    return id == ProgramId::Qor3Sm || id == ProgramId::Qor4Sm || id == ProgramId::Qor2Sm;
}

}  // namespace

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
    if (status == FileWriteStatus::ReadOnly && ReportsReadOnlyTarget(window_.traits().id))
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
    const settings::DecodeResult result = store.LoadFile(image, window_.pages());
    if (result != settings::DecodeResult::drAccepted) {
        // The reason quotes the file's own version string; the store kept its record.
        const std::string version = settings::LoadConfigFileImage(profile, image).front.versionString;
        dialogs.showError(settings::DecodeFailureMessage(result, profile.moduleName, version));
        if (ReencodesAfterRefusedFile(window_.traits().id)) window_.EncodeSettings();
        return;
    }
    dialogs.showInformation(kLoaded);
    // A connection being made or ended keeps the busy mode; its end sets the mode.
    const std::string caption = window_.connectButtonCaption();
    if (caption == link::LinkCommands::kCaptionDisconnect) window_.SetUiMode(UiMode::umConnected);
    else if (caption == link::LinkCommands::kCaptionConnect) window_.SetUiMode(UiMode::umIdle);
}

}  // namespace qor::configurator
