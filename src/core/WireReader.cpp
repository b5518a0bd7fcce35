#include "core/WireReader.h"

uint32_t WireReader::ReadUnsigned(size_t width) {
    if (m_bFailed || Remaining() < width) {
        m_bFailed = true;
        m_nOffset = m_byData.size();
        return 0;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(m_byData[m_nOffset + i]) << (8 * i);
    m_nOffset += width;
    return value;
}
