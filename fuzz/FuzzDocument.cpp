/*
 * Builds a sample workspace, turns a document into bytes and back, and runs the import check that
 * rests on both. Saving and loading go through the same Serialize call, and the mode of an
 * in-memory Archive decides the direction. The import check saves the sample first, then either
 * compares a new save with that baseline or loads the save into a second document and recalculates
 * it. The comparison is byte for byte, so two saves of an unchanged document have to be identical.
 */
#include "fuzz/FuzzDocument.h"

#include "app/KTDocumentProperty.h"
#include "app/KTFileConverter.h"
#include "app/KTFormatManager.h"
#include "app/KTPrintSettings.h"
#include "app/KTTimeScaleManager.h"
#include "framework/stream/Archive.h"
#include "fuzz/FuzzEnvironment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTStreamException.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTUpdateGuard.h"
#include "platform/base/Paths.h"

#include <fstream>

void BuildSampleDocument(CKTDocumentCore& document) {
    // This has to run first, because the current project is used below without a null check.
    document.OnNewDocument();
    CKTKernel& kernel = *document.GetKernel();
    // Held until the function returns, so the edits to the kernel and to the document's settings
    // all happen under one guard.
    CKTUpdateGuard update(kernel);
    CKTProjectManager& projects = *kernel.GetProjectManager();
    CKTTaskManager& tasks = *kernel.GetTaskManager();
    auto* first = static_cast<CKTProject*>(projects.GetProjects().GetCurrent());
    CKTProject* second = projects.CreateProject();
    second->SetName(L"Fit-out");
    CKTTask* design = tasks.InsertChild(first->GetRootTask(), 0);
    design->SetName(L"Design");
    CKTTask* sketch = tasks.InsertChild(design, 0);
    sketch->SetDurationInUnit(2, kduDay);
    CKTTask* review = tasks.InsertChild(design, 1);
    review->SetMilestone(true);
    CKTTask* wiring = tasks.InsertChild(second->GetRootTask(), 0);
    // Index 1 puts the second project after Design, which took index 0 under the same root. The
    // link from review to wiring then crosses from one project into the other.
    tasks.InsertProject(first->GetRootTask(), 1, second);
    kernel.GetLinkManager()->AddLink(sketch, review, FinishToStart, 0.0, kduDay);
    kernel.GetLinkManager()->AddLink(review, wiring, StartToStart, 1.0, kduDay);
    IKTResource* worker = kernel.GetResourceManager()->CreateResource(true);
    worker->SetName(L"Eve");
    worker->SetStdRate(50.0);
    IKTResource* material = kernel.GetResourceManager()->CreateResource(false);
    material->SetType(krtMaterial);
    kernel.GetAssignmentManager()->Assign(worker, sketch, 100.0);
    kernel.GetAssignmentManager()->Assign(material, wiring, 40.0);

    document.GetFormatManager()->SetCurrencyDecimals(3);
    document.GetFormatManager()->SetCurrencySymbol(L"EUR");
    document.GetDocumentProperty()->SetWeekStartDay(1);
    document.GetPrintSettings()->SetPagesWide(2);
    document.GetTimeScaleManager()->GetTimeScale(second)->SetBottomUnit(dsuWeek);
}

FuzzBytes SaveDocument(CKTDocumentCore& document) {
    Archive archive(nullptr, 0, Archive::kStoring);
    document.Serialize(archive);
    const BYTE* block = nullptr;
    std::size_t size = 0;
    // The block is copied into the result while the archive is still alive.
    archive.GetMemoryBlock(block, size);
    return FuzzBytes(block, block + size);
}

void LoadDocument(CKTDocumentCore& document, FuzzBytes bytes) {
    // The archive works on the by-value copy, which outlives it and leaves the caller's bytes
    // untouched.
    Archive archive(bytes.data(), bytes.size(), Archive::kLoading);
    document.Serialize(archive);
}

void RecalculateEveryTask(CKTKernel& kernel) {
    CKTTaskManager& manager = *kernel.GetTaskManager();
    // The tasks are gathered before the first recalculation, so no iterator is open over the
    // manager while RecalcTask runs.
    std::vector<CKTTask*> tasks;
    for (IteratorT<IKTTask*> it = manager.GetTasks(false); !it.IsDone(); it.Next()) {
        tasks.push_back(static_cast<CKTTask*>(it.GetCurrent()));
    }
    CKTUpdateGuard update(kernel);
    for (CKTTask* task : tasks) {
        manager.RecalcTask(task);
    }
}

void FuzzFileImport(const std::uint8_t* data, std::size_t size, const char* fileName,
                    IKTFileConverter& converter) {
    const std::filesystem::path input = FuzzScratchFolder() / fileName;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the converter opens it.
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CKTDocumentCore document;
    BuildSampleDocument(document);
    const FuzzBytes before = SaveDocument(document);
    if (!converter.Import(platform::WidePath(input.string()), document)) {
        FuzzRequire(SaveDocument(document) == before, "a refused file changed the workspace");
        return;
    }
    const FuzzBytes saved = SaveDocument(document);
    CKTDocumentCore again;
    try {
        LoadDocument(again, saved);
    } catch (const CKTStreamException&) {
        FuzzRequire(false, "an imported workspace saved a file that does not open");
    }
    // Reached only after a successful load, since FuzzRequire(false) aborts. It recalculates the
    // reloaded document, not the one that took the import.
    RecalculateEveryTask(*again.GetKernel());
}
