/*
 * Implements the checked reads of a ByteView. The integer readers share one template that yields
 * nullopt when the value would run past the end; sub and bytes come back empty when the range does
 * not fit, whereas cString shortens its result to what is there.
 */
#include "files/formats/ByteView.h"

namespace {
template <typename T>
std::optional<T> readLittleEndian(const uint8_t* data, uint64_t size, uint64_t at) {
    // The first test keeps size - at from wrapping, and no sum is formed that a huge offset could
    // overflow.
    if (at > size || sizeof(T) > size - at) return std::nullopt;
    T v = 0;
    // Assembled by shifts, so host byte order and alignment do not matter: 34 12 gives 0x1234.
    for (size_t i = 0; i < sizeof(T); ++i) v |= T(data[at + i]) << (8 * i);
    return v;
}
}  // namespace

std::optional<uint8_t> ByteView::u8(uint64_t at) const { return readLittleEndian<uint8_t>(m_data, m_size, at); }
std::optional<uint16_t> ByteView::u16(uint64_t at) const { return readLittleEndian<uint16_t>(m_data, m_size, at); }
std::optional<uint32_t> ByteView::u32(uint64_t at) const { return readLittleEndian<uint32_t>(m_data, m_size, at); }
std::optional<uint64_t> ByteView::u64(uint64_t at) const { return readLittleEndian<uint64_t>(m_data, m_size, at); }

ByteView ByteView::sub(uint64_t at, uint64_t length) const {
    if (!has(at, length)) return {};
    return ByteView(m_data + at, length);
}

QByteArray ByteView::cString(uint64_t at, uint64_t limit) const {
    if (at >= m_size) return {};
    uint64_t end = at;
    while (end < m_size && end - at < limit && m_data[end] != 0) ++end;
    return QByteArray(reinterpret_cast<const char*>(m_data + at), qsizetype(end - at));
}

QByteArray ByteView::bytes(uint64_t at, uint64_t length) const {
    if (!has(at, length)) return {};
    return QByteArray(reinterpret_cast<const char*>(m_data + at), qsizetype(length));
}
