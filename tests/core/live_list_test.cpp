/*
 * Checks that a live list keeps its items in the order they were added, that an item added again
 * goes to the end, and that removing an absent one changes nothing.
 */
#include "host/core/live_list.hpp"

#include <gtest/gtest.h>

TEST(LiveList, KeepsTheOrderOfAddingAcrossRemovalsAndAddingAgain)
{
    int a = 0, b = 0, c = 0, d = 0;
    host::LiveList<int> list;
    for (int* item : {&a, &b, &c, &d}) list.add(item);
    list.remove(&b);
    list.remove(&d);
    EXPECT_EQ(list.items(), (std::vector<int*>{&a, &c}));
    // Gone, then back: at the end, once.
    list.remove(&a);
    list.add(&a);
    EXPECT_EQ(list.items(), (std::vector<int*>{&c, &a}));
    list.remove(&c);
    list.remove(&c); // twice is once
    EXPECT_EQ(list.items(), (std::vector<int*>{&a}));
}
