#pragma once
// Where a report document goes: the store manager walks the tree and hands each node to the
// output, parents before their children.

#include <functional>
#include <string>

class IKTRRoot;
class IKTRTable;
class IKTRTableRow;
class IKTRTableCell;
class IKTRText;

class IKTROutput {
public:
    virtual ~IKTROutput() = default;
    virtual void Begin() = 0;
    // True when the whole document reached its file.
    virtual bool End() = 0;
    virtual void WriteRoot(IKTRRoot* root) = 0;
    virtual void WriteTable(IKTRTable* table) = 0;
    virtual void WriteRow(IKTRTableRow* row) = 0;
    virtual void WriteCell(IKTRTableCell* cell) = 0;
    virtual void WriteText(IKTRText* text) = 0;
    virtual void SetFileName(const std::wstring& name) = 0;
    virtual std::wstring GetFileName() const = 0;
    // Hands the written file to the desktop, which takes its time to answer: `opened` is told
    // from the message loop whether anything there could open the file, and where it is.
    using OpenAnswer = std::function<void(bool opened, const std::wstring& path)>;
    virtual void Open(OpenAnswer opened) = 0;
};
