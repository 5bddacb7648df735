#pragma once
// A cell of a grid row: flags (alignment, read-only, checked) and a text.

#include <cstdint>
#include <memory>
#include <string>

class CKTGridCrossRow;

// Flag bits of a cell.
enum : std::uint32_t {
    kGCellHorzMask = 0x03,
    kGCellHorzRight = 2,
    kGCellHorzCenter = 3,
    kGCellVertMask = 0x0C,
    kGCellVertBottom = 8,
    kGCellVertCenter = 12,
    kGCellReadOnly = 0x40,
    kGCellChecked = 0x80,
};

struct CKTGridCrossCellProp {
    std::uint32_t flags = 0;
    std::wstring text;
    CKTGridCrossRow* row = nullptr;
};

class CKTGridCrossCell {
public:
    virtual ~CKTGridCrossCell();
    virtual CKTGridCrossCellProp* GetProp();

    // Read-only, left-aligned, vertically centred, no text.
    void Init(CKTGridCrossRow* row);
    const std::wstring& GetText();
    void SetText(const std::wstring& text);
    std::uint32_t GetFlags() { return GetProp()->flags; }
    bool IsReadOnly() { return (GetProp()->flags & kGCellReadOnly) != 0; }
    void SetReadOnly(bool readOnly);
    bool IsChecked() { return (GetProp()->flags & kGCellChecked) != 0; }
    void SetChecked(bool checked);
    // Replaces the two alignment bits, keeping the rest.
    void SetHorzAlign(std::uint32_t code);
    // The grid's current cell, or a cell its selection holds.
    bool IsCurrent();
    bool IsSelected();

private:
    bool FindSelf(int& row, int& column);
    std::unique_ptr<CKTGridCrossCellProp> m_prop;
};
