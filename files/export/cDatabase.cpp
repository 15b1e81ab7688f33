#include "files/export/cDatabase.h"
#include "platform/AtomicFile.h"
#include <QFile>
#include <sqlite3.h>
#include <cmath>
#include <cstdio>
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "platform/DialogService.h"

namespace cDatabaseParts {

QString quotedIdentifier(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

const char* columnType(const QString& type) {
    if (type == QLatin1String("STRING")) return "TEXT";
    if (type == QLatin1String("DATEVAL")) return "REAL";
    if (type == QLatin1String("LONG")) return "INTEGER";
    if (type == QLatin1String("CURRENCY")) return "NUMERIC";
    if (type == QLatin1String("BOOLEAN")) return "INTEGER";
    return nullptr;
}

AppError typeMismatch(const QString& text) { return AppError(13, QStringLiteral("Type mismatch"), text); }

// Binds one cell by its field type; a value that the type cannot take raises error 13.
void bindCell(sqlite3_stmt* st, int slot, const QString& type, const QString& cell) {
    const QString t = cell.trimmed();
    if (type == QLatin1String("STRING")) {
        const QByteArray b = cell.toUtf8();
        sqlite3_bind_text(st, slot, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return;
    }
    if (t.isEmpty()) {
        sqlite3_bind_int(st, slot, 0);
        return;
    }
    if (type == QLatin1String("DATEVAL")) {
        bool ok = false;
        const double days = Format::parseDate(t, &ok);
        sqlite3_bind_double(st, slot, ok ? days : 0.0);
    } else if (type == QLatin1String("CURRENCY")) {
        if (!VbConvert::IsNumeric(t)) throw typeMismatch(cell);
        const double v = VbConvert::CCur(t);
        if (v == std::floor(v) && std::fabs(v) < 9.2e18) sqlite3_bind_int64(st, slot, static_cast<sqlite3_int64>(v));
        else sqlite3_bind_double(st, slot, v);
    } else if (type == QLatin1String("LONG")) {
        try {
            sqlite3_bind_int(st, slot, VbConvert::CLng(t));
        } catch (const AppError&) {
            throw typeMismatch(cell);
        }
    } else if (type == QLatin1String("BOOLEAN")) {
        try {
            sqlite3_bind_int(st, slot, VbConvert::CBool(t) ? -1 : 0);
        } catch (const AppError&) {
            throw typeMismatch(cell);
        }
    }
}

class Statement {
public:
    Statement(sqlite3* db, const QString& sql) {
        const QByteArray s = sql.toUtf8();
        if (sqlite3_prepare_v2(db, s.constData(), -1, &m_st, nullptr) != SQLITE_OK)
            throw AppError(5, QString::fromUtf8(sqlite3_errmsg(db)), sql);
    }
    ~Statement() { sqlite3_finalize(m_st); }
    Statement(const Statement&) = delete;  // finalized once
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_st; }

private:
    sqlite3_stmt* m_st = nullptr;
};

void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw AppError(5, QString::fromUtf8(sqlite3_errmsg(db)), QString::fromLatin1(sql));
}

}  // namespace cDatabaseParts
using namespace cDatabaseParts;

cDatabase::cDatabase() : cObject(QStringLiteral("cDatabase")) {}

cDatabase::~cDatabase() { closeDatabase(); }

QString cDatabase::databasePath() { return AppState::sub(QStringLiteral("Exports")) + QStringLiteral("/KavrixExport.db"); }

bool cDatabase::open(const QString& file) {
    const QByteArray name = QFile::encodeName(file);
    const int flags = SQLITE_OPEN_READWRITE | (m_temp ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) == SQLITE_OK &&
        sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    closeDatabase();
    DialogService::instance().msgBox(StringTable::text(667), Vb::vbCritical, QString::fromLatin1(AppState::appTitle));
    return false;
}

bool cDatabase::createDatabase() {
    traceLine(className() + QStringLiteral("createDatabase"));
    const QString path = databasePath();
    if (QFile::exists(path)) {
        const QString crlf = QStringLiteral("\r\n");
        const int answer = DialogService::instance().msgBox(
            QStringLiteral("Database: ") + path + QStringLiteral(" Already Exists!") + crlf + crlf +
                QStringLiteral("Select YES to Use This Database") + crlf + QStringLiteral("Select NO to Erase Existing Database") +
                crlf + QStringLiteral("Select CANCEL to Abort Export to Database"),
            Vb::vbYesNoCancel | Vb::vbExclamation, QString::fromLatin1(AppState::appTitle));
        if (answer == Vb::vbCancel) return false;
        if (answer == Vb::vbYes) return open(path);
    }
    m_temp = std::make_unique<AtomicFile>(QFile::encodeName(path), true);
    if (m_temp->create() != 0) {
        m_temp.reset();
        DialogService::instance().msgBox(StringTable::text(667), Vb::vbCritical, QString::fromLatin1(AppState::appTitle));
        return false;
    }
    return open(QFile::decodeName(m_temp->temporary()));
}

// FileTable, else the first free FileTablevN; names compare without case.
QString cDatabase::freeTableName() {
    Statement taken(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE lower(name) = lower(?1)"));
    for (int i = 0;; ++i) {
        const QString candidate = i == 0 ? QStringLiteral("FileTable") : QStringLiteral("FileTablev") + QString::number(i + 1);
        const QByteArray c = candidate.toUtf8();
        sqlite3_reset(taken.get());
        sqlite3_bind_text(taken.get(), 1, c.constData(), static_cast<int>(c.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(taken.get()) != SQLITE_ROW) return candidate;
    }
}

bool cDatabase::passDataArray(const std::vector<QStringList>& data, const QStringList& names, const QStringList& types,
                              const std::function<void(const QString&)>& status) {
    Proc p(className() + QStringLiteral("passDataArray"));
    if (!m_db || data.empty()) return false;
    const QString title = QString::fromLatin1(AppState::appTitle);
    // Columns by header, each taking the type of the field of that name.
    QStringList columns;
    QStringList columnTypes;
    std::vector<int> dataColumns;
    for (int c = 0; c < data.front().size(); ++c) {
        const QString header = data.front()[c];
        for (int f = 0; f < names.size(); ++f)
            if (names[f].compare(header, Qt::CaseInsensitive) == 0 && columnType(types.value(f))) {
                QString column = header;
                column.remove(QLatin1Char('.'));
                columns.append(quotedIdentifier(column) + QLatin1Char(' ') + QLatin1String(columnType(types[f])));
                columnTypes.append(types[f]);
                dataColumns.push_back(c);
                break;
            }
    }
    bool created = false;
    try {
        m_table = freeTableName();
        exec(m_db, "BEGIN");
        exec(m_db, (QStringLiteral("CREATE TABLE ") + quotedIdentifier(m_table) + QStringLiteral(" (") +
                    columns.join(QStringLiteral(", ")) + QLatin1Char(')'))
                       .toUtf8()
                       .constData());
        created = true;
    } catch (const AppError&) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (!created) {
        DialogService::instance().msgBox(
            QStringLiteral("An error occured while trying to create the output table in the target database."),
            Vb::vbCritical, title);
        return false;
    }
    QStringList slots;
    for (size_t i = 0; i < dataColumns.size(); ++i) slots.append(QLatin1Char('?') + QString::number(i + 1));
    std::unique_ptr<Statement> insert;
    bool ok = p.step(1, [&] {
        insert = std::make_unique<Statement>(m_db, QStringLiteral("INSERT INTO ") + quotedIdentifier(m_table) +
                                                       QStringLiteral(" VALUES (") + slots.join(QLatin1Char(',')) +
                                                       QLatin1Char(')'));
    });
    for (size_t r = 1; ok && insert && r < data.size(); ++r) {
        if (r % 500 == 0 && status) status(QStringLiteral("Exported ") + Format::thousands(static_cast<qint64>(r)) + QStringLiteral(" Rows"));
        p.keys(QStringLiteral("Row=") + QString::number(r));
        bool stored = false;
        // Ignore leaves the row out; Abort ends the export with nothing committed.
        ok = p.step(2, [&] {
            sqlite3_stmt* st = insert->get();
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            for (size_t i = 0; i < dataColumns.size(); ++i)
                bindCell(st, static_cast<int>(i + 1), columnTypes[static_cast<int>(i)], data[r].value(dataColumns[i]));
            if (sqlite3_step(st) != SQLITE_DONE) throw AppError(5, QString::fromUtf8(sqlite3_errmsg(m_db)));
            stored = true;
        });
        if (p.left()) ok = false;
        (void)stored;
    }
    insert.reset();
    if (!ok || !p.step(3, [&] { exec(m_db, "COMMIT"); })) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        closeDatabase();
        return false;
    }
    sqlite3_close(m_db);
    m_db = nullptr;
    if (m_temp) {
        if (m_temp->commit() != 0) {
            closeDatabase();
            DialogService::instance().msgBox(QStringLiteral("The file: ") + databasePath() +
                                                 QStringLiteral(" is in use.  This operation cannot continue until it is closed."),
                                             Vb::vbOKOnly, title);
            return false;
        }
        m_temp.reset();
    }
    return true;
}

void cDatabase::closeDatabase() {
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    m_temp.reset();  // a database never finished goes
}
