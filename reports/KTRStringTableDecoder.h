#pragma once
// The report texts straight from the program's string table, for as long as the program has
// no string decoder of its own.

#include "reports/KTStringResDecoder.h"

class CKTRStringTableDecoder : public IKTStringResDecoder {
public:
    std::wstring GetString(int id) override;
};
