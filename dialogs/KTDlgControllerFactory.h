#pragma once
// Makes the six controller and dialog pairs of the data dialogs together, on the first
// request for any of them, and hands out their controllers by kind. It owns both halves of
// every pair.

#include <map>
#include <utility>

class CKTBaseDlgController;
class CKTDialogManipulator;

enum DlgControllerKind : int {
    dckProject = 0,
    dckTaskInformation = 1,
    dckWorkspaceProperties = 2,
    dckColumnCustomization = 3,
    dckReportList = 4,
    dckReportProperties = 5
};

class CKTDlgControllerFactory {
public:
    using Pair = std::pair<CKTBaseDlgController*, CKTDialogManipulator*>;

    CKTDlgControllerFactory() = default;
    CKTDlgControllerFactory(const CKTDlgControllerFactory&) = delete;
    CKTDlgControllerFactory& operator=(const CKTDlgControllerFactory&) = delete;
    // In kind order: the controller (its data object lets the dialog go), the dialog's
    // resources, the dialog.
    virtual ~CKTDlgControllerFactory();

    // Null for a kind no creator filled.
    CKTBaseDlgController* GetController(int kind);
    template <class Controller> Controller* Get(DlgControllerKind kind) {
        return dynamic_cast<Controller*>(GetController(kind));
    }

protected:
    virtual Pair CreateProjectPair() = 0;
    virtual Pair CreateTaskPair() = 0;
    virtual Pair CreateWorkspacePair() = 0;
    virtual Pair CreateColumnsPair() = 0;
    virtual Pair CreateReportListPair() = 0;
    virtual Pair CreateReportPropertyPair() = 0;
    // The dialog's manipulator joins the controller and shows its data object from the start.
    static Pair Join(CKTBaseDlgController* controller, CKTDialogManipulator* dialog);

private:
    void FillTable();

    std::map<int, Pair> m_table;
    bool m_filled = false;
};
