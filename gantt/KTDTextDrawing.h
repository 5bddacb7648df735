#pragma once
// A text box: a drawing holding a text, painted in a framed box. When its style asks for it (any
// of the auto-size text flags) it takes the size of its text at the next paint after the text
// changes, and later bounds only move it. As a bar's caption it answers the caption operations
// for itself.

#include "gantt/KTDDrawing.h"

#include <string>

class CKTDTextDrawing : public CKTDDrawing {
public:
    using CKTDDrawing::CKTDDrawing;

    TKTDType GetType() const override { return dtTextBox; }
    bool IsKindOf(TKTDType kind) const override {
        return kind == dtTextBox || CKTDDrawing::IsKindOf(kind);
    }

    void PutBounds(const DoubleRect& rect) override;
    CKTDDrawing* Clone() override;
    int GetCaptionLength() const override { return static_cast<int>(m_text.size()); }
    const wchar_t* GetCaptionText() const override { return m_text.c_str(); }
    void SetCaptionText(const wchar_t* text) override;
    bool IsInView(const DoubleRect* clip) override;
    void Paint() override;
    virtual void CopyFromText(const CKTDTextDrawing& other);

    bool IsAutoSized() const;
    bool IsMeasurePending() const { return m_measurePending; }
    // Sizes a box whose text changed to that text, as its next paint would; a box the draw
    // manager cannot measure yet (nothing to measure on) stays as it is until it can.
    void Measure();

private:
    std::wstring m_text;
    bool m_measurePending = false;
};
