// Pastes arbitrary bytes into a sample workspace. The first byte picks what the clipboard
// claims to hold (tasks, resources or projects), the rest is the clipboard data. A paste is
// either refused, leaving the workspace exactly as it was, or taken; the workspace must then
// still save a file that opens again.

#include "app/KTCopyPaste.h"
#include "fuzz/FuzzDocument.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzSeeds.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTStreamException.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "platform/base/GlobalMemory.h"
#include "platform/shell/Clipboard.h"

#include <cstring>

namespace {

// The clipboard's owner: any window handle will do for the headless clipboard.
HWND Owner() {
    return reinterpret_cast<HWND>(0x2000);
}

class CFuzzDocument : public CKTDocumentCore {
public:
    HWND GetClipboardOwner() const override { return Owner(); }
};

const LONG kKinds[] = {kpkTasks, kpkResources, kpkProjects};

void PutOnClipboard(UINT format, const std::uint8_t* data, std::size_t size) {
    OpenClipboard(Owner());
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (size > 0) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    SetClipboardData(format, block);
    CloseClipboard();
}

FuzzBytes TakeFromClipboard(UINT format) {
    FuzzBytes bytes;
    OpenClipboard(Owner());
    if (HANDLE data = GetClipboardData(format)) {
        const auto* from = static_cast<const std::uint8_t*>(GlobalLock(data));
        bytes.assign(from, from + GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

IKTProject* FirstProject(CKTDocumentCore& document) {
    return document.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
}

bool Paste(CKTDocumentCore& document, LONG kind) {
    switch (kind) {
    case kpkTasks: {
        IKTTreeItem* root = FirstProject(document)->GetTreeItemManager()->GetRoot();
        return document.PasteTasks(FirstProject(document), root->GetChild(0));
    }
    case kpkResources:
        return document.PasteResources();
    default:
        return document.PasteProjects();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratchFolder();
    if (size == 0) {
        return 0;
    }
    const LONG kind = kKinds[data[0] % std::size(kKinds)];
    CFuzzDocument document;
    BuildSampleDocument(document);
    const FuzzBytes before = SaveDocument(document);
    PutOnClipboard(CKTCopyPaste::GetClipboardFormat(kind), data + 1, size - 1);
    bool pasted = false;
    try {
        pasted = Paste(document, kind);
    } catch (const CKTStreamException&) {
    }
    const FuzzBytes after = SaveDocument(document);
    if (!pasted) {
        FuzzRequire(after == before, "a refused paste changed the workspace");
        return 0;
    }
    CKTDocumentCore again;
    try {
        LoadDocument(again, after);
    } catch (const CKTStreamException&) {
        FuzzRequire(false, "a pasted workspace saved a file that does not open");
    }
    return 0;
}

// What copying the sample's tasks, resources and projects puts on the clipboard, each behind
// the byte that picks its kind.
std::vector<FuzzSeed> FuzzSeeds() {
    FuzzScratchFolder();
    CFuzzDocument document;
    BuildSampleDocument(document);
    CKTKernel& kernel = *document.GetKernel();
    IKTTreeItem* root = FirstProject(document)->GetTreeItemManager()->GetRoot();
    std::vector<IKTResource*> resources;
    for (auto it = kernel.GetResourceManager()->GetResources(); !it.IsDone(); it.Next()) {
        resources.push_back(it.GetCurrent());
    }
    std::vector<IKTProject*> projects;
    for (auto it = kernel.GetProjectManager()->GetProjects(); !it.IsDone(); it.Next()) {
        projects.push_back(it.GetCurrent());
    }
    std::vector<FuzzSeed> seeds;
    auto take = [&](const char* name, std::uint8_t selector) {
        FuzzBytes bytes = {selector};
        const FuzzBytes data = TakeFromClipboard(
            CKTCopyPaste::GetClipboardFormat(kKinds[selector % std::size(kKinds)]));
        bytes.insert(bytes.end(), data.begin(), data.end());
        seeds.push_back({name, bytes});
    };
    document.CopyTasks({root->GetChild(0)});
    take("tasks", 0);
    document.CopyResources(resources);
    take("resources", 1);
    document.CopyProjects(projects);
    take("projects", 2);
    return seeds;
}
