#include "configurator/qorsm/QorSmPages.h"

#include "configurator/MainForm.h"

#include <algorithm>

namespace qor::configurator::qorsm {

namespace {

// What the modem-handling mode enables (the PIN has its own rule).
constexpr std::string_view kModemControls[] = {"fcbModemHaslo",   "feModemInitString", "fcbModemPredkosc",
                                               "fseiModemDzwonki", "lDostepNahaslo",    "lStringInicjujacy",
                                               "lPredkoscModemu", "lbits",             "lLiczbaDzwonkow"};
// The modem mode whose PIN can be edited in the versions that offer the edit.
constexpr int kGsmMode = 2;

}  // namespace

void QorSmPages::UpdateModemParamControls() {
    const int mode = get<ui::ComboBox>("fcbObslugaModemu").itemIndex();
    auto& pin = get<ui::MaskEdit>("fmeModemPin");
    auto& pinLabel = get<ui::Label>("lNumerPin");
    if (mode == 0) {
        for (std::string_view name : kModemControls) get<ui::Control>(name).setEnabled(false);
        pin.setEnabled(false);
        pinLabel.setEnabled(false);
        return;
    }
    for (std::string_view name : kModemControls) get<ui::Control>(name).setEnabled(true);
    if (const settings::FirmwareVersion* version = selectedVersion(); version && version->pinEdit) {
        pin.setEnabled(mode == kGsmMode);
        pinLabel.setEnabled(mode == kGsmMode);
    } else {
        pin.setEnabled(false);
    }
}

}  // namespace qor::configurator::qorsm
