#pragma once
// The document's factory of data dialogs; the report dialogs are not here yet.

#include "dialogs/KTDlgControllerFactory.h"

class CKTFormatManager;
class CKTKernel;
class CSUUndoManager;

class CKTDlgControllerFactory_Dlg : public CKTDlgControllerFactory {
public:
    CKTDlgControllerFactory_Dlg(CKTFormatManager* formatManager, CKTKernel* kernel,
                                CSUUndoManager* undoManager);

protected:
    Pair CreateProjectPair() override;
    Pair CreateTaskPair() override;
    Pair CreateWorkspacePair() override;
    Pair CreateColumnsPair() override;
    Pair CreateReportListPair() override { return {nullptr, nullptr}; }
    Pair CreateReportPropertyPair() override { return {nullptr, nullptr}; }

private:
    CKTFormatManager* m_formatManager;
    CKTKernel* m_kernel;
    CSUUndoManager* m_undoManager;
};
