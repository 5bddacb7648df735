/*
 * Holds one column's id, visibility and caption with getters but no setters, so a change is made
 * by clearing the data object's list and adding items anew.
 */
#pragma once
// One column of a grid view as the column dialog lists it.

#include <string>

class CKTColumnsCustomizeDlgDataObject;

class CKTColumnItem {
public:
    CKTColumnItem(CKTColumnsCustomizeDlgDataObject* owner, int id, bool visible,
                  std::wstring caption)
        : m_id(id), m_visible(visible), m_caption(std::move(caption)), m_owner(owner) {}
    virtual ~CKTColumnItem() = default;

    int GetId() const { return m_id; }
    bool IsVisible() const { return m_visible; }
    const std::wstring& GetCaption() const { return m_caption; }
    CKTColumnsCustomizeDlgDataObject* GetOwner() const { return m_owner; }

private:
    int m_id;
    bool m_visible;
    std::wstring m_caption;
    // Not owned: the data object passes itself here and owns the item.
    CKTColumnsCustomizeDlgDataObject* m_owner;
};
