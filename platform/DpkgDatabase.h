#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The Debian package database below a root folder ("/" on a running system, a fixture in
// tests): the stanzas of var/lib/dpkg/status and the file lists of var/lib/dpkg/info. Nothing is
// kept between calls: each call reads the files again, so a panel opened later sees the changes.
// Every read is bounded by the file it reads; a file beyond kMaxFileBytes is read to that size.
class DpkgDatabase {
public:
    struct Package {
        QString name;
        QString architecture;
        QString status;  // the whole Status field, e.g. "install ok installed"
        QString priority;
        QString version;
        bool essential = false;
        QString depends;
        QString preDepends;
        // Every field of the stanza by its name in lower case, continuation lines joined by "\n".
        QHash<QString, QString> fields;
        // The third word of the status: "installed", "config-files", "half-installed"...
        QString state() const;
        bool installed() const { return state() == QLatin1String("installed"); }
        // Essential or of required priority: the packages the system cannot do without.
        bool vital() const { return essential || priority == QLatin1String("required"); }
    };

    static constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;

    explicit DpkgDatabase(QString rootFolder = QStringLiteral("/"));
    const QString& root() const { return m_root; }
    // A path of the system (as the lists give it) below the root folder.
    QString physical(const QString& systemPath) const;
    // The system path of a physical path below the root; empty when it is not below it.
    QString systemPath(const QString& physicalPath) const;

    // The stanzas with a Package field, in file order; nothing when the status file cannot be read.
    std::optional<QList<Package>> packages() const;
    // The absolute paths a package's list names, in list order; relative lines are skipped and a
    // missing list gives none. Lists are "NAME.list" or "NAME:ARCH.list".
    QStringList listedFiles(const Package& package) const;
    // Each system path listed by an installed package, with the first package that lists it.
    QHash<QString, QString> ownerIndex(const QList<Package>& packages) const;
    // For each package name, how many installed packages name it in Depends or Pre-Depends
    // (versions, architecture qualifiers and alternatives read; each package counted once).
    static QHash<QString, int> dependentCounts(const QList<Package>& packages);
    // The package names of one Depends-style field.
    static QStringList namesInRelation(const QString& field);

    // Parses status text (tests and the reader itself).
    static QList<Package> parseStatus(const QByteArray& text);

private:
    QString m_root;
};
