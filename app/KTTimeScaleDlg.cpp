/*
 * Decides whether two ruler tiers may be combined, first by the order of their unit numbers, then
 * by their lengths in days.
 */
#include "app/KTTimeScaleDlg.h"

#include "app/KTTimeScale.h"

bool CKTTimeScaleDlg::CheckTiers(int top, int bottom, int count) {
    if (bottom < top) {
        return false;
    }
    if (bottom == top) {
        return count == 1;
    }
    const double topDays = 1.0 / CKTTimeScale::GetUnitsPerDay(top);
    const double tickDays = count / CKTTimeScale::GetUnitsPerDay(bottom);
    // The 1e-6 day of slack lets a tick exactly as long as the top unit pass despite rounding.
    return !(tickDays - topDays > 1e-6);
}
