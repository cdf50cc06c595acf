#pragma once
// Readable, unique names for the link's value-parameterised tests: a case is named after what it
// prints, and a program prints as its build.

#include "link/LinkTypes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace qor::settings {

// Beside ProgramId, where argument-dependent lookup finds it.
inline void PrintTo(ProgramId p, std::ostream* os) {
    static constexpr const char* kNames[] = {"QorM0212", "QorM0210", "QorSm", "Qor2Sm", "Qor3Sm", "Qor4Sm"};
    *os << kNames[static_cast<int>(p)];
}

}  // namespace qor::settings

namespace qor::link::test {

// Bytes as a C string literal would show them: control and high bytes as escapes.
inline std::string Escaped(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\r') out += "\\r";
        else if (b == '\n') out += "\\n";
        else if (b >= 0x20 && b < 0x7F) out += ch;
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

// A test name from printed text: ASCII letters and digits kept, Polish letters as their plain
// ones, every other run of characters one "_".
inline std::string CaseName(std::string_view printed) {
    static constexpr std::pair<std::string_view, char> kPolish[] = {
        {"ą", 'a'}, {"ć", 'c'}, {"ę", 'e'}, {"ł", 'l'}, {"ń", 'n'}, {"ó", 'o'}, {"ś", 's'},
        {"ź", 'z'}, {"ż", 'z'}, {"Ą", 'A'}, {"Ć", 'C'}, {"Ę", 'E'}, {"Ł", 'L'}, {"Ń", 'N'},
        {"Ó", 'O'}, {"Ś", 'S'}, {"Ź", 'Z'}, {"Ż", 'Z'}};
    std::string out;
    for (std::size_t i = 0; i < printed.size();) {
        const char c = printed[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out += c;
            ++i;
            continue;
        }
        bool letter = false;
        for (const auto& [utf8, plain] : kPolish)
            if (printed.substr(i, utf8.size()) == utf8) {
                out += plain;
                i += utf8.size();
                letter = true;
                break;
            }
        if (letter) continue;
        if (!out.empty() && out.back() != '_') out += '_';
        ++i;
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

// Name generator for INSTANTIATE_TEST_SUITE_P: the case's printed form as a name.
struct PrintedName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace qor::link::test
