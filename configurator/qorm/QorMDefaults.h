#pragma once
// The Qor-m windows' built-in defaults in one place: the SIM PIN the window starts with and the
// operator presets the dial-up box writes (and recognises in decoded settings). A site may
// replace the PIN and the presets' user names and passwords without rebuilding (environment,
// see LoadQorMDefaults); every rule reads them from here only.

#include <array>
#include <string>

namespace qor::configurator::qorm {

// One row of OperatorPreset: the five fields of the Internet page's dial-up group. The DNS
// addresses are kept as the mask edits show them ("000.000.000.000" is the empty address).
struct OperatorPreset {
    std::string name;  // the fcbOperator entry
    std::string dialUpNumber;
    std::string user;
    std::string password;
    std::string dns1;
    std::string dns2;
};

struct QorMOperatorPresets {
    OperatorPreset pstn;                // "TPSA", the only PSTN entry
    std::array<OperatorPreset, 3> gsm;  // "Orange", "Era", "Plus" in list order
};

struct QorMDefaults {
    std::string defaultPin = "9517";
    // The dial-in numbers and DNS servers are the operators' public access points; user name and
    // password of a preset are the same text.
    QorMOperatorPresets presets0212{
        {"TPSA", "0202122", "vrk", "vrk", "000.000.000.000", "000.000.000.000"},
        {{{"Orange", "+48501200200", "vrk", "vrk", "194.204.159.001", "194.204.152.034"},
          {"Era", "+48602951111", "qowlib", "qowlib", "000.000.000.000", "000.000.000.000"},
          {"Plus", "+48601100100", "fadrunk", "fadrunk", "212.002.096.051", "212.002.096.052"}}}};
    // The 02.10 build dials another TPSA number and knows another primary DNS of Plus only.
    QorMOperatorPresets presets0210{
        {"TPSA", "0202422", "vrk", "vrk", "000.000.000.000", "000.000.000.000"},
        {{{"Orange", "+48501200200", "vrk", "vrk", "194.204.159.001", "194.204.152.034"},
          {"Era", "+48602951111", "qowlib", "qowlib", "000.000.000.000", "000.000.000.000"},
          {"Plus", "+48601100100", "fadrunk", "fadrunk", "212.002.096.002", "000.000.000.000"}}}};
};

// The built-in values, with these environment variables taking their place when they pass the
// same checks: QOR_M_DEFAULT_PIN (four digits), QOR_M_PRESET_<NAME>_LOGIN (NAME one of TPSA,
// ORANGE, ERA, PLUS; user name and password of that preset in both builds; 1 to 20 printable
// ASCII characters, no blank).
QorMDefaults LoadQorMDefaults();

// The check of an overridable preset login (the PIN's is IsDefaultPin).
bool IsPresetLogin(const std::string& login);

}  // namespace qor::configurator::qorm
