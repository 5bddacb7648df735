#pragma once
// What a printed page of a view is cut from: the printable rectangle, the title and
// page-number bands, and the column and row strips a page crosses. The document's print
// manager paginates and answers it; the views read it page by page.

#include "framework/DoubleRect.h"

class CKTPrintPageInfoH {
public:
    virtual ~CKTPrintPageInfoH() = default;
    double scale = 1.0;
    int firstColumn = 0;
    int lastColumn = -1;
    double width = 0.0; // 0: no grid part
    double chartStart = 0.0;
    double chartEnd = 0.0;
};

class CKTPrintPageInfoV {
public:
    virtual ~CKTPrintPageInfoV() = default;
    double scale = 1.0;
    int firstRow = 0;
    int lastRow = -1;
    double startOffset = 0.0;
    double endOffset = 0.0;
};

class IKTPrintPageModel {
public:
    virtual ~IKTPrintPageModel() = default;
    // Logical, before the title and page-number bands are taken off.
    virtual DoubleRect GetPrintableRect() const = 0;
    virtual double GetTitleBandHeight() const = 0;
    virtual double GetPageNumberBandHeight() const = 0;
    virtual int GetColumnStripCount() const = 0;
    virtual int GetRowStripCount() const = 0;
    virtual const CKTPrintPageInfoH* GetColumnStrip(int index) const = 0;
    virtual const CKTPrintPageInfoV* GetRowStrip(int index) const = 0;
    // The pages cut from the strips, the title and legend pages apart, and the column and row
    // strip page `index` (from 0) crosses; false past the last. Unless a model leaves pages
    // out, every column strip of the first row strip comes first, then of the second, ...
    virtual int GetStripPageCount() const { return GetColumnStripCount() * GetRowStripCount(); }
    virtual bool GetStripPage(int index, int& columnStrip, int& rowStrip) const {
        const int columns = GetColumnStripCount();
        if (index < 0 || columns <= 0 || index >= GetStripPageCount())
            return false;
        columnStrip = index % columns;
        rowStrip = index / columns;
        return true;
    }
};
