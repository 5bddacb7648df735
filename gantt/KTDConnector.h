#pragma once
// A drawing that joins two drawings. It stores its ends; the class that derives from it decides
// when to listen to them.

#include "gantt/KTDDrawing.h"

class CKTDConnector : public CKTDDrawing {
public:
    // Listens to the ends given.
    CKTDConnector(int id, CKTDDrawing* from, CKTDDrawing* to, int value);

    TKTDType GetType() const override { return dtConnector; }
    bool IsKindOf(TKTDType kind) const override {
        return kind == dtConnector || CKTDDrawing::IsKindOf(kind);
    }

    virtual void CopyFromConnector(const CKTDConnector& other);
    virtual void Connect(CKTDDrawing* from, CKTDDrawing* to);
    virtual void SetFrom(CKTDDrawing* from) { m_from = from; }
    virtual void SetTo(CKTDDrawing* to) { m_to = to; }
    CKTDDrawing* GetFrom() const { return m_from; }
    CKTDDrawing* GetTo() const { return m_to; }

protected:
    void ForgetEnd(CKTDDrawing*& end) { end = nullptr; }
    CKTDDrawing*& FromEnd() { return m_from; }
    CKTDDrawing*& ToEnd() { return m_to; }

private:
    CKTDDrawing* m_from;
    CKTDDrawing* m_to;
};
