// Feeds arbitrary bytes to the kernel stream reader of a fresh workspace. Every input is either
// refused with CKTStreamException, leaving the workspace as it was, or accepted; an accepted
// workspace must save, load into another fresh workspace and save the same bytes again, and
// must recalculate every task to the end. Anything else aborts, so the fuzzer reports it.

#include "bench/KernelWorkspace.h"

#include "fuzz/FuzzDocument.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzSeeds.h"
#include "kernel/KTStreamException.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CKernelWorkspace target;
    const CKernelWorkspace::Bytes before = target.Write();
    try {
        target.Read(CKernelWorkspace::Bytes(data, data + size));
    } catch (const CKTStreamException&) {
        FuzzRequire(target.Write() == before, "a refused stream changed the workspace");
        return 0;
    }
    const CKernelWorkspace::Bytes saved = target.Write();
    CKernelWorkspace again;
    try {
        again.Read(saved);
    } catch (const CKTStreamException&) {
        FuzzRequire(false, "an accepted workspace wrote a stream that does not load");
    }
    FuzzRequire(again.Write() == saved, "an accepted workspace does not save the same bytes twice");
    RecalculateEveryTask(target.Kernel());
    return 0;
}
