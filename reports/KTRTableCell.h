#pragma once
// A cell of a report table. Its own text node is made on first need and kept as its first
// child, so the cell's text is written before any table or text added to it.

#include "reports/KTRCompositeObjectCreator.h"

#include <string_view>

class CKTRText;

class IKTRTableCell {
public:
    virtual ~IKTRTableCell() = default;
    virtual void SetColSpan(int span) = 0;
    virtual int GetColSpan() const = 0;
    virtual void SetRowSpan(int span) = 0;
    virtual int GetRowSpan() const = 0;
    // 0 right, 1 left, 2 center.
    virtual void SetAlign(int align) = 0;
    virtual int GetAlign() const = 0;
    // 0 top, 1 middle, 2 bottom.
    virtual void SetVAlign(int align) = 0;
    virtual int GetVAlign() const = 0;
    // -1 is none.
    virtual void SetWidth(int width) = 0;
    virtual int GetWidth() const = 0;
    // False writes "nowrap".
    virtual void SetWrap(bool wrap) = 0;
    virtual bool GetWrap() const = 0;
    virtual void SetText(std::wstring_view text) = 0;
    virtual std::wstring_view GetText() = 0;
    virtual IKTRText* GetTextObject() = 0;
    virtual IKTRListObject* GetListObject() = 0;
    virtual int GetLevel() const = 0;
};

class CKTRTableCell : public CKTRCompositeObjectCreator, public IKTRTableCell {
public:
    using CKTRCompositeObjectCreator::CKTRCompositeObjectCreator;

    void Accept(IKTROutput* output) override;

    void SetColSpan(int span) override { m_colSpan = span; }
    int GetColSpan() const override { return m_colSpan; }
    void SetRowSpan(int span) override { m_rowSpan = span; }
    int GetRowSpan() const override { return m_rowSpan; }
    void SetAlign(int align) override { m_align = align; }
    int GetAlign() const override { return m_align; }
    void SetVAlign(int align) override { m_vAlign = align; }
    int GetVAlign() const override { return m_vAlign; }
    void SetWidth(int width) override { m_width = width; }
    int GetWidth() const override { return m_width; }
    void SetWrap(bool wrap) override { m_wrap = wrap; }
    bool GetWrap() const override { return m_wrap; }
    void SetText(std::wstring_view text) override;
    std::wstring_view GetText() override;
    IKTRText* GetTextObject() override;
    IKTRListObject* GetListObject() override { return this; }
    int GetLevel() const override { return Level(); }

protected:
    void ChildLeft(CKTRObject* child) override;

private:
    CKTRText* TextNode();

    int m_colSpan = 1;
    int m_rowSpan = 1;
    int m_align = 1;
    int m_vAlign = 1;
    int m_width = -1;
    bool m_wrap = false;
    // One of the children while it stays one.
    CKTRText* m_textNode = nullptr;
};
