#pragma once
// "Legend" of the page setup sheet: where the title goes (every page, a page of its own, none)
// and its text, where the chart's legend goes, and the page numbers with the number of the
// first page. The title text works only while there is a title, the first number only while
// page numbers are printed.

#include "app/shell/KTPageSetupPage.h"

class CKTPSLegend : public CKTPageSetupPage {
    DECLARE_DYNAMIC(CKTPSLegend)

public:
    explicit CKTPSLegend(CKTPrintSettings* settings);

protected:
    void Load() override;
    void Save() override;
    void UpdateEnabling() override;
};
