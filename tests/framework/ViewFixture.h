#pragma once
// A page frame with its two scroller bars around one framework view whose content size the
// test sets; the view records the boxes it was asked to draw and its timer ticks.

#include "tests/framework/plan/PageFrameFor.h"
#include "tests/platform/afx/AfxFixture.h"

#include "framework/View.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace framework_testing {

class TestView : public CVNView {
public:
    SIZE content{100, 100};
    std::vector<RECT> drawn;
    // The update region's rectangles and bounds at the last drawing.
    std::vector<DoubleRect> updateRects;
    DoubleRect updateBounds;
    std::atomic<int> ticks{0};
    std::vector<CString> droppedFiles;

    void GetContentSize(SIZE& size) override { size = content; }
    void DrawContent(IVNGraphics& g, const RECT& box) override;
    void OnTimer(UINT) override { ++ticks; }
    bool AcceptDroppedFile(const CString& path) override {
        droppedFiles.push_back(path);
        return true;
    }
    // The framework's own drag as the last drop delivered it: nothing when it was foreign.
    bool privateDropped = false;
    std::int32_t privateFirst = -1;
    std::string privatePayload;
    void OnDropPrivate(const DragInfo* info, const DragPayload* payload, const POINT&,
                       bool) override {
        privateDropped = info != nullptr && payload != nullptr;
        if (privateDropped) {
            privateFirst = info->first;
            privatePayload.assign(reinterpret_cast<const char*>(payload->bytes),
                                  static_cast<std::size_t>(payload->size));
        }
    }
    using CVNView::m_updateRegion;
};

using PageFrame = PageFrameFor<TestView>;

class ViewTest : public platform::afx::testing::AfxTest {
protected:
    ViewTest();
    ~ViewTest() override;

    // Resizes the view to a client area of width × height and lays out its scroll bars again.
    void SizeView(int width, int height);
    static int Pos(CScrollBar* bar);
    static int Max(CScrollBar* bar);
    static int Page(CScrollBar* bar);
    POINT Origin() const;

    PageFrame* frame = nullptr;
    TestView* view = nullptr;
};

} // namespace framework_testing
