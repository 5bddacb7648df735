#pragma once
// The base of every in-place editor. The editor belongs to its column header's owner; the
// grid only shows it over a cell, has it load and save the cell's value, and hides it.

#include "framework/DoubleRect.h"
#include "framework/VNFontData.h"

class CKTGridCross;

class CKTGridCrossInplaceEdit {
public:
    virtual ~CKTGridCrossInplaceEdit() = default;
    // For keys the editor does not use itself: Enter commits, Escape cancels, and either gives
    // the focus back to the grid's host.
    virtual bool OnKey(unsigned key);
    // `character` 0 means none; otherwise it starts the editor's text.
    virtual void BeginEdit(const DoubleRect& rect, int row, int column, unsigned character) = 0;
    virtual void Hide() = 0;
    virtual void LoadValue() = 0;
    virtual void SaveValue() = 0;
    virtual void SetFont(CVNFont*) {}

    CKTGridCross* m_grid = nullptr;
};
