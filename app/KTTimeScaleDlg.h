#pragma once
// The "Timescale" dialog's rules on the two tiers, apart from its window: a bottom tier is
// never coarser than the top tier, and one bottom tick never lasts longer than one top unit.

class CKTTimeScaleDlg {
public:
    // True when a bottom tier of `count` `bottom` units fits under one `top` unit.
    static bool CheckTiers(int top, int bottom, int count);
};
