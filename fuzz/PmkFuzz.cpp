// Feeds arbitrary bytes to the workspace file reader, as opening a .pmk file does. Every input
// is either refused with CKTStreamException or accepted; an accepted workspace must save, and
// what it saves must open again and save the same bytes.

#include "fuzz/FuzzDocument.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzSeeds.h"
#include "kernel/KTStreamException.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratchFolder();
    CKTDocumentCore opened;
    try {
        LoadDocument(opened, FuzzBytes(data, data + size));
    } catch (const CKTStreamException&) {
        return 0;
    }
    const FuzzBytes saved = SaveDocument(opened);
    CKTDocumentCore again;
    try {
        LoadDocument(again, saved);
    } catch (const CKTStreamException&) {
        FuzzRequire(false, "an accepted workspace saved a file that does not open");
    }
    FuzzRequire(SaveDocument(again) == saved, "an accepted workspace does not save the same twice");
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    FuzzScratchFolder();
    CKTDocumentCore empty;
    empty.OnNewDocument();
    CKTDocumentCore sample;
    BuildSampleDocument(sample);
    return {{"new-workspace.pmk", SaveDocument(empty)},
            {"sample-workspace.pmk", SaveDocument(sample)}};
}
