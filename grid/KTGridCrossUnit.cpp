/*
 * Rounds in device pixels and scales back: at scale 1.5, 10.2 becomes 15.3, then 15, then 10.
 */
#include "grid/KTGridCrossUnit.h"

double CKTGridCrossUnit::SnapX(double x) {
    return RoundToInt(x * m_scaleX) / m_scaleX;
}

double CKTGridCrossUnit::SnapY(double y) {
    return RoundToInt(y * m_scaleY) / m_scaleY;
}
