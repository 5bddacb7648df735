/*
 * Checks how the draw, scroll and mouse broadcasters pass calls to their listeners. Small
 * listeners either answer with a fixed size or log the calls they get. The last test covers
 * lifetime: whichever side is destroyed first must detach from the other.
 */
#include "gantt/KTDDrawListener.h"
#include "gantt/KTDMouseListener.h"
#include "gantt/KTDScrollListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gantttest {
namespace {

class CLegend : public IKTDDrawListener {
public:
    CLegend(double width, double height) : m_size{width, height} {}
    DoublePoint& GetLegendSize(DoublePoint& size) override {
        size = m_size;
        return size;
    }

private:
    DoublePoint m_size;
};

class CScrollLog : public IKTDScrollListener {
public:
    void OnHorzLineLeft(int position) override { calls.push_back("left " + Text(position)); }
    void OnHorzThumbTrack(int position) override { calls.push_back("thumb " + Text(position)); }
    void OnVertPageDown(int position) override { calls.push_back("page " + Text(position)); }
    std::vector<std::string> calls;

private:
    static std::string Text(int value) { return std::to_string(value); }
};

TEST(KTDBroadcasterTest, LegendSizeIsTheLargestOfEachExtent) {
    IKTDDrawBroadcaster host;
    DoublePoint size{5, 5};
    // With no listener the result is zero; the 5 passed in does not survive.
    EXPECT_EQ(host.GetLegendSize(size).x, 0);
    CLegend chart(190, 70);
    CLegend other(100, 80);
    host.AddListener(&chart);
    host.AddListener(&other);
    // Adding the same listener twice does not disturb the result: the width comes from one legend,
    // the height from the other.
    host.AddListener(&chart);
    host.GetLegendSize(size);
    EXPECT_EQ(size.x, 190);
    EXPECT_EQ(size.y, 80);
    EXPECT_EQ(chart.GetBroadcaster(), &host);
}

TEST(KTDBroadcasterTest, ScrollCodesReachTheirOperationOnly) {
    IKTDScrollBroadcaster host;
    CScrollLog log;
    host.AddListener(&log);
    host.NotifyHorz(0, 7);
    // Horizontal code 4 and vertical code 9 reach none of the three operations the log overrides,
    // so only three of the five calls leave an entry.
    host.NotifyHorz(4, 7);
    host.NotifyHorz(5, 42);
    host.NotifyVert(3, 9);
    host.NotifyVert(9, 9);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"left 7", "thumb 42", "page 9"}));
}

TEST(KTDBroadcasterTest, ListenersAndBroadcastersLetGoOfEachOther) {
    auto host = std::make_unique<IKTDMouseBroadcaster>();
    {
        IKTDMouseListener gone;
        host->AddListener(&gone);
    }
    const POINT point{1, 1};
    host->MouseMove(0, &point); // the destroyed listener is not called
    IKTDMouseListener stays;
    host->AddListener(&stays);
    host->RemoveListener(&stays);
    EXPECT_EQ(stays.GetBroadcaster(), nullptr);
    host->AddListener(&stays);
    // The listener outlives its broadcaster here, so the broadcaster's end must clear the
    // listener's back pointer.
    host.reset();
    EXPECT_EQ(stays.GetBroadcaster(), nullptr);
}

} // namespace
} // namespace gantttest
