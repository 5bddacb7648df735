#pragma once
// A hyperlink of a dialog (the about box's): binds to a static control of the template.
// Every operation does nothing while the link is not bound.

#include "framework/GraphicsColor.h"

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CVNHLinkStaticImp;
class CWnd;

class CVNHLinkStatic {
public:
    CVNHLinkStatic() = default;
    CVNHLinkStatic(const CVNHLinkStatic&) = delete;
    CVNHLinkStatic& operator=(const CVNHLinkStatic&) = delete;
    virtual ~CVNHLinkStatic();

    // Lets go of any earlier window first; the colours are opaque.
    virtual bool SubclassDlgItem(UINT id, CWnd* parent, COLORREF hover, COLORREF normal);
    virtual void ReleaseWindow();
    // Repaints.
    virtual void SetHoverColor(const GraphicsColor& color);
    virtual void SetNormalColor(const GraphicsColor& color);
    virtual void SetText(const CString& text, const CString& target);
    CVNHLinkStaticImp* GetImp() const { return m_imp; }

private:
    CVNHLinkStaticImp* m_imp = nullptr;
};
