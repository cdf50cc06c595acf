/*
 * Tests the cp1250 conversion: UTF-8 text goes to one byte per character and back, every byte
 * survives a decode and re-encode, and each character or broken sequence outside the table becomes
 * a single '?'.
 */
#include "platform/Cp1250.h"

#include <gtest/gtest.h>

namespace qor {
namespace {

TEST(Cp1250, PolishLettersBothWays) {
    const std::string text = "Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ";
    const std::string bytes = cp1250::encode(text);
    // Each of the 35 characters, spaces included, takes one byte, so bytes[20] is the Ż after 'Z'
    // and 'A' at 18 and 19.
    EXPECT_EQ(bytes.size(), 35u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xBF);  // ż
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 0xF3);  // ó
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 0xB3);  // ł
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0xE6);  // ć
    EXPECT_EQ(static_cast<unsigned char>(bytes[20]), 0xAF);  // Ż
    EXPECT_EQ(cp1250::decode(bytes), text);
}

TEST(Cp1250, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(cp1250::encode(cp1250::decode(all)), all);
}

TEST(Cp1250, OutsideTheTableBecomesQuestionMark) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a€b", "a\x80" "b"},
        {"日本", "??"},
        {"😀", "?"},
        {"x\xC3", "x?"},        // cut sequence
        {"\xC0\xAF", "?"},      // overlong form
        {"\xED\xA0\x80", "?"},  // surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(cp1250::encode(c.in), c.out) << c.in;
}

TEST(Cp1250, ByteLengthCountsCharacters) {
    EXPECT_EQ(cp1250::byteLength("łódź"), 4u);
    EXPECT_EQ(cp1250::byteLength(""), 0u);
    EXPECT_EQ(cp1250::byteLength("日"), 1u);
}

}  // namespace
}  // namespace qor
