/*
 * Checks the drawing styles without any scene: the defaults of a new style, the manager's lookup
 * by name, and what a copy takes over. Styles come from a style manager that keeps them by name,
 * or stand alone as plain objects. Copying works between kinds too, each style taking the values
 * that its source has.
 */
#include "gantt/KTDGanttTaskStyle.h"
#include "gantt/KTDStyleManager.h"

#include <gtest/gtest.h>

namespace gantttest {
namespace {

TEST(KTDStyleTest, NewStylesCarryTheDefaults) {
    CKTDStyle style;
    EXPECT_EQ(style.GetFontFace(), L"Arial");
    EXPECT_EQ(style.GetFontSize(), 12.0);
    EXPECT_EQ(style.GetFontUnit(), 2);
    EXPECT_EQ(style.GetCaptionSide(), 4);
    EXPECT_EQ(style.GetAttachSides(), 15);
    EXPECT_EQ(style.GetHandleSize(), 10u);
    EXPECT_EQ(style.GetAttachGap(), 10);
    EXPECT_EQ(style.GetMinSize(), 10u);
    // Asking twice must return the same font, not a newly made one.
    EXPECT_EQ(style.GetFont(), style.GetFont());
    EXPECT_NE(style.GetFont(), nullptr);
}

TEST(KTDStyleTest, ManagerKeepsOneStylePerNameOfKnownKinds) {
    CKTDStyleManager styles;
    CKTDStyle* task = styles.CreateStyle(dsTaskStyle, L"Task");
    ASSERT_NE(task, nullptr);
    // The name alone decides: asking for another kind returns the existing style, which stays a
    // task style.
    EXPECT_EQ(styles.CreateStyle(dsStyle, L"Task"), task);
    EXPECT_TRUE(task->IsKindOf(dsTaskStyle));
    EXPECT_TRUE(task->IsKindOf(dsStyle));
    // An unknown kind gives null and leaves no entry under the name.
    EXPECT_EQ(styles.CreateStyle(2, L"Other"), nullptr);
    EXPECT_EQ(styles.FindStyle(L"Other"), nullptr);
    styles.DeleteStyle(L"Task");
    EXPECT_EQ(styles.FindStyle(L"Task"), nullptr);
    EXPECT_EQ(styles.CreateStyleCopy(nullptr, L"Copy"), nullptr);
}

TEST(KTDStyleTest, CopiesTakeTheValuesButNotTheNameOrFontSource) {
    CKTDStyleManager styles;
    auto* task = static_cast<CKTDGanttTaskStyle*>(styles.CreateStyle(dsTaskStyle, L"Task"));
    task->SetCompletionBrush(CVNBrush(CVNBrush::kSolid, RGB(0, 128, 0), RGB(0, 0, 0)));
    task->SetAttachGap(4);
    task->SetFont(L"Liberation Sans", 9, 1, 2);
    auto* copy = static_cast<CKTDGanttTaskStyle*>(styles.CreateStyleCopy(task, L"Copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), L"Copy");
    EXPECT_EQ(copy->GetAttachGap(), 4);
    EXPECT_EQ(copy->GetFontFace(), L"Liberation Sans");
    EXPECT_EQ(copy->GetFontStyle(), 1);
    EXPECT_EQ(copy->GetCompletionBrush().m_color1.green, 128);

    // From a plain style the completion brush stays as it was.
    CKTDStyle plain;
    plain.SetMinSize(3);
    // A plain style has no completion brush to give, so green stays 128 while the minimum size
    // becomes 3.
    copy->CopyFrom(plain);
    EXPECT_EQ(copy->GetMinSize(), 3u);
    EXPECT_EQ(copy->GetCompletionBrush().m_color1.green, 128);
}

} // namespace
} // namespace gantttest
