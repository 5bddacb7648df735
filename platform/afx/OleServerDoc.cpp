/*
 * Makes the embedded item on first request and remembers it in m_pEmbeddedItem, while the base
 * document's list owns it. RemoveItem clears that pointer before the item leaves the list.
 */
#include "platform/afx/OleServerDoc.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/OleServerItem.h"
#include "platform/afx/View.h"

IMPLEMENT_DYNAMIC(COleServerDoc, COleLinkingDoc)

COleServerDoc::~COleServerDoc() {
    // The item goes with the other items of the document (COleDocument).
    m_pEmbeddedItem = nullptr;
}

COleServerItem* COleServerDoc::GetEmbeddedItem() {
    if (!m_pEmbeddedItem) {
        m_pEmbeddedItem = OnGetEmbeddedItem();
        // Does nothing if the item's constructor has already added it here. A null answer is not
        // remembered, so the next call asks again.
        if (m_pEmbeddedItem)
            AddItem(m_pEmbeddedItem);
    }
    return m_pEmbeddedItem;
}

void COleServerDoc::RemoveItem(CDocItem* pItem) {
    if (pItem && pItem == m_pEmbeddedItem)
        m_pEmbeddedItem = nullptr;
    COleLinkingDoc::RemoveItem(pItem);
}

COleServerItem* COleServerDoc::OnGetEmbeddedItem() {
    return nullptr;
}

void COleServerDoc::OnShowDocument(BOOL bShow) {
    if (!bShow)
        return;
    POSITION pos = GetFirstViewPosition();
    CView* view = pos ? GetNextView(pos) : nullptr;
    if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr)
        frame->ActivateFrame();
}
