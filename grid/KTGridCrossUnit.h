#pragma once
// A grid whose snapping rounds to whole device pixels at the given scales (device pixels per
// logical unit), half away from zero; the views use it with their coordinate tool's zoom.

#include "grid/KTGridCross.h"

class CKTGridCrossUnit : public CKTGridCross {
public:
    CKTGridCrossUnit(double scaleX, double scaleY) : m_scaleX(scaleX), m_scaleY(scaleY) {}
    double SnapX(double x) override;
    double SnapY(double y) override;

private:
    double m_scaleX;
    double m_scaleY;
};
