/*
 * Paints the chart background, on screen through the host and on paper through the host's print
 * surface. Paint asks the timescale for ready ticks and non-working runs at its current origin,
 * while PaintTo moves the origin to the start of the span and walks the dates itself. Attach makes
 * this object the host's background listener, and Detach, which the destructor also calls, ends
 * that. Without a host nothing is drawn; without a timescale the screen gets just the window
 * colour.
 */
#include "gantt/KTTimeScaleBkgrDraw.h"

#include "app/KTTimeScale.h"
#include "grid/KTPrintDrawing.h"
#include "kernel/DateTimeParts.h"

#include <algorithm>
#include <vector>

namespace {
bool ShadesNonWorkingTime(int bottomUnit) {
    return bottomUnit == dsuDay || bottomUnit == dsuHour || bottomUnit == dsuMinute;
}

GraphicsPen Pen(const GraphicsColor& colour, int style) {
    GraphicsPen pen;
    pen.color = colour;
    pen.style = style;
    return pen;
}
} // namespace

CKTTimeScaleBkgrDraw::~CKTTimeScaleBkgrDraw() {
    Detach();
}

void CKTTimeScaleBkgrDraw::Attach(IKTBDraw* host) {
    m_host = host;
    if (host != nullptr)
        host->SetBackgroundListener(this);
}

void CKTTimeScaleBkgrDraw::Detach() {
    // The host is told to forget this object before m_host is cleared; a second call finds m_host
    // null and does nothing.
    if (m_host != nullptr)
        m_host->SetBackgroundListener(nullptr);
    m_host = nullptr;
}

double CKTTimeScaleBkgrDraw::GetToday() const {
    DateTimeParts today;
    today.SetToday();
    return today.ToOleDate();
}

void CKTTimeScaleBkgrDraw::Paint() {
    if (m_host == nullptr)
        return;
    DoubleRect area;
    m_host->GetChartArea(area);
    const GraphicsColor window = m_host->GetColor(IKTBDraw::kWindow);
    const GraphicsColor face = m_host->GetColor(IKTBDraw::kButtonFace);
    const GraphicsPen windowPen = Pen(window, GraphicsPen::kSolid);
    CVNBrush windowBrush;
    windowBrush.m_color1 = window;
    m_host->FillRect(area, &windowPen, &windowBrush);
    if (m_timeScale == nullptr)
        return;
    std::vector<CKTTimeScaleTick> top;
    std::vector<CKTTimeScaleTick> bottom;
    // Ticks and runs are offsets from the chart's left edge, hence the area.left added to them
    // below.
    const double width = area.right - area.left;
    m_timeScale->BuildTicks(top, bottom, width);
    if (ShadesNonWorkingTime(m_timeScale->GetBottomUnit())) {
        CVNBrush hatch(3);
        hatch.m_color1 = face;
        hatch.m_color2 = window;
        for (const auto& [left, right] : m_timeScale->BuildNonWorkingRuns(bottom))
            m_host->FillRect({area.left + left, area.top, area.left + right, area.bottom},
                             &windowPen, &hatch);
    }
    const GraphicsPen dashed = Pen(GraphicsColor(RGB(0, 0, 0)), GraphicsPen::kDash);
    // A tick that begins left of the visible edge has a negative x and gets no line.
    for (const CKTTimeScaleTick& tick : top)
        if (tick.x >= 0)
            m_host->DrawLine(area.left + tick.x, area.top, area.left + tick.x, area.bottom, dashed);
    const double today = m_timeScale->DateToOffsetX(GetToday());
    if (today >= 0 && today <= width)
        m_host->DrawLine(area.left + today, area.top, area.left + today, area.bottom,
                         Pen(GraphicsColor(RGB(128, 128, 128)), GraphicsPen::kDot));
}

void CKTTimeScaleBkgrDraw::PaintTo(const DoubleRect& target, double start, double finish) {
    IKTPrintDrawing* surface = m_host != nullptr ? m_host->GetPrintDrawing() : nullptr;
    if (m_timeScale == nullptr || surface == nullptr)
        return;
    CKTTimeScale& scale = *m_timeScale;
    // DateToOffsetX measures from the origin, so with the origin at start the offsets below are
    // distances from the target's left edge. Paint uses the same timescale, so the old origin is
    // put back at the end, after the last conversion.
    const double saved = scale.GetOrigin();
    scale.SetOriginNoNotify(start);
    DoubleRect drawn = target;
    // A span shorter than the target ends the drawing early: with a target from 0 to 500 and
    // finish at offset 320, drawn stops at 320.
    drawn.right = std::min(target.right, target.left + scale.DateToOffsetX(finish));
    // The frame runs on the edge itself; one unit of margin keeps its line inside the clip.
    surface->PushClipRect({drawn.left - 1, drawn.top - 1, drawn.right + 1, drawn.bottom + 1});
    const GraphicsColor face = m_host->GetColor(IKTBDraw::kButtonFace);
    if (ShadesNonWorkingTime(scale.GetBottomUnit())) {
        CVNBrush solid;
        solid.m_color1 = face;
        double date = start;
        // Alignment may place the first interval before start; the clip cuts what falls left of
        // the target.
        scale.AlignToUnit(scale.GetBottomUnit(), scale.GetBottomCount(), date);
        double runStart = 0.0;
        bool inRun = false;
        const auto fill = [&](double from, double to) {
            surface->DrawRectangle({drawn.left + scale.DateToOffsetX(from), drawn.top,
                                    drawn.left + scale.DateToOffsetX(to), drawn.bottom},
                                   nullptr, &solid);
        };
        // Neighbouring non-working ticks are joined into one rectangle. With daily ticks and a
        // free Saturday and Sunday, Saturday opens the run, Sunday extends it, and the working
        // Monday fills it from Saturday to Monday.
        while (date < finish) {
            double next = date;
            scale.StepDate(scale.GetBottomUnit(), scale.GetBottomCount(), next);
            // A step that does not move the date forward would keep this loop running for ever.
            if (next <= date)
                break;
            if (scale.IsNonWorkingInterval(date, next)) {
                if (!inRun)
                    runStart = date;
                inRun = true;
            } else if (inRun) {
                fill(runStart, date);
                inRun = false;
            }
            date = next;
        }
        // A run still open when the walk ends has met no working tick to close it. Its last tick
        // may reach past finish, and the clip trims that.
        if (inRun)
            fill(runStart, date);
    }
    const GraphicsPen dashed = Pen(GraphicsColor(RGB(0, 0, 0)), GraphicsPen::kDash);
    double boundary = start;
    scale.AlignToUnit(scale.GetTopUnit(), 1, boundary);
    while (boundary <= finish) {
        const double x = scale.DateToOffsetX(boundary);
        // The aligned first boundary can lie before start, which gives a negative x.
        if (x >= 0 && x <= drawn.right - drawn.left)
            surface->DrawLine(drawn.left + x, drawn.top, drawn.left + x, drawn.bottom, &dashed);
        double next = boundary;
        scale.StepDate(scale.GetTopUnit(), 1, next);
        if (next <= boundary)
            break;
        boundary = next;
    }
    const double today = scale.DateToOffsetX(GetToday());
    if (today >= 0 && today <= target.right - target.left) {
        const GraphicsPen dotted = Pen(GraphicsColor(RGB(128, 128, 128)), GraphicsPen::kDot);
        surface->DrawLine(drawn.left + today, drawn.top, drawn.left + today, drawn.bottom, &dotted);
    }
    const GraphicsPen black = Pen(GraphicsColor(RGB(0, 0, 0)), GraphicsPen::kSolid);
    // The frame comes last so that it lies over the shading and the lines.
    surface->DrawRectangle(drawn, &black, nullptr);
    surface->PopClip();
    scale.SetOriginNoNotify(saved);
}
