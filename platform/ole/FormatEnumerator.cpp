/*
 * Walks its own list of formats by a position that stops at the list's end.
 */
#include "platform/ole/FormatEnumerator.h"

#include <algorithm>

namespace platform::ole {

FormatEnumerator::FormatEnumerator(std::vector<FORMATETC> formats, std::size_t position)
    : m_formats(std::move(formats)), m_position(position) {}

HRESULT FormatEnumerator::Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) {
    // The count may be left out only for a single format, where the result alone tells whether one
    // was fetched.
    if (!rgelt || (celt > 1 && !pceltFetched))
        return E_POINTER;
    ULONG fetched = 0;
    while (fetched < celt && m_position < m_formats.size())
        rgelt[fetched++] = m_formats[m_position++];
    if (pceltFetched)
        *pceltFetched = fetched;
    return fetched == celt ? S_OK : S_FALSE;
}

HRESULT FormatEnumerator::Skip(ULONG celt) {
    // Relies on the position never passing the size. With 5 formats at position 3, skipping 4
    // stops at 5 and returns S_FALSE.
    const std::size_t left = m_formats.size() - m_position;
    m_position += std::min<std::size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
}

HRESULT FormatEnumerator::Reset() {
    m_position = 0;
    return S_OK;
}

HRESULT FormatEnumerator::Clone(IEnumFORMATETC** ppenum) {
    if (!ppenum)
        return E_POINTER;
    *ppenum = new FormatEnumerator(m_formats, m_position);
    return S_OK;
}

} // namespace platform::ole
