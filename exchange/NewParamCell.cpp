/*
 * Keeps an element's attributes in one flat vector, each name at an even index with its value
 * right after it, and searches it linearly. Merge puts the parsed pairs through SetAttribute, so a
 * repeated name overwrites its value.
 */
#include "exchange/NewParamCell.h"

#include <algorithm>

void CNewParamCell::SetAttribute(const std::wstring& name, const std::wstring& value) {
    std::wstring stored = value;
    if (name == L"F") {
        std::replace(stored.begin(), stored.end(), L',', L';');
    }
    for (std::size_t i = 0; i + 1 < m_attributes.size(); i += 2) {
        if (m_attributes[i] == name) {
            m_attributes[i + 1] = std::move(stored);
            return;
        }
    }
    m_attributes.push_back(name);
    m_attributes.push_back(std::move(stored));
}

const std::wstring* CNewParamCell::GetAttribute(const std::wstring& name) const {
    for (std::size_t i = 0; i + 1 < m_attributes.size(); i += 2) {
        if (m_attributes[i] == name) {
            // Points into the vector: a later SetAttribute that appends, or a Clear, can leave it
            // dangling.
            return &m_attributes[i + 1];
        }
    }
    return nullptr;
}

void CNewParamCell::Merge(const CNewParamCell& parsed) {
    if (parsed.KeepsText()) {
        m_text = parsed.m_text;
    }
    for (std::size_t i = 0; i + 1 < parsed.m_attributes.size(); i += 2) {
        SetAttribute(parsed.m_attributes[i], parsed.m_attributes[i + 1]);
    }
}

void CNewParamCell::SetCdata(std::wstring cdata) {
    m_cdata = std::move(cdata);
    m_hasCdata = true;
}

void CNewParamCell::Clear() {
    // The flags stay, so a cleared cell keeps the same parts for its next element.
    m_text.clear();
    m_attributes.clear();
    m_cdata.clear();
    m_hasCdata = false;
}
