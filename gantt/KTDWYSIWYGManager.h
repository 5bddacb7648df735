#pragma once
// The live drag feedback: copies of the dragged drawings, owned here and drawn on top of the
// scene. Its parent is the draw manager, so the copies find it.

#include "gantt/KTDDrawingStorage.h"
#include "gantt/KTDObject.h"

class CKTDDrawManager;

class CKTDWYSIWYGManager : public CKTDObject, public CKTDDrawingStorage {
public:
    explicit CKTDWYSIWYGManager(CKTDDrawManager* manager);
    ~CKTDWYSIWYGManager() override;

    CKTDDrawManager* GetDrawManager() const;
    // A copy made by the drawing's own Clone; nothing when it makes none.
    void AddCopyOf(CKTDDrawing* drawing) { Append(drawing); }
    void Append(CKTDDrawing* drawing) override;
    bool Remove(CKTDDrawing* copy) override;
    bool Discard(CKTDDrawing* copy) override;
    void Clear() override;
    void Draw(const DoubleRect* clip);
    void InvalidateAll();
};
