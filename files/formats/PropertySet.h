#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// The first section of a property set stream ("\005SummaryInformation",
// "\005DocumentSummaryInformation"): its values by property id. Texts are decoded by the set's
// code page (property 1); FILETIME values stay raw 100-ns counts (a date or a duration, as the
// property means); clipboard data keeps its format number and bytes. Every offset and count is
// checked against the section, so a damaged stream gives fewer values, never a read outside it.
class PropertySet {
public:
    struct FileTime {
        uint64_t ticks = 0;
    };
    struct ClipData {
        int32_t format = 0;  // the clipboard format: 3 metafile picture, 8 DIB, 14 enhanced metafile
        QByteArray data;
    };

    static std::optional<PropertySet> parse(const QByteArray& stream);

    int codePage() const { return m_codePage; }
    bool has(uint32_t id) const { return m_values.contains(id); }
    QString text(uint32_t id) const;
    int32_t number(uint32_t id) const;
    bool boolean(uint32_t id) const;
    std::optional<FileTime> fileTime(uint32_t id) const;
    std::optional<ClipData> clip(uint32_t id) const;

private:
    int m_codePage = 1252;
    QMap<uint32_t, QVariant> m_values;
};
Q_DECLARE_METATYPE(PropertySet::FileTime)
Q_DECLARE_METATYPE(PropertySet::ClipData)
