#include "net/AnnouncementFile.h"
#include "platform/HttpFetch.h"
#include "platform/Sha256.h"
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace AnnouncementFileDetail {
bool wholeNumber(const QString& text, qint64 max, qint64& value) {
    if (text.isEmpty() || text.size() > 18) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    value = text.toLongLong();
    return value <= max;
}
}
using namespace AnnouncementFileDetail;

std::optional<AnnouncementFile::Version> AnnouncementFile::Version::parse(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3) return std::nullopt;
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        qint64 v = 0;
        if (!wholeNumber(parts[i], 999999, v)) return std::nullopt;
        numbers[i] = static_cast<int>(v);
    }
    return Version{numbers[0], numbers[1], numbers[2]};
}

std::optional<AnnouncementFile> AnnouncementFile::parse(const QByteArray& bytes, const QUrl& base) {
    if (bytes.size() > kMaxBytes) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.contains(QChar(0))) return std::nullopt;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // A lone CR is no line end of this format.
        if (line.contains(QLatin1Char('\r'))) return std::nullopt;
    }
    if (lines.isEmpty() || lines.first() != QLatin1String(kFirstLine)) return std::nullopt;
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();

    static const QRegularExpression blockLine(QStringLiteral("^\\[Announcement ([0-9]{1,3})\\]$"));
    AnnouncementFile file;
    QSet<int> numbers;
    Announcement* current = nullptr;
    QStringList body;
    auto closeBlock = [&] {
        if (current) current->text = body.join(QLatin1Char('\n')).trimmed();
        body.clear();
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.startsWith(QLatin1Char('['))) {
            const QRegularExpressionMatch m = blockLine.match(line);
            if (!m.hasMatch()) return std::nullopt;
            const int n = m.captured(1).toInt();
            if (n < 1 || n > 999 || numbers.contains(n)) return std::nullopt;
            numbers.insert(n);
            closeBlock();
            file.m_announcements.append(Announcement{n, QString()});
            current = &file.m_announcements.last();
            continue;
        }
        if (current) {
            body.append(line);
            continue;
        }
        if (line.trimmed().isEmpty()) continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0) return std::nullopt;
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("Version")) {
            file.m_version = Version::parse(value);
            if (!file.m_version) return std::nullopt;
        } else if (key == QLatin1String("Installer")) {
            const QUrl target = base.resolved(QUrl(value, QUrl::StrictMode));
            if (value.isEmpty() || !target.isValid()) return std::nullopt;
            file.m_installer = QString::fromLatin1(target.toEncoded());
        } else if (key == QLatin1String("SHA256")) {
            if (!Sha256::isHexDigest(value)) return std::nullopt;
            file.m_sha256 = value.toLower();
        } else if (key == QLatin1String("Size")) {
            qint64 size = 0;
            if (!wholeNumber(value, Q_INT64_C(999999999999), size)) return std::nullopt;
            file.m_size = size;
        }
    }
    closeBlock();
    return file;
}

bool AnnouncementFile::offersNewerThan(const Version& running) const {
    // An installer address the fetch would refuse (plain http elsewhere, a user name) is no offer.
    return m_version && *m_version > running && !m_installer.isEmpty() && HttpFetch::refusal(m_installer).isEmpty() &&
           !m_sha256.isEmpty() && m_size > 0;
}
