/*
 * Checks, as a table, the text that ui::DescribeCrowd builds from unit counts per tier and the
 * tier names, including empty crowds, tiers without a name and tiers beyond the name list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/crowd_description.hpp"

namespace {

TEST(DescribeCrowd, NamesTheTwoBiggestGroupsAndSumsTheRest) {
    const std::vector<std::string> names{"Recruit", "Soldier", "", "Raider"};
    const struct {
        // Indexed by tier like names, but it may be shorter or longer than that list.
        std::vector<int> counts;
        const char* text;
    } kCases[] = {
        {{}, ""},
        {{0, 0, 0, 0}, ""},
        {{1}, "1 Recruit"},
        {{0, 0, 0, 7}, "7 Raiders"},
        {{3, 0, 0, 4}, "4 Raiders + 3 Recruits"},
        {{2, 2}, "2 Soldiers + 2 Recruits"},  // equals: the higher tier first
        {{1, 2, 0, 3}, "3 Raiders + 2 Soldiers + 1 more"},
        {{0, 0, 2}, "2 warriors"},       // a tier without a name
        {{0, 0, 0, 0, 1}, "1 warrior"},  // past the names
    };
    for (const auto& c : kCases) EXPECT_EQ(ui::DescribeCrowd(c.counts, names), c.text);
}

}  // namespace
