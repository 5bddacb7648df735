// The framework's buffered streams against the system's own calls, in the same run: 64 MB
// written and read in 4096-byte calls (goal: within 1.2 times POSIX write/read in 8192-byte
// chunks), and 8M integers (goal: within 1.5 times 4-byte fwrite/fread).

#include "framework/FileStream.h"
#include "framework/stream/BufferedStream.h"

#include "platform/base/TextEncoding.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Pairs each framework stream operation with a plain system or C library counterpart moving the
// same amount of data. Every benchmark works on a temporary file of its own, named by BenchPath(),
// and removes it at the end. Opening and closing happen inside the timed loops, so their cost is
// part of each figure. WriteBulkFile() serves twice: as the timed body of the POSIX write, and as
// untimed preparation for both bulk reads.
constexpr int kBulkBytes = 64 << 20;
// 8,388,608 integers, which at 4 bytes each make a file of 32 MB in the stdio benchmark.
constexpr int kIntegers = 8 << 20;

// An unset or empty TMPDIR falls back to /tmp. The process id keeps two runs at the same time from
// sharing a file.
std::string BenchPath(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-bench-" + name + "-" +
           std::to_string(getpid());
}

// Truncates first, so the file is exactly kBulkBytes long however often it is rewritten. That is
// 8,192 chunks with no remainder, which the read loops count on.
void WriteBulkFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::vector<char> chunk(8192, 'x');
    for (int done = 0; done < kBulkBytes; done += 8192)
        benchmark::DoNotOptimize(::write(fd, chunk.data(), chunk.size()));
    ::close(fd);
}

void FrameworkStreamBench_BufferedWrite(benchmark::State& state) {
    const std::string path = BenchPath("bw");
    const std::vector<char> chunk(4096, 'x');
    for (auto _ : state) {
        BufferedStream* stream = OpenBufferedStream(path.c_str(), "wb");
        // 16,384 calls, twice as many as the POSIX side needs for the same bytes.
        for (int done = 0; done < kBulkBytes; done += 4096)
            WriteBufferedStream(stream, chunk.data(), 4096);
        CloseBufferedStream(stream);
    }
    state.SetBytesProcessed(state.iterations() * kBulkBytes);
    ::unlink(path.c_str());
}
BENCHMARK(FrameworkStreamBench_BufferedWrite)->Unit(benchmark::kMillisecond);

void FrameworkStreamBench_PosixWrite(benchmark::State& state) {
    const std::string path = BenchPath("pw");
    for (auto _ : state)
        WriteBulkFile(path);
    state.SetBytesProcessed(state.iterations() * kBulkBytes);
    ::unlink(path.c_str());
}
BENCHMARK(FrameworkStreamBench_PosixWrite)->Unit(benchmark::kMillisecond);

void FrameworkStreamBench_BufferedRead(benchmark::State& state) {
    const std::string path = BenchPath("br");
    WriteBulkFile(path);
    std::vector<char> chunk(4096);
    for (auto _ : state) {
        BufferedStream* stream = OpenBufferedStream(path.c_str(), "rb");
        // The size is a multiple of 4096, so every block is full and the loop ends on the call
        // after the last one, which finds no data.
        while (ReadBufferedStream(stream, chunk.data(), 4096) == 4096)
            benchmark::DoNotOptimize(chunk.data());
        CloseBufferedStream(stream);
    }
    state.SetBytesProcessed(state.iterations() * kBulkBytes);
    ::unlink(path.c_str());
}
BENCHMARK(FrameworkStreamBench_BufferedRead)->Unit(benchmark::kMillisecond);

void FrameworkStreamBench_PosixRead(benchmark::State& state) {
    const std::string path = BenchPath("pr");
    WriteBulkFile(path);
    std::vector<char> chunk(8192);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        // Ends in the same way: after 8,192 full chunks, read returns 0 at the end of the file.
        while (::read(fd, chunk.data(), chunk.size()) == 8192)
            benchmark::DoNotOptimize(chunk.data());
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * kBulkBytes);
    ::unlink(path.c_str());
}
BENCHMARK(FrameworkStreamBench_PosixRead)->Unit(benchmark::kMillisecond);

void FrameworkStreamBench_Integers(benchmark::State& state) {
    const std::string path = BenchPath("fi");
    // The stream opens by a wide name, while unlink below needs the narrow one, so both are kept.
    const CString wide(platform::Utf8ToWide(path));
    for (auto _ : state) {
        CVNFileStream out;
        out.Open(wide, "wb");
        for (int i = 0; i < kIntegers; ++i)
            out.WriteInt(i);
        // Closed before the file is opened again for reading, so that the reader finds everything
        // written.
        out.Close();
        CVNFileStream in;
        in.Open(wide, "rb");
        int value = 0;
        for (int i = 0; i < kIntegers; ++i)
            in.ReadInt(value);
        benchmark::DoNotOptimize(value);
    }
    // An integer written and read back counts as one item, here and in the stdio benchmark, so the
    // two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kIntegers);
    ::unlink(path.c_str());
}
BENCHMARK(FrameworkStreamBench_Integers)->Unit(benchmark::kMillisecond);

void FrameworkStreamBench_StdioIntegers(benchmark::State& state) {
    const std::string path = BenchPath("si");
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        // The loop counter's own four bytes are written, in the machine's byte order.
        for (int i = 0; i < kIntegers; ++i)
            std::fwrite(&i, 4, 1, out);
        std::fclose(out);
        std::FILE* in = std::fopen(path.c_str(), "rb");
        int value = 0;
        for (int i = 0; i < kIntegers; ++i)
            benchmark::DoNotOptimize(std::fread(&value, 4, 1, in));
        std::fclose(in);
    }
    state.SetItemsProcessed(state.iterations() * kIntegers);
    ::unlink(path.c_str());
}
BENCHMARK(FrameworkStreamBench_StdioIntegers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
