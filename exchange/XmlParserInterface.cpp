/*
 * Binds the XML parser library at run time and wraps its push parser. Load has to succeed before
 * the wrappers do real work; then CreatePushParser, repeated ParseChunk calls and FreeContext
 * handle one document, with the context held in the instance. A failed Load nulls the entry
 * points, and the wrappers test them before each call. Instance and reference count are
 * process-wide and handled by the static methods at the end.
 */
#include "exchange/XmlParserInterface.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

CXmlParserInterface* g_instance = nullptr;
// Counted apart from the instance: AddReference does not create it, and GetInstance takes no
// reference.
int g_references = 0;

// Nothing checks the signature, so each alias in the header must match the library's function
// exactly.
template <class Function> Function As(FARPROC address) {
    return reinterpret_cast<Function>(address);
}

char* DuplicateText(const char* text) {
    return strdup(text);
}

} // namespace

CXmlParserInterface::~CXmlParserInterface() {
    // Runs before the base destructor, while the entry points are still bound.
    FreeContext();
}

bool CXmlParserInterface::Load(const wchar_t* path) {
    bool loaded = false;
    // Turns an exception from the importer into the same result as a plain failure, so both take
    // the clean-up path below.
    try {
        loaded = CRXDLLImporter::Load(path);
    } catch (...) {
        loaded = false;
    }
    if (!loaded) {
        // Entry points of a library that is gone must never be called.
        Unload();
        m_xmlMemSetup = nullptr;
        m_xmlCreatePushParserCtxt = nullptr;
        m_xmlFreeParserCtxt = nullptr;
        m_xmlParseChunk = nullptr;
        m_xmlStopParser = nullptr;
        m_xmlCleanupParser = nullptr;
        m_xmlEncodeEntitiesReentrant = nullptr;
        m_xmlFreeDoc = nullptr;
        return false;
    }
    if (m_xmlMemSetup != nullptr) {
        // Makes the library allocate from this module's C run-time, which is what lets callers
        // release EncodeEntities results with free. It has to come before the library allocates
        // anything, as a block from one allocator must not reach another's free.
        m_xmlMemSetup(std::free, std::malloc, std::realloc, DuplicateText);
    }
    return true;
}

bool CXmlParserInterface::ResolveEntryPoints() {
    m_xmlMemSetup = As<MemSetup>(Resolve(L"xmlMemSetup"));
    m_xmlCreatePushParserCtxt = As<CreatePushParserCtxt>(Resolve(L"xmlCreatePushParserCtxt"));
    m_xmlFreeParserCtxt = As<FreeParserCtxt>(Resolve(L"xmlFreeParserCtxt"));
    m_xmlParseChunk = As<ParseChunkFn>(Resolve(L"xmlParseChunk"));
    m_xmlStopParser = As<StopParserFn>(Resolve(L"xmlStopParser"));
    m_xmlCleanupParser = As<CleanupParser>(Resolve(L"xmlCleanupParser"));
    m_xmlEncodeEntitiesReentrant =
        As<EncodeEntitiesReentrant>(Resolve(L"xmlEncodeEntitiesReentrant"));
    const bool all = m_xmlMemSetup != nullptr && m_xmlCreatePushParserCtxt != nullptr &&
                     m_xmlFreeParserCtxt != nullptr && m_xmlParseChunk != nullptr &&
                     m_xmlStopParser != nullptr && m_xmlCleanupParser != nullptr &&
                     m_xmlEncodeEntitiesReentrant != nullptr;
    // Resolved after the check, so a library without it is still accepted; FreeContext then skips
    // the document.
    m_xmlFreeDoc = As<FreeDoc>(Resolve(L"xmlFreeDoc"));
    if (all) {
        KeepMapped(reinterpret_cast<const void*>(m_xmlParseChunk));
    }
    return all;
}

xmlParserCtxtPtr CXmlParserInterface::CreatePushParser(xmlSAXHandlerPtr handler, void* userData,
                                                       const char* chunk, int size,
                                                       const char* fileName) {
    if (m_xmlCreatePushParserCtxt == nullptr) {
        return nullptr;
    }
    // Overwrites the held context without freeing it, so FreeContext must come first when one is
    // present.
    m_context = m_xmlCreatePushParserCtxt(handler, userData, chunk, size, fileName);
    return m_context;
}

int CXmlParserInterface::ParseChunk(const char* chunk, int size, int terminate) {
    if (m_xmlParseChunk == nullptr || m_context == nullptr) {
        // The library answers 0 for success, so 1 reads as a parse error.
        return 1;
    }
    return m_xmlParseChunk(m_context, chunk, size, terminate);
}

void CXmlParserInterface::FreeContext() {
    if (m_xmlFreeParserCtxt != nullptr && m_context != nullptr) {
        // The document goes first, because the pointer to it lives in the context that is freed
        // next.
        if (m_context->myDoc != nullptr && m_xmlFreeDoc != nullptr) {
            m_xmlFreeDoc(m_context->myDoc);
            m_context->myDoc = nullptr;
        }
        m_xmlFreeParserCtxt(m_context);
    }
    m_context = nullptr;
}

void CXmlParserInterface::StopParser() {
    if (m_xmlStopParser != nullptr && m_context != nullptr) {
        // Only ends parsing; the context stays allocated until FreeContext.
        m_xmlStopParser(m_context);
    }
}

void CXmlParserInterface::Cleanup() {
    if (m_xmlCleanupParser != nullptr) {
        m_xmlCleanupParser();
    }
}

char* CXmlParserInterface::EncodeEntities(const char* text) {
    if (m_xmlEncodeEntitiesReentrant == nullptr || text == nullptr) {
        return nullptr;
    }
    // No document is passed, so only the predefined entities and character references are
    // produced: "a & b" becomes "a &amp; b".
    return reinterpret_cast<char*>(
        m_xmlEncodeEntitiesReentrant(nullptr, reinterpret_cast<const xmlChar*>(text)));
}

void CXmlParserInterface::AddReference() {
    ++g_references;
}

CXmlParserInterface* CXmlParserInterface::GetInstance() {
    if (g_instance == nullptr) {
        // Answers null when memory runs out. A new instance has nothing bound until Load is called
        // on it.
        g_instance = new (std::nothrow) CXmlParserInterface();
    }
    return g_instance;
}

void CXmlParserInterface::Release() {
    // A count of 2 drops to 1 and keeps the instance, 1 drops to 0 and deletes it; a call at 0
    // does nothing.
    if (g_references > 0 && --g_references == 0) {
        delete g_instance;
        g_instance = nullptr;
    }
}
