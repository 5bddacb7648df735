/*
 * Keeps the grid of resources in step with the kernel and writes dialog records back to it. Kernel
 * events change the rows one by one as they arrive, with painting held back from the batch's begin
 * to its end, where the rows are numbered anew. An undo step refills changed rows at once but
 * collects vanished and reappeared ones and applies them at its end. The add, apply and delete
 * commands touch no row themselves: they change the kernel inside one update, and the rows follow
 * through the events.
 */
#include "grid/KTResourceViewController.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"

#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventResource.h"
#include "kernel/KTObjectAlive.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/SUUndoManager.h"
#include "kernel/SUUndoObject.h"

#include <algorithm>
#include <string>

CKTResourceViewController::CKTResourceViewController(CSUUndoManager* undoManager)
    : CKTBaseViewGridController(undoManager) {
    // The handlers cast all these kinds to CKTKernelEventResource, so an event of another class
    // needs a handler of its own. The four update kinds share one handler, since it rewrites the
    // whole row whichever field changed.
    m_handlers[keResourceAdd] = &CKTResourceViewController::OnResourceAdded;
    m_handlers[keResourceDel] = &CKTResourceViewController::OnResourceDeleted;
    m_handlers[keResourceUpdate] = &CKTResourceViewController::OnResourceChanged;
    m_handlers[keResourceUpdateStdCost] = &CKTResourceViewController::OnResourceChanged;
    m_handlers[keResourceUpdateType] = &CKTResourceViewController::OnResourceChanged;
    m_handlers[keResourceUpdateCostAccrual] = &CKTResourceViewController::OnResourceChanged;
}

void CKTResourceViewController::GetColumnIds(std::vector<int>& ids) {
    ids = {kColNumber, kColName, kColType, kColCost, kColEMail, kColNote};
}

IKTResource* CKTResourceViewController::GetResourceOfRow(int row) {
    CKTKernel* kernel = GetKernel();
    if (m_grid == nullptr || kernel == nullptr || row < 0 || row >= m_grid->GetRowCount())
        return nullptr;
    const LONG id = IdOfRow(row);
    for (auto it = kernel->GetResourceManager()->GetResources(); !it.IsDone(); ++it)
        if (it.GetCurrent()->GetId() == id)
            return it.GetCurrent();
    return nullptr;
}

int CKTResourceViewController::FindRowOfResource(const IKTResource* resource) {
    // A null resource gives -1, so callers may pass the result of a failed dynamic_cast and need
    // only test the row.
    return resource != nullptr ? FindRowOfId(resource->GetId()) : -1;
}

void CKTResourceViewController::FillRow(int row, IKTResource* resource) {
    // Neither the row nor the resource is tested: callers pass an existing row and a resource that
    // is not null. The row is not invalidated here either, so a caller that refills a row already
    // in the grid does that itself.
    CKTGridCrossRow* object = m_grid->GetRow(row);
    object->SetItem(ItemOfId(resource->GetId()));
    SetColumnText(row, kColNumber, std::to_wstring(row));
    if (const int column = FindColumnById(kColNumber); column >= 0)
        object->GetCell(column)->SetHorzAlign(kGCellHorzRight);
    SetColumnText(row, kColName, resource->GetName());
    const CKTFormatManager* formats = GetFormatManager();
    if (formats != nullptr) {
        SetColumnText(row, kColType, formats->FormatResourceType(resource->GetType()));
        // A material is priced as a plain cost and every other type as a rate with its unit: a
        // stored 50 goes through FormatCost for a material, and through FormatRate together with
        // the rate unit for the rest.
        SetColumnText(
            row, kColCost,
            resource->GetType() == krtMaterial
                ? formats->FormatCost(resource->GetStdRate())
                : formats->FormatRate(resource->GetStdRate(), resource->GetStdRateUnit()));
    }
    for (int id : {kColType, kColCost})
        if (const int column = FindColumnById(id); column >= 0)
            object->GetCell(column)->SetHorzAlign(kGCellHorzCenter);
    SetColumnText(row, kColEMail, resource->GetEMail());
    SetColumnText(row, kColNote, resource->GetNote());
}

void CKTResourceViewController::FillRows() {
    if (m_grid == nullptr || GetKernel() == nullptr)
        return;
    m_grid->BeginDeferredPaint();
    for (auto it = GetKernel()->GetResourceManager()->GetResources(); !it.IsDone(); ++it)
        FillRow(m_grid->AppendRow(), it.GetCurrent());
    m_grid->SetCurrentRow(1);
    m_grid->EndDeferredPaint();
}

void CKTResourceViewController::OnBatchBegin(const Batch&) {
    if (m_grid != nullptr)
        m_grid->BeginDeferredPaint();
}

void CKTResourceViewController::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    const auto handler = m_handlers.find(event.GetType());
    if (handler != m_handlers.end() && m_grid != nullptr)
        (this->*handler->second)(event);
}

void CKTResourceViewController::OnBatchEnd(const Batch&) {
    if (m_grid == nullptr)
        return;
    RenumberRows(1);
    m_grid->EndDeferredPaint();
    m_grid->UpdateScrollBars();
}

void CKTResourceViewController::OnResourceAdded(const CEvent<CKTKernelEventEnum>& event) {
    IKTResource* resource = static_cast<const CKTKernelEventResource&>(event).GetResource();
    // A resource may already be dead when its add event is handled, for instance if it was deleted
    // later in the same batch; it then gets no row.
    if (!KTIsAlive(resource))
        return;
    const int row = m_grid->AppendRow();
    FillRow(row, resource);
    m_grid->SetCurrentRow(row);
}

void CKTResourceViewController::OnResourceDeleted(const CEvent<CKTKernelEventEnum>& event) {
    const int row =
        FindRowOfResource(static_cast<const CKTKernelEventResource&>(event).GetResource());
    if (row < 0)
        return;
    m_grid->DeleteRow(row);
    // The row that moved up into the gap becomes current: after row 3 is deleted, the former row
    // 4.
    m_grid->SetCurrentRow(row);
}

void CKTResourceViewController::OnResourceChanged(const CEvent<CKTKernelEventEnum>& event) {
    IKTResource* resource = static_cast<const CKTKernelEventResource&>(event).GetResource();
    const int row = FindRowOfResource(resource);
    if (row < 0)
        return;
    FillRow(row, resource);
    m_grid->InvalidateRow(row);
    m_grid->SetCurrentRow(row);
}

void CKTResourceViewController::OnFormatChanged() {
    if (m_grid == nullptr || GetKernel() == nullptr)
        return;
    // The type and cost texts come from the format manager, so the resources' rows are filled
    // again. Ids and order are unchanged, so no row has to move.
    for (auto it = GetKernel()->GetResourceManager()->GetResources(); !it.IsDone(); ++it)
        if (const int row = FindRowOfResource(it.GetCurrent()); row >= 0) {
            FillRow(row, it.GetCurrent());
            m_grid->InvalidateRow(row);
        }
}

// --- Undo and redo

void CKTResourceViewController::OnChangesBegin(const SUChangeList&) {
    if (m_grid != nullptr)
        m_grid->CancelEdit();
    m_vanishedRows.clear();
    m_reappeared.clear();
}

void CKTResourceViewController::OnObjectChanged(ISUUndoObject* object) {
    auto* resource = dynamic_cast<IKTResource*>(object);
    if (const int row = FindRowOfResource(resource); row >= 0) {
        // A refill moves no row, so it need not wait for the end of the step: the row numbers
        // gathered in m_vanishedRows stay valid.
        FillRow(row, resource);
        m_grid->InvalidateRow(row);
    }
}

void CKTResourceViewController::OnObjectVanished(ISUUndoObject* object) {
    if (const int row = FindRowOfResource(dynamic_cast<IKTResource*>(object)); row >= 0)
        m_vanishedRows.insert(row);
}

void CKTResourceViewController::OnObjectReappeared(ISUUndoObject* object) {
    if (auto* resource = dynamic_cast<IKTResource*>(object))
        m_reappeared[resource->GetIndex()] = resource;
}

void CKTResourceViewController::OnChangesEnd(const SUChangeList&) {
    if (m_grid == nullptr)
        return;
    m_grid->BeginDeferredPaint();
    int row = 0;
    int column = 0;
    // Read before any row goes, so that the cursor can keep its column on a reappeared row;
    // without a current column, column 1 is taken.
    m_grid->GetCurrentCell(row, column);
    if (column < 0)
        column = 1;
    // From the bottom up: with rows 2 and 4 vanished, deleting 2 first would turn 4 into 3.
    for (auto it = m_vanishedRows.rbegin(); it != m_vanishedRows.rend(); ++it)
        m_grid->DeleteRow(*it);
    int inserted = -1;
    // Ascending index order puts the lower rows in place first; index 0 goes to row 1, below the
    // header, and index 3 to row 4. The last one inserted becomes current.
    for (const auto& [index, resource] : m_reappeared) {
        inserted = m_grid->InsertRow(index + 1);
        FillRow(inserted, resource);
    }
    if (inserted >= 0)
        m_grid->SetCurrentCell(inserted, column, false);
    RenumberRows(1);
    m_grid->EndDeferredPaint();
    m_grid->UpdateScrollBars();
}

// --- Commands

void CKTResourceViewController::WriteRecord(IKTResource* resource,
                                            const CKTResourceDlgData& record) {
    // The caller opens the kernel update around these setters. The three ints are cast to the
    // kernel's enums unchecked, so the record must already hold values of those enums, as one
    // filled by LoadCurrentResource does.
    resource->SetStdRate(record.standardRate);
    resource->SetCostAccrual(static_cast<EKTCostAccrual>(record.costAccrual));
    resource->SetType(static_cast<EKTResourceType>(record.type));
    resource->SetEMail(record.email);
    resource->SetName(record.name);
    resource->SetNote(record.note);
    resource->SetStdRateUnit(static_cast<EKTDurationUnit>(record.rateUnit));
}

void CKTResourceViewController::AddResource(const CKTResourceDlgData& record) {
    CKTKernel* kernel = GetKernel();
    if (kernel == nullptr)
        return;
    kernel->BeginUpdate();
    if (IKTResource* resource = kernel->GetResourceManager()->CreateResource(false))
        WriteRecord(resource, record);
    // Reached even when CreateResource gives null, so the update opened above is closed on both
    // paths.
    kernel->EndUpdate();
}

void CKTResourceViewController::LoadCurrentResource(CKTResourceDlgData& record) {
    IKTResource* resource = m_grid != nullptr && m_grid->GetCurrentRow() >= 1
                                ? GetResourceOfRow(m_grid->GetCurrentRow())
                                : nullptr;
    // With no current resource the record keeps what it held before the call.
    if (resource == nullptr)
        return;
    record.name = resource->GetName();
    record.note = resource->GetNote();
    record.email = resource->GetEMail();
    record.standardRate = resource->GetStdRate();
    record.type = resource->GetType();
    record.costAccrual = resource->GetCostAccrual();
    record.rateUnit = resource->GetStdRateUnit();
}

void CKTResourceViewController::ApplyToCurrentResource(const CKTResourceDlgData& record) {
    CKTKernel* kernel = GetKernel();
    if (kernel == nullptr || m_grid == nullptr || m_grid->GetCurrentRow() < 1)
        return;
    IKTResource* resource = GetResourceOfRow(m_grid->GetCurrentRow());
    if (resource == nullptr)
        return;
    kernel->BeginUpdate();
    WriteRecord(resource, record);
    kernel->EndUpdate();
}

void CKTResourceViewController::DeleteSelectedResources() {
    CKTKernel* kernel = GetKernel();
    std::vector<int> rows;
    if (kernel == nullptr || m_grid == nullptr ||
        !m_grid->GetSelectManager()->GetSelectedRows(rows))
        return;
    // Rows go only later, with the events, so the indices hold through the loop.
    std::vector<IKTResource*> resources;
    for (int row : rows)
        if (IKTResource* resource = GetResourceOfRow(row))
            resources.push_back(resource);
    // The whole selection goes in one update, and OnResourceDeleted then removes the rows event by
    // event.
    kernel->BeginUpdate();
    for (IKTResource* resource : resources)
        kernel->GetResourceManager()->DeleteResource(resource);
    kernel->EndUpdate();
}

bool CKTResourceViewController::GetSelectedResources(std::vector<IKTResource*>& resources) {
    // The list is emptied first, so a false result comes with an empty list and no leftovers from
    // the caller; selected rows without a resource are skipped.
    resources.clear();
    std::vector<int> rows;
    if (m_grid != nullptr && m_grid->GetSelectManager()->GetSelectedRows(rows))
        for (int row : rows)
            if (IKTResource* resource = GetResourceOfRow(row))
                resources.push_back(resource);
    return !resources.empty();
}
