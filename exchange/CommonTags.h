#pragma once
// The base of the tag tables of this program's readers.

#include "exchange/TagTable.h"

class CCommonTags : public CTagTable {
public:
    ~CCommonTags() override { DeleteAll(); }
};
