#pragma once
// The caption bar of the docking subsystem; the look reads its background colour (−1: none).

#include "toolkit/bars/RXKMBaseControlBar.h"

class CRXKMCaptionBar : public CRXKMBaseControlBar {
public:
    COLORREF m_clrBarBackground = (COLORREF)-1;
};
