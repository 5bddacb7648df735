#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

using platform::gdi::Region;

TEST(RegionTest, Placeholder) { EXPECT_TRUE(Region().IsEmpty()); }
