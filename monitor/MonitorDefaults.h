#pragma once
// Built-in credentials and site values the monitor starts with. One place, so a site can change
// them without touching the tables or the machines.

#include <string>

namespace qor::monitor {

struct MonitorDefaults {
    // The fixed service login of the module test and of the older builds' read and write.
    std::string serviceLogin = "TRWBHN71";
    // Dial-up account the controller table starts with (user name and password share it).
    std::string dialUpUser = "vrk";
    std::string dialUpPassword = "vrk";
    std::string dialUpNumber = "0202122";
    std::string senderAddress = "qor@example.com";
    // One placeholder address per recipient; the newer tables join them with ",".
    std::string recipientAddress[4] = {"odbiorca1@example.com", "odbiorca2@example.com",
                                       "odbiorca3@example.com", "odbiorca4@example.com"};
};

}  // namespace qor::monitor
