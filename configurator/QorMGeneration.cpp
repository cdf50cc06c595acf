#include "configurator/QorMGeneration.h"

#include "configurator/MainForm.h"
#include "platform/Cp1250.h"

namespace qor::configurator {

QorMGeneration::QorMGeneration(TMainForm& window, QorMDefaults defaults)
    : GenerationPages(window), defaults_(std::move(defaults)) {}

void QorMGeneration::BuildPages(std::span<ui::Panel* const> panels) {
    pages_ = std::make_unique<QorMPages>(window().form(), panels, window().dialogs(), defaults_);
}

void QorMGeneration::StartupRules(int group) {
    if (group == 1) pages_->FormCreateRules1();
    if (group == 2) pages_->FormCreateRules2();
}

void QorMGeneration::ClockTick(const LocalDateTime& now) { pages_->ClockTick(now); }

bool QorMGeneration::clockSelected() const { return pages_->clockSelected(); }

// The record names the chosen version at once, so a write to a module of another version is
// refused before any block of the wrong layout is sent.
void QorMGeneration::ApplyFirmwareVersion(int versionIndex) {
    GenerationPages::ApplyFirmwareVersion(versionIndex);
    pages_->ApplyFirmwareVersion(versionIndex);
    if (const auto* version = settings::Profile(settings::ProgramId::QorM0212).Version(versionIndex))
        window().setRecordVersion(cp1250::encode(version->identification));
}

void QorMGeneration::CopyBlockToControls(int versionIndex, settings::Bytes block) {
    pages_->CopyBlockToControls(versionIndex, block);
}

void QorMGeneration::CopyControlsToBlock(int versionIndex, settings::MutableBytes block) {
    pages_->CopyControlsToBlock(versionIndex, block);
}

std::unique_ptr<GenerationPages> MakeQorM0212Pages(TMainForm& window, QorMDefaults defaults) {
    return std::make_unique<QorMGeneration>(window, std::move(defaults));
}

}  // namespace qor::configurator
