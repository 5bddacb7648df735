// A parser library with every entry point the archive binds but one (xmlStopParser), to show
// that a library that cannot be bound whole is not used at all.
extern "C" {
int xmlMemSetup(void*, void*, void*, void*) {
    return 0;
}
void* xmlCreatePushParserCtxt(void*, void*, const char*, int, const char*) {
    return nullptr;
}
void xmlFreeParserCtxt(void*) {}
int xmlParseChunk(void*, const char*, int, int) {
    return 1;
}
void xmlCleanupParser() {}
unsigned char* xmlEncodeEntitiesReentrant(void*, const unsigned char*) {
    return nullptr;
}
}
