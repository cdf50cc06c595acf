/*
 * Builds a module's parameter listing as text and feeds it to decodeParameterReply, which fills a
 * TableModel and a ReadModeState for one build. The checks cover the text each row shows, codes
 * mapped to words or left as received, and how the read mode sets the period row's label and
 * value. They also cover what a failed decode leaves behind. Keys are read in a fixed order, so
 * rows written before a failure keep their new values and rows after it keep what they held.
 */
#include "monitor/MonitorBuild.h"
#include "monitor/Parameters.h"
#include "tests/monitor/TableModel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qor::monitor {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// Keys in the order the 2.07 decoder reads them; tests change a copy with set or erase entries, so
// the order itself is part of what is tested.
Lines fullListing207() {
    return {{"VER", "02.07"},
            {"PASS", "abc"},
            {"CNTR", "3"},
            {"RTCTM", "06-01-14 12:30:00"},
            {"RSB", "19200"},
            {"INITD", "AT&F"},
            {"INITI", "ATZ"},
            {"PNUM", "0202122"},
            {"PLOG", "user"},
            {"PPASS", "pw"},
            {"METER1", "KUR,1111,0,9600"},
            {"METER2", "NONE,0,0,4800"},
            {"METER3", "HIX,333,3,2400"},
            {"METER4", "GN4R,44,4,1200"},
            {"PERM", "DAY"},
            {"PERP", "12"},
            {"IPSMTP", "192.168.001.010"},
            {"EMS", "a@b.pl"},
            {"EMUSER", "konto"},
            {"EMPASS", "haslo"},
            {"EMR", "x@y.pl,z@y.pl"},
            {"EMSUB", "temat, z przecinkiem"},
            {"EMMES", ""},
            {"SENDTM", "06-01-14 11:00:00"}};
}

// Frames the lines as the module sends them. For {{"VER","02.07"}} the result is
// "\r\n#VER:02.07\r\n\r\nOK\r\n".
std::string listing(const Lines& lines) {
    std::string out = "\r\n";
    for (const auto& [k, v] : lines) out += "#" + k + ":" + v + "\r\n";
    return out + "\r\nOK\r\n";
}

// Changes every entry with that key and adds nothing, so a key missing from the lines stays
// missing.
void set(Lines& lines, const std::string& key, const std::string& value) {
    for (auto& [k, v] : lines)
        if (k == key) v = value;
}

// One tables and mode pair serves the whole test, so a second decode in the same test starts from
// what the first one left.
struct ListingFixture : ::testing::Test {
    MonitorBuild build = monitorBuild(BuildId::V207);
    TableModel tables{build};
    ReadModeState mode{0, "nieaktywny"};
    bool decode(const Lines& lines) { return decodeParameterReply(build, listing(lines), tables, mode); }
    std::string v(Grid g, int r) const { return tables.value({g, r}); }
};

// The tick is set before the decode and checked after it, so the decode must write values only and
// leave ticks as they are.
TEST_F(ListingFixture, FullListingFillsEveryRowAndKeepsTicks) {
    tables.setTicked({Grid::Sterownik, 2}, true);
    ASSERT_TRUE(decode(fullListing207()));
    EXPECT_EQ(v(Grid::Sterownik, 1), "02.07");
    EXPECT_EQ(v(Grid::Sterownik, 2), "abc");
    EXPECT_EQ(v(Grid::Sterownik, 3), "3");
    EXPECT_EQ(v(Grid::Sterownik, 5), "19200 bit/s");
    EXPECT_EQ(v(Grid::Sterownik, 9), "AT&F");
    EXPECT_EQ(v(Grid::Sterownik, 10), "ATZ");
    EXPECT_EQ(v(Grid::Sterownik, 6), "0202122");
    EXPECT_EQ(v(Grid::Sterownik, 8), "pw");
    EXPECT_EQ(v(Grid::Licznik1, 1), "KUR");
    EXPECT_EQ(v(Grid::Licznik1, 4), "9600 bit/s");
    // NONE shows as "Nieaktywny" and table code 0 as "standardowy". Codes 3 and 4 show as the
    // first and second user table.
    EXPECT_EQ(v(Grid::Licznik2, 1), "Nieaktywny");
    EXPECT_EQ(v(Grid::Licznik2, 2), "0");
    EXPECT_EQ(v(Grid::Licznik2, 3), "standardowy");
    EXPECT_EQ(v(Grid::Licznik2, 4), "4800 bit/s");
    EXPECT_EQ(v(Grid::Licznik3, 3), "1 tabela użytkownika");
    EXPECT_EQ(v(Grid::Licznik4, 3), "2 tabela użytkownika");
    EXPECT_EQ(v(Grid::Odczyt, 1), "codziennie");
    // DAY relabels the period row and turns PERP 12 into "12:00". The mode also sets readMode 3
    // and lastReadMode.
    EXPECT_EQ(tables.shape(MonitorBuild::periodRow).label, " Godzina odczytu");
    EXPECT_EQ(v(Grid::Odczyt, 2), "12:00");
    EXPECT_EQ(mode.lastReadMode, "codziennie");
    EXPECT_EQ(mode.readMode, 3);
    EXPECT_EQ(v(Grid::Serwer, 3), "x@y.pl,z@y.pl");
    EXPECT_EQ(v(Grid::Serwer, 4), "temat, z przecinkiem");
    EXPECT_EQ(v(Grid::Serwer, 5), "");
    EXPECT_EQ(v(Grid::Serwer, 6), "konto");
    EXPECT_EQ(v(Grid::Serwer, 8), "06-01-14 11:00:00");
    EXPECT_TRUE(tables.ticked({Grid::Sterownik, 2}));
    // The main timer finds nothing to rebuild after a decode.
    EXPECT_FALSE(checkReadingPeriod(build, tables, mode));
    EXPECT_EQ(v(Grid::Odczyt, 2), "12:00");
}

// Ranges the cases prove: MONTH 1 to 31, DAY 0 to 23, DELAY takes 4 but not 13, and a period like
// "1x" is refused. On a refused period the decode reports failure, keeps the mode text and shows
// the value listed for that mode ("31", "12:00", "4 godziny"). IDLE and DECADE take no period, so
// even "x" passes and the row stays empty.
TEST_F(ListingFixture, PeriodValueByMode) {
    struct Case {
        const char* perm;
        const char* perp;
        bool ok;
        const char* modeText;
        const char* period;
    } cases[] = {
        {"MONTH", "1", true, "co miesiąc", "01"},     {"MONTH", "31", true, "co miesiąc", "31"},
        {"DAY", "0", true, "codziennie", "00:00"},    {"DAY", "23", true, "codziennie", "23:00"},
        {"DELAY", "4", true, "w cyklu godzinnym", "4 godziny"},
        {"IDLE", "17", true, "nieaktywny", ""},       {"DECADE", "x", true, "co dekadę", ""},
        {"MONTH", "32", false, "co miesiąc", "31"},   {"MONTH", "0", false, "co miesiąc", "31"},
        {"DAY", "24", false, "codziennie", "12:00"},  {"DELAY", "13", false, "w cyklu godzinnym", "4 godziny"},
        {"DAY", "1x", false, "codziennie", "12:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.perm) + " " + c.perp);
        // A fresh table and mode per case, so no case sees the period left by the one before.
        TableModel t(build);
        ReadModeState m{0, "nieaktywny"};
        Lines l = fullListing207();
        set(l, "PERM", c.perm);
        set(l, "PERP", c.perp);
        EXPECT_EQ(decodeParameterReply(build, listing(l), t, m), c.ok);
        EXPECT_EQ(t.value(MonitorBuild::modeRow), c.modeText);
        EXPECT_EQ(t.value(MonitorBuild::periodRow), c.period);
    }
}

// An unknown mode is no failure and shows as "nieaktywny" with an empty period. An unmapped baud
// rate, meter type or table code is shown exactly as received.
TEST_F(ListingFixture, UnknownModeIsNoErrorAndUnknownCodesStayAsReceived) {
    Lines l = fullListing207();
    set(l, "PERM", "WEEK");
    set(l, "RSB", "57600");
    set(l, "METER1", "ABC,1,9,300");
    ASSERT_TRUE(decode(l));
    EXPECT_EQ(v(Grid::Odczyt, 1), "nieaktywny");
    EXPECT_EQ(v(Grid::Odczyt, 2), "");
    EXPECT_EQ(v(Grid::Sterownik, 5), "57600");
    EXPECT_EQ(v(Grid::Licznik1, 1), "ABC");
    EXPECT_EQ(v(Grid::Licznik1, 3), "9");
    EXPECT_EQ(v(Grid::Licznik1, 4), "300");
}

TEST_F(ListingFixture, FailuresKeepWhatWasWrittenBefore) {
    {  // a missing key: meters 1 and 2 new, 3 and 4 old
        Lines l = fullListing207();
        // Without METER3 the decode stops there, so meters 1 and 2 are written and meters 3 and 4
        // keep their defaults.
        std::erase_if(l, [](const auto& kv) { return kv.first == "METER3"; });
        EXPECT_FALSE(decode(l));
        EXPECT_EQ(v(Grid::Licznik2, 1), "Nieaktywny");
        EXPECT_EQ(v(Grid::Licznik1, 1), "KUR");
        EXPECT_EQ(v(Grid::Licznik3, 1), "Nieaktywny");  // the default
        EXPECT_EQ(v(Grid::Licznik4, 2), "0");
    }
    {  // a meter with two commas: type and number written
        TableModel t(build);
        Lines l = fullListing207();
        set(l, "METER1", "DOV,77,0");
        EXPECT_FALSE(decodeParameterReply(build, listing(l), t, mode));
        EXPECT_EQ(t.value({Grid::Licznik1, 1}), "DOV");
        EXPECT_EQ(t.value({Grid::Licznik1, 2}), "77");
        EXPECT_EQ(t.value({Grid::Licznik1, 3}), "standardowy");
    }
    {  // the last key without its CR LF
        TableModel t(build);
        std::string text = listing(fullListing207());
        // The cut keeps "#SENDTM:" and two more characters with no CR LF after them, so SENDTM is
        // never written and row 8 stays empty.
        text = text.substr(0, text.find("#SENDTM:") + 10);
        EXPECT_FALSE(decodeParameterReply(build, text, t, mode));
        EXPECT_EQ(t.value({Grid::Serwer, 5}), "");
        EXPECT_EQ(t.value({Grid::Serwer, 8}), "");
    }
    {  // "#EMR:" before "#EMUSER:": the two are decoded, then "#EMR:" is not found
        TableModel t(build);
        Lines l = fullListing207();
        // The EMR entry is copied before the erase so it can be put back just ahead of EMUSER.
        auto emr = *std::find_if(l.begin(), l.end(), [](const auto& kv) { return kv.first == "EMR"; });
        std::erase_if(l, [](const auto& kv) { return kv.first == "EMR"; });
        l.insert(std::find_if(l.begin(), l.end(), [](const auto& kv) { return kv.first == "EMUSER"; }), emr);
        // EMUSER is found from the start of the EMS value and EMPASS after it. EMR is then looked
        // for from the EMPASS value on, but it now lies before that point.
        EXPECT_FALSE(decodeParameterReply(build, listing(l), t, mode));
        EXPECT_EQ(t.value({Grid::Serwer, 6}), "konto");
        EXPECT_EQ(t.value({Grid::Serwer, 7}), "haslo");
    }
    {  // a ring count that is no number fails rather than show a wrong count
        TableModel t(build);
        Lines l = fullListing207();
        set(l, "CNTR", "dwa");
        EXPECT_FALSE(decodeParameterReply(build, listing(l), t, mode));
        EXPECT_EQ(t.value({Grid::Sterownik, 3}), "1");
    }
}

// The next key is searched from the start of the value before it on: a value that holds the
// next key's text gives that key its value, and the key's own line is passed over.
TEST_F(ListingFixture, NextKeyIsSearchedFromTheStartOfTheValueBefore) {
    Lines l = fullListing207();
    set(l, "EMS", "#EMUSER:zly");
    ASSERT_TRUE(decode(l));
    // EMS keeps its whole text, up to its own CR LF.
    EXPECT_EQ(v(Grid::Serwer, 2), "#EMUSER:zly");
    EXPECT_EQ(v(Grid::Serwer, 6), "zly");
    EXPECT_EQ(v(Grid::Serwer, 7), "haslo");
}

// The older build reads YOSKN1 to YOSKN4 and YOSKT1 to YOSKT4 in place of METER keys, and EMR1 to
// EMR4 in place of one EMR. Its server rows are laid out differently, with EMSUB in row 7 and
// SENDTM in row 9.
TEST(ListingOlderTest, OlderKeysAndMeterModes) {
    const MonitorBuild b = monitorBuild(BuildId::V102);
    TableModel t(b);
    ReadModeState m{0, "nieaktywny"};
    Lines l = {{"VER", "01.02"}, {"PASS", ""}, {"CNTR", "2"}, {"RTCTM", "x"}, {"RSB", "9600"},
               {"PNUM", "1"}, {"PLOG", "2"}, {"PPASS", "3"}};
    for (int n = 1; n <= 4; ++n) l.push_back({"YOSKN" + std::to_string(n), std::to_string(50 + n)});
    const char* modes[] = {"0", "3", "7", "4"};
    for (int n = 1; n <= 4; ++n) l.push_back({"YOSKT" + std::to_string(n), modes[n - 1]});
    l.insert(l.end(), {{"PERM", "MONTH"}, {"PERP", "15"}, {"IPSMTP", "1"}, {"EMS", "s"},
                       {"EMR1", "r1"}, {"EMR2", "r2"}, {"EMR3", "r3"}, {"EMR4", "r4"},
                       {"EMSUB", "sub"}, {"EMMES", "mes"}, {"SENDTM", "t"}});
    ASSERT_TRUE(decodeParameterReply(b, listing(l), t, m));
    EXPECT_EQ(t.value({Grid::Sterownik, 5}), "9600");  // no mapping in the older builds
    // Row 4 holds YOSKN2, whose value is 50 + 2.
    EXPECT_EQ(t.value({Grid::Odczyt, 4}), "52");
    EXPECT_EQ(t.value({Grid::Odczyt1, 1}), "1 tabela użytkownika");
    // YOSKT code 3 maps to the first user table; code 7 has no word and shows as "nieznany".
    EXPECT_EQ(t.value({Grid::Odczyt1, 2}), "nieznany");
    EXPECT_EQ(t.value({Grid::Odczyt, 2}), "15");
    EXPECT_EQ(t.value({Grid::Serwer, 7}), "sub");
    EXPECT_EQ(t.value({Grid::Serwer, 9}), "t");

    std::erase_if(l, [](const auto& kv) { return kv.first == "EMR3"; });
    TableModel t2(b);
    // Without EMR3 the decode fails, but EMR1 and EMR2 were already written.
    EXPECT_FALSE(decodeParameterReply(b, listing(l), t2, m));
    EXPECT_EQ(t2.value({Grid::Serwer, 4}), "r2");
}

}  // namespace
}  // namespace qor::monitor
