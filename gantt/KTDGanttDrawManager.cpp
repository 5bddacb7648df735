/*
 * Makes the chart's drawings and the named styles they start with, and paints the legend from
 * temporary drawings of the same kinds. A factory creates a drawing, fetches its default style and
 * hands both to one helper that puts the drawing into the scene. Style getters go through a
 * per-slot cache that works while a hold lives, then through a lookup by name with a callback that
 * builds the style. Whether live feedback is active selects both the cache column and the look
 * that the callback gives a style.
 */
#include "gantt/KTDGanttDrawManager.h"

#include "gantt/KTDGanttDeadline.h"
#include "gantt/KTDGanttLink.h"
#include "gantt/KTDGanttMilestone.h"
#include "gantt/KTDGanttPhase.h"
#include "gantt/KTDGanttTaskStyle.h"
#include "gantt/KTDStyleManager.h"
#include "gantt/KTDTextDrawing.h"
#include "gantt/KTDViewDraw.h"
#include "grid/KTPrintDrawing.h"

namespace {

// Pattern 6 of the framework's hatches: half the dots.
constexpr int kHalfHatch = 6;

GraphicsPen Pen(COLORREF color) {
    GraphicsPen pen;
    pen.color = GraphicsColor(color);
    return pen;
}

// The two points differ in y alone, so the colours run vertically over `depth` units.
CVNBrush Gradient(double depth, COLORREF from, COLORREF to) {
    CVNBrush brush({0, 0}, {0, depth});
    brush.m_color1 = GraphicsColor(from);
    brush.m_color2 = GraphicsColor(to);
    return brush;
}

// The feedback fill: the colour's dots on black.
CVNBrush Hatch(COLORREF color) {
    CVNBrush brush(kHalfHatch);
    brush.m_color1 = GraphicsColor(color);
    brush.m_color2 = GraphicsColor(RGB(0, 0, 0));
    return brush;
}

constexpr COLORREF kSelection = RGB(0, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCompletionTop = RGB(128, 255, 128);
constexpr COLORREF kCompletionBottom = RGB(0, 128, 0);

} // namespace

// Without a hold the slots are neither read nor written, so a style dropped between holds cannot
// be answered from here. Within one, a null answer is not remembered: the next call looks again.
// The second index keeps the normal style (0) and the feedback style (1) apart, so switching modes
// during a hold does not mix them.
template <class Lookup> CKTDStyle* CKTDGanttDrawManager::Held(StyleSlot slot, const Lookup& find) {
    if (m_styleHolds == 0) {
        return find();
    }
    CKTDStyle*& held = m_heldStyles[slot][IsWYSIWYGActive() ? 1 : 0];
    if (held == nullptr) {
        held = find();
    }
    return held;
}

// The drawing joins the manager's list before it gets its style, and OnCreated comes last, when
// both are in place. The drawing then stays in the scene until it is deleted, which is why
// DrawLegend has to delete its samples.
template <class TDrawing>
TDrawing* CKTDGanttDrawManager::Place(TDrawing* drawing, CKTDStyle* style) {
    Append(drawing);
    drawing->SetStyle(style);
    drawing->OnCreated();
    return drawing;
}

CKTDGanttLink* CKTDGanttDrawManager::CreateLink(int id, int type, CKTDDrawing* from,
                                                CKTDDrawing* to, int value) {
    CKTDGanttLink* link = Place(new CKTDGanttLink(id, type, from, to, value), GetLinkStyle());
    // With an end missing, Route yields no points, so there is no line to repaint.
    if (from != nullptr && to != nullptr) {
        link->InvalidateAll();
    }
    return link;
}

CKTDGanttPhase* CKTDGanttDrawManager::CreatePhase(int id, int value) {
    return Place(new CKTDGanttPhase(id, value), GetPhaseStyle());
}

CKTDGanttTask* CKTDGanttDrawManager::CreateTask(int id, int value) {
    return Place(new CKTDGanttTask(id, value), GetTaskStyle());
}

CKTDGanttDeadline* CKTDGanttDrawManager::CreateDeadline(int id, int value) {
    return Place(new CKTDGanttDeadline(id, value), GetDeadlineStyle());
}

CKTDGanttMilestone* CKTDGanttDrawManager::CreateMilestone(int id, int value) {
    return Place(new CKTDGanttMilestone(id, value), GetMilestoneStyle());
}

IKTDGanttLink* CKTDGanttDrawManager::CreateLinkDrawing(int id, int type, IKTDDrawing* from,
                                                       IKTDDrawing* to, int value) {
    // An end that is null, or is not a CKTDDrawing, arrives as null, and the link is made without
    // it.
    return CreateLink(id, type, dynamic_cast<CKTDDrawing*>(from), dynamic_cast<CKTDDrawing*>(to),
                      value);
}

IKTDGanttTask* CKTDGanttDrawManager::CreatePhaseDrawing(int id, int value) {
    return CreatePhase(id, value);
}

IKTDGanttTask* CKTDGanttDrawManager::CreateTaskDrawing(int id, int value) {
    return CreateTask(id, value);
}

IKTDDrawing* CKTDGanttDrawManager::CreateDeadlineDrawing(int id, int value) {
    return CreateDeadline(id, value);
}

IKTDDrawing* CKTDGanttDrawManager::CreateMilestoneDrawing(int id, int value) {
    return CreateMilestone(id, value);
}

CKTDStyle* CKTDGanttDrawManager::GetBarStyle(const std::wstring& name, int kind, COLORREF top,
                                             COLORREF bottom, double fillDepth, COLORREF feedback,
                                             double completionDepth) {
    // The callback reads the live flag itself, so the pens and brushes match the mode in which the
    // style is built. `full` is the name the style is registered under, while `name` is just the
    // base name.
    return GetNamedStyle(name, [&](const std::wstring& full) {
        CKTDStyle* style = GetStyleManager()->CreateStyle(kind, full);
        const bool live = IsWYSIWYGActive();
        style->SetSelectionPen(Pen(live ? feedback : kSelection));
        style->SetOutlinePen(Pen(live ? feedback : kBlack));
        style->SetFillBrush(live ? Hatch(top) : Gradient(fillDepth, top, bottom));
        // A style of another class has no completion brush and leaves `completionDepth` unused;
        // the deadline and milestone getters pass 0 for it.
        if (auto* task = dynamic_cast<CKTDGanttTaskStyle*>(style)) {
            task->SetCompletionBrush(
                live ? Hatch(kCompletionTop)
                     : Gradient(completionDepth, kCompletionTop, kCompletionBottom));
        }
        style->SetCaptionSide(CKTDDrawing::kRight);
        // The style gets the source that is set at this moment. SetFontSource only stores the
        // pointer and touches no style, so the source should be set before the bar styles are
        // first asked for.
        style->SetFontSource(m_fontSource);
        return style;
    });
}

CKTDStyle* CKTDGanttDrawManager::GetPhaseStyle() {
    return Held(kPhaseSlot, [this] {
        return GetBarStyle(L"Phase", dsTaskStyle, RGB(128, 128, 128), kBlack, 10,
                           RGB(128, 128, 128), 5);
    });
}

CKTDStyle* CKTDGanttDrawManager::GetTaskStyle() {
    return Held(kTaskSlot, [this] {
        return GetBarStyle(L"Task", dsTaskStyle, RGB(128, 128, 255), RGB(0, 0, 128), 10,
                           RGB(128, 128, 255), 10);
    });
}

// No factory here starts a drawing with this style. It is put on an existing one through SetStyle,
// as DrawLegend does with its phase.
CKTDStyle* CKTDGanttDrawManager::GetProjectStyle() {
    return Held(kProjectSlot, [this] {
        return GetBarStyle(L"Project", dsTaskStyle, RGB(240, 240, 240), RGB(128, 128, 128), 10,
                           RGB(240, 240, 240), 5);
    });
}

CKTDStyle* CKTDGanttDrawManager::GetDeadlineStyle() {
    return Held(kDeadlineSlot, [this] {
        return GetBarStyle(L"Deadline", dsStyle, RGB(255, 255, 128), RGB(255, 192, 0), 10,
                           RGB(255, 192, 0), 0);
    });
}

CKTDStyle* CKTDGanttDrawManager::GetMilestoneStyle() {
    return Held(kMilestoneSlot, [this] {
        return GetBarStyle(L"Milestone", dsStyle, RGB(255, 255, 128), RGB(255, 192, 0), 10,
                           RGB(255, 192, 0), 0);
    });
}

CKTDStyle* CKTDGanttDrawManager::GetLinkStyle() {
    return Held(kLinkSlot, [this] {
        return GetNamedStyle(L"Link", [this](const std::wstring& full) {
            CKTDStyle* style = GetStyleManager()->CreateStyle(dsStyle, full);
            const bool live = IsWYSIWYGActive();
            style->SetSelectionPen(Pen(live ? RGB(128, 128, 255) : kSelection));
            style->SetOutlinePen(Pen(live ? RGB(128, 128, 255) : RGB(0, 0, 255)));
            style->SetFillBrush(live ? Hatch(RGB(128, 128, 255))
                                     : Gradient(9, RGB(128, 128, 255), RGB(0, 0, 128)));
            // Without a host to name a font face, Arial is used.
            style->SetFont(GetHost() != nullptr ? GetHost()->GetFontFace() : L"Arial", 12, 0, 2);
            style->SetCaptionSide(CKTDDrawing::kNoSide);
            return style;
        });
    });
}

// The additions are made again on each call, outside the slots: setting the same flag bits twice
// changes nothing, and a font source set since the last call takes effect.
CKTDStyle* CKTDGanttDrawManager::GetTextBoxStyle() {
    CKTDStyle* style = CKTDDrawManager::GetTextBoxStyle();
    style->SetTextFlags(style->GetTextFlags() | CKTDStyle::kAutoSizeFlags);
    style->SetFontSource(m_fontSource);
    return style;
}

// This follows from the layout in DrawLegend and must change with it. The link's text box ends at
// 170 + 20 = 190 across; three rows 10 high start at 10, 30 and 50, and a margin of 10 below the
// last gives 70.
DoublePoint& CKTDGanttDrawManager::GetLegendSize(DoublePoint& size) {
    size = {190, 70};
    return size;
}

void CKTDGanttDrawManager::DrawLegend(const DoubleRect& area) {
    if (GetHost() == nullptr || GetHost()->GetPrintDrawing() == nullptr) {
        return;
    }
    // The scope opens before the first sample is made and closes after the last is deleted, so the
    // whole legend is drawn inside it.
    CPaintToScope paintTo(*this, {0, 0}, area);
    CKTDGanttPhase* phase = CreatePhase(0, 2);
    CKTDGanttTask* task = CreateTask(0, 2);
    CKTDGanttDeadline* deadline = CreateDeadline(0, 2);
    CKTDGanttMilestone* milestone = CreateMilestone(0, 2);
    // This link has no ends and therefore no route, so it is drawn through DrawArrow below instead
    // of Draw.
    CKTDGanttLink* link = CreateLink(0, 0, nullptr, nullptr, 2);
    CKTDTextDrawing* text = CreateTextBox(0, 2);
    const auto sample = [&area](CKTDDrawing* drawing, const DoubleRect& rect,
                                const wchar_t* caption) {
        drawing->PutBounds(rect);
        drawing->SetCaptionText(caption);
        drawing->Draw(&area);
    };
    DoubleRect r{area.left + 10, area.top + 10, area.left + 40, area.top + 20};
    sample(phase, r, L"Phase");
    r.Offset(0, r.Height() + 10);
    sample(task, r, L"Task");
    r.Offset(0, r.Height() + 10);
    // The phase already drawn above serves again under the project style; the order matters, as
    // each sample is painted at once with the style it then has.
    phase->SetStyle(GetProjectStyle());
    sample(phase, r, L"Extern project");
    // Both x values use the old r.right, area.left + 40, so the second column's symbols run from
    // 160 to 170.
    r = {r.right + 120, area.top + 10, r.right + 130, area.top + 20};
    sample(deadline, r, L"Deadline");
    r.Offset(0, 20);
    sample(milestone, r, L"Milestone");
    r.Offset(0, 20);
    const double middle = r.top + r.Height() * 0.5;
    link->DrawArrow({r.left, middle}, {r.right, middle});
    text->SetCaptionText(L"Link");
    text->PutBounds({r.right + 10, r.top, r.right + 20, r.bottom});
    text->Draw(&area);
    // The factories appended these samples to the scene, so each one has to go again to leave it
    // unchanged.
    for (CKTDDrawing* made :
         std::vector<CKTDDrawing*>{phase, task, deadline, milestone, link, text}) {
        made->Delete();
    }
}
