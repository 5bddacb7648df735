// The document core's open of a workspace in a process of its own, with the heap the program
// sets up at its start: what opening the file costs a fresh process that makes no window, view
// or paint. Writes "opened <ms>" through PELLMARK_READY_FD, as the program writes its first
// paint, so that the open benchmark can time both from exec the same way.

#include "app/KTDocumentCore.h"
#include "app/program/LargePageHeap.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    ReserveLargePageHeap(LargePageHeapBytesFor(argc, argv));
    const char* ready = std::getenv("PELLMARK_READY_FD");
    if (argc != 2 || ready == nullptr)
        return 2;
    CKTDocumentCore document;
    if (!document.OnOpenDocument(std::filesystem::path(argv[1]).wstring()))
        std::_Exit(1);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    const std::string line = "opened " + std::to_string(ms) + "\n";
    if (FILE* out = fdopen(std::atoi(ready), "w")) {
        std::fputs(line.c_str(), out);
        std::fclose(out);
    }
    // The workspace is left to the process's end: freeing it is no part of an open. The
    // benchmark ends the process once it has read its peak memory, as it ends the program.
    for (;;)
        pause();
}
