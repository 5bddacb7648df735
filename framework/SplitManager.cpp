/*
 * Grows the tree by putting a new splitter in the place of an existing item, with that item and
 * the new one as its two sides. InsertSplitter works out the rectangles, has the factory make the
 * splitter, places both items and then relinks the pointers.
 */
#include "framework/SplitManager.h"

#include "framework/ControlsFactory.h"
#include "framework/SplitterIFace.h"

// Deleting the root splitter takes the nested splitters with it through its destructor. A root
// that is still a single leaf is not owned here and is only forgotten.
CVNSplitManager::~CVNSplitManager() {
    if (m_root != nullptr && m_root->IsSplitter())
        delete m_root;
    m_root = nullptr;
}

bool CVNSplitManager::Split(CVNSplitItem* item, CVNSplitItem* newItem, bool existingFirst,
                            bool sideBySide, int position, CWnd* parent, UINT id,
                            bool moveBarFirst) {
    if (item == nullptr || newItem == nullptr || !item->CanSplit(position, sideBySide))
        return false;
    return InsertSplitter(item, newItem, existingFirst, sideBySide, position, parent, id, true,
                          moveBarFirst) != nullptr;
}

CVNSplitterIFace* CVNSplitManager::InsertSplitter(CVNSplitItem* item, CVNSplitItem* newItem,
                                                  bool existingFirst, bool sideBySide, int position,
                                                  CWnd* parent, UINT id, bool visible,
                                                  bool moveBarFirst) {
    if (item == nullptr || newItem == nullptr)
        return nullptr;
    // The position counts from the item's left or top edge to the middle of the bar. If the bar is
    // 6 thick, an item from 0 to 200 split at 80 gives 0 to 77, the bar 77 to 83, and 83 to 200.
    RECT whole{};
    item->GetRect(whole);
    const int half = CVNSplitterIFace::kBarThickness / 2;
    RECT firstPart = whole;
    RECT secondPart = whole;
    RECT bar = whole;
    if (sideBySide) {
        firstPart.right = whole.left + position - half;
        secondPart.left = whole.left + position + half;
        bar.left = firstPart.right;
        bar.right = secondPart.left;
    } else {
        firstPart.bottom = whole.top + position - half;
        secondPart.top = whole.top + position + half;
        bar.top = firstPart.bottom;
        bar.bottom = secondPart.top;
    }
    // Nothing has been moved or linked yet, so a failure can simply return. The last argument is
    // the bar's length, the extent across the split.
    CVNSplitterIFace* splitter = GetControlsFactory()->CreateSplitter(
        sideBySide, position, &bar, parent, visible, id,
        sideBySide ? firstPart.bottom - firstPart.top : firstPart.right - firstPart.left);
    if (splitter == nullptr)
        return nullptr;
    splitter->m_moveBarFirst = moveBarFirst;
    item->SetRect(existingFirst ? firstPart : secondPart);
    newItem->SetRect(existingFirst ? secondPart : firstPart);

    // The old parent is read before the item's link is overwritten below; the splitter takes over
    // the same slot, so the order of sides further up is kept.
    CVNSplitterIFace* above = item->m_parent;
    if (above != nullptr) {
        if (above->m_first == item)
            above->m_first = splitter;
        else if (above->m_second == item)
            above->m_second = splitter;
    }
    splitter->m_parent = above;
    splitter->m_first = existingFirst ? item : newItem;
    splitter->m_second = existingFirst ? newItem : item;
    item->m_parent = splitter;
    newItem->m_parent = splitter;
    if (m_root == item)
        m_root = splitter;
    return splitter;
}
