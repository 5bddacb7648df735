#pragma once
// A hyperlink: its text in the normal colour, in the hover colour while the mouse is over
// it; a click opens its target.

#include "framework/GraphicsColor.h"

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <memory>

class IVNGraphics;

class CVNHLinkStaticImp {
public:
    virtual ~CVNHLinkStaticImp() = default;
    virtual void ReleaseWindow() {}
    virtual void SetHoverColor(const GraphicsColor& color, bool redraw);
    // Takes effect at the next paint.
    virtual void SetNormalColor(const GraphicsColor& color);
    virtual void SetText(const CString& text, const CString& target);
    virtual void Refresh() = 0;
    virtual void Paint(IVNGraphics& graphics);
    // Opens the target, when there is one.
    virtual void OnClick(POINT point);

    bool IsHovering() const { return m_hovering; }

protected:
    void EnsureColors();

    std::unique_ptr<GraphicsColor> m_hoverColor;
    std::unique_ptr<GraphicsColor> m_normalColor;
    bool m_hovering = false;
    CString m_text;
    CString m_target;
};
