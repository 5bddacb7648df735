#pragma once
// What every fuzz target gives besides its LLVMFuzzerTestOneInput: the seed inputs it starts
// from. FuzzReplayMain.cpp turns a target and its seeds into a program that writes the seeds
// into a folder (for the fuzzer) or feeds each seed, and any file named, through the target,
// so the normal build compiles every target and the tests run its seeds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FuzzSeed {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<FuzzSeed> FuzzSeeds();

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
