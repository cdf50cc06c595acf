/*
 * Builds the Qor-m defaults. Environment variables replace the SIM PIN and any preset's login only
 * when they pass their checks.
 */
#include "configurator/qorm/QorMDefaults.h"

#include "configurator/ConfiguratorDefaults.h"

#include <cstdlib>

namespace qor::configurator::qorm {

bool IsPresetLogin(const std::string& login) { return IsPlainToken(login, 20); }

QorMDefaults LoadQorMDefaults() {
    QorMDefaults d;
    if (const char* pin = std::getenv("QOR_M_DEFAULT_PIN"); pin && IsDefaultPin(pin)) d.defaultPin = pin;
    const auto login = [&](const char* variable, OperatorPreset& a, OperatorPreset& b) {
        const char* v = std::getenv(variable);
        // If a variable is unset or fails the check, the built-in login stays.
        if (!v || !IsPresetLogin(v)) return;
        // One value sets both user and password of that operator in both builds. For example,
        // QOR_M_PRESET_ERA_LOGIN changes the Era entries of presets0212 and presets0210.
        a.user = a.password = b.user = b.password = v;
    };
    login("QOR_M_PRESET_TPSA_LOGIN", d.presets0212.pstn, d.presets0210.pstn);
    login("QOR_M_PRESET_ORANGE_LOGIN", d.presets0212.gsm[0], d.presets0210.gsm[0]);
    login("QOR_M_PRESET_ERA_LOGIN", d.presets0212.gsm[1], d.presets0210.gsm[1]);
    login("QOR_M_PRESET_PLUS_LOGIN", d.presets0212.gsm[2], d.presets0210.gsm[2]);
    return d;
}

}  // namespace qor::configurator::qorm
