#include "tests/settings/Sm34GoldenBlocks.h"

#include "tests/settings/GoldenBlocks.h"

namespace qor::settings::test {

// Qor3-sm 03.00 to 03.03 (03.02 unless told), known values:
//   identifier as given; meter 1 DOV (2) "125" "1234567" ext "org", 9600, flags 0x31 (read type 1,
//   online, guard); meter 2 ZUFE (8) no prefix "12345678" ext "dat", 38400, flags 0x02; meter 3
//   KUR (7) "005" "0000001" "ab" 4800, flags 0x10; meter 4 "brak", ext "org", 4800, flags 0;
//   reading mode 1, hours 6, 255, 23, 0; mailing mode 3, hours 255, 12, 255, 255; online mask
//   0x07FF, cycle 1200; profile bits 0x05; init "AT&FE0&K0&D3", rings 3, modem 115200, mode 0x12,
//   transparent 1, PIN "9517"; MAC words 0x0000 0x0078, serial 258; IPs 192.168.0.200,
//   255.255.255.0, 192.168.0.1, 8.8.8.8; host "qor", user "8264"/"8264", admin "admin"/"vokqu";
//   SMTP 10.0.0.1 port 25 "smtp.example.pl", authentication 1, account "konto", password "sekret",
//   sender "qor@example.pl", recipients "a@x.pl".."d@x.pl", place "Łódź, ul. Żółta 5"; ports
//   1034..1036 and 0, entries 0x01 0x01 0x12 0x12; time server 194.146.251.100, sync 1, meter
//   clock 1, read now 0x05.
std::vector<std::uint8_t> GoldenSm3Block(std::uint16_t identifier) {
    BlockWriter w(655);
    w.U16(0, identifier);
    w.Text(2, "125").Text(10, "005");
    w.Text(18, "1234567").Text(28, "12345678").Text(38, "0000001");
    w.Text(58, "org").Text(64, "dat").Text(70, "ab").Text(76, "org");
    w.U8(82, 2).U8(83, 8).U8(84, 7).U8(85, 0);
    w.U16(86, 9600).U16(88, 38400).U16(90, 4800).U16(92, 4800);
    w.U8(94, 0x31).U8(95, 0x02).U8(96, 0x10).U8(97, 0);
    w.U8(98, 1).U8(99, 6).U8(100, 255).U8(101, 23).U8(102, 0);
    w.U8(103, 3).U8(104, 255).U8(105, 12).U8(106, 255).U8(107, 255);
    w.U16(108, 0x07FF).U16(110, 1200).U8(112, 0x05);
    w.Text(113, "AT&FE0&K0&D3").U8(164, 3).U32(165, 115200).U8(169, 0x12).U8(170, 1).Text(171, "9517");
    w.U16(182, 0x0000).U16(184, 0x0078).U16(186, 258);
    w.Ip(188, 192, 168, 0, 200).Ip(192, 255, 255, 255, 0).Ip(196, 192, 168, 0, 1).Ip(200, 8, 8, 8, 8);
    w.Text(204, "qor").Text(225, "8264").Text(236, "8264").Text(247, "admin").Text(258, "vokqu");
    w.Ip(269, 10, 0, 0, 1).U16(273, 25).Text(275, "smtp.example.pl").U8(316, 1);
    w.Text(317, "konto").Text(358, "sekret").Text(389, "qor@example.pl");
    w.Text(430, "a@x.pl").Text(471, "b@x.pl").Text(512, "c@x.pl").Text(553, "d@x.pl");
    w.Text(594, "Łódź, ul. Żółta 5");
    w.U16(635, 1034).U16(637, 1035).U16(639, 1036).U16(641, 0);
    w.U8(643, 0x01).U8(644, 0x01).U8(645, 0x12).U8(646, 0x12);
    w.Ip(647, 194, 146, 251, 100).U8(651, 1).U8(652, 1).U8(653, 0x05);
    return w.Xor().bytes();
}

namespace {

// Qor4-sm offsets 0 to 448, shared by both layouts:
//   MAC words 0x0000 0x0078, serial 1; IPs 192.168.0.200, 255.255.255.0, 192.168.0.1, SMTP
//   10.0.0.1, DNS 8.8.4.4, time server 194.146.251.100; SMTP "smtp.example.pl", host "qor",
//   user "8264"/"8264", admin "admin"/"vokqu", init "ATE0", rings 2, mode 0x12, online mask
//   0x0FFF, cycle 200, TCP port 1034, reading mode 2, flags 0x31 0x00 0x13 0x20, hours 6, 255,
//   23, 24, sender "qor@example.pl", recipients "a@x.pl".."d@x.pl".
BlockWriter Sm4Common(std::size_t length, std::uint16_t identifier) {
    BlockWriter w(length);
    w.U16(0, identifier).U16(2, 0x0000).U16(4, 0x0078).U16(6, 1);
    w.Ip(8, 192, 168, 0, 200).Ip(12, 255, 255, 255, 0).Ip(16, 192, 168, 0, 1).Ip(20, 10, 0, 0, 1);
    w.Text(24, "smtp.example.pl").Ip(64, 8, 8, 4, 4).Text(68, "qor");
    w.Text(88, "8264").Text(98, "8264").Text(108, "admin").Text(118, "vokqu");
    w.Text(128, "ATE0").U8(178, 2).U8(179, 0x12).U16(180, 0x0FFF).U16(182, 200).U16(184, 1034).U8(186, 2);
    w.U8(187, 0x31).U8(188, 0x00).U8(189, 0x13).U8(190, 0x20);
    w.U8(191, 6).U8(192, 255).U8(193, 23).U8(194, 24);
    w.Text(195, "qor@example.pl");
    w.Text(245, "a@x.pl").Text(295, "b@x.pl").Text(345, "c@x.pl").Text(395, "d@x.pl");
    w.Ip(445, 194, 146, 251, 100);
    return w;
}

}  // namespace

// 04.00: modem 57600, place "Łódź, ul. Żółta 5", numbers "403 0000001", "403 1234567", "", "",
// types all 0 (GYW), authentication 1, account "konto", password "sekret", PIN "9517".
std::vector<std::uint8_t> GoldenSm4ABlock() {
    BlockWriter w = Sm4Common(643, 0x0400);
    w.U16(449, 57600).Text(451, "Łódź, ul. Żółta 5");
    w.Text(501, "403 0000001").Text(515, "403 1234567");
    w.U8(561, 1).Text(562, "konto").Text(612, "sekret").Text(632, "9517");
    return w.Xor().bytes();
}

// 04.01/04.02: modem 115200, place as 04.00, prefixes "425", "", "303", "125", numbers "0000001",
// "0000000", "1234567", "7654321", types 1, 0, 2, 4, authentication 2, account "konto", password
// of 29 characters "abcdefghijklmnopqrstuvwxyz012", PIN "9517".
std::vector<std::uint8_t> GoldenSm4BBlock(std::uint16_t identifier) {
    BlockWriter w = Sm4Common(655, identifier);
    w.U32(449, 115200).Text(453, "Łódź, ul. Żółta 5");
    w.Text(503, "425").Text(511, "303").Text(515, "125");
    w.Text(519, "0000001").Text(529, "0000000").Text(539, "1234567").Text(549, "7654321");
    w.U8(559, 1).U8(560, 0).U8(561, 2).U8(562, 4);
    w.U8(563, 2).Text(564, "konto").Text(614, "abcdefghijklmnopqrstuvwxyz012").Text(644, "9517");
    return w.Xor().bytes();
}

}  // namespace qor::settings::test
