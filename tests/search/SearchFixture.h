#pragma once
#include "core/AppState.h"
#include "core/DayCount.h"
#include "search/PlainSearchHost.h"
#include "support/FakeSearchServices.h"
#include "search/cFindFiles.h"
#include "cFindFilesTestPeer.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QLocale>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A plain host that has an icon for every file, as the main window has the desktop's.
class IconSearchHost : public PlainSearchHost {
public:
    QIcon fileIcon(const QString& path) const override {
        (void)path;
        QPixmap picture(16, 16);
        picture.fill(QColor(Qt::darkYellow));
        return QIcon(picture);
    }
};

// A result set for each test, made with a plain host and test services (a small type table),
// the US locale (fixed texts) and a fresh workspace.
class SearchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        services.tableTypes = {{QStringLiteral(".txt"), QStringLiteral("Text Document")},
                               {QStringLiteral(".jpg"), QStringLiteral("JPEG Image")}};
        ff = make(QStringLiteral("cFindFilesTest"));
    }
    void TearDown() override {
        if (ff) clearObj(ff, QStringLiteral("TEST"));
        QLocale::setDefault(m_savedLocale);
    }

    // The operation as the tables give it: by its code. Made with the fixture's services and
    // its host, or another host.
    cFindFilesPtr make(const QString& instance, qint32 operation = 0, SearchHost* otherHost = nullptr) {
        cFindFilesPtr f = cFindFiles::create(services, otherHost ? *otherHost : host);
        f->regClass(instance, QStringLiteral("TEST"));
        f->currentOperation(operationFromNumber(operation).value());
        f->objectName(instance);
        return f;
    }

    // Fills a set through the sub-list protocol and sorts it by name.
    static void fill(cFindFiles& f, const QStringList& entries) {
        f.createSubSet();
        f.createFolderDict(QStringLiteral("TEST"));
        for (int i = 0; i < entries.size(); ++i) {
            f.filePointer(i);
            f.passFile(entries[i]);
        }
        f.redimArray(static_cast<qint32>(entries.size()) - 1);
        f.convertFolderDict();
        f.SortFile(1);
    }

    // An entry string of a plain file (fields 0 to 11).
    static QString entry(const QString& name, const QString& folder, qint64 size = 0, const QString& modified = QString(),
                         qint32 attributes = 32) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString ext = dot > 0 ? name.mid(dot) : QString();
        return QStringList{modified, modified, QString(), QString::number(size), QString::number(attributes), name,
                           folder, ext, QString(), QString(), QString(), QString()}
            .join(QLatin1Char('|'));
    }

    // An entry string of an archive member: a zip member ("Z") names its archive in its own
    // fields, a cabinet member ("C") as its folder.
    static QString member(const QString& name, const QString& archive, const QString& flag, const QString& memberPath) {
        const bool zip = flag == QLatin1String("Z");
        QStringList fields{QString(), QString(), QString(), QStringLiteral("0"), QStringLiteral("32"), name,
                           zip ? QString() : archive, name.mid(name.lastIndexOf(QLatin1Char('.'))), flag, QString(), QString(),
                           memberPath};
        if (zip) fields << name << archive;
        fields << QString();
        return fields.join(QLatin1Char('|'));
    }

    static double day(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
        return DayCount::fromDateTime(QDateTime(QDate(y, m, d), QTime(hh, mm, ss)));
    }

    TestEnv::Workspace ws;
    IconSearchHost host;
    FakeSearchServices services;
    cFindFilesPtr ff;

private:
    QLocale m_savedLocale;
};
