#pragma once
// The Qor-m generation plugged into the common frame, for both builds: the frame's version list
// and link controls, and QorMPages for the four parameter pages, their rules, validation, the
// module clock and the block binding.
//
//   TMainForm window(Traits(ProgramId::QorM0212), loop, backend, dialogs, clock, defaults,
//                    [](TMainForm& w) { return MakeQorM0212Pages(w); });   // or MakeQorM0210Pages

#include "configurator/GenerationPages.h"
#include "configurator/QorMDefaults.h"
#include "configurator/QorMPages.h"

#include <memory>

namespace qor::configurator {

class QorMGeneration : public GenerationPages {
public:
    QorMGeneration(TMainForm& window, QorMDefaults defaults, settings::qorm::QorMBuild build);

    // The pages, once BuildPages has run.
    QorMPages& qorm() { return *pages_; }

    void BuildPages(std::span<ui::Panel* const> panels) override;
    void StartupRules(int group) override;
    void ClockTick(const LocalDateTime& now) override;
    bool clockSelected() const override;
    void Validate(ErrorList& errors) override;
    std::uint8_t ShowModuleClock(std::span<const std::uint8_t> frame) override;
    std::array<std::uint8_t, 7> BuildClockFrame() override;

    void ApplyFirmwareVersion(int versionIndex) override;
    void CopyBlockToControls(int versionIndex, settings::Bytes block) override;
    void CopyControlsToBlock(int versionIndex, settings::MutableBytes block) override;

private:
    QorMDefaults defaults_;
    settings::qorm::QorMBuild build_;
    std::unique_ptr<QorMPages> pages_;
};

std::unique_ptr<GenerationPages> MakeQorM0212Pages(TMainForm& window, QorMDefaults defaults = LoadQorMDefaults());
std::unique_ptr<GenerationPages> MakeQorM0210Pages(TMainForm& window, QorMDefaults defaults = LoadQorMDefaults());

}  // namespace qor::configurator
