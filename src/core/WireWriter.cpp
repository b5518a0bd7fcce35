/*
 * Stores an integer low byte first, so 0x1234 in two bytes goes out as 0x34, 0x12.
 */
#include "core/WireWriter.h"

void WireWriter::WriteUnsigned(uint32_t value, size_t width) {
    if (m_bFailed || m_byData.size() - m_nOffset < width) {
        m_bFailed = true;
        return;
    }
    for (size_t i = 0; i < width; ++i) m_byData[m_nOffset + i] = static_cast<uint8_t>(value >> (8 * i));
    m_nOffset += width;
}
