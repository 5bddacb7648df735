/*
 * Defines the run-time class data of CMapStringToPtr, based on CObject.
 */
#include "platform/base/Map.h"

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
