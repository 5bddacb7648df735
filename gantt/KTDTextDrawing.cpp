#include "gantt/KTDTextDrawing.h"

#include "gantt/KTDDrawManager.h"
#include "gantt/KTDStyle.h"
#include "gantt/KTDUpdateScope.h"

#include "framework/IVNGraphics.h"

bool CKTDTextDrawing::IsAutoSized() const {
    return GetStyle() != nullptr && (GetStyle()->GetTextFlags() & CKTDStyle::kAutoSizeFlags) != 0;
}

void CKTDTextDrawing::PutBounds(const DoubleRect& rect) {
    if (!m_measurePending && IsAutoSized()) {
        // A measured box keeps its size: only its top-left corner follows.
        DoubleRect moved = Bounds();
        moved.Offset(rect.left - moved.left, rect.top - moved.top);
        CKTDDrawing::PutBounds(moved);
        return;
    }
    CKTDDrawing::PutBounds(rect);
}

CKTDDrawing* CKTDTextDrawing::Clone() {
    CKTDDrawManager* manager = GetDrawManager();
    CKTDTextDrawing* copy = manager != nullptr ? manager->CreateTextBox(0, GetValue()) : nullptr;
    if (copy != nullptr) {
        copy->CopyFromText(*this);
    }
    return copy;
}

void CKTDTextDrawing::SetCaptionText(const wchar_t* text) {
    m_text = text != nullptr ? text : L"";
    if (IsAutoSized()) {
        m_measurePending = true;
    }
    InvalidateAll();
}

void CKTDTextDrawing::CopyFromText(const CKTDTextDrawing& other) {
    CKTDUpdateScope update(GetDrawManager());
    CKTDDrawing::CopyFrom(other);
    m_text = other.m_text;
    InvalidateBounds();
}

bool CKTDTextDrawing::IsInView(const DoubleRect* clip) {
    const DoubleRect& bounds = Bounds();
    if (bounds.left != bounds.right && bounds.top != bounds.bottom) {
        return CKTDDrawing::IsInView(clip);
    }
    // A box never measured still gets the paint in which it measures itself.
    const DoublePoint corner{bounds.left, bounds.top};
    CKTDDrawManager* manager = GetDrawManager();
    return IsAutoSized() && !m_text.empty() && (clip == nullptr || clip->Contains(corner)) &&
           manager != nullptr && manager->IsPointVisible(corner);
}

void CKTDTextDrawing::Measure() {
    CKTDStyle* style = GetStyle();
    CKTDDrawManager* manager = GetDrawManager();
    if (!m_measurePending || style == nullptr || manager == nullptr) {
        return;
    }
    DoublePoint size;
    manager->MeasureText(size, m_text.c_str(), static_cast<int>(m_text.size()), style->GetFont());
    if (!m_text.empty() && !(size.x > 0)) {
        return;
    }
    DoubleRect rect = Bounds();
    rect.right = rect.left + size.x + 1;
    rect.bottom = rect.top + size.y + 1;
    PutBounds(rect);
    m_measurePending = false;
}

void CKTDTextDrawing::Paint() {
    CKTDStyle* style = GetStyle();
    CKTDDrawManager* manager = GetDrawManager();
    if (style == nullptr || manager == nullptr) {
        return;
    }
    Measure();
    const DoubleRect rect = Bounds();
    const int length = static_cast<int>(m_text.size());
    manager->DrawRectangle(rect, &style->GetOutlinePen(), &style->GetFillBrush());
    // The auto-size bits share their places with the alignment fields: the host must not read
    // them as alignment. A box sized to its text holds one line: where the text comes out a
    // little wider than measured (a printer's font), it runs on rather than wrapping mid-word.
    int flags = style->GetTextFlags() & ~CKTDStyle::kAutoSizeFlags;
    if (IsAutoSized())
        flags |= static_cast<int>(kTextNoWrap);
    manager->DrawText(m_text.c_str(), length, rect, style->GetFont(), &style->GetTextBrush(),
                      flags);
    if (IsSelected()) {
        manager->DrawRectangle(rect, &style->GetSelectionPen(), nullptr);
    }
}
