#pragma once
// Checks every layout table must pass against the firmware version that uses it.

#include <gtest/gtest.h>

#include "settings/FieldTable.h"
#include "settings/ProgramProfile.h"

namespace qor::settings::test {

// In bounds, no overlap, no row wider than its kind.
template <class Struct>
void ExpectSoundTable(const FieldTable<Struct>& table) {
    const auto problems = LintFieldTable(table);
    EXPECT_TRUE(problems.empty()) << table.layoutName << ": " << (problems.empty() ? "" : problems.front());
}

// Sound, and of the version's length, identifier width and check byte.
template <class Struct>
void ExpectTableFitsVersion(const FieldTable<Struct>* table, const FirmwareVersion& version) {
    ASSERT_NE(table, nullptr) << version.identification;
    ExpectSoundTable(*table);
    EXPECT_EQ(table->length, version.length) << version.identification;
    EXPECT_EQ(table->rows.front().width, version.identifierWidth()) << version.identification;
    const bool endsAtCheckByte = table->rows.back().kind == FieldKind::CheckByte;
    EXPECT_EQ(endsAtCheckByte, version.hasCheckByte) << version.identification;
}

}  // namespace qor::settings::test
