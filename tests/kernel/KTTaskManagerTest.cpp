#include "ProjectFixture.h"

#include <gtest/gtest.h>

using namespace kerneltest;

namespace {

class TaskManagerTest : public ProjectFixture {};

} // namespace

TEST_F(TaskManagerTest, Smoke) {
    CKTTask* a = AddNamed(Root(), L"A");
    CKTTask* b = AddNamed(a, L"B");
    EXPECT_EQ(Picture(), "A@0#1 B@1#2");
    EXPECT_EQ(DateText(b->GetDesignStartDate()), "2024-01-08 08:00");
    EXPECT_EQ(DateText(b->GetDesignFinishDate()), "2024-01-08 17:00");
    EXPECT_EQ(DateText(a->GetDesignFinishDate()), "2024-01-08 17:00");
    EXPECT_EQ(DateText(Root()->GetDesignFinishDate()), "2024-01-08 17:00");
}
