/*
 * Carries the workspace settings between their owners (format manager, kernel property, document
 * property and undo manager) and one data object. LoadFromKernel fills the data object and
 * ApplyToKernel writes it back between the kernel's BeginUpdate and EndUpdate. The format manager,
 * the undo manager, the document property and its default calendar may each be null; their
 * settings are then skipped in both directions, and the data object keeps the values it had. The
 * kernel and its property are used without such a check.
 */
#include "dialogs/KTWorkspacePropController.h"

#include "dialogs/KTWorkspacePropDataObject.h"

#include "app/KTDocumentProperty.h"
#include "app/KTFormatManager.h"

#include "kernel/KTKernel.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/SUUndoManager.h"

CKTWorkspacePropController::CKTWorkspacePropController(CKTKernel* kernel,
                                                       CSUUndoManager* undoManager,
                                                       CKTFormatManager* formatManager)
    : CKTBaseDlgController_KU(kernel, undoManager), m_formatManager(formatManager) {}

// The pointer has to be set before loading, because LoadFromKernel takes the default calendar and
// the week start from it. Listeners are told last, when the data object is already filled.
void CKTWorkspacePropController::SetDocumentProperty(CKTDocumentProperty* property) {
    m_property = property;
    LoadFromKernel();
    NotifyListeners();
}

CKTBaseDlgDataObject* CKTWorkspacePropController::CreateDataObject() {
    // LoadFromKernel and ApplyToKernel cast the data object to this type without a check, so no
    // other type may be created here.
    return new CKTWorkspacePropDataObject;
}

void CKTWorkspacePropController::LoadFromKernel() {
    auto& data = *static_cast<CKTWorkspacePropDataObject*>(GetDataObject());
    if (m_formatManager != nullptr) {
        data.SetCurrencySymbol(m_formatManager->GetCurrencySymbol());
        data.SetCurrencyPosition(static_cast<int>(m_formatManager->GetCurrencyPosition()));
        data.SetDecimalDigits(static_cast<int>(m_formatManager->GetCurrencyDecimals()));
    }
    CKTKernelProperty* settings = GetKernel()->GetKernelProperty();
    data.SetBackPlanning(settings->GetBackPlanning());
    if (m_property != nullptr && m_property->GetDefaultCalendar() != nullptr)
        data.SetDefaultCalendar(*m_property->GetDefaultCalendar());
    if (GetUndoManager() != nullptr)
        data.SetUndoDepth(GetUndoManager()->GetDepth());
    // The constants are passed on as doubles, without rounding. This lets ApplyToKernel compare
    // them exactly: an untouched 7.5 equals the kernel's 7.5 and is not written.
    data.SetHoursPerDay(settings->GetHoursPerDay());
    data.SetHoursPerWeek(settings->GetHoursPerWeek());
    data.SetDaysPerMonth(settings->GetDaysPerMonth());
    if (m_property != nullptr)
        data.SetWeekStart(static_cast<int>(m_property->GetProp()->weekStartDay));
}

void CKTWorkspacePropController::ApplyToKernel() {
    auto& data = *static_cast<CKTWorkspacePropDataObject*>(GetDataObject());
    CKTKernel* kernel = GetKernel();
    // Brackets all the writes below, so every path has to reach the EndUpdate at the end; an early
    // return in between would leave the update open.
    kernel->BeginUpdate();
    if (m_formatManager != nullptr) {
        // The format manager has an update bracket of its own, closed before the kernel's settings
        // are written.
        m_formatManager->BeginUpdate();
        m_formatManager->SetCurrencySymbol(data.GetCurrencySymbol());
        m_formatManager->SetCurrencyPosition(data.GetCurrencyPosition());
        m_formatManager->SetCurrencyDecimals(data.GetDecimalDigits());
        m_formatManager->EndUpdate();
    }
    CKTKernelProperty* settings = kernel->GetKernelProperty();
    settings->SetBackPlanning(data.GetBackPlanning());
    if (m_property != nullptr && m_property->GetDefaultCalendar() != nullptr)
        m_property->GetDefaultCalendar()->CopyFrom(data.GetDefaultCalendar());
    if (GetUndoManager() != nullptr)
        GetUndoManager()->SetDepth(data.GetUndoDepth());
    // Written only when changed: rewriting the same value would still reschedule.
    if (settings->GetHoursPerDay() != data.GetHoursPerDay())
        settings->SetHoursPerDay(data.GetHoursPerDay());
    if (settings->GetHoursPerWeek() != data.GetHoursPerWeek())
        settings->SetHoursPerWeek(data.GetHoursPerWeek());
    if (settings->GetDaysPerMonth() != data.GetDaysPerMonth())
        settings->SetDaysPerMonth(data.GetDaysPerMonth());
    if (m_property != nullptr)
        m_property->SetWeekStartDay(data.GetWeekStart());
    kernel->EndUpdate();
}
