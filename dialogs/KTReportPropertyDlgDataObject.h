#pragma once
// The report wizard's copy of one report's parameters: at most one item per parameter kind, in
// the report's order, and whether the wizard was finished.

#include "dialogs/KTBaseDlgDataObject.h"
#include "dialogs/KTReportParamDOItems.h"

#include <memory>
#include <utility>
#include <vector>

class CKTReportPropertyDlgDataObject : public CKTBaseDlgDataObject {
public:
    using Entry = std::pair<int, std::unique_ptr<CKTReportParamDOItem>>;

    void Reset() override { Clear(); }
    // Every item goes.
    void Clear() { m_items.clear(); }
    // The item of the kind, made and appended when missing; null for an unknown kind.
    CKTReportParamDOItem* GetOrCreateItem(int kind);
    // Null when there is none of that kind.
    CKTReportParamDOItem* FindItem(int kind) const;
    template <class Item> Item* Find(int kind) const { return dynamic_cast<Item*>(FindItem(kind)); }
    const std::vector<Entry>& GetItems() const { return m_items; }

    bool IsAccepted() const { return m_accepted; }
    void SetAccepted(bool accepted) { m_accepted = accepted; }

private:
    std::vector<Entry> m_items;
    bool m_accepted = false;
};
