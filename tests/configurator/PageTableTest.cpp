// Page tables: numbered families built line by line keep the registry (and so the tab) order of a
// hand-built page, and a label may keep its bounds instead of sizing to its text.

#include "configurator/PageTable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

// Entries of the list row; its itemIndex 0 makes every built copy of fcbTyp show the first entry,
// "DOV".
constexpr std::array<std::string_view, 2> kTypes{"DOV", "HIX"};

constexpr auto kHead = std::to_array<ControlRow>({
    {.name = "lTyp", .kind = Kind::Label, .left = 10, .top = 4, .width = 60, .text = "Typ"},
});
// The first row's lineRows = 3 groups it with the next two rows into one line, repeated three
// times and moved down by dy = 30 each time, so lLicznik's tops are 23, 53 and 83. feTail then
// repeats alone, moved right by dx = 50 (left 10, then 60). "{n}" in a text becomes the copy's
// number, so copy 2 reads "2.".
constexpr auto kRows = std::to_array<ControlRow>({
    {.name = "lLicznik", .kind = Kind::Label, .left = 2, .top = 23, .width = 18, .text = "{n}.", .repeat = 3,
     .dy = 30, .lineRows = 3},
    {.name = "fcbTyp", .kind = Kind::List, .left = 24, .top = 20, .width = 70, .items = kTypes, .itemIndex = 0},
    {.name = "lSep", .kind = Kind::Label, .left = 98, .top = 23, .width = 8, .autoSize = false},
    {.name = "feTail", .kind = Kind::Edit, .left = 10, .top = 120, .width = 40, .repeat = 2, .dx = 50},
});
constexpr auto kPage = Concat(kHead, kRows);

// One expected control, listed in the order the form creates them.
struct Built {
    std::string name;
    int left, top;
    bool autoSize;  // labels only
};

TEST(PageTable, LinesAreBuiltRowByRowInTableOrder) {
    ui::Form form("TMainForm");
    auto& page = form.add<ui::Panel>("fpPage", nullptr, 0, 0, 400, 200);
    BuildPage(form, page, kPage);

    const std::vector<Built> expected{
        {"lTyp", 10, 4, true},
        {"lLicznik1", 2, 23, true},  {"fcbTyp1", 24, 20, false},  {"lSep1", 98, 23, false},
        {"lLicznik2", 2, 53, true},  {"fcbTyp2", 24, 50, false},  {"lSep2", 98, 53, false},
        {"lLicznik3", 2, 83, true},  {"fcbTyp3", 24, 80, false},  {"lSep3", 98, 83, false},
        {"feTail1", 10, 120, false}, {"feTail2", 60, 120, false},
    };
    // The form also holds the page itself, so only the page's children are compared.
    std::vector<ui::Control*> onPage;
    for (ui::Control* c : form.controls())
        if (c->parent() == &page) onPage.push_back(c);
    ASSERT_EQ(onPage.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(onPage[i]->name(), expected[i].name);
        EXPECT_EQ(onPage[i]->left(), expected[i].left);
        EXPECT_EQ(onPage[i]->top(), expected[i].top);
        if (auto* label = dynamic_cast<ui::Label*>(onPage[i])) {
            EXPECT_EQ(label->autoSize(), expected[i].autoSize);
        }
    }
    EXPECT_EQ(form.get<ui::Label>("lLicznik2").caption(), "2.");
    EXPECT_EQ(form.get<ui::ComboBox>("fcbTyp3").text(), "DOV");
}

TEST(PageTable, LinePastTheTableIsRefused) {
    // lA claims a line of three rows but only lB follows, so the line would run past the table's
    // end; BuildPage must throw logic_error instead.
    constexpr auto kShort = std::to_array<ControlRow>({
        {.name = "lA", .kind = Kind::Label, .repeat = 2, .lineRows = 3},
        {.name = "lB", .kind = Kind::Label},
    });
    ui::Form form("TMainForm");
    auto& page = form.add<ui::Panel>("fpPage", nullptr, 0, 0, 400, 200);
    EXPECT_THROW(BuildPage(form, page, kShort), std::logic_error);
}

}  // namespace
}  // namespace qor::configurator::test
