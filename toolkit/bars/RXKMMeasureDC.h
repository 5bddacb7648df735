#pragma once

#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"

// The memory context every toolbar measures its buttons' texts on, with the bar's font
// selected while one measures. Made once: layouts run on every frame resize. Never destroyed,
// as a global object of the program may lay out a bar while the process ends.
class RXKMMeasureDC {
public:
    explicit RXKMMeasureDC(CFont* pFont) : m_dc(Shared()) { m_old = m_dc.SelectObject(pFont); }
    ~RXKMMeasureDC() { m_dc.SelectObject(m_old); }
    RXKMMeasureDC(const RXKMMeasureDC&) = delete;
    RXKMMeasureDC& operator=(const RXKMMeasureDC&) = delete;
    CDC* Get() { return &m_dc; }

private:
    static CDC& Shared() {
        static CDC* dc = [] {
            auto* created = new CDC;
            created->CreateCompatibleDC(nullptr);
            return created;
        }();
        return *dc;
    }

    CDC& m_dc;
    CFont* m_old = nullptr;
};
