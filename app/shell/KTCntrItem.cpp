/*
 * Gives embedded OLE items their container behaviour: views are updated after a change, an item
 * gets a rectangle, and an activation first closes another item active in the same view. The
 * library drives this through the overrides, and OnChange and OnActivate leave the rest of their
 * work to COleClientItem. Placement and activation both look up the active view, so its absence
 * changes their results.
 */
#include "app/shell/KTCntrItem.h"

#include "platform/afx/PaintDc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/OleDocument.h"
#include "platform/afx/OleServerDoc.h"
#include "platform/afx/View.h"

#include <cmath>

IMPLEMENT_SERIAL(CKTCntrItem, COleClientItem, 0)

namespace {

constexpr int kHimetricPerInch = 2540;

} // namespace

CKTCntrItem::CKTCntrItem(COleDocument* document) : COleClientItem(document) {}

void CKTCntrItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) {
    COleClientItem::OnChange(nCode, dwParam);
    if (COleDocument* document = GetDocument()) {
        document->UpdateAllViews(nullptr);
    }
}

// The rectangle starts at (10, 10) and takes its size from the extent: at 96 pixels per inch, 2540
// HIMETRIC units give 2540 * 96 / 2540 = 96 pixels, so the right edge is 106. With an extent but
// no active view the rectangle stays empty.
void CKTCntrItem::OnGetItemPosition(CRect& rPosition) {
    rPosition.SetRectEmpty();
    CSize extent;
    if (!GetExtent(&extent, m_nDrawAspect)) {
        rPosition.SetRect(10, 10, 210, 210);
        return;
    }
    CView* view = GetActiveView();
    if (view == nullptr) {
        return;
    }
    // The view draws in device pixels: HIMETRIC goes over the inch to them.
    CClientDC dc(view);
    const auto toPixels = [](LONG himetric, int perInch) {
        return static_cast<int>(std::lround(static_cast<double>(himetric) * perInch /
                                            kHimetricPerInch));
    };
    const int width = toPixels(extent.cx, dc.GetDeviceCaps(LOGPIXELSX));
    const int height = toPixels(extent.cy, dc.GetDeviceCaps(LOGPIXELSY));
    rPosition.SetRect(10, 10, 10 + width, 10 + height);
}

void CKTCntrItem::OnActivate() {
    // At most one item is active in place in a view.
    COleDocument* document = GetDocument();
    CView* view = GetActiveView();
    if (document != nullptr && view != nullptr) {
        COleClientItem* active = document->GetInPlaceActiveItem(view);
        if (active != nullptr && active != this) {
            active->Close();
        }
    }
    COleClientItem::OnActivate();
}

// Needs a server document that is not itself active in place, an item not shown as an icon, and a
// view that already has its window.
BOOL CKTCntrItem::CanActivate() {
    auto* server = dynamic_cast<COleServerDoc*>(GetDocument());
    if (server == nullptr || server->IsInPlaceActive() || m_nDrawAspect == DVASPECT_ICON) {
        return FALSE;
    }
    CView* view = GetActiveView();
    if (view == nullptr) {
        // The focused view of this document, else the document's first view.
        auto* focused = dynamic_cast<CView*>(CWnd::GetFocus());
        if (focused != nullptr && focused->GetDocument() == server) {
            view = focused;
        } else {
            POSITION pos = server->GetFirstViewPosition();
            view = pos != nullptr ? server->GetNextView(pos) : nullptr;
        }
    }
    return view != nullptr && view->GetSafeHwnd() != nullptr ? TRUE : FALSE;
}
