#pragma once
// Owns the tree of splitters that divides a window area into panes. The owner sets the root
// leaf; each split puts a splitter in a leaf's place holding that leaf and a new one. The
// leaves' windows stay their creators'.

#include "platform/base/WinTypes.h"

class CVNSplitItem;
class CVNSplitterIFace;
class CWnd;

class CVNSplitManager {
public:
    CVNSplitManager() = default;
    CVNSplitManager(const CVNSplitManager&) = delete;
    CVNSplitManager& operator=(const CVNSplitManager&) = delete;

    // Deletes the splitter tree.
    virtual ~CVNSplitManager();
    // False when either item is null or the item refuses a split at that position.
    virtual bool Split(CVNSplitItem* item, CVNSplitItem* newItem, bool existingFirst,
                       bool sideBySide, int position, CWnd* parent, UINT id, bool moveBarFirst);
    // Null when the splitter window could not be made; the tree is then unchanged.
    virtual CVNSplitterIFace* InsertSplitter(CVNSplitItem* item, CVNSplitItem* newItem,
                                             bool existingFirst, bool sideBySide, int position,
                                             CWnd* parent, UINT id, bool visible,
                                             bool moveBarFirst);

    CVNSplitItem* m_root = nullptr;
};
