#include <gtest/gtest.h>

#include "fluid/fluid_grid.hpp"

namespace {

struct CellCase {
    float x, x0, x1;
    int count;
    int cell;
};

class FluidCellTest : public testing::TestWithParam<CellCase> {};

TEST_P(FluidCellTest, MapsWorldCoordinateToCell)
{
    const CellCase c = GetParam();
    EXPECT_EQ(fluidCell(c.x, c.x0, c.x1, c.count), c.cell);
}

INSTANTIATE_TEST_SUITE_P(Edges, FluidCellTest, testing::Values(
    CellCase{0, 0, 768, 64, 0},          // x0 is the left border
    CellCase{768, 0, 768, 64, 64},       // x1 is the last interior column
    CellCase{-100, -100, 668, 64, 0},
    CellCase{668, -100, 668, 64, 64},
    CellCase{6.6f, -6, 6.6f, 384, 384},  // a float quotient would round past 384 here
    CellCase{-10, 0, 768, 64, 0},        // left of x0: 0 or less
    CellCase{-12.5f, 0, 768, 64, -1}));

INSTANTIATE_TEST_SUITE_P(Interior, FluidCellTest, testing::Values(
    CellCase{0.01f, 0, 768, 64, 1},      // just right of x0
    CellCase{12, 0, 768, 64, 1},         // a cell's right edge belongs to it
    CellCase{12.01f, 0, 768, 64, 2},
    CellCase{767.9f, 0, 768, 64, 64},
    CellCase{6.375f, 0, 4896, 384, 1},
    CellCase{2448, 0, 4896, 384, 192}));

TEST(FluidCentreNudge, MovesColumnsTowardTheCentreOf64)
{
    const struct {
        int column, nudged;
    } cases[] = {{0, 2}, {10, 12}, {14, 16}, {15, 16}, {20, 21}, {31, 32}, {32, 32},
                 {33, 31}, {60, 58}, {63, 61}};
    for (const auto& c : cases)
        EXPECT_EQ(fluidCentreNudge(c.column, 64), c.nudged) << "column " << c.column;
}

TEST(FluidCentreNudge, RightSideComparesWithAQuarterToo)
{
    // Every column right of the centre moves by two, even near the centre.
    EXPECT_EQ(fluidCentreNudge(5, 8), 3);
    EXPECT_EQ(fluidCentreNudge(3, 2), 1);
}

} // namespace
