#pragma once
// The Qor-m 02.12 generation plugged into the common frame: the frame's version list and link
// controls, and QorMPages for the four parameter pages, their rules and the block binding.
//
//   TMainForm window(Traits(ProgramId::QorM0212), loop, backend, dialogs, clock, defaults,
//                    [](TMainForm& w) { return MakeQorM0212Pages(w); });

#include "configurator/GenerationPages.h"
#include "configurator/QorMDefaults.h"
#include "configurator/QorMPages.h"

#include <memory>

namespace qor::configurator {

class QorMGeneration : public GenerationPages {
public:
    QorMGeneration(TMainForm& window, QorMDefaults defaults);

    // The pages, once BuildPages has run.
    QorMPages& qorm() { return *pages_; }

    void BuildPages(std::span<ui::Panel* const> panels) override;
    void StartupRules(int group) override;
    void ClockTick(const LocalDateTime& now) override;
    bool clockSelected() const override;

    void ApplyFirmwareVersion(int versionIndex) override;
    void CopyBlockToControls(int versionIndex, settings::Bytes block) override;
    void CopyControlsToBlock(int versionIndex, settings::MutableBytes block) override;

private:
    QorMDefaults defaults_;
    std::unique_ptr<QorMPages> pages_;
};

std::unique_ptr<GenerationPages> MakeQorM0212Pages(TMainForm& window, QorMDefaults defaults = LoadQorMDefaults());

}  // namespace qor::configurator
