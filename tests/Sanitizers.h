#pragma once
// Whether this build runs under the address sanitizer (gcc and clang say so in their own ways),
// and what that costs the tests that bound their time.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLMARK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PELLMARK_ASAN 1
#endif

// How many times longer the sanitizer build (a debug build with every access checked) may take
// than the release build that the tests' CPU-time bounds are written for. The bounds stand
// against work growing out of proportion, which they still catch at this factor.
#ifdef PELLMARK_ASAN
inline constexpr double kSanitizerSlowdown = 10.0;
#else
inline constexpr double kSanitizerSlowdown = 1.0;
#endif
