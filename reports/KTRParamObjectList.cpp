/*
 * Keeps chosen object ids in the order they were added and turns them into names when asked, with
 * the derived class deciding through NameOf which ids still count.
 */
#include "reports/KTRParamObjectList.h"

#include <algorithm>

std::wstring CKTRParamObjectList::GetValueText() const {
    std::vector<std::wstring> names;
    for (int id : m_ids) {
        std::wstring name;
        // An id that no longer resolves drops out of the text only; it stays in m_ids and still
        // counts in GetCount.
        if (NameOf(m_kernel, id, name)) {
            names.push_back(name);
        }
    }
    return JoinNames(names);
}

int CKTRParamObjectList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return 0;
    }
    return m_ids[static_cast<std::size_t>(index)];
}

void CKTRParamObjectList::RemoveAt(int index) {
    if (index >= 0 && index < GetCount()) {
        m_ids.erase(m_ids.begin() + index);
    }
}

void CKTRParamObjectList::Add(int id) {
    if (IndexOf(id) < 0) {
        m_ids.push_back(id);
    }
}

int CKTRParamObjectList::IndexOf(int id) const {
    const auto at = std::find(m_ids.begin(), m_ids.end(), id);
    return at == m_ids.end() ? -1 : static_cast<int>(at - m_ids.begin());
}
