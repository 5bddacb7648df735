#pragma once
// A text a property record holds. The first write after a load or an undo copies the record of
// every object it changes, to keep its committed state: the copy shares the text instead of
// copying its characters, and closing the group finds the two records' texts equal without
// reading them. Texts are never changed in place, only replaced, so sharing one is safe.

#include <memory>
#include <string>

class CSUSharedText {
public:
    CSUSharedText() = default;
    explicit CSUSharedText(std::wstring text);

    const std::wstring& Get() const { return m_text != nullptr ? *m_text : Empty(); }
    bool IsEmpty() const { return m_text == nullptr; }
    // Ask the processor for the text, then for its characters once the text has arrived, ahead
    // of a walk that reads the texts of many records.
    void Prefetch() const { __builtin_prefetch(m_text.get()); }
    void PrefetchCharacters() const {
        if (m_text != nullptr) {
            __builtin_prefetch(m_text->data());
        }
    }

    bool operator==(const CSUSharedText& other) const {
        return m_text == other.m_text || Get() == other.Get();
    }
    bool operator==(const std::wstring& text) const { return Get() == text; }

private:
    static const std::wstring& Empty();

    // Null for the empty text, which the records of most objects hold.
    std::shared_ptr<const std::wstring> m_text;
};
