#include "files/formats/PropertySet.h"
#include "files/formats/AnsiText.h"
#include "files/formats/ByteView.h"

namespace {
enum : uint16_t { VtI2 = 2, VtI4 = 3, VtBool = 11, VtUi2 = 18, VtUi4 = 19, VtI8 = 20, VtInt = 22, VtUint = 23,
                  VtLpstr = 30, VtLpwstr = 31, VtFiletime = 64, VtCf = 71 };
}

std::optional<PropertySet> PropertySet::parse(const QByteArray& stream) {
    const ByteView v(stream);
    if (v.u16(0) != 0xFFFE || v.u32(24).value_or(0) < 1) return std::nullopt;
    const uint32_t sectionOffset = v.u32(44).value_or(UINT32_MAX);
    const uint32_t sectionSize = v.u32(sectionOffset).value_or(0);
    const ByteView s = v.sub(sectionOffset, std::min<uint64_t>(sectionSize, v.size() - std::min<uint64_t>(sectionOffset, v.size())));
    if (s.size() < 8) return std::nullopt;
    PropertySet set;
    // A count larger than the section could hold is cut to what fits.
    const uint32_t count = std::min<uint32_t>(*s.u32(4), uint32_t((s.size() - 8) / 8));
    struct Slot {
        uint32_t id, offset;
    };
    QList<Slot> table;
    for (uint32_t i = 0; i < count; ++i) table.append({*s.u32(8 + 8 * i), *s.u32(12 + 8 * i)});
    // The code page first: the texts depend on it.
    for (const Slot& slot : table)
        if (slot.id == 1 && s.u16(slot.offset) == VtI2) set.m_codePage = uint16_t(s.u16(slot.offset + 4).value_or(1252));
    for (const Slot& slot : table) {
        if (slot.id <= 1) continue;
        const std::optional<uint16_t> type = s.u16(slot.offset);
        if (!type) continue;
        const uint64_t at = uint64_t(slot.offset) + 4;
        QVariant value;
        switch (*type) {
        case VtI2:
            if (auto x = s.u16(at)) value = int32_t(int16_t(*x));
            break;
        case VtUi2:
            if (auto x = s.u16(at)) value = int32_t(*x);
            break;
        case VtI4:
        case VtUi4:
        case VtInt:
        case VtUint:
            if (auto x = s.u32(at)) value = int32_t(*x);
            break;
        case VtI8:
            if (auto x = s.u64(at)) value = int32_t(*x);
            break;
        case VtBool:
            if (auto x = s.u16(at)) value = *x != 0;
            break;
        case VtLpstr:
            if (auto n = s.u32(at); n && s.has(at + 4, *n)) {
                QByteArray raw = s.bytes(at + 4, *n);
                if (set.m_codePage == 1200) {
                    QString t = AnsiText::decode(raw, 1200);
                    value = t.left(t.indexOf(QChar(0)) < 0 ? t.size() : t.indexOf(QChar(0)));
                } else {
                    const qsizetype nul = raw.indexOf('\0');
                    if (nul >= 0) raw.truncate(nul);
                    value = AnsiText::decode(raw, set.m_codePage);
                }
            }
            break;
        case VtLpwstr:
            if (auto n = s.u32(at); n && uint64_t(*n) * 2 <= s.size() && s.has(at + 4, uint64_t(*n) * 2)) {
                QString t = AnsiText::decode(s.bytes(at + 4, uint64_t(*n) * 2), 1200);
                const qsizetype nul = t.indexOf(QChar(0));
                value = nul >= 0 ? t.left(nul) : t;
            }
            break;
        case VtFiletime:
            if (auto x = s.u64(at)) value = QVariant::fromValue(FileTime{*x});
            break;
        case VtCf:
            if (auto n = s.u32(at); n && *n >= 4 && s.has(at + 4, *n)) {
                ClipData c;
                c.format = int32_t(*s.u32(at + 4));
                uint64_t data = at + 8, left = *n - 4;
                // -1 or -2: a clipboard format number follows.
                if ((c.format == -1 || c.format == -2) && left >= 4) {
                    c.format = int32_t(*s.u32(data));
                    data += 4;
                    left -= 4;
                }
                c.data = s.bytes(data, left);
                value = QVariant::fromValue(c);
            }
            break;
        default: break;
        }
        if (value.isValid() && !set.m_values.contains(slot.id)) set.m_values.insert(slot.id, value);
    }
    return set;
}

QString PropertySet::text(uint32_t id) const {
    const QVariant v = m_values.value(id);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

int32_t PropertySet::number(uint32_t id) const {
    const QVariant v = m_values.value(id);
    return v.typeId() == QMetaType::Int ? v.toInt() : 0;
}

bool PropertySet::boolean(uint32_t id) const {
    const QVariant v = m_values.value(id);
    return v.typeId() == QMetaType::Bool && v.toBool();
}

std::optional<PropertySet::FileTime> PropertySet::fileTime(uint32_t id) const {
    const QVariant v = m_values.value(id);
    if (!v.canConvert<FileTime>() || v.typeId() != qMetaTypeId<FileTime>()) return std::nullopt;
    return v.value<FileTime>();
}

std::optional<PropertySet::ClipData> PropertySet::clip(uint32_t id) const {
    const QVariant v = m_values.value(id);
    if (v.typeId() != qMetaTypeId<ClipData>()) return std::nullopt;
    return v.value<ClipData>();
}
