/*
 * Carries the scene between logical units and the surface being painted, and keeps the scene's
 * list of drawings in step with what is derived from it. Screen work subtracts the scroll origin,
 * scales through the host's tool and ends in whole pixels, while print work stays in logical units
 * and is only shifted. Painting, printing and hit testing first let the scene source make the
 * drawings the area needs, then walk the top-level list, front to back for painting and the other
 * way for hits. Paint and HitTest skip far drawings by cached extents that run parallel to that
 * list, so a change of geometry or order must mark them stale. Mouse input is turned into logical
 * points and handed to the current state.
 */
#include "gantt/KTDDrawManager.h"

#include "gantt/KTDDrawing.h"
#include "gantt/KTDSceneSource.h"
#include "gantt/KTDSelectionManager.h"
#include "gantt/KTDState.h"
#include "gantt/KTDStateManager.h"
#include "gantt/KTDStyleManager.h"
#include "gantt/KTDTextDrawing.h"
#include "gantt/KTDUpdateScope.h"
#include "gantt/KTDViewDraw.h"
#include "gantt/KTDWYSIWYGManager.h"
#include "grid/KTPrintDrawing.h"
#include "grid/KTTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <unordered_set>

namespace {

// Pixel coordinates saturate before truncation: a link to a task in the year 9999 at the
// minute zoom lies far beyond what an int holds.
constexpr double kPixelLimit = 1073741824.0; // 2^30

// NaN is caught first because clamp lets it through and converting it to int is undefined. The
// cast cuts towards zero, so 2.9 gives 2 and -2.9 gives -2.
int ToPixel(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, -kPixelLimit, kPixelLimit));
}

// A null result tells the surface to draw no outline. A style can thus switch a line off with
// width 0, as GetTextBoxStyle does.
const GraphicsPen* UsablePen(const GraphicsPen* pen) {
    return pen != nullptr && pen->width > 0 ? pen : nullptr;
}

const CVNBrush* UsableBrush(const CVNBrush* brush) {
    return brush != nullptr && brush->m_style != CVNBrush::kNone ? brush : nullptr;
}

// A rectangle wholly off the chart shows nothing that could need painting again.
bool MeetsChart(const RECT& rect, const RECT& chart) {
    // The comparisons are strict, so touching is not meeting: with a chart from 0 to 800, a
    // rectangle starting at 800 is left out. One of zero width inside the chart still counts.
    return rect.left < chart.right && chart.left < rect.right && rect.top < chart.bottom &&
           chart.top < rect.bottom;
}

GraphicsPen Pen(COLORREF color, double width = 1.0) {
    GraphicsPen pen;
    pen.color = GraphicsColor(color);
    pen.width = width;
    return pen;
}

} // namespace

CKTDDrawManager::CKTDDrawManager(IKTDViewDraw* host) : m_host(host) {}

// Null without a host or when the host has no print surface. PaintTo checks this before it enters
// print mode, which is why the print branches of the drawing services use the result unchecked.
IKTPrintDrawing* CKTDDrawManager::PrintSurface() const {
    return m_host != nullptr ? m_host->GetPrintDrawing() : nullptr;
}

// The helper managers go while the drawings they may refer to still exist. The list is moved to a
// local before deletion, so whatever a dying drawing does to the scene meets an empty list and not
// the one being walked.
CKTDDrawManager::~CKTDDrawManager() {
    m_frozen = true;
    m_states.reset();
    m_styles.reset();
    m_selection.reset();
    m_feedback.reset();
    const std::vector<CKTDDrawing*> drawings = std::move(m_drawings);
    m_drawings.clear();
    for (CKTDDrawing* drawing : drawings) {
        delete drawing;
    }
}

// Coordinates

int CKTDDrawManager::RoundHalfAway(double value) {
    // ToPixel truncates, so adding slightly more than a half rounds to nearest: 2.5 becomes
    // 3.0000001 and gives 3, and -2.5 gives -3. The small excess also lifts values a hair under a
    // half.
    return ToPixel(value < 0 ? value - 0.5000001 : value + 0.5000001);
}

POINT CKTDDrawManager::GetChartOrigin() const {
    RECT chart{};
    if (m_host != nullptr) {
        m_host->GetChartRect(chart);
    }
    return {chart.left, chart.top};
}

// The remainder keeps new painting aligned with pixels that were already moved. After a scroll of
// 10.4 pixels the picture moved by 10 and the remainder is -0.4; a point is then placed at x -
// 10.4 + 0.4, which is again x - 10.
void CKTDDrawManager::ConvertToDevice(const POINT& origin, double x, double y, double& px,
                                      double& py) const {
    const CKTTool* tool = m_host != nullptr ? m_host->GetTool() : nullptr;
    const double dx = x - m_scroll.x;
    const double dy = y - m_scroll.y;
    px = (tool != nullptr ? tool->LogicalToDeviceX(dx) : dx) + origin.x - m_remainder.x;
    py = (tool != nullptr ? tool->LogicalToDeviceY(dy) : dy) + origin.y - m_remainder.y;
}

void CKTDDrawManager::LogicalToDevicePoint(const POINT& origin, const DoublePoint& point,
                                           POINT& out) const {
    double px = 0;
    double py = 0;
    ConvertToDevice(origin, point.x, point.y, px, py);
    out = {ToPixel(px), ToPixel(py)};
}

// Each corner is converted on its own instead of adding a converted width, so rectangles that
// share an edge in logical units share it in pixels too.
void CKTDDrawManager::LogicalToDeviceRect(const POINT& origin, const DoubleRect& rect,
                                          RECT& out) const {
    POINT topLeft{};
    POINT bottomRight{};
    LogicalToDevicePoint(origin, {rect.left, rect.top}, topLeft);
    LogicalToDevicePoint(origin, {rect.right, rect.bottom}, bottomRight);
    out = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CKTDDrawManager::LogicalToDevicePoint(const DoublePoint& point, POINT& out) const {
    LogicalToDevicePoint(GetChartOrigin(), point, out);
}

void CKTDDrawManager::LogicalToDeviceRect(const DoubleRect& rect, RECT& out) const {
    LogicalToDeviceRect(GetChartOrigin(), rect, out);
}

void CKTDDrawManager::DeviceToLogicalPoint(const POINT& origin, const POINT& point,
                                           DoublePoint& out) const {
    const CKTTool* tool = m_host != nullptr ? m_host->GetTool() : nullptr;
    const double dx = point.x - origin.x;
    const double dy = point.y - origin.y;
    out.x = (tool != nullptr ? tool->DeviceToLogicalX(dx) : dx) + m_scroll.x;
    out.y = (tool != nullptr ? tool->DeviceToLogicalY(dy) : dy) + m_scroll.y;
}

void CKTDDrawManager::DeviceToLogicalRect(const POINT& origin, const RECT& rect,
                                          DoubleRect& out) const {
    DoublePoint topLeft;
    DoublePoint bottomRight;
    DeviceToLogicalPoint(origin, {rect.left, rect.top}, topLeft);
    DeviceToLogicalPoint(origin, {rect.right, rect.bottom}, bottomRight);
    out = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CKTDDrawManager::DeviceToLogicalPoint(const POINT& point, DoublePoint& out) const {
    DeviceToLogicalPoint(GetChartOrigin(), point, out);
}

void CKTDDrawManager::DeviceToLogicalRect(const RECT& rect, DoubleRect& out) const {
    DeviceToLogicalRect(GetChartOrigin(), rect, out);
}

// Leaves the rectangle as it was while printing or without a host, so a caller must give it a
// sensible value beforehand.
void CKTDDrawManager::GetVisibleRect(DoubleRect& rect) {
    if (m_paintingTo || m_host == nullptr) {
        return;
    }
    RECT chart{};
    m_host->GetChartRect(chart);
    DeviceToLogicalRect(chart, rect);
}

// Painting services

void CKTDDrawManager::Invalidate(const DoubleRect* rect) {
    if (m_paintingTo || m_frozen || m_host == nullptr) {
        return;
    }
    // Converted at once, so a queued rectangle holds the pixels it had under the scroll origin of
    // this call. Whether it meets the chart is tested only when the outermost update ends.
    RECT pixels{};
    if (rect != nullptr) {
        LogicalToDeviceRect(*rect, pixels);
    }
    if (m_updateDepth == 0) {
        if (rect == nullptr) {
            m_host->InvalidateRect(nullptr, false);
            return;
        }
        RECT chart{};
        m_host->GetChartRect(chart);
        if (MeetsChart(pixels, chart)) {
            m_host->InvalidateRect(&pixels, false);
        }
    } else if (rect != nullptr) {
        m_pending.push_back(pixels);
    }
}

// While printing everything counts as visible, since the host's screen clip says nothing about the
// print surface.
bool CKTDDrawManager::IsRectVisible(const DoubleRect& rect) {
    if (m_paintingTo) {
        return true;
    }
    if (m_host == nullptr) {
        return false;
    }
    DoubleRect visible;
    GetVisibleRect(visible);
    DoubleRect common;
    common.Intersect(rect, visible);
    RECT pixels{};
    LogicalToDeviceRect(common, pixels);
    return m_host->RectVisible(pixels);
}

bool CKTDDrawManager::IsPointVisible(const DoublePoint& point) {
    if (m_paintingTo) {
        return true;
    }
    if (m_host == nullptr) {
        return false;
    }
    DoubleRect visible;
    GetVisibleRect(visible);
    if (!visible.Contains(point)) {
        return false;
    }
    POINT pixel{};
    LogicalToDevicePoint(point, pixel);
    return m_host->PtVisible(pixel);
}

// The key is the exact x, the width and the colour packed as red, green, blue: 255, 128, 0 becomes
// 0xFF8000. The second equal line finds its key in the set and gets false. Dashed or translucent
// pens always get true, because drawing them twice can change the result. The set is emptied at
// the start of each PaintTo.
bool CKTDDrawManager::FirstLineThrough(double x, const GraphicsPen& pen) {
    if (!m_paintingTo || pen.style != GraphicsPen::kSolid ||
        pen.color.kind != GraphicsColor::kOpaque) {
        return true;
    }
    const std::uint32_t color = (std::uint32_t{pen.color.red} << 16) |
                                (std::uint32_t{pen.color.green} << 8) | pen.color.blue;
    return m_linesThrough.emplace(x, pen.width, color).second;
}

void CKTDDrawManager::DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen* pen) {
    if (m_paintingTo) {
        // No pixel conversion here: in print mode the scroll origin holds the offset from source
        // to target, so subtracting it lands the line in the target rectangle.
        PrintSurface()->DrawLine(x1 - m_scroll.x, y1 - m_scroll.y, x2 - m_scroll.x, y2 - m_scroll.y,
                                 UsablePen(pen));
        return;
    }
    if (m_host == nullptr) {
        return;
    }
    POINT from{};
    POINT to{};
    LogicalToDevicePoint({x1, y1}, from);
    LogicalToDevicePoint({x2, y2}, to);
    m_host->DrawLine(from.x, from.y, to.x, to.y, UsablePen(pen));
}

void CKTDDrawManager::DrawRectangle(const DoubleRect& rect, const GraphicsPen* pen,
                                    const CVNBrush* brush) {
    if (m_paintingTo) {
        DoubleRect shifted = rect;
        shifted.Offset(-m_scroll.x, -m_scroll.y);
        PrintSurface()->DrawRectangle(shifted, UsablePen(pen), UsableBrush(brush));
        return;
    }
    if (m_host == nullptr) {
        return;
    }
    RECT pixels{};
    LogicalToDeviceRect(rect, pixels);
    m_host->DrawRectangle(pixels, UsablePen(pen), UsableBrush(brush));
}

void CKTDDrawManager::DrawPolygon(const DoublePoint* points, int count, const GraphicsPen* pen,
                                  const CVNBrush* brush) {
    // Guards the pointer range used below, which a negative count would turn backwards.
    if (points == nullptr || count <= 0) {
        return;
    }
    if (m_paintingTo) {
        std::vector<DoublePoint> shifted(points, points + count);
        for (DoublePoint& point : shifted) {
            point = {point.x - m_scroll.x, point.y - m_scroll.y};
        }
        PrintSurface()->DrawPolygon(shifted.data(), count, UsablePen(pen), UsableBrush(brush));
        return;
    }
    if (m_host == nullptr) {
        return;
    }
    // Links and arrow heads have a few points each: they are converted on the stack.
    constexpr int kFewPoints = 8;
    POINT few[kFewPoints];
    std::vector<POINT> many;
    POINT* pixels = few;
    if (count > kFewPoints) {
        many.resize(static_cast<std::size_t>(count));
        pixels = many.data();
    }
    // Fetched once for all points, so the host is not asked for its chart rectangle at every
    // point.
    const POINT origin = GetChartOrigin();
    for (int i = 0; i < count; ++i) {
        LogicalToDevicePoint(origin, points[i], pixels[i]);
    }
    m_host->DrawPolygon(pixels, count, UsablePen(pen), UsableBrush(brush));
}

void CKTDDrawManager::DrawText(const wchar_t* text, int length, const DoubleRect& rect,
                               const CVNFontData* font, const CVNBrush* brush, int flags) {
    if (m_paintingTo) {
        DoubleRect shifted = rect;
        shifted.Offset(-m_scroll.x, -m_scroll.y);
        PrintSurface()->DrawText(text, length, font, UsableBrush(brush), flags, shifted, nullptr);
        return;
    }
    if (m_host == nullptr) {
        return;
    }
    RECT pixels{};
    LogicalToDeviceRect(rect, pixels);
    m_host->DrawText(text, length, pixels, font, UsableBrush(brush), flags);
}

// Text is measured on the surface being painted, so the size fits what will be drawn there.
// Without a host and outside printing the size stays as the caller passed it.
DoublePoint& CKTDDrawManager::MeasureText(DoublePoint& size, const wchar_t* text, int length,
                                          const CVNFontData* font) {
    if (m_paintingTo) {
        size = PrintSurface()->MeasureText(text, length, font);
    } else if (m_host != nullptr) {
        m_host->MeasureText(size, text, length, font);
    }
    return size;
}

// Updates

bool CKTDDrawManager::BeginUpdate() {
    // Updates are not counted while printing, and EndUpdate tests the same flag. A pair must
    // therefore lie wholly inside or wholly outside a PaintTo, or the depth is left wrong.
    if (!m_paintingTo) {
        ++m_updateDepth;
    }
    return m_paintingTo;
}

void CKTDDrawManager::EndUpdate() {
    // The order of the tests matters: the depth is lowered only when it is not 0, so a surplus
    // call does nothing. From depth 2 the first call lowers it to 1 and returns, and the second
    // reaches 0 and goes on to hand over the rectangles.
    if (m_paintingTo || m_updateDepth == 0 || --m_updateDepth != 0) {
        return;
    }
    // Taken out of the member before the host is called. The depth is already 0, so an Invalidate
    // arriving meanwhile goes straight to the host and cannot disturb this walk. If the manager is
    // frozen now, the rectangles are dropped.
    const std::vector<RECT> pending = std::move(m_pending);
    m_pending.clear();
    if (!m_frozen && m_host != nullptr) {
        RECT chart{};
        m_host->GetChartRect(chart);
        for (const RECT& rect : pending) {
            if (MeetsChart(rect, chart)) {
                m_host->InvalidateRect(&rect, false);
            }
        }
    }
}

// Scrolling

void CKTDDrawManager::ScrollTo(const DoublePoint& point) {
    // Printing borrows the scroll origin as its offset, so a scroll during it is refused. A scroll
    // to the present origin ends here without touching the host.
    if (m_paintingTo || (point.x == m_scroll.x && point.y == m_scroll.y)) {
        return;
    }
    const DoublePoint delta{point.x - m_scroll.x, point.y - m_scroll.y};
    // Set before the host is checked, so the origin follows even without a host, and before any
    // host call, so a repaint the host may start at once uses the new origin.
    m_scroll = point;
    if (m_host == nullptr) {
        return;
    }
    const CKTTool* tool = m_host->GetTool();
    const double px = tool != nullptr ? tool->LogicalToDeviceX(delta.x) : delta.x;
    const double py = tool != nullptr ? tool->LogicalToDeviceY(delta.y) : delta.y;
    // What rounding leaves over is carried, so repeated small scrolls stay within a pixel of
    // the exact total.
    const auto settle = [](double exact, double& remainder) {
        // The remainder is the pixels moved so far minus the exact distance. Three scrolls of 0.4
        // pixels move 0, 0 and then 1: the remainder goes to -0.4, -0.8 and -1.2, where the step
        // gains one pixel and the remainder returns to -0.2, which is 1 - 1.2.
        int whole = RoundHalfAway(exact);
        remainder += whole - exact;
        if (std::fabs(remainder) >= 1) {
            whole += remainder > 0 ? -1 : 1;
            remainder -= RoundHalfAway(remainder);
        }
        return whole;
    };
    const int ex = settle(px, m_remainder.x);
    const int ey = settle(py, m_remainder.y);
    RECT chart{};
    m_host->GetChartRect(chart);
    // Nothing of the old picture can be kept when it has moved out on both axes, so the whole
    // chart is painted again instead of being shifted.
    if (std::abs(ex) >= chart.right - chart.left && std::abs(ey) >= chart.bottom - chart.top) {
        m_host->InvalidateRect(&chart, true);
        return;
    }
    // The picture moves against the origin. With a chart from 0 to 800, ex = 30 shifts it 30
    // pixels left and uncovers 770 to 800; ex = -30 shifts it right and uncovers 0 to 30. Only the
    // uncovered strips are then invalidated, one for each axis that moved.
    m_host->ScrollRect(chart, -ex, -ey);
    if (ex != 0) {
        RECT strip = chart;
        if (ex > 0) {
            strip.left = chart.right - ex;
        } else {
            strip.right = chart.left - ex;
        }
        m_host->InvalidateRect(&strip, true);
    }
    if (ey != 0) {
        RECT strip = chart;
        if (ey > 0) {
            strip.top = chart.bottom - ey;
        } else {
            strip.bottom = chart.top - ey;
        }
        m_host->InvalidateRect(&strip, true);
    }
}

// Drawings, selection, styles

IKTDDrawing* CKTDDrawManager::CreateTextBoxDrawing(int id, int value) {
    return CreateTextBox(id, value);
}

// The scene owns the box once it is appended, so the caller must not delete the returned pointer
// directly. The box joins the scene before it gets its style and OnCreated runs, so both already
// find this manager as its parent.
CKTDTextDrawing* CKTDDrawManager::CreateTextBox(int id, int value) {
    auto* box = new CKTDTextDrawing(id, value);
    Append(box);
    box->SetStyle(GetTextBoxStyle());
    box->OnCreated();
    return box;
}

// Made on first request, and its mere existence changes behaviour: BeginWYSIWYG then copies the
// selection and no longer looks at the hot zone.
CKTDSelectionManager* CKTDDrawManager::GetSelectionManager() {
    if (m_selection == nullptr) {
        m_selection = std::make_unique<CKTDSelectionManager>(this);
    }
    return m_selection.get();
}

void CKTDDrawManager::DeleteSelectionManager() {
    m_selection.reset();
}

void CKTDDrawManager::ClearSelection() {
    if (m_selection != nullptr) {
        m_selection->Clear();
    }
}

// Without a selection manager this does nothing and does not make one, so GetSelectionManager must
// have been called before a selection can be kept.
void CKTDDrawManager::Select(CKTDDrawing* drawing) {
    if (m_selection != nullptr) {
        m_selection->Append(drawing);
    }
}

void CKTDDrawManager::Deselect(CKTDDrawing* drawing) {
    if (m_selection != nullptr) {
        m_selection->Discard(drawing);
    }
}

CKTDWYSIWYGManager* CKTDDrawManager::GetWYSIWYGManager() {
    if (m_feedback == nullptr) {
        m_feedback = std::make_unique<CKTDWYSIWYGManager>(this);
    }
    return m_feedback.get();
}

void CKTDDrawManager::DeleteWYSIWYGManager() {
    m_feedback.reset();
}

// Does nothing unless GetWYSIWYGManager has been called before, since the feedback manager is not
// made here.
void CKTDDrawManager::BeginWYSIWYG() {
    if (m_feedback == nullptr) {
        return;
    }
    // Set before the copies are made, so a named style asked for during copying is already the one
    // with the feedback prefix.
    m_feedbackActive = true;
    m_feedback->Clear();
    if (m_selection != nullptr) {
        // Walks a copy of the selection, so the loop stays valid if making a copy changes what is
        // selected.
        for (CKTDDrawing* drawing : std::vector<CKTDDrawing*>(m_selection->Drawings())) {
            m_feedback->AddCopyOf(drawing);
        }
    } else if (m_states != nullptr && m_states->GetHotZone() != nullptr) {
        m_feedback->AddCopyOf(m_states->GetHotZone()->GetDrawing());
    }
}

void CKTDDrawManager::EndWYSIWYG() {
    if (m_feedback == nullptr) {
        return;
    }
    m_feedbackActive = false;
    m_feedback->Clear();
}

CKTDStateManager* CKTDDrawManager::GetStateManager() {
    if (m_states == nullptr) {
        m_states = std::make_unique<CKTDStateManager>(this);
    }
    return m_states.get();
}

CKTDState* CKTDDrawManager::GetCurrentState() {
    return GetStateManager()->GetState();
}

namespace {

// Whether nothing under the drawing decides its place only when asked to paint: a connector
// routes itself then, so the area it covered before may not be where it goes.
bool IsSettled(const CKTDDrawing& drawing) {
    // One connector at any depth makes the whole top-level drawing unsettled, and Paint then never
    // skips it by its extent.
    if (drawing.IsKindOf(dtConnector)) {
        return false;
    }
    for (const CKTDDrawing* child : drawing.Drawings()) {
        if (!IsSettled(*child)) {
            return false;
        }
    }
    return true;
}

// Whether two rectangles have no point in common, edges included.
bool Apart(const DoubleRect& a, const DoubleRect& b) {
    // Strict on purpose of the paint test: a drawing ending at 100 and a clip starting at 100 are
    // not apart, so the drawing is still asked to paint.
    return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

} // namespace

void CKTDDrawManager::RefreshExtents() {
    // The size test catches entries that left or joined the list without a notice, such as those
    // Clear erases itself. A change that keeps the count goes unseen unless SceneGeometryChanged
    // was called.
    if (m_extentsValid && m_extents.size() == m_drawings.size()) {
        return;
    }
    m_extents.clear();
    m_settled.clear();
    for (const CKTDDrawing* drawing : m_drawings) {
        m_extents.push_back(drawing->GetHitExtent());
        m_settled.push_back(IsSettled(*drawing));
    }
    m_extentsValid = true;
}

bool CKTDDrawManager::GetShownExtent(DoubleRect& extent) {
    bool any = false;
    // A band holds a few hundred rows: the source keeps far more than one band's drawings, so
    // each band is whole when it is joined.
    constexpr double kBand = 4000.0;
    const std::function<void(CKTDDrawing&)> join = [&](CKTDDrawing& drawing) {
        // A hidden drawing hides its whole subtree here, even children that are visible by
        // themselves.
        if (!drawing.IsVisible()) {
            return;
        }
        if (auto* text = dynamic_cast<CKTDTextDrawing*>(&drawing)) {
            // Measured before the bounds are read, because a text box gets its real bounds only by
            // measuring.
            text->Measure();
        }
        const DoubleRect& bounds = drawing.Bounds();
        // The first shown drawing replaces the extent outright, so what the caller passed in never
        // widens the result.
        extent =
            any ? DoubleRect{std::min(extent.left, bounds.left), std::min(extent.top, bounds.top),
                             std::max(extent.right, bounds.right),
                             std::max(extent.bottom, bounds.bottom)}
                : bounds;
        any = true;
        for (CKTDDrawing* child : std::vector<CKTDDrawing*>(drawing.Drawings())) {
            join(*child);
        }
    };
    const auto joinAll = [&] {
        for (CKTDDrawing* drawing : std::vector<CKTDDrawing*>(m_drawings)) {
            join(*drawing);
        }
    };
    double top = 0.0;
    double bottom = 0.0;
    // Without a source, or when it reports no rows, the drawings already in the scene are walked
    // once as they stand.
    if (m_source == nullptr || !m_source->GetSceneRows(top, bottom)) {
        joinAll();
        return any;
    }
    constexpr double kEverywhere = 1e300;
    // Rows from 0 to 9000 are walked as 0 to 4000, 4000 to 8000 and 8000 to 9000. A drawing
    // present in several bands is joined again each time, which leaves the union unchanged. When
    // bottom is not below top no band is walked and the answer is false.
    for (double band = top; band < bottom; band += kBand) {
        m_source->PrepareScene({-kEverywhere, band, kEverywhere, std::min(band + kBand, bottom)});
        joinAll();
    }
    return any;
}

bool CKTDDrawManager::ShowsAnythingIn(const DoubleRect& area) {
    if (m_source != nullptr) {
        m_source->PrepareScene(area);
    }
    const std::function<bool(CKTDDrawing&)> reaches = [&](CKTDDrawing& drawing) {
        if (!drawing.IsVisible()) {
            return false;
        }
        if (auto* text = dynamic_cast<CKTDTextDrawing*>(&drawing)) {
            text->Measure();
        }
        const DoubleRect& bounds = drawing.Bounds();
        // Strict, unlike Apart: for an area from 0 to 100, a drawing that starts at 100 does not
        // reach into it.
        if (bounds.right > area.left && bounds.left < area.right && bounds.bottom > area.top &&
            bounds.top < area.bottom) {
            return true;
        }
        // Children are asked even though the parent misses the area, since a caption can stand
        // outside its parent's bounds.
        const std::vector<CKTDDrawing*> children(drawing.Drawings());
        return std::any_of(children.begin(), children.end(),
                           [&](CKTDDrawing* child) { return reaches(*child); });
    };
    const std::vector<CKTDDrawing*> drawings(m_drawings);
    return std::any_of(drawings.begin(), drawings.end(),
                       [&](CKTDDrawing* drawing) { return reaches(*drawing); });
}

CKTDActiveZone* CKTDDrawManager::HitTest(const DoublePoint& point) {
    if (m_feedback != nullptr && m_feedbackActive) {
        return m_feedback->HitTest(point);
    }
    if (m_source != nullptr) {
        // Comes before RefreshExtents, as the source may add or remove drawings and the extents
        // must describe the list that results.
        m_source->PrepareScene({point.x, point.y, point.x, point.y});
    }
    RefreshExtents();
    // Runs from the end of the list, because the last drawing painted lies on top. The extent is
    // only a first filter: when the drawing itself reports no hit, the search goes on to those
    // beneath it.
    for (std::size_t i = m_drawings.size(); i-- > 0;) {
        if (m_extents[i].Contains(point)) {
            if (CKTDActiveZone* hit = m_drawings[i]->HitTest(point)) {
                return hit;
            }
        }
    }
    return nullptr;
}

// Reordering keeps the number of drawings, so the size test in RefreshExtents cannot notice it.
// Without the mark each extent would stay at its old index and describe another drawing.
void CKTDDrawManager::ToBack(CKTDDrawing* drawing) {
    SceneGeometryChanged();
    CKTDDrawingStorage::ToBack(drawing);
}

void CKTDDrawManager::ToFront(CKTDDrawing* drawing) {
    SceneGeometryChanged();
    CKTDDrawingStorage::ToFront(drawing);
}

void CKTDDrawManager::MoveToIndex(CKTDDrawing* drawing, int index) {
    SceneGeometryChanged();
    CKTDDrawingStorage::MoveToIndex(drawing, index);
}

void CKTDDrawManager::OnHorzLineLeft(int /*position*/) {
    ScrollToX(m_scroll.x - 100);
}

void CKTDDrawManager::OnHorzLineRight(int /*position*/) {
    ScrollToX(m_scroll.x + 100);
}

void CKTDDrawManager::OnHorzThumbTrack(int position) {
    // The position is taken directly as a logical coordinate and read as unsigned, so values past
    // the int range arrive intact: -2147483648 scrolls to 2147483648.
    ScrollToX(static_cast<unsigned>(position));
}

void CKTDDrawManager::OnVertLineUp(int /*position*/) {
    ScrollToY(m_scroll.y - 100);
}

void CKTDDrawManager::OnVertLineDown(int /*position*/) {
    ScrollToY(m_scroll.y + 100);
}

void CKTDDrawManager::OnVertThumbTrack(int position) {
    ScrollToY(static_cast<unsigned>(position));
}

bool CKTDDrawManager::ToMousePoint(const POINT* point, DoublePoint& logical) {
    if (point == nullptr || m_host == nullptr) {
        return false;
    }
    RECT inner{};
    m_host->GetInnerRect(inner);
    // Left and top belong to the rectangle, right and bottom do not: from 0 to 800 the last column
    // that counts is 799.
    if (point->x < inner.left || point->x >= inner.right || point->y < inner.top ||
        point->y >= inner.bottom) {
        return false;
    }
    // Measured from the corner of the inner rectangle, not from the chart origin that the
    // overloads without an origin use.
    DeviceToLogicalPoint({inner.left, inner.top}, *point, logical);
    return true;
}

// A button event outside the inner rectangle is dropped and leaves the current state alone, unlike
// a move, which resets it.
void CKTDDrawManager::HandOver(const POINT* point, int flags, StateCall call) {
    DoublePoint logical;
    if (ToMousePoint(point, logical)) {
        (GetCurrentState()->*call)(flags, logical);
    }
}

void CKTDDrawManager::OnMouseMove(int flags, const POINT* point) {
    DoublePoint logical;
    if (!ToMousePoint(point, logical)) {
        // Out of the chart: a drag is abandoned and its copies go.
        GetStateManager()->SetState(CKTDStateManager::kNothing);
        return;
    }
    CKTDState* state = GetCurrentState();
    state->OnMouseMove(flags, logical);
    // The state is fetched again because handling the move may have switched to another one, whose
    // cursor is then the right one. The host is not null here, since ToMousePoint has succeeded.
    m_host->SetCursor(GetCurrentState()->GetCursorKind());
}

void CKTDDrawManager::OnLButtonDown(int flags, const POINT* point) {
    HandOver(point, flags, &CKTDState::OnLButtonDown);
}

void CKTDDrawManager::OnLButtonUp(int flags, const POINT* point) {
    HandOver(point, flags, &CKTDState::OnLButtonUp);
}

void CKTDDrawManager::OnRButtonDown(int flags, const POINT* point) {
    HandOver(point, flags, &CKTDState::OnRButtonDown);
}

void CKTDDrawManager::OnRButtonUp(int flags, const POINT* point) {
    HandOver(point, flags, &CKTDState::OnRButtonUp);
}

void CKTDDrawManager::OnLButtonDblClk(int flags, const POINT* point) {
    HandOver(point, flags, &CKTDState::OnLButtonDblClk);
}

void CKTDDrawManager::Subscribe(CKTDDrawing* drawing) {
    drawing->AddListener(this);
}

void CKTDDrawManager::Unsubscribe(CKTDDrawing* drawing) {
    drawing->RemoveListener(this);
}

CKTDStyleManager* CKTDDrawManager::GetStyleManager() {
    if (m_styles == nullptr) {
        m_styles = std::make_unique<CKTDStyleManager>();
    }
    return m_styles.get();
}

// The lambda runs only when the style manager has no style of that name, and the name it receives
// already carries any feedback prefix. The font face is therefore read from the host once, at
// creation. Normal and feedback boxes keep separate styles, the latter grey with no selection
// line, as its pen has width 0.
CKTDStyle* CKTDDrawManager::GetTextBoxStyle() {
    return GetNamedStyle(L"TextBox", [this](const std::wstring& name) {
        CKTDStyle* style = GetStyleManager()->CreateStyle(dsStyle, name);
        const bool feedback = m_feedbackActive;
        style->SetSelectionPen(feedback ? Pen(RGB(128, 128, 128), 0) : Pen(RGB(0, 255, 255)));
        style->SetOutlinePen(Pen(feedback ? RGB(128, 128, 128) : RGB(0, 0, 0), 0));
        style->SetFillBrush(CVNBrush(CVNBrush::kNone, RGB(255, 255, 255), RGB(255, 255, 255)));
        if (feedback) {
            style->SetTextBrush(CVNBrush(CVNBrush::kSolid, RGB(128, 128, 128), RGB(255, 255, 255)));
        }
        style->SetFont(m_host != nullptr ? m_host->GetFontFace() : L"Arial", 10, 0, 2);
        style->SetCaptionSide(0);
        return style;
    });
}

// The scene

void CKTDDrawManager::Append(CKTDDrawing* drawing) {
    // A drawing already at the top level stays where it is in the paint order; appending it again
    // does not bring it to the front.
    if (drawing == nullptr || drawing->GetParent() == this) {
        return;
    }
    // Leaves its former storage first, so it never stands in two lists. The parent is set only
    // afterwards, because a Remove like the one below clears it.
    if (CKTDDrawingStorage* former = drawing->GetParentStorage()) {
        former->Remove(drawing);
    }
    m_drawings.push_back(drawing);
    Subscribe(drawing);
    drawing->SetParent(this);
    SceneGeometryChanged();
}

// Takes the drawing out without deleting it, so the caller becomes responsible for it. False for
// null, for a drawing with another parent, or when the list does not hold it, and nothing is
// changed then.
bool CKTDDrawManager::Remove(CKTDDrawing* drawing) {
    if (drawing == nullptr || drawing->GetParent() != this ||
        !CKTDDrawingStorage::Remove(drawing)) {
        return false;
    }
    Unsubscribe(drawing);
    drawing->SetParent(nullptr);
    drawing->SetAttachSide(0);
    SceneGeometryChanged();
    return true;
}

bool CKTDDrawManager::Discard(CKTDDrawing* drawing) {
    if (drawing == nullptr || drawing->GetParent() != this) {
        return false;
    }
    drawing->Delete();
    return true;
}

void CKTDDrawManager::Clear() {
    CKTDUpdateScope update(this);
    while (!m_drawings.empty()) {
        // Discard refuses a null entry or a drawing whose parent is not this manager. Such an
        // entry is dropped undeleted, otherwise the loop would meet it at the front forever.
        if (!Discard(m_drawings.front())) {
            m_drawings.erase(m_drawings.begin());
        }
    }
}

void CKTDDrawManager::DeleteDrawings(const std::vector<CKTDDrawing*>& drawings) {
    // The set makes a drawing listed twice be deleted once, and lets each list entry be checked
    // without searching the argument.
    std::unordered_set<CKTDDrawing*> left(drawings.begin(), drawings.end());
    left.erase(nullptr);
    // Each found at its place, where its removal need not look for it in a large scene.
    for (std::size_t i = m_drawings.size(); i-- > 0 && !left.empty();) {
        // One deletion may take further drawings with it. If the list shrinks from 10 to 7 at
        // index 9, indexes 8 and 7 are passed over and the walk resumes at 6.
        if (i >= m_drawings.size())
            continue;
        CKTDDrawing* drawing = m_drawings[i];
        if (left.erase(drawing) != 0) {
            m_placeOfNext = i;
            drawing->Delete();
        }
    }
    // SIZE_MAX is no place in any list, so a later removal is not pointed at an index left over
    // from this loop.
    m_placeOfNext = SIZE_MAX;
    // These were not met at the top level, such as children of other drawings. They go in the
    // set's order, which is unspecified.
    for (CKTDDrawing* drawing : left)
        drawing->Delete();
}

// Returns 1 when the chart was painted and 0 when there is no host or the clip misses the chart.
int CKTDDrawManager::Paint(const RECT* clip) {
    if (m_host == nullptr) {
        return 0;
    }
    RECT chart{};
    m_host->GetChartRect(chart);
    RECT area = chart;
    DoubleRect logicalClip;
    const DoubleRect* clipPointer = nullptr;
    if (clip != nullptr) {
        // The clip is cut to the chart: 700 to 900 on a chart from 0 to 800 leaves 700 to 800. An
        // empty rest ends the call before the source or the host's drawing is troubled.
        area = {std::max(clip->left, chart.left), std::max(clip->top, chart.top),
                std::min(clip->right, chart.right), std::min(clip->bottom, chart.bottom)};
        if (area.left >= area.right || area.top >= area.bottom) {
            return 0;
        }
        DeviceToLogicalRect(area, logicalClip);
        clipPointer = &logicalClip;
    } else {
        // Each drawing asks whether it is in view; the part in view, taken once here, turns
        // the many far off it away before they ask.
        GetVisibleRect(logicalClip);
        clipPointer = &logicalClip;
    }
    if (m_source != nullptr) {
        // Must precede RefreshExtents, so that drawings made for this area are among those
        // considered.
        m_source->PrepareScene(*clipPointer);
    }
    m_host->DrawBackground(chart);
    m_host->PushClip(area);
    // A drawing paints itself or a part under it only where its bounds (a box never measured:
    // its corner) meet the clip; the area all of them cover turns the many apart from the clip
    // away at once. Taken before painting, since a paint may measure a box and move it.
    // Only the drawings that are painted are copied out: a scene holds far more than a
    // window shows.
    RefreshExtents();
    std::vector<CKTDDrawing*> painted;
    for (std::size_t i = 0; i < m_drawings.size(); ++i) {
        // An unsettled drawing is always kept, since its extent may be out of date until it
        // paints. A settled one is dropped only when it lies clear of the clip.
        if (!m_settled[i] || !Apart(m_extents[i], *clipPointer)) {
            painted.push_back(m_drawings[i]);
        }
    }
    for (CKTDDrawing* drawing : painted) {
        drawing->Draw(clipPointer);
    }
    // Drawn last, so the drag copies lie above the scene, and still inside the pushed clip.
    if (m_feedback != nullptr) {
        m_feedback->Draw(clipPointer);
    }
    m_host->PopClip();
    return 1;
}

void CKTDDrawManager::PaintTo(const DoubleRect& target, const DoubleRect& source) {
    if (PrintSurface() == nullptr) {
        return;
    }
    if (m_source != nullptr) {
        m_source->PrepareScene(source);
    }
    // The offset makes the source corner land on the target corner: with source.left 500 and
    // target.left 40 it is 460, and x = 500 prints at 40. Leaving the scope restores the scroll
    // origin and the screen mode, even when a drawing throws.
    CPaintToScope paintTo(*this, {source.left - target.left, source.top - target.top}, target);
    // The cached extents are not used here: every top-level drawing is asked and judges by the
    // source rectangle itself. The list is copied, so a drawing that changes the scene while
    // painting does not break the loop.
    for (CKTDDrawing* drawing : std::vector<CKTDDrawing*>(m_drawings)) {
        drawing->Draw(&source);
    }
}
