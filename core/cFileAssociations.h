#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include "core/OrderedDict.h"
#include "core/cObject.h"

// The file-type tables: turns an extension into a readable type description. Three tables,
// keyed by the extension with its dot in lower case and compared without case: the type names
// of extensions that installed applications register, the first FILETYPES description of every
// other extension, and the joined descriptions of an extension FILETYPES lists more than once
// ("[...] " and the descriptions, each one line, joined by kTypeSeparator, so the text is one line).
// One process-wide instance, filled once at start-up and read-only until shutdown clears it.
class cFileAssociations : public cObject {
public:
    cFileAssociations();
    ~cFileAssociations() override;

    void appPath(const QString& path) { m_appPath = path; }
    qint32 countAssociations() const;
    void clearClass() override;
    // Loads FILETYPES into the common and extra descriptions.
    void doCommonFiles();
    // The common description; "Unknown" for an empty or unlisted extension.
    QString getAsso(const QString& ext) const;
    // Copies the registered type names into the common descriptions (an alternative filling).
    void GetAssociatedFiles();
    // The extra descriptions of a repeated extension; "" when it has none.
    QString getAuxAsso(const QString& ext) const;
    // Between the joined descriptions of a repeated extension.
    static constexpr QLatin1String kTypeSeparator{"; "};
    // Joined descriptions (after "[...] ") as the type-definitions box lists them: one a line,
    // each as FILETYPES holds it, though a description may itself hold the separator.
    static QString definitionLines(QString joined);
    // Fills the registered type names from what installed applications declare.
    void GetRegData();
    // The registered type name; "" when the extension is not registered.
    QString regId(const QString& ext) const;

    // Tests only: a folder whose files stand in for the custom resources; "" restores the
    // resource object.
    static void resourceFolder(const QString& folder);

private:
    void addToAux(const QString& ext, const QString& desc);
    void addToRegId(const QString& ext, const QString& typeName);
    void addToAsso(const QString& ext, const QString& desc);
    void enumRegData();
    QString shellTypeName(const QString& ext) const;
    // Calls `fn` with every extension key that an installed application registers.
    static void forEachRegisteredExtension(const std::function<void(const QString&)>& fn);
    // The resource object writes the named custom resource to its temporary file, and removes it.
    static void resourceMakeFile(const QString& name);
    static void resourceKillFile();

    std::unique_ptr<StringDict> assoTable;
    std::unique_ptr<StringDict> auxTable;
    std::unique_ptr<StringDict> regTable;
    // The descriptions of each repeated extension kept apart, so the box can list them exactly.
    QHash<QString, QStringList> auxLines;
    QString m_appPath;
    static QString s_resourceFolder;
};
