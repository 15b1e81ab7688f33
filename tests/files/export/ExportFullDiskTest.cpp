// Every export format onto a file system that fills up while the new file is written: one box
// that names the file and gives the system's reason in one sentence, whatever its answer the old file stays byte
// for byte, nothing of ours is left beside it and the status line says the export was aborted.
#include "ExportFixture.h"
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>
#include "core/AppState.h"

namespace ExportFullDiskParts {

// A small tmpfs over a folder for as long as the object lives (only where the test may mount).
class SmallDisk {
public:
    SmallDisk(const QString& folder, const char* size) : m_at(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        const QByteArray options = QByteArray("size=") + size;
        mounted = ::geteuid() == 0 && ::mount("kavrix-test", m_at.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted) ::umount2(m_at.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;  // unmounts once
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted = false;

private:
    QByteArray m_at;
};

// `n` rows of a name and a size; long names of random letters do not compress away.
std::vector<QStringList> rows(int n, int nameLength) {
    QRandomGenerator random(n);
    std::vector<QStringList> out{{QStringLiteral("File Name"), QStringLiteral("Size")}};
    for (int i = 0; i < n; ++i) {
        QString name;
        for (int k = 0; k < nameLength; ++k) name += QChar(u'a' + random.bounded(26));
        out.push_back({name + QStringLiteral(".txt"), QString::number(i)});
    }
    return out;
}

}  // namespace ExportFullDiskParts
using namespace ExportFullDiskParts;

TEST_F(ExportTest, AFullDiskKeepsEveryOldExportFile) {
    const QString folder = ws.path() + QStringLiteral("/Exports");
    SmallDisk disk(folder, "400k");
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a tmpfs here";
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    struct Format {
        const char* key;
        const char* file;
        const char* replace;  // the answer that lets the new file replace the old one
    };
    const Format formats[] = {{"CSV", "EXPORTED.CSV", "Already Exists"},
                              {"TAB", "EXPORTED.TXT", "Already Exists"},
                              {"XML", "EXPORTED.XML", "Already Exists"},
                              {"WORD", "Kavrix.doc", "Already Exists"},
                              {"EXCEL", "Kavrix.xlsx", "Already Exists"},
                              {"DATABASE", "KavrixExport.db", "Select NO to Erase Existing Database"}};
    const QStringList fields{QStringLiteral("File Name"), QStringLiteral("Size")};
    auto small = exportOf(gridOf(rows(500, 8)), fields);
    auto big = exportOf(gridOf(rows(6000, 90)), fields);
    QStringList made;
    for (const Format& f : formats) {
        small->createExport(QString::fromLatin1(f.key));
        made << QString::fromLatin1(f.file);
    }
    made.sort();
    ASSERT_EQ(filesIn(QStringLiteral("Exports")), made);
    const QList<QStringList> answerings{{QStringLiteral("Ignore")}, {QStringLiteral("Retry"), QStringLiteral("Ignore")},
                                        {QStringLiteral("Abort")}};
    for (const Format& f : formats)
        for (const QStringList& answers : answerings) {
            SCOPED_TRACE(std::string(f.key) + " " + answers.join(QLatin1Char(',')).toStdString());
            const QString path = folder + QLatin1Char('/') + QString::fromLatin1(f.file);
            const QByteArray before = read(QStringLiteral("Exports/") + QString::fromLatin1(f.file));
            ASSERT_FALSE(before.isEmpty());
            DialogService::instance().clearHistory();
            log.clear();
            TestEnv::answer(QString::fromLatin1(f.replace), f.key == QByteArray("DATABASE") ? QStringLiteral("No") : QStringLiteral("OK"));
            for (const QString& a : answers) TestEnv::answer(reason, a);
            big->createExport(QString::fromLatin1(f.key));
            AppState::exitFlag = false;
            EXPECT_EQ(read(QStringLiteral("Exports/") + QString::fromLatin1(f.file)), before);
            EXPECT_EQ(filesIn(QStringLiteral("Exports")), made);
            // One box for each answer, each saying in one sentence which file could not be written
            // and why.
            const QStringList failures = boxes().filter(reason);
            EXPECT_EQ(failures.size(), answers.size()) << boxes().join(QLatin1Char('\n')).toStdString();
            for (const QString& box : failures)
                EXPECT_EQ(box.section(QLatin1Char('\t'), 3, 3), QStringLiteral("The file ") + path + QStringLiteral(" could not be written: ") + reason + QLatin1Char('.'));
            EXPECT_EQ(boxes().size(), failures.size() + 1) << boxes().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^(text|xml|launch):"))), QStringList());
            if (answers.last() != QLatin1String("Abort"))
                EXPECT_EQ(log.last(), QStringLiteral("status:Export to ") + path + QStringLiteral(" Aborted."));
        }
}
