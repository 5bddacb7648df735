#pragma once
// The base of the pages of the program's property sheets.

#include "platform/afx/PropertyPage.h"

class CVNPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CVNPropertyPage)

public:
    explicit CVNPropertyPage(UINT templateId);
};
