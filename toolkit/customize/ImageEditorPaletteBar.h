#pragma once
// The image editor's tools bar: a toolbar whose buttons keep the plain image size, with no
// extra size from the look.

#include "toolkit/bars/RXKMToolBar.h"

class CImageEditorPaletteBar : public CRXKMToolBar {
public:
    BOOL AllowsExtraButtonSize() const override { return FALSE; }
};
