#pragma once
// What a grid tells its owner. Every operation does nothing by default.

#include "framework/DoubleRect.h"
#include "framework/VNFontData.h"

class CKTGridCross;
class CKTGridCrossRow;
class IKTGDraw;

class CKTGridCrossEventsListener {
public:
    virtual ~CKTGridCrossEventsListener() = default;
    virtual void OnBeforeCommitEdit(CKTGridCross*, int /*row*/, int /*column*/) {}
    virtual void OnAfterCommitEdit(CKTGridCross*, int /*row*/, int /*column*/) {}
    virtual void OnDeletingRow(CKTGridCross*, CKTGridCrossRow*) {}
    virtual void OnCurrentCellChanged(CKTGridCross*) {}
    virtual void OnSelectionChanged(CKTGridCross*) {}
    // Leaving the font null means the host's font.
    virtual void GetCellFont(CKTGridCross*, int /*row*/, int /*column*/, CVNFont*& /*font*/,
                             bool /*printing*/) {}
    // Clearing `proceed` keeps the grid from drawing the cell's text.
    virtual void OnDrawCell(CKTGridCross*, int /*row*/, int /*column*/, DoubleRect& /*rect*/,
                            bool& /*proceed*/, IKTGDraw* /*host*/, bool /*printing*/) {}
    // `offset` is the height scrolled out above; clearing `updateNow` defers the repaint.
    virtual void OnVerticalScroll(CKTGridCross*, double /*offset*/, bool& /*updateNow*/) {}
    virtual void OnRowHeightChanged(CKTGridCross*, CKTGridCrossRow*) {}
    // Fills the cells of a row whose content was left pending, as a cell of it is first read.
    virtual void OnFillRow(CKTGridCross*, CKTGridCrossRow*) {}
    virtual void OnColumnWidthChanged(CKTGridCross*, int /*column*/) {}
    // Clearing `proceed` stops the grid's own selection handling of the press.
    virtual void OnCellMouseDown(CKTGridCross*, int /*modifiers*/, double /*x*/, double /*y*/,
                                 const DoubleRect& /*cellRect*/, bool& /*proceed*/) {}
    virtual void OnKeyDown(CKTGridCross*, unsigned /*key*/, int /*modifiers*/, bool& /*handled*/) {}
    // Clearing `proceed` stops the in-place edit that would follow.
    virtual void OnCellDoubleClick(CKTGridCross*, int /*modifiers*/, double /*x*/, double /*y*/,
                                   const DoubleRect& /*cellRect*/, int /*row*/, int /*column*/,
                                   bool& /*proceed*/) {}
    virtual void OnCellCheckChanging(CKTGridCross*, int /*row*/, int /*column*/, bool /*oldState*/,
                                     bool& /*newState*/) {}
};
