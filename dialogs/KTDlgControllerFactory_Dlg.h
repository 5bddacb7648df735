#pragma once
// The document's factory of the data dialogs, the task and workspace sheets and the report
// dialogs.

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
    Pair CreateReportListPair() override;
    Pair CreateReportPropertyPair() override;

private:
    CKTFormatManager* m_formatManager;
    CKTKernel* m_kernel;
    CSUUndoManager* m_undoManager;
};
