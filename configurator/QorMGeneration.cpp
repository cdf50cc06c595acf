#include "configurator/QorMGeneration.h"

#include "configurator/MainForm.h"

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

void QorMGeneration::ApplyFirmwareVersion(int versionIndex) {
    GenerationPages::ApplyFirmwareVersion(versionIndex);
    pages_->ApplyFirmwareVersion(versionIndex);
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
