#include "tests/settings/SmGoldenBlocks.h"

#include "tests/settings/GoldenBlocks.h"

namespace qor::settings::test {

// Known values shared by the Qor2-sm and Qor-sm blocks:
//   identity: MAC words 0x0000 and the program's 0x0076 (Qor2-sm), 0x0074 (Qor-sm) or 0x0077
//   (Qor-sm 1.14), serial number 258;
//   module 192.168.0.200, mask 255.255.255.0, gateway 192.168.0.1 (gateway-set byte 1 where the
//   layout has one), SMTP 10.0.0.1 "smtp.example.pl", DNS 194.204.159.1, host "qor", user
//   "8264"/"8264", administrator "admin"/"vokqu", init "ATE0Q0V1X3W0" (SmA: a 29-character one),
//   rings 3, modem mode 0x11 (two-entry layouts: running, password) or GSM with password (0x12,
//   SmB/SmC 0x06), online mask 0x0A05, cycle 1200, TCP port 1034, schedule 1 ("dobowy"), meter
//   flags 0x31, 0x12, 0x20, 0x00, reading hours 6, 255, 23, 0, SmC e-mail mode 4 with hours 255,
//   12, 255, 7, sender "qor@example.pl", recipients "a@x.pl" .. "d@x.pl", time server 192.168.0.5,
//   modem speed 9600, place "Łódź, ul. Żółta 5", meter numbers "12345678", "303.0011374", "",
//   "ABCDEFGHIJKLM", meter types 1, 5, 0, 3, authentication 1, account "konto", password
//   "sekret", SIM PIN "9517" where the layout has one.
namespace {

constexpr int kNone = -1;

// Offsets of one layout, as the module's layout tables give them.
struct SmOffsets {
    int length;
    int identifierWidth;
    int words;  // MAC word A; B and the serial number follow
    int ip, mask, gateway, gatewaySet, smtpIp, smtpName, dns, host, user, userPassword, admin, adminPassword;
    int init, rings, modemMode, onlineMask, onlineCycle, tcpPort, schedule, flags, fixedOnes, hours;
    int mailMode, mailHours, sender, recipients, timeServer, speed, place, numbers, types, auth, account;
    int smtpPassword, pin, check;
};

//                       len  id w  ip mask gw  gws smtp name dns host user upw adm apw init rng mode mask cyc port sch flg fix  hrs  mm   mh   snd rcp tim spd plc num typ aut acc pw   pin  chk
constexpr SmOffsets kSm2A{636, 1, 1, 7, 11, 15, 19, 20, 24, 64, 68, 88, 98, 108, 118, 128, 178, 179, 180, 182, 184, 186, 187, 191, 195, kNone, kNone, 199, 249, 449, 453, 455, 505, 561, 565, 566, 616, kNone, kNone};
constexpr SmOffsets kSm2B{643, 2, 2, 8, 12, 16, kNone, 20, 24, 64, 68, 88, 98, 108, 118, 128, 178, 179, 180, 182, 184, 186, 187, kNone, 191, kNone, kNone, 195, 245, 445, 449, 451, 501, 557, 561, 562, 612, 632, 642};
constexpr SmOffsets kSmA{612, 1, 1, 7, 11, 15, 19, 20, 24, 64, 68, 88, 98, 108, 118, 128, 158, 159, 160, 162, 164, 166, 167, kNone, 171, kNone, kNone, 175, 225, 425, 429, 431, 481, 537, 541, 542, 592, kNone, kNone};
constexpr SmOffsets kSmB{643, 2, 2, 8, 12, 16, 20, 21, 25, 65, 69, 89, 99, 109, 119, 129, 179, 180, 181, 183, 185, 187, 188, kNone, 192, kNone, kNone, 196, 246, 446, 450, 452, 502, 558, 562, 563, 613, 633, kNone};
constexpr SmOffsets kSmC{648, 2, 2, 8, 12, 16, kNone, 20, 24, 64, 68, 88, 98, 108, 118, 128, 178, 179, 180, 182, 184, 190, 186, kNone, 191, 195, 196, 200, 250, 450, 454, 456, 506, 562, 566, 567, 617, 637, 647};

std::size_t At(int offset) { return static_cast<std::size_t>(offset); }

std::vector<std::uint8_t> Build(const SmOffsets& o, std::uint16_t identifier, std::uint16_t macWordB,
                                std::uint8_t modemMode, const char* init) {
    BlockWriter w(At(o.length));
    if (o.identifierWidth == 1)
        w.U8(0, static_cast<std::uint8_t>(identifier));
    else
        w.U16(0, identifier);
    w.U16(At(o.words), 0).U16(At(o.words + 2), macWordB).U16(At(o.words + 4), kGoldenSerialNumber);
    w.Ip(At(o.ip), 192, 168, 0, 200).Ip(At(o.mask), 255, 255, 255, 0).Ip(At(o.gateway), 192, 168, 0, 1);
    if (o.gatewaySet != kNone) w.U8(At(o.gatewaySet), 1);
    w.Ip(At(o.smtpIp), 10, 0, 0, 1).Text(At(o.smtpName), "smtp.example.pl").Ip(At(o.dns), 194, 204, 159, 1);
    w.Text(At(o.host), "qor").Text(At(o.user), "8264").Text(At(o.userPassword), "8264");
    w.Text(At(o.admin), "admin").Text(At(o.adminPassword), "vokqu").Text(At(o.init), init);
    w.U8(At(o.rings), 3).U8(At(o.modemMode), modemMode).U16(At(o.onlineMask), 0x0A05);
    w.U16(At(o.onlineCycle), 1200).U16(At(o.tcpPort), 1034).U8(At(o.schedule), 1);
    w.U8(At(o.flags), 0x31).U8(At(o.flags + 1), 0x12).U8(At(o.flags + 2), 0x20).U8(At(o.flags + 3), 0x00);
    if (o.fixedOnes != kNone)
        for (int i = 0; i < 4; ++i) w.U8(At(o.fixedOnes + i), 1);
    w.U8(At(o.hours), 6).U8(At(o.hours + 1), 255).U8(At(o.hours + 2), 23).U8(At(o.hours + 3), 0);
    if (o.mailMode != kNone) {
        w.U8(At(o.mailMode), 4);
        w.U8(At(o.mailHours), 255).U8(At(o.mailHours + 1), 12).U8(At(o.mailHours + 2), 255).U8(At(o.mailHours + 3), 7);
    }
    w.Text(At(o.sender), "qor@example.pl");
    w.Text(At(o.recipients), "a@x.pl").Text(At(o.recipients + 50), "b@x.pl");
    w.Text(At(o.recipients + 100), "c@x.pl").Text(At(o.recipients + 150), "d@x.pl");
    w.Ip(At(o.timeServer), 192, 168, 0, 5).U16(At(o.speed), 9600).Text(At(o.place), "Łódź, ul. Żółta 5");
    w.Text(At(o.numbers), "12345678").Text(At(o.numbers + 14), "303.0011374").Text(At(o.numbers + 42), "ABCDEFGHIJKLM");
    w.U8(At(o.types), 1).U8(At(o.types + 1), 5).U8(At(o.types + 2), 0).U8(At(o.types + 3), 3);
    w.U8(At(o.auth), 1).Text(At(o.account), "konto").Text(At(o.smtpPassword), "sekret");
    if (o.pin != kNone) w.Text(At(o.pin), "9517");
    if (o.check != kNone) w.Xor();
    return w.bytes();
}

}  // namespace

std::vector<std::uint8_t> GoldenSm2ABlock() { return Build(kSm2A, 0x12, 0x0076, 0x11, "ATE0Q0V1X3W0"); }

std::vector<std::uint8_t> GoldenSm2BBlock(std::uint16_t identifier) {
    return Build(kSm2B, identifier, 0x0076, 0x12, "ATE0Q0V1X3W0");
}

std::vector<std::uint8_t> GoldenSmABlock(std::uint8_t identifier) {
    return Build(kSmA, identifier, 0x0074, 0x11, "ATE0Q0V1X3W0&D2S0=1&K3+CBST=7");
}

std::vector<std::uint8_t> GoldenSmBBlock() { return Build(kSmB, 0x0113, 0x0074, 0x06, "ATE0Q0V1X3W0"); }

std::vector<std::uint8_t> GoldenSmCBlock(std::uint16_t identifier) {
    return Build(kSmC, identifier, identifier == 0x0114 ? 0x0077 : 0x0074, 0x06, "ATE0Q0V1X3W0");
}

}  // namespace qor::settings::test
