#pragma once
// The exports' option dialogs as the document runs them before it writes a file.

#include "app/shell/KTShellServices.h"

class CKTProgramExportDialogs : public IKTExportDialogs {
public:
    bool ChooseXmlExport(CKTDocument& document, CKTExportChoice& choice) override;
    bool ChooseOutlineExport(CKTExportChoice& choice) override;
};
