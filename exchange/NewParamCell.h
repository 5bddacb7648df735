#pragma once
// What a reader keeps of one element: its text, its attributes (name and value pairs) and a
// CDATA section, each only as far as the cell's flags say.

#include <string>
#include <vector>

class CNewParamCell {
public:
    enum Flags { kAttributes = 0x1, kText = 0x2 };

    explicit CNewParamCell(int flags = kAttributes | kText) : m_flags(flags) {}
    virtual ~CNewParamCell() = default;

    int GetFlags() const { return m_flags; }
    bool KeepsText() const { return (m_flags & kText) != 0; }
    bool KeepsAttributes() const { return (m_flags & kAttributes) != 0; }

    // Replaces the value of an attribute of that name or appends the pair; in "F" values every
    // comma becomes a semicolon.
    void SetAttribute(const std::wstring& name, const std::wstring& value);
    // Null when there is no such attribute.
    const std::wstring* GetAttribute(const std::wstring& name) const;
    // The parsed cell's text (when it keeps text) and attributes over this one's.
    void Merge(const CNewParamCell& parsed);
    // Whether a reader finds a value here.
    bool HasValue() const { return !m_attributes.empty() || !m_text.empty(); }
    void Clear();

    std::wstring& Text() { return m_text; }
    const std::wstring& Text() const { return m_text; }
    std::wstring& Cdata() { return m_cdata; }
    const std::wstring& Cdata() const { return m_cdata; }
    bool HasCdata() const { return m_hasCdata; }
    void SetCdata(std::wstring cdata);
    const std::vector<std::wstring>& Attributes() const { return m_attributes; }

private:
    int m_flags;
    std::wstring m_text;
    std::vector<std::wstring> m_attributes;
    std::wstring m_cdata;
    bool m_hasCdata = false;
};
