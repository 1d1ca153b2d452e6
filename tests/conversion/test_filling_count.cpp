// The task count a command-line batch takes when it is left to the program.

#include <gtest/gtest.h>

#include "conversion/filling_count.h"

namespace orvanta {
namespace {

TEST(FillingTaskCount, PictureTasksShareTheProcessorsSoundTasksTakeOneEach)
{
    struct Case {
        bool pictures;
        int processors;
        int count;
    } cases[] = {
        {true, 1, 1},   {true, 2, 1},   {true, 4, 1},  {true, 5, 2},    {true, 8, 2},   {true, 15, 4},
        {true, 16, 4},  {true, 64, 10}, {false, 1, 1}, {false, 2, 2},   {false, 7, 7},  {false, 15, 10},
        {true, 0, 1},   {false, -3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillingTaskCount(c.pictures, c.processors), c.count) << c.pictures << " " << c.processors;
}

}  // namespace
}  // namespace orvanta
