/*
 * Fills a byte block with one bounded copy and zeros, sharing its failure state with the integer
 * reads.
 */
#include "core/WireReader.h"

#include <algorithm>
#include <cstring>

void WireReader::ReadBytes(std::span<uint8_t> out) {
    const size_t n = m_bFailed ? 0 : std::min(out.size(), Remaining());
    // An empty span may hold a null pointer, which memcpy must not get even for zero bytes.
    if (n > 0) std::memcpy(out.data(), m_byData.data() + m_nOffset, n);
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), uint8_t{0});
    m_nOffset += n;
    if (n < out.size()) {
        m_bFailed = true;
        m_nOffset = m_byData.size();
    }
}
