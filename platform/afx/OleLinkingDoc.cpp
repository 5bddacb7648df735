/*
 * Supplies the runtime class; the behaviour comes from COleDocument.
 */
#include "platform/afx/OleLinkingDoc.h"

IMPLEMENT_DYNAMIC(COleLinkingDoc, COleDocument)
