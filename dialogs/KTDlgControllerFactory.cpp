/*
 * Fills a table of controller and dialog pairs once, through virtual creators, and deletes both
 * halves when the factory goes.
 */
#include "dialogs/KTDlgControllerFactory.h"

#include "dialogs/KTBaseDlgController.h"
#include "dialogs/KTDialogManipulator.h"

CKTDlgControllerFactory::~CKTDlgControllerFactory() {
    for (auto& [kind, pair] : m_table) {
        delete pair.first;
        if (pair.second != nullptr) {
            pair.second->ReleaseResources();
            delete pair.second;
        }
    }
}

CKTBaseDlgController* CKTDlgControllerFactory::GetController(int kind) {
    FillTable();
    const auto found = m_table.find(kind);
    return found != m_table.end() ? found->second.first : nullptr;
}

void CKTDlgControllerFactory::FillTable() {
    if (m_filled)
        return;
    // Set before the creators run, so a creator that asks this factory for a controller gets a
    // lookup in the partly filled table instead of endless recursion.
    m_filled = true;
    Pair (CKTDlgControllerFactory::*const creators[])() = {
        &CKTDlgControllerFactory::CreateProjectPair,
        &CKTDlgControllerFactory::CreateTaskPair,
        &CKTDlgControllerFactory::CreateWorkspacePair,
        &CKTDlgControllerFactory::CreateColumnsPair,
        &CKTDlgControllerFactory::CreateReportListPair,
        &CKTDlgControllerFactory::CreateReportPropertyPair};
    // The kind is the position in creators, so that order must match DlgControllerKind: the third
    // entry is kind 2, the workspace pair. It also advances past a creator that returned no
    // controller, keeping later kinds in place.
    int kind = 0;
    for (const auto creator : creators) {
        const Pair pair = (this->*creator)();
        if (pair.first != nullptr)
            m_table[kind] = pair;
        ++kind;
    }
}

CKTDlgControllerFactory::Pair CKTDlgControllerFactory::Join(CKTBaseDlgController* controller,
                                                            CKTDialogManipulator* dialog) {
    controller->GetDataObject();
    if (dialog != nullptr) {
        controller->SetManipulator(dialog);
        dialog->SetDataObject(controller->GetDataObject());
    }
    return {controller, dialog};
}
