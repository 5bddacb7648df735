#pragma once
// How a drawing paints: two pens, a fill and a text brush, a font, text flags and the sizes that
// govern captions, attaching, handles and resizing. Styles are named and kept by the style
// manager; drawings point at them and never own them.

#include "framework/GraphicsPen.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"
#include "gantt/KTDTypes.h"
#include "kernel/RTTIBase.h"

#include <string>

class IKTFontDataSrc;

class CKTDStyle : public RTTIBase<TKTDStyle> {
public:
    // Any of these text flags makes a text box size itself to its text.
    static constexpr int kAutoSizeFlags = 0xF0000;

    CKTDStyle();

    virtual TKTDStyle GetType() const { return dsStyle; }
    bool IsKindOf(TKTDStyle kind) const override { return kind == dsStyle; }
    // Everything but the name and the font source.
    virtual void CopyFrom(const CKTDStyle& source);

    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    const GraphicsPen& GetSelectionPen() const { return m_selectionPen; }
    void SetSelectionPen(const GraphicsPen& pen) { m_selectionPen = pen; }
    const GraphicsPen& GetOutlinePen() const { return m_outlinePen; }
    void SetOutlinePen(const GraphicsPen& pen) { m_outlinePen = pen; }
    const CVNBrush& GetFillBrush() const { return m_fillBrush; }
    void SetFillBrush(const CVNBrush& brush) { m_fillBrush = brush; }
    const CVNBrush& GetTextBrush() const { return m_textBrush; }
    void SetTextBrush(const CVNBrush& brush) { m_textBrush = brush; }
    // The font source's regular font when one is set, else the style's own.
    const CVNFontData* GetFont() const;
    const std::wstring& GetFontFace() const { return m_fontFace; }
    double GetFontSize() const { return m_fontSize; }
    int GetFontStyle() const { return m_fontStyle; }
    int GetFontUnit() const { return m_fontUnit; }
    // Rebuilds the style's own font only when a value changes.
    void SetFont(const std::wstring& face, double size, int style, int unit);
    int GetTextFlags() const { return m_textFlags; }
    void SetTextFlags(int flags) { m_textFlags = flags; }
    int GetCaptionSide() const { return m_captionSide; }
    void SetCaptionSide(int side) { m_captionSide = side; }
    int GetAttachSides() const { return m_attachSides; }
    void SetAttachSides(int sides) { m_attachSides = sides & 0xFF; }
    unsigned GetHandleSize() const { return m_handleSize; }
    void SetHandleSize(unsigned size) { m_handleSize = size; }
    int GetAttachGap() const { return m_attachGap; }
    void SetAttachGap(int gap) { m_attachGap = gap; }
    unsigned GetMinSize() const { return m_minSize; }
    void SetMinSize(unsigned size) { m_minSize = size; }
    IKTFontDataSrc* GetFontSource() const { return m_fontSource; }
    void SetFontSource(IKTFontDataSrc* source) { m_fontSource = source; }

private:
    std::wstring m_name;
    GraphicsPen m_selectionPen;
    GraphicsPen m_outlinePen;
    CVNBrush m_fillBrush;
    CVNBrush m_textBrush;
    CVNFont m_font;
    std::wstring m_fontFace = L"Arial";
    double m_fontSize = 12.0;
    int m_fontStyle = 0;
    int m_fontUnit = 2;
    int m_textFlags = 0;
    int m_captionSide = 4;
    int m_attachSides = 15;
    unsigned m_handleSize = 10;
    int m_attachGap = 10;
    unsigned m_minSize = 10;
    IKTFontDataSrc* m_fontSource = nullptr;
};
