#pragma once
// The formats a data object offers, as an IEnumFORMATETC over a copy of the list taken when
// the enumerator was made.

#include "platform/ole/ComObject.h"
#include "platform/ole/DataObject.h"

#include <vector>

namespace platform::ole {

class FormatEnumerator final : public ComObject<IEnumFORMATETC, IID_IEnumFORMATETC> {
public:
    explicit FormatEnumerator(std::vector<FORMATETC> formats, std::size_t position = 0);

    HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override;
    HRESULT Skip(ULONG celt) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumFORMATETC** ppenum) override;

private:
    std::vector<FORMATETC> m_formats;
    std::size_t m_position;
};

} // namespace platform::ole
