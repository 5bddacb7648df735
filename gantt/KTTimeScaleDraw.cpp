/*
 * Draws the two-tier ruler for screen and paper and opens the timescale dialog on a double click.
 * Both paths get their ticks for the two tiers from the timescale's BuildTicks, then draw a
 * separator per tick and a label between each tick and the next. On screen a label needs room in
 * its whole cell; on paper a cell cut by the page edge may still show its label in the part that
 * remains. Attach registers with the host and the mouse broadcaster, and Detach or the destructor
 * undoes both.
 */
#include "gantt/KTTimeScaleDraw.h"

#include "gantt/KTTimeScaleDlg.h"

#include "app/KTTimeScale.h"
#include "grid/KTFontDataSrc.h"
#include "grid/KTPrintDrawing.h"

#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kCentreVertically = 0x40000;

GraphicsPen Pen(COLORREF colour) {
    GraphicsPen pen;
    pen.color = GraphicsColor(colour);
    return pen;
}

// The restored origin of a print walk, whatever happens in between.
class COriginScope {
public:
    // The old origin is read in the initializer list, before the body replaces it. Neither change
    // notifies, so a print walk causes no ruler updates.
    COriginScope(CKTTimeScale& scale, double origin) : m_scale(scale), m_saved(scale.GetOrigin()) {
        m_scale.SetOriginNoNotify(origin);
    }
    ~COriginScope() { m_scale.SetOriginNoNotify(m_saved); }
    COriginScope(const COriginScope&) = delete;
    COriginScope& operator=(const COriginScope&) = delete;

private:
    CKTTimeScale& m_scale;
    double m_saved;
};
} // namespace

CKTTimeScaleDraw::~CKTTimeScaleDraw() {
    Detach();
}

void CKTTimeScaleDraw::Attach(IKTLDraw* host, IKTLMouseBroadcaster* broadcaster) {
    m_host = host;
    if (host != nullptr)
        host->SetRulerListener(this);
    m_broadcaster = broadcaster;
    if (broadcaster != nullptr)
        broadcaster->AddRulerMouseListener(this);
}

void CKTTimeScaleDraw::Detach() {
    // Both registrations hold a raw pointer to this object, so they are withdrawn before the
    // members are cleared. A repeated call finds nulls and does nothing.
    if (m_host != nullptr)
        m_host->SetRulerListener(nullptr);
    if (m_broadcaster != nullptr)
        m_broadcaster->RemoveRulerMouseListener(this);
    m_host = nullptr;
    m_broadcaster = nullptr;
}

void CKTTimeScaleDraw::SetTimeScale(CKTTimeScale* timeScale) {
    m_timeScale = timeScale;
    // The host is told so that the ruler is brought up to date with the new timescale.
    if (m_host != nullptr)
        m_host->RulerChanged(0);
}

void CKTTimeScaleDraw::SetSize(double width, double height) {
    m_width = width;
    m_height = height;
}

int CKTTimeScaleDraw::AlignmentFlags(int alignment) {
    // Values out of range are pulled to the nearest alignment: 2 gives 0x20000 + 0x40000 =
    // 0x60000, and so does 7.
    return std::clamp(alignment, 0, 2) * 0x10000 + kCentreVertically;
}

bool CKTTimeScaleDraw::LabelFits(const DoubleRect& cell, double width, int alignment, double left,
                                 double right) {
    // The start of the text is worked out as the alignment would place it. A label 20 wide,
    // centred in a cell from 10 to 60, runs from 25 to 45: it fits limits of 0 and 100 but not a
    // left limit of 30.
    double start = cell.left;
    switch (std::clamp(alignment, 0, 2)) {
    case 1:
        start = (cell.left + cell.right - width) / 2;
        break;
    case 2:
        start = cell.right - width;
        break;
    default:
        break;
    }
    return start >= left && start + width <= right;
}

void CKTTimeScaleDraw::Paint() {
    if (m_host == nullptr)
        return;
    DoubleRect ruler;
    m_host->GetRulerRect(ruler);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    m_host->FillRect(ruler.left, ruler.top, ruler.right, ruler.bottom, Pen(window),
                     CVNBrush(CVNBrush::kSolid, window, window));
    if (m_timeScale == nullptr)
        return;
    const double height = ruler.bottom - ruler.top;
    // The bands meet at the middle of the ruler: for one from 0 to 40 they are 0 to 21 and 21 to
    // 40. Both begin 2 units left of it.
    const DoubleRect bands[] = {
        {ruler.left - 2, ruler.top, ruler.right, height / 2 + 1},
        {ruler.left - 2, ruler.bottom - height / 2 + 1, ruler.right, ruler.bottom}};
    for (const DoubleRect& band : bands)
        m_host->DrawHeaderCell(band.left, band.top, band.right, band.bottom);
    std::vector<CKTTimeScaleTick> tiers[2];
    m_timeScale->BuildTicks(tiers[0], tiers[1], ruler.right - ruler.left);
    const int alignments[] = {m_timeScale->GetTopAlign(), m_timeScale->GetBottomAlign()};
    const CVNFontData* font = m_fonts != nullptr ? m_fonts->GetRegularFont() : nullptr;
    const CVNBrush black(CVNBrush::kSolid, RGB(0, 0, 0), RGB(0, 0, 0));
    for (int tier = 0; tier < 2; ++tier) {
        const DoubleRect& band = bands[tier];
        const std::vector<CKTTimeScaleTick>& ticks = tiers[tier];
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            // Every tick gets its separator, the first one too: after a scroll the ruler's left
            // edge shows the separator of the tick that moved there, and a fresh paint must
            // look the same.
            const double x = ruler.left + ticks[i].x;
            m_host->Draw3DLine(x, band.top + 1, x, band.bottom);
            // The last tick has no successor to close its cell, so it gets a separator but no
            // label.
            if (i + 1 >= ticks.size())
                continue;
            // Two units are kept free on both sides so that the text does not touch the
            // separators.
            const DoubleRect cell{x + 2, band.top, ruler.left + ticks[i + 1].x - 2, band.bottom};
            const std::wstring& label = ticks[i].label;
            const int length = static_cast<int>(label.size());
            // The comparison is strict: a label exactly as wide as its cell is left out.
            if (m_host->MeasureText(label.c_str(), length, font) < cell.right - cell.left)
                m_host->DrawText(label.c_str(), length, cell, font, black,
                                 AlignmentFlags(alignments[tier]));
        }
    }
}

void CKTTimeScaleDraw::PaintTo(const DoubleRect& target, double start, double finish) {
    IKTPrintDrawing* surface = m_host != nullptr ? m_host->GetPrintDrawing() : nullptr;
    if (m_timeScale == nullptr || surface == nullptr)
        return;
    const CVNFontData* font = m_fonts != nullptr ? m_fonts->GetRegularFont(true) : nullptr;
    std::vector<CKTTimeScaleTick> tiers[2];
    double width = 0.0;
    {
        // The ticks carry their own offsets, so the changed origin is needed just for this block
        // and is restored before any drawing starts.
        COriginScope origin(*m_timeScale, start);
        width = m_timeScale->DateToOffsetX(finish);
        m_timeScale->BuildTicks(tiers[0], tiers[1], width);
    }
    DoubleRect drawn = target;
    // The strip stops at finish when the span is narrower than the target.
    drawn.right = std::min(target.right, target.left + width);
    // The outline lies on the edge of the strip; one unit of margin keeps it from being clipped.
    surface->PushClipRect({drawn.left - 1, drawn.top - 1, drawn.right + 1, drawn.bottom + 1});
    const GraphicsPen black = Pen(RGB(0, 0, 0));
    surface->DrawRectangle(drawn, &black, nullptr);
    const double middle = (drawn.top + drawn.bottom) / 2;
    surface->DrawLine(drawn.left, middle, drawn.right, middle, &black);
    const CVNBrush text(CVNBrush::kSolid, RGB(0, 0, 0), RGB(0, 0, 0));
    const int alignments[] = {m_timeScale->GetTopAlign(), m_timeScale->GetBottomAlign()};
    for (int tier = 0; tier < 2; ++tier) {
        const double top = tier == 0 ? drawn.top : middle;
        const double bottom = tier == 0 ? middle : drawn.bottom;
        const std::vector<CKTTimeScaleTick>& ticks = tiers[tier];
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const double x = drawn.left + ticks[i].x;
            surface->DrawLine(x, top, x, bottom, &black);
            if (i + 1 >= ticks.size())
                continue;
            const std::wstring& label = ticks[i].label;
            const int length = static_cast<int>(label.size());
            const DoubleRect cell{x + 2, top, drawn.left + ticks[i + 1].x - 2, bottom};
            const double width = surface->MeasureText(label.c_str(), length, font).x;
            DoubleRect place = cell;
            // Two units inside the strip's edges are kept clear. In a strip starting at 0, a
            // left-aligned label 40 wide in a cell from -30 to 50 would start off the page; the
            // cell shrinks to 2 to 50, whose 48 units hold it. A label 50 wide is skipped.
            if (!LabelFits(cell, width, alignments[tier], drawn.left + 2, drawn.right - 2)) {
                // A cell the page's edge cuts: the label goes whole into the part on the page,
                // or not at all.
                place.left = std::max(cell.left, drawn.left + 2);
                place.right = std::min(cell.right, drawn.right - 2);
                if (width > place.right - place.left)
                    continue;
            }
            surface->DrawText(label.c_str(), length, font, &text, AlignmentFlags(alignments[tier]),
                              place, &drawn);
        }
    }
    surface->PopClip();
}

int CKTTimeScaleDraw::OnDoubleClick(int, const DoublePoint&) {
    // The dialog runs on the timescale itself, so a null one must be ruled out first. The ruler is
    // refreshed only after OK; after Cancel the values are unchanged.
    if (m_timeScale != nullptr && RunTimeScaleDialog() && m_host != nullptr)
        m_host->RulerChanged(0);
    return 0;
}

bool CKTTimeScaleDraw::RunTimeScaleDialog() {
    CKTTimeScaleDlg dialog(m_timeScale);
    return dialog.DoModal() == IDOK;
}
