#include "ImageHost.h"

#include "gantt/KTDGanttDeadline.h"
#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDGanttLink.h"
#include "gantt/KTDGanttMilestone.h"
#include "gantt/KTDGanttPhase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace gantttest {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kLinkBlue = 0xFF0000FF;

int Red(std::uint32_t argb) {
    return static_cast<int>((argb >> 16) & 0xFF);
}
int Green(std::uint32_t argb) {
    return static_cast<int>((argb >> 8) & 0xFF);
}
int Blue(std::uint32_t argb) {
    return static_cast<int>(argb & 0xFF);
}
bool Bluish(std::uint32_t argb) {
    return Blue(argb) > Red(argb) + 40 && Blue(argb) > Green(argb) + 40;
}
bool Greenish(std::uint32_t argb) {
    return Green(argb) > Red(argb) + 40 && Green(argb) > Blue(argb) + 40;
}
bool Yellowish(std::uint32_t argb) {
    return Red(argb) > 200 && Green(argb) > 150 && Blue(argb) < 150;
}

// Bars of 0, 50 and 100 per cent, a phase half done, a milestone, a deadline and a
// finish-to-start link, on a 480 x 200 chart at the image's top-left.
class DrawLayerPaintTest : public ::testing::Test {
protected:
    DrawLayerPaintTest() {
        host.Attach(&manager);
        manager.GetWYSIWYGManager();
        manager.GetSelectionManager();
        Bar({20, 10, 140, 24}, 0)->SetCaptionText(L"Design");
        Bar({20, 40, 140, 54}, 60)->SetCaptionText(L"Build");
        from = Bar({20, 70, 140, 84}, 120);
        CKTDGanttPhase* phase = manager.CreatePhase(4, 2);
        phase->PutBounds({160, 100, 300, 114});
        phase->SetComplete(70);
        manager.CreateMilestone(5, 2)->PutBounds({320, 10, 334, 24});
        manager.CreateDeadline(6, 2)->PutBounds({320, 40, 334, 54});
        to = Bar({200, 130, 280, 144}, 0);
        manager.CreateLink(8, 1, from, to, 2);
    }

    CKTDGanttTask* Bar(DoubleRect bounds, double complete) {
        CKTDGanttTask* task = manager.CreateTask(1, 2);
        task->PutBounds(bounds);
        task->SetComplete(complete);
        return task;
    }

    bool Near(int x, int y, std::uint32_t color) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (host.Pixel(x + dx, y + dy) == color) {
                    return true;
                }
            }
        }
        return false;
    }

    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 280; ++y) {
            for (int x = 0; x < 480; ++x) {
                pixels.push_back(host.Pixel(x, y));
            }
        }
        return pixels;
    }

    CImageHost host{480, 280};
    CKTDGanttDrawManager manager{&host};
    CKTDGanttTask* from = nullptr;
    CKTDGanttTask* to = nullptr;
};

TEST_F(DrawLayerPaintTest, BarsShowTheirBodyAndCompletedPart) {
    host.Repaint();
    EXPECT_TRUE(Bluish(host.Pixel(80, 17)));    // 0 %: body only
    EXPECT_TRUE(Greenish(host.Pixel(50, 47)));  // 50 %: completed part
    EXPECT_TRUE(Bluish(host.Pixel(120, 47)));   //       and the rest
    EXPECT_TRUE(Greenish(host.Pixel(130, 77))); // 100 %: completed part only
    // The phase's completed part covers its upper half only.
    EXPECT_TRUE(Greenish(host.Pixel(190, 103)));
    EXPECT_FALSE(Greenish(host.Pixel(190, 112)));
    const std::uint32_t phaseBody = host.Pixel(260, 104);
    EXPECT_TRUE(Red(phaseBody) == Green(phaseBody) && Green(phaseBody) == Blue(phaseBody));
    // A centred diamond and an arrow pointing down.
    EXPECT_TRUE(Yellowish(host.Pixel(327, 17)));
    EXPECT_EQ(host.Pixel(321, 11), kWhite);
    EXPECT_TRUE(Yellowish(host.Pixel(327, 42)));
    EXPECT_EQ(host.Pixel(321, 42), kWhite);
    EXPECT_TRUE(Yellowish(host.Pixel(327, 50)));
    // Captions are drawn right of their bars.
    int ink = 0;
    for (int x = 150; x < 200; ++x) {
        for (int y = 10; y < 30; ++y) {
            ink += host.Pixel(x, y) != kWhite ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 10);
}

TEST_F(DrawLayerPaintTest, LinksBendAtTheirCornersAndPointIntoTheSuccessor) {
    host.Repaint();
    // Finish-to-start from (140, 77) to (200, 137): corners at x 150.
    EXPECT_TRUE(Near(140, 77, kLinkBlue));
    EXPECT_TRUE(Near(150, 77, kLinkBlue));
    EXPECT_TRUE(Near(150, 137, kLinkBlue));
    EXPECT_TRUE(Near(170, 137, kLinkBlue));
    // The head's point lies on the successor's edge, its body just left of it.
    EXPECT_TRUE(Bluish(host.Pixel(197, 137)));
    EXPECT_EQ(host.Pixel(193, 133), kWhite);
}

// Links and heads have a few points each; an outline with more still reaches the image whole.
TEST_F(DrawLayerPaintTest, APolygonOfManyPointsIsDrawnWhole) {
    host.Repaint();
    const DoublePoint outline[] = {{350, 150}, {370, 150}, {390, 150}, {410, 150}, {430, 150},
                                   {430, 170}, {430, 190}, {390, 190}, {350, 190}, {350, 170}};
    GraphicsPen pen;
    pen.color = GraphicsColor(RGB(0, 0, 255));
    pen.width = 1;
    manager.DrawPolygon(outline, 10, &pen, nullptr);
    EXPECT_EQ(host.Pixel(370, 150), kLinkBlue);
    EXPECT_EQ(host.Pixel(430, 180), kLinkBlue); // between the sixth and seventh points
    EXPECT_EQ(host.Pixel(350, 180), kLinkBlue); // the last segment
    EXPECT_EQ(host.Pixel(350, 160), kWhite);    // the outline is not closed
}

TEST_F(DrawLayerPaintTest, ADraggedBarShowsAHatchedCopyOverTheUnmovedBar) {
    host.Repaint();
    // The legend below the scene, for a person to look at with it.
    manager.DrawLegend({0, 200, 190, 270});
    const auto press = [this](void (CKTDDrawManager::*call)(int, const POINT*), LONG x, LONG y) {
        const POINT point{x + 1, y + 1};
        (manager.*call)(0, &point);
    };
    press(&CKTDDrawManager::OnMouseMove, 30, 17);
    press(&CKTDDrawManager::OnLButtonDown, 30, 17);
    press(&CKTDDrawManager::OnMouseMove, 70, 17);
    const RECT scene{0, 0, 480, 200};
    host.InvalidateRect(&scene, true);
    int black = 0;
    int light = 0;
    for (int x = 142; x < 180; ++x) {
        for (int y = 12; y < 22; ++y) {
            black += host.Pixel(x, y) == 0xFF000000 ? 1 : 0;
            light += host.Pixel(x, y) == 0xFF8080FF ? 1 : 0;
        }
    }
    EXPECT_GT(black, 20);
    EXPECT_GT(light, 20);
    EXPECT_TRUE(Bluish(host.Pixel(30, 17))); // the real bar has not moved
    const std::string folder = PELLMARK_PICTURE_DIR;
    EXPECT_TRUE(host.WritePng((folder + "/draw-layer.png").c_str()));
    press(&CKTDDrawManager::OnLButtonUp, 70, 17);
}

TEST_F(DrawLayerPaintTest, TheLegendDrawsItsSamplesAndLeavesTheSceneAsItWas) {
    host.Repaint();
    const std::vector<CKTDDrawing*> scene = manager.Drawings();
    host.invalidated.clear();
    DoublePoint size;
    EXPECT_EQ(manager.GetLegendSize(size).x, 190);
    manager.DrawLegend({0, 200, 190, 270});
    EXPECT_EQ(manager.Drawings(), scene);
    EXPECT_TRUE(host.invalidated.empty());
    EXPECT_FALSE(manager.IsPaintingTo());
    // Phase, task and external project down the first column, the deadline and the milestone
    // at the top of the second, the link's head below them.
    EXPECT_FALSE(Greenish(host.Pixel(25, 212)));
    EXPECT_TRUE(Bluish(host.Pixel(25, 235)));
    EXPECT_TRUE(Yellowish(host.Pixel(165, 212)));
    EXPECT_TRUE(Yellowish(host.Pixel(165, 235)));
    EXPECT_TRUE(Near(165, 255, kLinkBlue));
}

TEST_F(DrawLayerPaintTest, PrintingPlacesTheSourceAtTheTarget) {
    // The first bar's top-left (20, 10) lands at the target's top-left (300, 200).
    manager.PaintTo({300, 200, 440, 270}, {20, 10, 160, 80});
    EXPECT_TRUE(Bluish(host.Pixel(360, 207)));
    EXPECT_TRUE(Greenish(host.Pixel(330, 267)));
    EXPECT_EQ(host.Pixel(300, 195), kWhite); // nothing outside the target
}

TEST_F(DrawLayerPaintTest, ScrollingInFractionsEqualsAFreshPaint) {
    host.Repaint();
    for (double x : {0.4, 0.8, 1.2, 1.6, 9.3, 25.7, 14.1, 14.5}) {
        manager.ScrollToX(x);
    }
    manager.ScrollToY(3.6);
    const std::vector<std::uint32_t> scrolled = Pixels();
    host.Repaint();
    // Gradients are computed anew where they land, so their colours may differ by a step.
    const std::vector<std::uint32_t> fresh = Pixels();
    int differing = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const auto far = [&](int (*channel)(std::uint32_t)) {
            return std::abs(channel(fresh[i]) - channel(scrolled[i])) > 2;
        };
        differing += far(Red) || far(Green) || far(Blue) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
}

// Counts the polygons and polylines printed.
class CCountingHost : public CImageHost {
public:
    using CImageHost::CImageHost;
    using CImageHost::DrawPolygon;
    void DrawPolygon(const DoublePoint* points, int count, const GraphicsPen* pen,
                     const CVNBrush* brush) override {
        ++polygons;
        CImageHost::DrawPolygon(points, count, pen, brush);
    }
    int polygons = 0;
};

struct PrintedPage {
    int polygons = 0;
    std::vector<std::uint32_t> pixels;
};

// A bar on the first row with `successors` finish-to-start, one a row below the other (30
// units apart), starting `later` after it ends; the page prints rows 10 to 18 of them.
PrintedPage PrintFanOut(int successors, double later) {
    CCountingHost host{200, 270};
    CKTDGanttDrawManager manager{&host};
    host.Attach(&manager);
    CKTDGanttTask* from = manager.CreateTask(1, 2);
    from->PutBounds({20, 10, 60, 24});
    for (int i = 1; i <= successors; ++i) {
        CKTDGanttTask* to = manager.CreateTask(1 + i, 2);
        to->PutBounds({60 + later, 10 + 30.0 * i, 100 + later, 24 + 30.0 * i});
        manager.CreateLink(successors + 1 + i, 1, from, to, 2);
    }
    manager.PaintTo({0, 0, 200, 270}, {0, 300, 200, 570});
    PrintedPage page{host.polygons, {}};
    for (int y = 0; y < 270; ++y) {
        for (int x = 0; x < 200; ++x) {
            page.pixels.push_back(host.Pixel(x, y));
        }
    }
    return page;
}

// Every link to a successor below the page crosses it on the same trunk: the page draws the
// links that end on it and the trunk once, as many links as pass, and shows the trunk all
// the way down.
TEST(DrawLayerPrintTest, APageCrossedByManyLinksDrawsTheirCommonTrunkOnce) {
    struct Case {
        double later;
        int trunk; // the trunk's x
    };
    for (const Case c : {Case{0, 50}, Case{40, 70}}) {
        const PrintedPage few = PrintFanOut(30, c.later);
        const PrintedPage many = PrintFanOut(600, c.later);
        EXPECT_EQ(many.polygons, few.polygons) << c.later;
        EXPECT_TRUE(many.pixels == few.pixels) << c.later;
        for (int y : {2, 135, 267}) {
            EXPECT_TRUE(Bluish(many.pixels[static_cast<std::size_t>(y) * 200 + c.trunk]))
                << c.later << ", y " << y;
        }
    }
}

} // namespace
} // namespace gantttest
