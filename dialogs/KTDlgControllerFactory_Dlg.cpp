/*
 * Supplies the concrete pairs for the base factory: each creator makes a controller and a dialog,
 * and Join links them and returns them for the base's table, which owns them from then on. The
 * format manager, kernel and undo manager are only stored and handed on, so they must still exist
 * when the first GetController call runs all the creators.
 */
#include "dialogs/KTDlgControllerFactory_Dlg.h"

#include "dialogs/KTDlgGridColumnCustomizeController.h"
#include "dialogs/KTDlgGridColumnsCustomize.h"
#include "dialogs/KTProjectDlg.h"
#include "dialogs/KTProjectDlgController.h"
#include "dialogs/KTReportListDlg.h"
#include "dialogs/KTReportListDlgController.h"
#include "dialogs/KTReportPropertyDlg.h"
#include "dialogs/KTReportPropertyDlgController.h"
#include "dialogs/KTTaskDlgController.h"
#include "dialogs/KTTaskInfoDlg.h"
#include "dialogs/KTWorkspacePropController.h"
#include "dialogs/KTWorkspacePropDlg.h"

#include "app/KTFormatManager.h"

// No pair is made here; the creators run later from FillTable, when the virtual calls reach this
// class.
CKTDlgControllerFactory_Dlg::CKTDlgControllerFactory_Dlg(CKTFormatManager* formatManager,
                                                         CKTKernel* kernel,
                                                         CSUUndoManager* undoManager)
    : m_formatManager(formatManager), m_kernel(kernel), m_undoManager(undoManager) {}

CKTDlgControllerFactory::Pair CKTDlgControllerFactory_Dlg::CreateProjectPair() {
    return Join(new CKTProjectDlgController(m_kernel, m_undoManager), new CKTProjectDlg);
}

CKTDlgControllerFactory::Pair CKTDlgControllerFactory_Dlg::CreateTaskPair() {
    return Join(new CKTTaskDlgController(m_kernel, m_undoManager, m_formatManager),
                new CKTTaskInfoDlg(m_formatManager));
}

CKTDlgControllerFactory::Pair CKTDlgControllerFactory_Dlg::CreateWorkspacePair() {
    return Join(new CKTWorkspacePropController(m_kernel, m_undoManager, m_formatManager),
                new CKTWorkspacePropDlg);
}

CKTDlgControllerFactory::Pair CKTDlgControllerFactory_Dlg::CreateColumnsPair() {
    // Takes no kernel or undo manager: this controller works on a grid, which it gets later
    // through SetGrid.
    return Join(new CKTDlgGridColumnCustomizeController, new CKTDlgGridColumnsCustomize);
}

CKTDlgControllerFactory::Pair CKTDlgControllerFactory_Dlg::CreateReportListPair() {
    // The controller is given this factory while the table is still being filled. The report
    // property pair is created after it, so a lookup of that kind from the constructor would find
    // nothing yet.
    return Join(new CKTReportListDlgController(m_kernel, this), new CKTReportListDlg);
}

CKTDlgControllerFactory::Pair CKTDlgControllerFactory_Dlg::CreateReportPropertyPair() {
    return Join(new CKTReportPropertyDlgController(m_kernel), new CKTReportPropertyDlg);
}
