#pragma once
// One element a reader understands: the parents it may appear under, its handlers, the cell
// it starts from (default text and attributes) and the cell of its latest occurrence, which
// stays readable until the element starts again or a reader clears it.

#include "exchange/NewParamCell.h"
#include "exchange/TagDelegate.h"
#include "framework/HashItem.h"

#include <memory>
#include <vector>

class CTagItem : public CHashItem {
public:
    CTagItem(const char* name, std::unique_ptr<CTagDelegate> delegate);

    // A null parent is allowed only to a tag registered without parents.
    bool AllowsParent(const CTagItem* parent) const;
    void AddParent(CTagItem* parent);
    void SetDefaultCell(std::unique_ptr<CNewParamCell> cell) { m_defaultCell = std::move(cell); }
    // The new current cell: the default cell with the parsed one merged in, or the parsed one.
    void SetCurrentCell(const CNewParamCell& parsed);
    // The same for an element without attributes, which most are.
    void StartEmptyCell();
    CNewParamCell* GetCurrentCell() const { return m_currentCell.get(); }
    void DeleteCurrentCell() { m_currentCell.reset(); }
    CTagDelegate* GetDelegate() const { return m_delegate.get(); }
    // Whether the element's character data is kept (registered with the text flag).
    void SetKeepsText(bool keeps) { m_keepsText = keeps; }
    bool KeepsText() const { return m_keepsText; }

private:
    std::vector<CTagItem*> m_allowedParents;
    // The parent allowed last: siblings follow each other under one parent, and parents are
    // never taken back.
    mutable const CTagItem* m_lastAllowed = nullptr;
    std::unique_ptr<CTagDelegate> m_delegate;
    std::unique_ptr<CNewParamCell> m_defaultCell;
    std::unique_ptr<CNewParamCell> m_currentCell;
    bool m_keepsText = true;
};
