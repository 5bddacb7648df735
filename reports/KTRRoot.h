#pragma once
// The root of a report document: its title, and the texts and tables of the report.

#include "reports/KTRCompositeObjectCreator.h"

#include <string>

class IKTRRoot {
public:
    virtual ~IKTRRoot() = default;
    virtual IKTRTable* AddTable(int index) = 0;
    virtual IKTRText* AddText(int index) = 0;
    virtual void SetTitle(const std::wstring& title) = 0;
    virtual std::wstring GetTitle() const = 0;
    virtual int GetChildCount() = 0;
    virtual IKTRObject* GetChild(int index) = 0;
};

class CKTRRoot : public CKTRCompositeObjectCreator, public IKTRRoot {
public:
    using CKTRCompositeObjectCreator::CKTRCompositeObjectCreator;

    // Outside the pool, which starts over once every node it holds is gone.
    static void* operator new(std::size_t size);
    static void operator delete(void* root);

    void Accept(IKTROutput* output) override;

    IKTRTable* AddTable(int index) override { return CKTRCompositeObjectCreator::AddTable(index); }
    IKTRText* AddText(int index) override { return CKTRCompositeObjectCreator::AddText(index); }
    void SetTitle(const std::wstring& title) override { m_title = title; }
    std::wstring GetTitle() const override { return m_title; }
    int GetChildCount() override { return CKTRCompositeObjectCreator::GetChildCount(); }
    IKTRObject* GetChild(int index) override { return ChildAt(index); }

private:
    std::wstring m_title;
};
