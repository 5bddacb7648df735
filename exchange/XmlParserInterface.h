#pragma once
// The process-wide binding of the XML parser library: seven entry points and the one push
// parser context that runs at a time. Every XML archive holds a reference; the instance is
// made by the first GetInstance and deleted by the Release that drops the last reference.
// A missing entry point makes its wrapper answer a neutral value (null context, 1 from
// ParseChunk, null from EncodeEntities).

#include "exchange/RXDLLImporter.h"

#include <libxml/parser.h>

class CXmlParserInterface : public CRXDLLImporter {
public:
    CXmlParserInterface() = default;
    // Frees a context still present; the library itself stays (see KeepMapped).
    ~CXmlParserInterface() override;
    // Never throws: a failure unloads and answers false.
    bool Load(const wchar_t* path) override;
    bool ResolveEntryPoints() override;
    virtual xmlParserCtxtPtr GetContext() const { return m_context; }
    virtual xmlParserCtxtPtr CreatePushParser(xmlSAXHandlerPtr handler, void* userData,
                                              const char* chunk, int size, const char* fileName);
    virtual int ParseChunk(const char* chunk, int size, int terminate);
    virtual void FreeContext();
    virtual void StopParser();
    // Only for the end of the process: the library allows no cleanup while others may use it.
    virtual void Cleanup();
    // Allocated with the C run-time malloc (the caller frees); null when not bound.
    virtual char* EncodeEntities(const char* text);

    // Each archive takes one reference when it is made and releases it when destroyed.
    static void AddReference();
    static CXmlParserInterface* GetInstance();
    static void Release();

private:
    using MemSetup = int (*)(xmlFreeFunc, xmlMallocFunc, xmlReallocFunc, xmlStrdupFunc);
    using CreatePushParserCtxt = xmlParserCtxtPtr (*)(xmlSAXHandlerPtr, void*, const char*, int,
                                                      const char*);
    using FreeParserCtxt = void (*)(xmlParserCtxtPtr);
    using ParseChunkFn = int (*)(xmlParserCtxtPtr, const char*, int, int);
    using StopParserFn = void (*)(xmlParserCtxtPtr);
    using CleanupParser = void (*)();
    using EncodeEntitiesReentrant = xmlChar* (*)(xmlDocPtr, const xmlChar*);
    using FreeDoc = void (*)(xmlDocPtr);

    xmlParserCtxtPtr m_context = nullptr;
    MemSetup m_xmlMemSetup = nullptr;
    CreatePushParserCtxt m_xmlCreatePushParserCtxt = nullptr;
    ParseChunkFn m_xmlParseChunk = nullptr;
    FreeParserCtxt m_xmlFreeParserCtxt = nullptr;
    StopParserFn m_xmlStopParser = nullptr;
    CleanupParser m_xmlCleanupParser = nullptr;
    EncodeEntitiesReentrant m_xmlEncodeEntitiesReentrant = nullptr;
    // Not one of the seven: a document with a DTD makes the parser keep a document of its own
    // for the declared entities, which freeing the context leaves behind.
    FreeDoc m_xmlFreeDoc = nullptr;
};
