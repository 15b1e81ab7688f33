#pragma once
#include "SearchFixture.h"
#include "files/cZappedFiles.h"
#include "search/cSearchCriteria.h"
#include "support/TestDir.h"
#include <QDir>
#include <algorithm>

// A fixture tree made by the test in a TestDir: files with given sizes and times, folders, links
// and pipes, and a search run over it with the result read back as sorted relative paths.
class TreeFixture : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.root();
        cFindFiles::yieldIntervalMs = 25;
    }
    void TearDown() override {
        cFindFiles::yieldIntervalMs = 25;
        cZappedFiles::current(nullptr);
        SearchFixture::TearDown();
    }

    QByteArray path(const QByteArray& relative) const { return m_dir.bytesPath(relative); }
    QString text(const QByteArray& relative) const { return m_dir.path(relative); }

    void folder(const QByteArray& relative) const { m_dir.folder(relative); }
    // A file of `size` bytes, last written (and read) at `modified` (local time; none: now).
    void file(const QByteArray& relative, qint64 size = 1, const QDateTime& modified = QDateTime()) const {
        m_dir.file(relative, QByteArray(static_cast<qsizetype>(size), 'x'), modified);
    }
    void link(const QByteArray& target, const QByteArray& relative) const { m_dir.symLink(target, relative); }
    void fifo(const QByteArray& relative) const { m_dir.fifo(relative); }
    // The test folder itself, for the makers TestDir offers beyond these.
    const TestDir& dir() const { return m_dir; }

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
    TestDir m_dir;
};
