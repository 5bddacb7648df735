// Feeds arbitrary bytes to the class library's archive as one stored object of any class the
// library can make (lists, arrays, docking layouts). A read either throws the library's
// exception, having freed everything it made, or gives an object; that object must store
// again, and what it stores must read back.

#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzSeeds.h"
#include "platform/afx/DockState.h"
#include "platform/base/Archive.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"
#include "platform/base/List.h"
#include "platform/base/MemFile.h"

#include <set>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A list does not own what it holds, and may hold itself or one object twice: everything
// reachable is collected first, then deleted once.
void DeleteReachable(CObject* root) {
    std::set<CObject*> seen;
    std::vector<CObject*> open = {root};
    while (!open.empty()) {
        CObject* object = open.back();
        open.pop_back();
        if (object == nullptr || !seen.insert(object).second) {
            continue;
        }
        if (auto* list = dynamic_cast<CObList*>(object)) {
            for (POSITION at = list->GetHeadPosition(); at != nullptr;) {
                open.push_back(list->GetNext(at));
            }
        }
    }
    for (CObject* object : seen) {
        delete object;
    }
}

CObject* Read(Bytes bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    return ar.ReadObject(nullptr);
}

Bytes Store(const CObject* object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(object);
        ar.Close();
    }
    Bytes bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CObject* object = nullptr;
    try {
        object = Read(Bytes(data, data + size));
    } catch (const CException&) {
        return 0;
    }
    const Bytes stored = Store(object);
    DeleteReachable(object);
    try {
        DeleteReachable(Read(stored));
    } catch (const CException&) {
        FuzzRequire(false, "an object read from an archive stores what does not read back");
    }
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    CObList inner;
    CStringList names;
    names.AddTail(L"Standard");
    names.AddTail(L"Format");
    CWordArray words;
    words.Add(7);
    words.Add(0xFFFF);
    CDockState layout;
    CControlBarInfo bar;
    bar.m_nBarID = 59392;
    bar.m_pointPos = POINT{12, 40};
    layout.m_arrBarInfo.push_back(bar);
    CObList outer;
    outer.AddTail(&names);
    outer.AddTail(static_cast<CObject*>(&inner));
    outer.AddTail(&words);
    outer.AddTail(&layout);
    outer.AddTail(&names);
    outer.AddTail(static_cast<CObject*>(&outer));
    return {{"empty-list", Store(&inner)},
            {"string-list", Store(&names)},
            {"dock-state", Store(&layout)},
            {"nested-list", Store(&outer)}};
}
