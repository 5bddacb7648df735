#pragma once
// A text of the report with its presentation: size, bold, italic, heading level and colour.

#include "reports/KTRObject.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class IKTRText {
public:
    virtual ~IKTRText() = default;
    virtual void SetText(std::wstring_view text) = 0;
    // Valid until the text is set again or the node goes.
    virtual std::wstring_view GetText() const = 0;
    virtual void SetSize(std::uint32_t size) = 0;
    virtual std::uint32_t GetSize() const = 0;
    virtual void SetBold(bool bold) = 0;
    virtual bool IsBold() const = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual bool IsItalic() const = 0;
    // Level n is written as a heading of level n - 1; 0 is none.
    virtual void SetHeading(int heading) = 0;
    virtual int GetHeading() const = 0;
    // 0x00BBGGRR; -1 is none.
    virtual void SetColor(int color) = 0;
    virtual int GetColor() const = 0;
    virtual int GetLevel() const = 0;
};

class CKTRText : public CKTRLeafObject, public IKTRText {
public:
    using CKTRLeafObject::CKTRLeafObject;
    ~CKTRText() override;

    void Accept(IKTROutput* output) override;

    void SetText(std::wstring_view text) override;
    std::wstring_view GetText() const override { return {m_chars, m_length}; }
    void SetSize(std::uint32_t size) override { m_size = size; }
    std::uint32_t GetSize() const override { return m_size; }
    void SetBold(bool bold) override { m_bold = bold; }
    bool IsBold() const override { return m_bold; }
    void SetItalic(bool italic) override { m_italic = italic; }
    bool IsItalic() const override { return m_italic; }
    void SetHeading(int heading) override { m_heading = heading; }
    int GetHeading() const override { return m_heading; }
    void SetColor(int color) override { m_color = color; }
    int GetColor() const override { return m_color; }
    int GetLevel() const override { return Level(); }

private:
    // The characters live in the store manager's node pool, mostly right beside their node: a
    // large report sets hundreds of thousands of short texts, and taking each from the general
    // allocator, then freeing it at the next run, cost more than composing it.
    wchar_t* m_chars = nullptr;
    std::size_t m_length = 0;
    std::size_t m_capacity = 0;
    std::uint32_t m_size = 0;
    bool m_bold = false;
    bool m_italic = false;
    int m_heading = 0;
    int m_color = -1;
};
