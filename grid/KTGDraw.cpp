#include "grid/KTGDraw.h"

IKTGDrawListener::~IKTGDrawListener() {
    if (m_drawHost != nullptr && m_drawHost->m_drawListener == this)
        m_drawHost->m_drawListener = nullptr;
}

IKTGDraw::~IKTGDraw() {
    if (m_drawListener != nullptr && m_drawListener->m_drawHost == this)
        m_drawListener->m_drawHost = nullptr;
}
