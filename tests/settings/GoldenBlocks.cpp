#include "tests/settings/GoldenBlocks.h"

#include "platform/Cp1250.h"

namespace qor::settings::test {

BlockWriter& BlockWriter::U8(std::size_t at, std::uint8_t v) {
    bytes_.at(at) = v;
    return *this;
}
BlockWriter& BlockWriter::U16(std::size_t at, std::uint16_t v) {
    return U8(at, static_cast<std::uint8_t>(v)).U8(at + 1, static_cast<std::uint8_t>(v >> 8));
}
BlockWriter& BlockWriter::U32(std::size_t at, std::uint32_t v) {
    return U16(at, static_cast<std::uint16_t>(v)).U16(at + 2, static_cast<std::uint16_t>(v >> 16));
}
BlockWriter& BlockWriter::Text(std::size_t at, std::string_view utf8) {
    const std::string raw = cp1250::encode(utf8);
    for (std::size_t i = 0; i < raw.size(); ++i) U8(at + i, static_cast<std::uint8_t>(raw[i]));
    return *this;
}
BlockWriter& BlockWriter::Ip(std::size_t at, int a, int b, int c, int d) {
    return U8(at, std::uint8_t(b)).U8(at + 1, std::uint8_t(a)).U8(at + 2, std::uint8_t(d)).U8(at + 3, std::uint8_t(c));
}
BlockWriter& BlockWriter::Xor() {
    std::uint8_t x = 0;
    for (std::size_t i = 0; i + 1 < bytes_.size(); ++i) x ^= bytes_[i];
    bytes_.back() = x;
    return *this;
}

// Known values shared by the three Qor-m blocks:
//   access password "tajne12", rings 3, SIM PIN "1234", module init "AT&FE0&K0&D3S0=0",
//   Internet init "ATZE0", dial-up "0202122", user "ppp", password "ppp", DNS 194.204.159.1 and
//   194.204.152.34, e-mail mode 1 with hours 6, 255, 30, 18, SMTP 10.0.0.1, sender
//   "qor@example.pl", account "konto", password "sekret", recipients "a@x.pl" .. "d@x.pl",
//   installation place "Łódź, ul. Żółta 5".
namespace {

void CommonHead(BlockWriter& w, std::size_t pinAt, std::size_t initAt, std::size_t inetInitAt) {
    w.Text(2, "tajne12").U8(13, 3).Text(pinAt, "1234").Text(initAt, "AT&FE0&K0&D3S0=0").Text(inetInitAt, "ATZE0");
}

// M12 and M11 share every offset up to 358; `tail` is where the sender starts.
BlockWriter QorM12Like(std::size_t length, std::uint16_t identifier, std::size_t tail) {
    BlockWriter w(length);
    w.U16(0, identifier);
    CommonHead(w, 19, 28, 79);
    w.U32(14, 19200).U8(18, 1);
    w.Text(211, "0202122").Text(232, "ppp").Text(253, "ppp");
    w.Ip(274, 194, 204, 159, 1).Ip(278, 194, 204, 152, 34);
    // meter 1: KUR (8), flagged, "015 1234567", read type 1, 9600
    w.U8(282, 8 | 0x80).Text(283, "015 1234567").U8(295, 1).U16(296, 9600);
    // meter 2: HEDRO (4), "303.0011374", read type 2, 4800
    w.U8(298, 4).Text(299, "303.0011374").U8(311, 2).U16(312, 4800);
    // meter 3: BAQ (10), "12345678", read type 3, 38400
    w.U8(314, 10).Text(315, "12345678").U8(327, 3).U16(328, 38400);
    // meter 4: inactive, speed 4800
    w.U8(330, 0).U8(343, 0).U16(344, 4800);
    w.U8(346, 1).U8(347, 6).U8(348, 255).U8(349, 30).U8(350, 18);
    w.U32(351, 115200).Ip(355, 10, 0, 0, 1);
    w.Text(tail, "qor@example.pl").Text(tail + 61, "konto").Text(tail + 122, "sekret");
    w.Text(tail + 143, "a@x.pl").Text(tail + 204, "b@x.pl").Text(tail + 265, "c@x.pl").Text(tail + 326, "d@x.pl");
    w.Text(tail + 387, "Łódź, ul. Żółta 5");
    return w;
}

}  // namespace

std::vector<std::uint8_t> GoldenM12Block() {
    BlockWriter w = QorM12Like(800, 0x0212, 361);
    w.U16(359, 25);
    return w.Xor().bytes();
}

std::vector<std::uint8_t> GoldenM11Block() { return QorM12Like(798, 0x0211, 359).Xor().bytes(); }

std::vector<std::uint8_t> GoldenM10Block() {
    BlockWriter w(810);
    w.U16(0, 0x0210);
    CommonHead(w, 17, 26, 77);
    w.U16(14, 19200).U8(16, 1);
    w.Text(209, "0202122").Text(230, "ppp").Text(251, "ppp");
    w.Ip(272, 194, 204, 159, 1).Ip(276, 194, 204, 152, 34);
    // meter 1: KUR (6), 15-character number, read type 1, 9600
    w.U8(280, 6).Text(281, "123456789012345").U8(297, 1).U16(298, 9600);
    // meter 2: PT9-R (8), read type 0 ("zatrzymany"), 4800
    w.U8(300, 8).Text(301, "0011374").U8(317, 0).U16(318, 4800);
    w.U8(320, 0).Text(321, "1").U8(337, 2).U16(338, 19200);
    w.U8(340, 11).Text(341, "87654321").U8(357, 3).U16(358, 1200);
    w.U8(360, 1).U8(361, 6).U8(362, 255).U8(363, 30).U8(364, 18);
    w.U16(365, 57600).Ip(367, 10, 0, 0, 1);
    w.Text(371, "qor@example.pl").Text(432, "konto").Text(493, "sekret");
    w.Text(514, "a@x.pl").Text(575, "b@x.pl").Text(636, "c@x.pl").Text(697, "d@x.pl");
    w.Text(758, "Łódź, ul. Żółta 5");
    return w.Xor().bytes();
}

std::vector<std::uint8_t> WithMailHour3None(std::vector<std::uint8_t> b) {
    const bool m10 = b.at(0) == 0x10 && b.at(1) == 0x02;
    b.at(m10 ? 363 : 349) = 255;
    std::uint8_t x = 0;
    for (std::size_t i = 0; i + 1 < b.size(); ++i) x ^= b[i];
    b.back() = x;
    return b;
}

}  // namespace qor::settings::test
