#pragma once
// An ordered list of drawings: the paint order, first painted first, and the reverse hit-test
// order. Whether it owns them is the using class's business; the base neither deletes nor
// re-parents.

#include "framework/DoubleRect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CKTDActiveZone;
class CKTDDrawing;

class CKTDDrawingStorage {
public:
    virtual ~CKTDDrawingStorage() = default;

    virtual int GetCount() const { return static_cast<int>(m_drawings.size()); }
    virtual bool IsEmpty() const { return m_drawings.empty(); }
    virtual CKTDDrawing* At(int index) const;
    virtual CKTDDrawing* FindById(int id) const;
    virtual int IndexOf(const CKTDDrawing* drawing) const;
    virtual void Clear() { m_drawings.clear(); }
    virtual void Append(CKTDDrawing* drawing);
    virtual bool Remove(CKTDDrawing* drawing);
    virtual bool Discard(CKTDDrawing* drawing) { return Remove(drawing); }
    virtual void ToBack(CKTDDrawing* drawing);
    virtual void ToFront(CKTDDrawing* drawing);
    virtual void MoveToIndex(CKTDDrawing* drawing, int index);
    virtual CKTDActiveZone* HitTest(const DoublePoint& point);

    const std::vector<CKTDDrawing*>& Drawings() const { return m_drawings; }

protected:
    std::vector<CKTDDrawing*> m_drawings;
    // Where a drawing about to be removed stands, when the remover found it by its place: its
    // search then starts there. Checked before it is believed.
    std::size_t m_placeOfNext = SIZE_MAX;
};
