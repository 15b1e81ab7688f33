#pragma once
#include "SearchFixture.h"
#include "files/cZappedFiles.h"
#include "search/cSearchCriteria.h"
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A fixture tree made by the test: files with given bytes and times, folders, links and pipes,
// and a search run over it with the result read back as sorted relative paths.
class TreeFixture : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        root = QFile::encodeName(m_dir.path());
        cFindFiles::yieldIntervalMs = 25;
    }
    void TearDown() override {
        cFindFiles::yieldIntervalMs = 25;
        cZappedFiles::current(nullptr);
        SearchFixture::TearDown();
    }

    QByteArray path(const QByteArray& relative) const { return relative.isEmpty() ? root : root + '/' + relative; }
    QString text(const QByteArray& relative) const { return QFile::decodeName(path(relative)); }

    void folder(const QByteArray& relative) const { QDir().mkpath(text(relative)); }
    // A file of `size` bytes, last written at `modified` (local time; none: now).
    void file(const QByteArray& relative, qint64 size = 1, const QDateTime& modified = QDateTime()) const {
        const QByteArray p = path(relative);
        QDir().mkpath(QFile::decodeName(p.left(p.lastIndexOf('/'))));
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << p.constData();
        const QByteArray bytes(static_cast<qsizetype>(size), 'x');
        ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
        if (modified.isValid()) {
            const struct timespec times[2] = {{static_cast<time_t>(modified.toSecsSinceEpoch()), 0},
                                              {static_cast<time_t>(modified.toSecsSinceEpoch()), 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, p.constData(), times, 0), 0);
        }
    }
    void link(const QByteArray& target, const QByteArray& relative) const {
        ASSERT_EQ(::symlink(target.constData(), path(relative).constData()), 0);
    }
    void fifo(const QByteArray& relative) const { ASSERT_EQ(::mkfifo(path(relative).constData(), 0644), 0); }

    // The entries of a finished search as paths below the root, sorted.
    QByteArrayList found(cFindFiles& f) const {
        QByteArrayList out;
        for (qint32 i = 0; i < f.filesFound(); ++i) {
            f.filePointer(i);
            QByteArray full = f.completeFileNameBytes();
            out.append(full.startsWith(root + '/') ? full.mid(root.size() + 1) : full);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // A folder dictionary of (relative path, "YES"/"NO") pairs.
    std::shared_ptr<StringDict> folders(const QList<QPair<QByteArray, QString>>& entries) const {
        auto d = std::make_shared<StringDict>(CompareMode::Binary);
        for (const auto& e : entries) d->add(text(e.first), e.second);
        return d;
    }

    // Criteria as the criteria record passes them.
    struct Criteria {
        QString includes;
        QString excludes;
        QString attributes;
        double smallest = -1;
        double largest = -1;
        std::array<double, 6> dates{};
        qint32 duplicate = 0;
        QString ntfsOwner;
    };
    static void accept(cFindFiles& f, const Criteria& c) {
        f.acceptSearchSpecs(c.excludes, c.includes, c.smallest, c.largest, c.attributes, 0, c.dates, QString(),
                            c.duplicate, QString(), QString(), c.ntfsOwner, false, false, false, false, false);
    }

    QByteArray root;

private:
    QTemporaryDir m_dir;
};
