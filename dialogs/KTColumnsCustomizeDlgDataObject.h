#pragma once
// The columns of a grid view in the order the dialog shows them, each with its visibility.

#include "dialogs/KTBaseDlgDataObject.h"
#include "dialogs/KTColumnItem.h"

#include <memory>
#include <string>
#include <vector>

class CKTColumnsCustomizeDlgDataObject : public CKTBaseDlgDataObject {
public:
    void Reset() override { Clear(); }
    void Clear() {
        m_items.clear();
        SetChanged();
    }
    void AddItem(int id, bool visible, const std::wstring& caption) {
        m_items.push_back(std::make_unique<CKTColumnItem>(this, id, visible, caption));
        SetChanged();
    }
    const std::vector<std::unique_ptr<CKTColumnItem>>& GetItems() const { return m_items; }

private:
    std::vector<std::unique_ptr<CKTColumnItem>> m_items;
};
