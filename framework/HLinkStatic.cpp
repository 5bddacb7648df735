/*
 * Owns a window implementation and forwards each operation to it while there is one.
 * SubclassDlgItem makes a new implementation for every binding, so a text set before it is not
 * carried over.
 */
#include "framework/HLinkStatic.h"

#include "framework/HLinkStaticImpWin.h"

CVNHLinkStatic::~CVNHLinkStatic() {
    delete m_imp;
}

bool CVNHLinkStatic::SubclassDlgItem(UINT id, CWnd* parent, COLORREF hover, COLORREF normal) {
    // The window is let go while its implementation object still exists, since its messages are
    // routed to that object.
    ReleaseWindow();
    delete m_imp;
    auto* imp = new CVNHLinkStaticImpWin();
    m_imp = imp;
    const bool subclassed = imp->CStatic::SubclassDlgItem(id, parent) != FALSE;
    imp->SetHoverColor(GraphicsColor(hover), false);
    imp->SetNormalColor(GraphicsColor(normal));
    return subclassed;
}

void CVNHLinkStatic::ReleaseWindow() {
    if (m_imp != nullptr)
        m_imp->ReleaseWindow();
}

void CVNHLinkStatic::SetHoverColor(const GraphicsColor& color) {
    if (m_imp != nullptr)
        m_imp->SetHoverColor(color, true);
}

void CVNHLinkStatic::SetNormalColor(const GraphicsColor& color) {
    if (m_imp != nullptr)
        m_imp->SetNormalColor(color);
}

void CVNHLinkStatic::SetText(const CString& text, const CString& target) {
    if (m_imp != nullptr)
        m_imp->SetText(text, target);
}
