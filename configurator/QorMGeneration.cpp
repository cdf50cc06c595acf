#include "configurator/QorMGeneration.h"

#include "configurator/MainForm.h"
#include "platform/Cp1250.h"
#include "settings/SettingsCodec.h"

namespace qor::configurator {

QorMGeneration::QorMGeneration(TMainForm& window, QorMDefaults defaults, settings::qorm::QorMBuild build)
    : GenerationPages(window), defaults_(std::move(defaults)), build_(build) {}

void QorMGeneration::BuildPages(std::span<ui::Panel* const> panels) {
    pages_ = std::make_unique<QorMPages>(window().form(), panels, window().dialogs(), defaults_, build_);
}

void QorMGeneration::StartupRules(int group) {
    if (group == 1) pages_->FormCreateRules1();
    if (group == 2) pages_->FormCreateRules2();
}

void QorMGeneration::ClockTick(const LocalDateTime& now) { pages_->ClockTick(now); }

bool QorMGeneration::clockSelected() const { return pages_->clockSelected(); }

// The buffer must hold a block of the selected version: after a read from the module it is the
// module's block, otherwise the last one read, loaded or built.
void QorMGeneration::Validate(ErrorList& errors) {
    const auto& store = window().store();
    std::optional<std::uint16_t> selected;
    std::uint16_t inBuffer = 0;
    // The 02.10 build knows one layout and tests it whatever the list shows.
    const int position = build_ == settings::qorm::QorMBuild::B0210 ? 0 : SelectedVersion();
    if (const auto* version = store.profile().Version(position)) {
        selected = version->memoryIdentifier;
        inBuffer = settings::ReadMemoryIdentifier(*version, store.buffer());
    }
    pages_->Validate(errors, inBuffer, selected);
}

std::uint8_t QorMGeneration::ShowModuleClock(std::span<const std::uint8_t> frame) {
    return pages_->ShowModuleClock(frame);
}

std::array<std::uint8_t, 7> QorMGeneration::BuildClockFrame() { return pages_->BuildClockFrame(); }

// The record names the chosen version at once, so a write to a module of another version is
// refused before any block of the wrong layout is sent.
void QorMGeneration::ApplyFirmwareVersion(int versionIndex) {
    GenerationPages::ApplyFirmwareVersion(versionIndex);
    pages_->ApplyFirmwareVersion(versionIndex);
    if (const auto* version = window().store().profile().Version(versionIndex)) {
        window().setRecordVersion(cp1250::encode(version->identification));
        // The 02.10 build writes its identifier with every encoding only.
        if (build_ == settings::qorm::QorMBuild::B0212) window().store().WriteBufferIdentifier(*version);
    }
}

void QorMGeneration::CopyBlockToControls(int versionIndex, settings::Bytes block) {
    pages_->CopyBlockToControls(versionIndex, block);
}

void QorMGeneration::CopyControlsToBlock(int versionIndex, settings::MutableBytes block) {
    pages_->CopyControlsToBlock(versionIndex, block);
}

std::unique_ptr<GenerationPages> MakeQorM0212Pages(TMainForm& window, QorMDefaults defaults) {
    return std::make_unique<QorMGeneration>(window, std::move(defaults), settings::qorm::QorMBuild::B0212);
}

std::unique_ptr<GenerationPages> MakeQorM0210Pages(TMainForm& window, QorMDefaults defaults) {
    return std::make_unique<QorMGeneration>(window, std::move(defaults), settings::qorm::QorMBuild::B0210);
}

}  // namespace qor::configurator
