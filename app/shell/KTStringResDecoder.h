#pragma once
// The program's string table as the reports read it.

#include "reports/KTStringResDecoder.h"

class CKTStringResDecoder : public IKTStringResDecoder {
public:
    std::wstring GetString(int id) override;
};
