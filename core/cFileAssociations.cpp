/*
 * Fills and queries the tables that give an extension its type description. Registered names come
 * from the MIME database by way of GetRegData; doCommonFiles has the FILETYPES resource written to
 * a temporary file, parses it with the reader below and passes each record to addToAsso, which
 * files it as a first or a repeated description. Registered names have to be loaded before
 * doCommonFiles, since addToAsso drops records whose extension is already registered. Long loops
 * call DoEvents so that waiting events are handled meanwhile.
 */
#include "core/cFileAssociations.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/ErrorNumbers.h"
#include "core/Proc.h"
#include "core/cResource.h"
#include "core/cString.h"
#include "platform/DesktopApps.h"
#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>
#include "core/ProcessContext.h"

// The generated table sits in this static library: register it at start-up, before anything
// lists the custom resources, whenever the tables are linked in.
static int cFileAssociationsInitResource() {
    // This macro must be used outside any namespace, which is why the function stands alone above
    // the reader's namespace.
    Q_INIT_RESOURCE(filetypes);
    return 1;
}
namespace FileTypesReader {

// Initialising this constant is what runs the registration; its value is not used.
[[maybe_unused]] const int resourceRegistered = cFileAssociationsInitResource();

// Reads the items of "field","field" records the way the forms run time's Input # does: an
// item is either quoted (to its closing quote, line breaks included) or runs to the next
// comma or line end; commas and line ends separate items.
class Reader {
public:
    explicit Reader(QByteArray data) : m_data(std::move(data)) {}

    // Skips blank lines; true when no further record starts.
    bool atEnd() {
        while (m_pos < m_data.size() && isSpace(m_data.at(m_pos))) ++m_pos;
        // The blanks and line breaks just skipped include those that end the data, so a final line
        // break does not count as the start of another record.
        return m_pos >= m_data.size();
    }

    // Returns one item and moves past its delimiter. From ".abc","Text, plain" and a line break,
    // the first call gives .abc and the second gives Text, plain: the comma inside the quotes does
    // not separate.
    QString item() {
        while (m_pos < m_data.size() && (m_data.at(m_pos) == ' ' || m_data.at(m_pos) == '\t')) ++m_pos;
        // The data ended where an item was due, for example after an extension without a
        // description; doCommonFiles meets this error inside its step 3.
        if (m_pos >= m_data.size()) throw AppError::of(62, QStringLiteral("cFileAssociations"));
        QByteArray value;
        if (m_data.at(m_pos) == '"') {
            // The very next quote closes the item, as doubled quotes have no special meaning.
            // Without a closing quote the item takes all the remaining data.
            const qsizetype close = m_data.indexOf('"', m_pos + 1);
            const qsizetype end = close < 0 ? m_data.size() : close;
            value = m_data.mid(m_pos + 1, end - m_pos - 1);
            // Anything between the closing quote and the next delimiter is dropped.
            m_pos = close < 0 ? end : close + 1;
            while (m_pos < m_data.size() && !isDelimiter(m_data.at(m_pos))) ++m_pos;
        } else {
            const qsizetype start = m_pos;
            while (m_pos < m_data.size() && !isDelimiter(m_data.at(m_pos))) ++m_pos;
            // Only unquoted items are trimmed; a quoted one keeps its outer blanks.
            value = m_data.mid(start, m_pos - start).trimmed();
        }
        skipDelimiter();
        // Scanning bytes before decoding cannot cut a character in two, because no byte of a
        // multi-byte UTF-8 character equals a comma, quote or line break.
        return QString::fromUtf8(value);
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool isDelimiter(char c) { return c == ',' || c == '\r' || c == '\n'; }
    // Takes exactly one delimiter, with CR LF counting as one. Two commas in a row therefore give
    // an empty item between them instead of being merged.
    void skipDelimiter() {
        if (m_pos >= m_data.size()) return;
        if (m_data.at(m_pos) == ',') {
            ++m_pos;
        } else {
            if (m_data.at(m_pos) == '\r') ++m_pos;
            if (m_pos < m_data.size() && m_data.at(m_pos) == '\n') ++m_pos;
        }
    }

    QByteArray m_data;
    qsizetype m_pos = 0;
};

}

cFileAssociations::cFileAssociations()
    : cObject(QStringLiteral("cFileAssociations"), InstanciationLine),
      assoTable(std::make_unique<StringDict>(CompareMode::Text)),
      auxTable(std::make_unique<StringDict>(CompareMode::Text)),
      regTable(std::make_unique<StringDict>(CompareMode::Text)) {}

cFileAssociations::~cFileAssociations() {
    assoTable.reset();
    auxTable.reset();
    regTable.reset();
}

// Afterwards the lookups answer as for an unlisted extension, since they test for a missing table.
// The filling methods do not test, so none of them may run after this.
void cFileAssociations::clearClass() {
    assoTable.reset();
    auxTable.reset();
    regTable.reset();
    auxLines.clear();
}

qint32 cFileAssociations::countAssociations() const { return assoTable ? qint32(assoTable->count()) : 0; }

QString cFileAssociations::getAsso(const QString& ext) const {
    if (ext.isEmpty() || !assoTable) return QStringLiteral("Unknown");
    const QString key = ext.toLower();
    return assoTable->exists(key) ? assoTable->value(key) : QStringLiteral("Unknown");
}

QString cFileAssociations::getAuxAsso(const QString& ext) const {
    if (ext.isEmpty() || !auxTable) return QString();
    return auxTable->value(ext.toLower());
}

// The extension is passed on as written; the table compares text without case, so ".TXT" finds
// ".txt".
QString cFileAssociations::regId(const QString& ext) const {
    if (ext.isEmpty() || !regTable) return QString();
    return regTable->value(ext);
}

QString cFileAssociations::s_resourceFolder;

void cFileAssociations::resourceFolder(const QString& folder) { s_resourceFolder = folder; }

// Writes the resource to the path that doCommonFiles then reads, either through the resource
// object or, with a folder set, as a copy of the file with the upper-case name ("filetypes"
// becomes FILETYPES).
void cFileAssociations::resourceMakeFile(const QString& name) {
    if (s_resourceFolder.isEmpty()) {
        if (!ProcessContext::res())
            throw AppError::of(91, QStringLiteral("cFileAssociations"));
        ProcessContext::res()->resourceMakeFile(name);
        return;
    }
    const QString target = cResource::resourceFilePath();
    // QFile::copy does not overwrite, so a file left from an earlier run would make the copy fail.
    QFile::remove(target);
    if (!QFile::copy(s_resourceFolder + QLatin1Char('/') + name.toUpper(), target))
        throw AppError::of(ErrorNumbers::FileNotFound, QStringLiteral("cFileAssociations"));
}

void cFileAssociations::resourceKillFile() {
    if (ProcessContext::res() && s_resourceFolder.isEmpty()) ProcessContext::res()->resourceKillFile();
    else QFile::remove(cResource::resourceFilePath());
}

void cFileAssociations::doCommonFiles() {
    Proc p(className() + QStringLiteral("doCommonFiles"));
    if (AppState::exitFlag) return;
    if (!p.step(1, [&] { resourceMakeFile(QStringLiteral("filetypes")); })) return;
    QByteArray data;
    // A table its file could not be written for (the failure was shown) is done without.
    if (!QFile::exists(cResource::resourceFilePath()) && ProcessContext::res() && ProcessContext::res()->toldWriteError() != 0) return;
    if (!p.step(2, [&] {
            QFile f(cResource::resourceFilePath());
            if (!f.open(QIODevice::ReadOnly))
                throw AppError::of(f.exists() ? ErrorNumbers::PathFileAccess : ErrorNumbers::FileNotFound, className());
            data = f.readAll();
        }))
        return;
    FileTypesReader::Reader reader(std::move(data));
    while (!reader.atEnd() && !AppState::exitFlag) {
        if (!p.step(3, [&] {
                // The extension and the description are read in separate statements because each
                // call moves the reader on; their order must match the record.
                const QString ext = reader.item();
                // A description is one line wherever it shows: a grid cell, an export field.
                const QString desc = reader.item().simplified();
                addToAsso(ext.toLower(), desc);
            }))
            return;
    }
    // A loop cut short by the exit flag comes here too, not only one that read all the records.
    p.step(4, [&] { resourceKillFile(); });
}

void cFileAssociations::addToAsso(const QString& ext, const QString& desc) {
    // A registered name wins over FILETYPES. Otherwise the first description goes into the common
    // table and stays there, and later ones go to addToAux.
    if (regId(ext).isEmpty()) {
        if (assoTable->exists(ext)) addToAux(ext, desc);
        else assoTable->add(ext, desc);
    }
    DoEvents();
}

// Keeps a repeated extension in two forms, a list and a joined text. If ".abc" has Alpha and Beta
// arrives, the list is Alpha, Beta and the text "[...] Alpha; Beta"; a third, Gamma, extends the
// text to "[...] Alpha; Beta; Gamma".
void cFileAssociations::addToAux(const QString& ext, const QString& desc) {
    // Errors here are ignored: each statement goes on after a failing one.
    const auto ignoring = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception&) {
        }
    };
    const QString key = ext.toLower();
    QStringList& lines = auxLines[key];
    // The first description sits only in the common table, so it is copied in ahead of the second
    // one; without it the list would not match the joined text.
    if (lines.isEmpty()) lines << getAsso(key);
    lines << desc;
    if (!auxTable->exists(key)) {
        ignoring([&] { auxTable->add(key, QStringLiteral("[...] ") + getAsso(key) + kTypeSeparator + desc); });
    } else {
        auto builder = std::make_unique<cString>();
        ignoring([&] { builder->regClass(QStringLiteral("auxdesc"), className() + QStringLiteral("addToAux")); });
        // The old text has to be read before its key is removed below.
        ignoring([&] { builder->append(getAuxAsso(key)); });
        ignoring([&] { builder->append(kTypeSeparator); });
        ignoring([&] { builder->append(desc); });
        ignoring([&] { auxTable->remove(key); });
        ignoring([&] { auxTable->add(key, builder->finalString()); });
    }
    DoEvents();
}

// Looks for the list whose joined form equals the text and breaks it at the true borders. "A; B"
// and "C" join to "A; B; C" and come back as two lines, where the plain replacement at the end
// would give three. That replacement serves texts no list matches.
QString cFileAssociations::definitionLines(QString joined) {
    if (const cFileAssociations* tables = ProcessContext::fileAssociations())
        for (const QStringList& lines : tables->auxLines)
            if (lines.join(kTypeSeparator) == joined) return lines.join(QLatin1String("\r\n"));
    return joined.replace(kTypeSeparator, QLatin1String("\r\n"));
}

void cFileAssociations::addToRegId(const QString& ext, const QString& typeName) { regTable->set(ext.toLower(), typeName); }

QString cFileAssociations::shellTypeName(const QString& ext) const {
    if (ext.isEmpty()) return QString();
    static const QMimeDatabase db;
    // The "x" only makes a file name out of the extension. MatchExtension judges by name alone, so
    // no such file needs to exist. The default type means that nothing matched and gives an empty
    // text.
    const QMimeType type = db.mimeTypeForFile(QStringLiteral("x") + ext, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.comment() : QString();
}

void cFileAssociations::forEachRegisteredExtension(const std::function<void(const QString&)>& fn) {
    // Only "*.ext" globs make an extension key: no wildcard and no inner dot.
    static const QRegularExpression simpleGlob(QStringLiteral("^\\*(\\.[^*?\\[\\]./\\\\]+)$"));
    static const QMimeDatabase db;
    const QStringList types = DesktopApps::declaredMimeTypes(DoEvents);
    for (const QString& name : types) {
        DoEvents();
        const QMimeType type = db.mimeTypeForName(name);
        if (!type.isValid()) continue;
        const QStringList globs = type.globPatterns();
        for (const QString& glob : globs) {
            // "*.txt" passes and yields ".txt" with its dot; "*.tar.gz" and "README*" do not pass.
            // An extension declared by several types reaches fn once for each of them.
            const QRegularExpressionMatch m = simpleGlob.match(glob);
            if (m.hasMatch()) fn(m.captured(1).toLower());
        }
    }
}

void cFileAssociations::enumRegData() {
    forEachRegisteredExtension([this](const QString& ext) {
        // The name is looked up from the extension, not taken from the type that declared it, so
        // an extension met several times gets the same name each time.
        const QString name = shellTypeName(ext);
        if (!name.isEmpty()) addToRegId(ext, name);
    });
}

void cFileAssociations::GetRegData() {
    // Any failure ends the enumeration quietly; what was stored stays.
    try {
        enumRegData();
    } catch (const std::exception&) {
    }
}

// Fills the common table directly. If doCommonFiles runs afterwards, its descriptions for these
// extensions count as repeats and go to the extra table.
void cFileAssociations::GetAssociatedFiles() {
    try {
        forEachRegisteredExtension([this](const QString& ext) {
            const QString name = shellTypeName(ext);
            if (!name.isEmpty()) assoTable->set(ext, name);
        });
    } catch (const std::exception&) {
    }
}
