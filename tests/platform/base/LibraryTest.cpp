/*
 * Loads libraries through the Windows loader calls and checks handles, entry points, error codes
 * and load counts. The parser library is found by its Windows name, which maps to a system shared
 * object, while the last test registers a library made of a function in the test program itself.
 * The load count belongs to the process, so the tests give back what they load; a load left over
 * would upset the test that counts down to an invalid handle.
 */
#include "ScratchFolder.h"

#include "platform/base/LastError.h"
#include "platform/base/Library.h"

#include <cstring>

using LibraryTest = ScratchFolderTest;

TEST(Library, TheParserLibraryLoadsUnderItsWindowsName) {
    const HMODULE module = LoadLibraryW(L"libxml2.dll");
    ASSERT_NE(module, nullptr);
    for (const char* name :
         {"xmlMemSetup", "xmlCreatePushParserCtxt", "xmlFreeParserCtxt", "xmlParseChunk",
          "xmlStopParser", "xmlCleanupParser", "xmlEncodeEntitiesReentrant"}) {
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    }
    // A real call: the library's version check answers without crashing.
    using CheckVersion = void (*)(int);
    // GetProcAddress returns a generic function pointer, which must be cast to the real signature
    // before the call.
    auto check = reinterpret_cast<CheckVersion>(GetProcAddress(module, "xmlCheckVersion"));
    ASSERT_NE(check, nullptr);
    check(20000);

    EXPECT_EQ(GetProcAddress(module, "xmlNoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(Library, LoadsAreCountedOnOneModule) {
    // Letter case does not matter and the narrow and wide calls share one module, so these two
    // loads give one handle with a count of two.
    const HMODULE first = LoadLibrary("LIBXML2.DLL");
    const HMODULE second = LoadLibraryW(L"libxml2.dll");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_NE(GetProcAddress(second, "xmlParseChunk"), nullptr);
    EXPECT_TRUE(FreeLibrary(second));
    // The second release ends the module, so the handle itself is refused, not just the name
    // looked up in it.
    EXPECT_EQ(GetProcAddress(second, "xmlParseChunk"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FreeLibrary(second));
}

TEST_F(LibraryTest, AFolderWithoutTheLibraryFallsBackToTheSystemOne) {
    // The program asks for the parser next to its executable.
    const HMODULE module = LoadLibraryW(ProgramPath("libxml2.dll"));
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "xmlParseChunk"), nullptr);
    FreeLibrary(module);
}

TEST(Library, UnknownLibrariesFailCleanly) {
    // The extension is part of the name: libxml2 alone is refused although libxml2.dll loads.
    for (const wchar_t* name : {L"nosuch.dll", L"libxml2", L"", L"C:\\bin\\kernel32.dll"}) {
        // Clears the error of the round before, so a nonzero value must come from this load.
        SetLastError(0);
        EXPECT_EQ(LoadLibraryW(name), nullptr);
        EXPECT_NE(GetLastError(), 0u);
    }
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_EQ(platform::SharedObjectFor(L"libxml2.dll"),
              std::optional<std::string>("libxml2.so.2"));
    EXPECT_EQ(platform::SharedObjectFor(L"msxml.dll"), std::nullopt);
}

namespace {

int g_calls = 0;
void Counted() {
    ++g_calls;
}

} // namespace

// A library registered in the process loads under its name from any folder, answers only its
// own entry points, keeps them while loaded, and is absent again once removed.
TEST(Library, InProcessLibrariesStandInUntilRemoved) {
    EXPECT_EQ(LoadLibraryW(L"UxTheme.dll"), nullptr);
    // An entry with a null address must be answered like a name that was never registered.
    platform::RegisterInProcessLibrary(L"UxTheme.dll",
                                       {{"Counted", &Counted}, {"Missing", nullptr}});
    const HMODULE module = LoadLibraryW(L"/usr/lib/UXTHEME.DLL");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(LoadLibrary("uxtheme.dll"), module);
    const FARPROC counted = GetProcAddress(module, "Counted");
    ASSERT_NE(counted, nullptr);
    counted();
    EXPECT_EQ(g_calls, 1);
    for (const char* name : {"Missing", "xmlParseChunk"}) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    }

    // Both loads above are still held, so removing the registration must not cut off the module;
    // it takes two releases before FreeLibrary fails.
    platform::UnregisterInProcessLibrary(L"UxTheme.dll");
    EXPECT_EQ(GetProcAddress(module, "Counted"), counted);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_EQ(LoadLibraryW(L"UxTheme.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}
