/*
 * Checks how checkParameters turns a build, its table values and a login into message-box texts,
 * and the other two results it reports: resetReadMode and modeBoxIndex. The fixture holds a V207
 * build with default tables, and boxes() runs the check with a chosen login. For each row rule,
 * the tests set a value at the limit and one just past it. Other tests cover the order of several
 * boxes, how the read mode and the period interact, the PIN row of V205b, and limits taken from
 * the row specs.
 */
#include "monitor/MonitorBuild.h"
#include "tests/monitor/TableModel.h"
#include "monitor/Validation.h"

#include <gtest/gtest.h>

namespace qor::monitor {
namespace {

struct ValidationFixture : ::testing::Test {
    // Declared before tables because members are built in declaration order, and tables is built
    // from build.
    MonitorBuild build = monitorBuild(BuildId::V207);
    TableModel tables{build};
    // The login is checked apart from the tables; an empty login raises no box.
    std::vector<std::string> boxes(const std::string& login = "") {
        return checkParameters(build, tables, login).boxes;
    }
};

// The text of the box raised for a rejected row, with the field name in quotes.
std::string param(const std::string& n) { return "Błędny parametr \"" + n + "\""; }

TEST_F(ValidationFixture, DefaultsPass) {
    EXPECT_TRUE(boxes().empty());
    // Reassigning build leaves the fixture's tables built for V207, so a matching TableModel is
    // made here.
    build = monitorBuild(BuildId::V205b);
    TableModel t(build);
    EXPECT_FALSE(checkParameters(build, t, "").invalid());
}

// One row per rule: the value at the limit passes, one over (or one wrong character) fails.
TEST_F(ValidationFixture, LimitsAndCharacterClasses) {
    // good must raise no box; bad must raise exactly box and nothing else.
    struct Case {
        RowId row;
        std::string good;
        std::string bad;
        std::string box;
    } cases[] = {
        {{Grid::Sterownik, 2}, "12345678", "123456789", param("Hasło dostępu")},
        {{Grid::Sterownik, 3}, "0", "10", param("Liczba dzwonków")},
        {{Grid::Sterownik, 5}, "19200 bit/s", "9600", param("Szybkość transmisji")},
        {{Grid::Sterownik, 6}, "0123456789,123456789", "0123456789,1234567890",
         param("Numer dostępowy sieci Internet")},
        {{Grid::Sterownik, 6}, "", "+48 22", param("Numer dostępowy sieci Internet")},
        {{Grid::Sterownik, 7}, std::string(20, 'a'), std::string(21, 'a'),
         param("Login użytkownika sieci Internet")},
        {{Grid::Sterownik, 8}, std::string(20, 'a'), std::string(21, 'a'),
         param("Hasło użytkownika sieci Internet")},
        {{Grid::Sterownik, 9}, std::string(50, 'a'), std::string(51, 'a'),
         param("Inicjalizacja modemu - połaczenie bezpośrednie")},
        {{Grid::Sterownik, 10}, std::string(49, 'a') + "ą", std::string(50, 'a') + "ą",
         param("Inicjalizacja modemu - sieć Internet")},
        {{Grid::Licznik2, 1}, "HEDRO", "NONE", param("Licznik2: Typ licznika")},
        {{Grid::Licznik2, 2}, std::string(15, '#'), std::string(16, '#'),
         param("Licznik2: Numer licznika")},
        {{Grid::Licznik3, 3}, "2 tabela użytkownika", "0", param("Licznik3: Tryb odczytu")},
        {{Grid::Licznik4, 4}, "14400 bit/s", "4800", param("Licznik4: Prędkość transmisji")},
        {{Grid::Serwer, 1}, "", "192.168.  1.001", param("Adres IP serwera SMTP")},
        {{Grid::Serwer, 2}, "", "bez.malpy", param("Adres e-mail nadawcy")},
        {{Grid::Serwer, 2}, std::string(58, 'a') + "@b", std::string(59, 'a') + "@b",
         param("Adres e-mail nadawcy")},
        {{Grid::Serwer, 2}, "a_b-c.d@e", "a+b@e", param("Adres e-mail nadawcy")},
        {{Grid::Serwer, 2}, "a@e", "ą@e", param("Adres e-mail nadawcy")},
        {{Grid::Serwer, 3}, std::string(243, 'a'), std::string(244, 'a'),
         param("Adres e-mail odbiorcy")},
        {{Grid::Serwer, 3}, "a@b,c@d", "a@b;c@d", param("Adres e-mail odbiorcy")},
        {{Grid::Serwer, 4}, std::string(30, 'x'), std::string(31, 'x'), param("Temat e-mail")},
        {{Grid::Serwer, 5}, std::string(100, 'x'), std::string(101, 'x'), param("Treść e-mail")},
        {{Grid::Serwer, 6}, std::string(60, 'x'), std::string(61, 'x'),
         param("Uwierzytelnianie - nazwa konta")},
        {{Grid::Serwer, 7}, std::string(20, 'x'), std::string(21, 'x'),
         param("Uwierzytelnianie - hasło")},
    };
    // A fresh TableModel for each case, so a bad value from an earlier case cannot add a second
    // box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box + " / " + c.bad);
        TableModel t(build);
        t.setValue(c.row, c.good);
        EXPECT_TRUE(checkParameters(build, t, "").boxes.empty());
        t.setValue(c.row, c.bad);
        EXPECT_EQ(checkParameters(build, t, "").boxes, std::vector<std::string>{c.box});
    }
    // Eight characters pass and nine fail; the login box uses its own wording, not param().
    EXPECT_TRUE(boxes("12345678").empty());
    EXPECT_EQ(boxes("123456789"), std::vector<std::string>{"Błędne \"Hasło dostępu\""});
}

// Values are set in the order Serwer, Sterownik, Licznik1, but the boxes come out as login first,
// then Sterownik, Licznik1, Serwer, so box order follows the tables and not the order of edits.
TEST_F(ValidationFixture, SeveralFailuresInTableOrder) {
    tables.setValue({Grid::Serwer, 4}, std::string(31, 'x'));
    tables.setValue({Grid::Sterownik, 3}, "10");
    tables.setValue({Grid::Licznik1, 4}, "ERROR");
    EXPECT_EQ(boxes("123456789"),
              (std::vector<std::string>{"Błędne \"Hasło dostępu\"", param("Liczba dzwonków"),
                                        param("Licznik1: Prędkość transmisji"),
                                        param("Temat e-mail")}));
}

// With an unknown mode, only the mode box appears and the bad period raises none; the mode box is
// at index 0 and a reset is asked for.
TEST_F(ValidationFixture, ReadingModeAndPeriod) {
    tables.setValue(MonitorBuild::modeRow, "ERROR");
    tables.setValue(MonitorBuild::periodRow, "zle");
    auto r = checkParameters(build, tables, "");
    EXPECT_EQ(r.boxes, std::vector<std::string>{param("Tryb odczytu")});  // no period box
    EXPECT_TRUE(r.resetReadMode);
    EXPECT_EQ(r.modeBoxIndex, 0u);

    // Which field name the period is checked under depends on the mode: "32" fails for "co
    // miesiąc" but "31" passes for "codziennie", and "nieaktywny" accepts any period.
    struct Case {
        const char* mode;
        const char* period;
        const char* box;  // nullptr: passes
    } cases[] = {
        {"co miesiąc", "32", "Dzień miesiąca"},  {"codziennie", "", "Godzina odczytu"},
        {"w cyklu godzinnym", "x", "Interwał godzinny"},
        {"codziennie", "31", nullptr},           {"co miesiąc", "12:00", nullptr},
        {"co dekadę", "", nullptr},              {"nieaktywny", "zle", nullptr},
    };
    for (const auto& c : cases) {
        TableModel t(build);
        t.setValue(MonitorBuild::modeRow, c.mode);
        t.setValue(MonitorBuild::periodRow, c.period);
        const auto got = checkParameters(build, t, "");
        if (c.box == nullptr)
            EXPECT_TRUE(got.boxes.empty()) << c.mode << " " << c.period;
        else
            EXPECT_EQ(got.boxes, std::vector<std::string>{param(c.box)}) << c.mode;
        // A known mode never asks for a reset, even when its period fails.
        EXPECT_FALSE(got.resetReadMode);
    }
}

// In V205b, row 11 is checked: eight digits pass, while a letter or a ninth digit fails. Its box
// sits between the row-10 box and the mode box.
TEST(ValidationPinTest, PinBoxBetweenInitAndModeBoxes) {
    const MonitorBuild b = monitorBuild(BuildId::V205b);
    TableModel t(b);
    t.setValue({Grid::Sterownik, 11}, "12345678");
    EXPECT_TRUE(checkParameters(b, t, "").boxes.empty());
    t.setValue({Grid::Sterownik, 11}, "1234a");
    t.setValue({Grid::Sterownik, 10}, std::string(51, 'a'));
    t.setValue(MonitorBuild::modeRow, "?");
    EXPECT_EQ(checkParameters(b, t, "").boxes,
              (std::vector<std::string>{param("Inicjalizacja modemu - sieć Internet"),
                                        param("Numer PIN"), param("Tryb odczytu")}));
    t.setValue({Grid::Sterownik, 11}, "123456789");
    t.setValue({Grid::Sterownik, 10}, "");
    // An empty row 10 and a valid mode leave the nine-digit PIN as the only failure.
    t.setValue(MonitorBuild::modeRow, "nieaktywny");
    EXPECT_EQ(checkParameters(b, t, "").boxes, std::vector<std::string>{param("Numer PIN")});
}

// The engine knows no field by name: a limit moved on a row spec is the limit checked, and a check
// put on a row that had none runs in its row's place.
TEST(ValidationRows, TheRowSpecsCarryTheLimits) {
    MonitorBuild b = monitorBuild(BuildId::V207);
    // The row specs are edited in place through the pointer that row() returns, so checkParameters
    // sees the changed rules.
    auto rowOf = [&](RowId id) -> RowSpec& { return const_cast<RowSpec&>(*b.row(id)); };
    // A limit of 3 makes "abcd" fail and "abc" pass.
    rowOf({Grid::Serwer, 4}).check.limit = 3;  // " Temat e-mail"
    RowCheck& clock = rowOf({Grid::Sterownik, 4}).check;
    // A row with no check gets NoBlank. Its default value fails that check, and its box comes in
    // table order, before Serwer's.
    clock.kind = CheckKind::NoBlank;
    clock.field = "Data, czas";
    TableModel t(b);
    t.setValue({Grid::Serwer, 4}, "abcd");
    EXPECT_EQ(checkParameters(b, t, "").boxes,
              (std::vector<std::string>{param("Data, czas"), param("Temat e-mail")}));
    t.setValue({Grid::Serwer, 4}, "abc");
    t.setValue({Grid::Sterownik, 4}, "04-01-01_01:01:01");
    EXPECT_TRUE(checkParameters(b, t, "").boxes.empty());
}

}  // namespace
}  // namespace qor::monitor
