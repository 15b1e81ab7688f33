#pragma once
#include <QByteArray>
#include <cstdint>
#include <optional>

// A read-only window on a file's bytes. Every read is checked against the end, so a reader fed
// hostile input gets "nothing" instead of reading past its buffer. Holds no bytes of its own:
// the QByteArray it was made from must outlive it.
class ByteView {
public:
    ByteView() = default;
    explicit ByteView(const QByteArray& bytes)
        : m_data(reinterpret_cast<const uint8_t*>(bytes.constData())), m_size(uint64_t(bytes.size())) {}
    ByteView(const uint8_t* data, uint64_t size) : m_data(data), m_size(size) {}

    uint64_t size() const { return m_size; }
    const uint8_t* data() const { return m_data; }
    bool has(uint64_t offset, uint64_t length) const { return offset <= m_size && length <= m_size - offset; }

    std::optional<uint8_t> u8(uint64_t at) const;
    std::optional<uint16_t> u16(uint64_t at) const;
    std::optional<uint32_t> u32(uint64_t at) const;
    std::optional<uint64_t> u64(uint64_t at) const;
    // The part [at, at + length); empty when it does not lie wholly inside.
    ByteView sub(uint64_t at, uint64_t length) const;
    // The bytes from `at` up to the first NUL or the end, at most `limit` of them.
    QByteArray cString(uint64_t at, uint64_t limit = UINT64_MAX) const;
    QByteArray bytes(uint64_t at, uint64_t length) const;

private:
    const uint8_t* m_data = nullptr;
    uint64_t m_size = 0;
};
