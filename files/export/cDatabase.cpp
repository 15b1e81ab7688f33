/*
 * Turns rows of cell text into a typed table of a SQLite database held in memory, then writes the
 * whole database image over the export file. createDatabase must come first: it opens the memory
 * connection and, if the user keeps the old file, copies that in. passDataArray picks the columns,
 * has the table filled within one transaction, writes the image through ExportOutput and closes
 * the connection, so another export needs createDatabase again. Errors are thrown by the helpers
 * and answered in the Proc steps, one for each row's values and one for the table as a whole.
 */
#include "files/export/cDatabase.h"
#include <QFile>
#include <sqlite3.h>
#include <cmath>
#include <memory>
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "files/export/ExportOutput.h"
#include "platform/ErrorNumbers.h"
#include "platform/DialogService.h"

namespace cDatabaseParts {

// Doubling the inner quotes keeps a name from ending its own quoting: a"b becomes "a""b".
QString quotedIdentifier(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Null means the type cannot be stored, and passDataArray then makes no column for the field.
// DATEVAL is REAL because bindCell stores a date as a number of days.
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
    // Only the other types read the trimmed text; a STRING cell keeps its outer blanks.
    const QString t = cell.trimmed();
    if (type == QLatin1String("STRING")) {
        const QByteArray b = cell.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because b is gone before the
        // statement is stepped.
        sqlite3_bind_text(st, slot, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return;
    }
    // A blank cell of a type other than STRING is stored as 0, not as NULL.
    if (t.isEmpty()) {
        sqlite3_bind_int(st, slot, 0);
        return;
    }
    if (type == QLatin1String("DATEVAL")) {
        // Text that is no date is stored as 0.0 and raises nothing, unlike the number and Boolean
        // types below.
        bool ok = false;
        const double days = Format::parseDate(t, &ok);
        sqlite3_bind_double(st, slot, ok ? days : 0.0);
    } else if (type == QLatin1String("CURRENCY")) {
        if (!VbConvert::IsNumeric(t)) throw typeMismatch(cell);
        const double v = VbConvert::CCur(t);
        // Whole amounts go in as integers, others as doubles: 1250.00 is bound as 1250, 12.5 as
        // 12.5. The limit lies just under the largest 64-bit integer, about 9.22e18, so the cast
        // cannot overflow.
        if (v == std::floor(v) && std::fabs(v) < 9.2e18) sqlite3_bind_int64(st, slot, static_cast<sqlite3_int64>(v));
        else sqlite3_bind_double(st, slot, v);
    } else if (type == QLatin1String("LONG")) {
        try {
            sqlite3_bind_int(st, slot, VbConvert::CLng(t));
        } catch (const AppError&) {
            // Whatever reason the conversion gave, the row's box reports error 13 with the
            // untrimmed cell.
            throw typeMismatch(cell);
        }
    } else if (type == QLatin1String("BOOLEAN")) {
        try {
            // True is stored as -1 and False as 0, so a query for 1 finds no true rows.
            sqlite3_bind_int(st, slot, VbConvert::CBool(t) ? -1 : 0);
        } catch (const AppError&) {
            throw typeMismatch(cell);
        }
    }
}

// Owns one prepared statement. It must be gone before closeDatabase runs, since sqlite3_close
// refuses a connection that still has statements; fillTable and freeTableName keep theirs local
// for that.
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

// A failure of the database itself, which no answer to a row's box could mend.
AppError databaseError(sqlite3* db, const QString& source) {
    // Both the code and the message describe the connection's latest call, so build this error
    // before making another call on db, a rollback included.
    if (sqlite3_errcode(db) == SQLITE_NOMEM) return AppError::of(ErrorNumbers::OutOfMemory, source);
    return AppError(5, QString::fromUtf8(sqlite3_errmsg(db)), source);
}

void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw databaseError(db, QString::fromLatin1(sql));
}

void rollback(sqlite3* db) {
    // Autocommit is off only inside a transaction. SQLite ends the transaction itself after some
    // errors, and a ROLLBACK would then fail for want of one.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// The bytes sqlite3_serialize hands over, freed its way.
struct SqliteFree {
    void operator()(unsigned char* bytes) const { sqlite3_free(bytes); }
};

void cannotUse() {
    DialogService::instance().msgBox(StringTable::text(667), Vb::vbCritical, QString::fromLatin1(AppState::appTitle));
}

}  // namespace cDatabaseParts
using namespace cDatabaseParts;

cDatabase::cDatabase() : cObject(QStringLiteral("cDatabase"), InstanciationLine) {}

cDatabase::~cDatabase() { closeDatabase(); }

QString cDatabase::databasePath() { return AppState::sub(QStringLiteral("Exports")) + QStringLiteral("/KavrixExport.db"); }

// After true, m_db is an open memory database, empty or holding the kept tables. Cancel returns
// before anything is opened or closed.
bool cDatabase::createDatabase() {
    traceLine(className() + QStringLiteral("createDatabase"));
    const QString path = databasePath();
    bool keep = false;
    if (QFile::exists(path)) {
        const QString crlf = QStringLiteral("\r\n");
        const int answer = DialogService::instance().msgBox(
            QStringLiteral("Database: ") + path + QStringLiteral(" Already Exists!") + crlf + crlf +
                QStringLiteral("Select YES to Use This Database") + crlf + QStringLiteral("Select NO to Erase Existing Database") +
                crlf + QStringLiteral("Select CANCEL to Abort Export to Database"),
            Vb::vbYesNoCancel | Vb::vbExclamation, QString::fromLatin1(AppState::appTitle));
        if (answer == Vb::vbCancel) return false;
        // No replaces the file only once the new one is complete.
        keep = answer == Vb::vbYes;
    }
    // A connection left from an earlier call would be lost when m_db is overwritten below.
    closeDatabase();
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open usually still hands back a handle, which has to be closed.
        closeDatabase();
        cannotUse();
        return false;
    }
    if (!keep) return true;
    // The kept database is copied in: the file itself is only ever replaced whole.
    sqlite3* existing = nullptr;
    // Read-only and without the create flag, so looking at the old file can neither change it nor
    // make a new one.
    bool copied = sqlite3_open_v2(QFile::encodeName(path).constData(), &existing, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(m_db, "main", existing, "main");
        // A page count of -1 copies everything in one step. Only SQLITE_DONE means a full copy; a
        // busy or damaged file gives another code and counts as unusable.
        copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        // The backup is finished even after a failed step, as it holds on to both connections
        // until then.
        if (backup && sqlite3_backup_finish(backup) != SQLITE_OK) copied = false;
    }
    sqlite3_close(existing);
    if (copied) return true;
    closeDatabase();
    cannotUse();
    return false;
}

// FileTable, else the first free FileTablevN; names compare without case.
QString cDatabase::freeTableName() {
    Statement taken(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE lower(name) = lower(?1)"));
    for (int i = 0;; ++i) {
        // The suffix starts at 2: i = 0 gives FileTable, i = 1 gives FileTablev2.
        const QString candidate = i == 0 ? QStringLiteral("FileTable") : QStringLiteral("FileTablev") + QString::number(i + 1);
        const QByteArray c = candidate.toUtf8();
        // A statement that has been stepped must be reset before a new value can be bound to it.
        sqlite3_reset(taken.get());
        sqlite3_bind_text(taken.get(), 1, c.constData(), static_cast<int>(c.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(taken.get()) != SQLITE_ROW) return candidate;
    }
}

bool cDatabase::passDataArray(const std::vector<QStringList>& data, const QStringList& names, const QStringList& types,
                              const std::function<void(const QString&)>& status) {
    Proc p(className() + QStringLiteral("passDataArray"));
    if (!m_db || data.empty()) return false;
    // Columns by header, each taking the type of the field of that name.
    QStringList columns;
    QStringList columnTypes;
    std::vector<int> dataColumns;
    // The three lists grow together, and dataColumns remembers where each column sits in the data.
    // With headers Name, X, Size and no field called X, it holds 0 and 2. The first field that
    // matches and has a storable type wins.
    for (int c = 0; c < data.front().size(); ++c) {
        const QString header = data.front()[c];
        for (int f = 0; f < names.size(); ++f)
            if (names[f].compare(header, Qt::CaseInsensitive) == 0 && columnType(types.value(f))) {
                QString column = header;
                // Dots are dropped only after the header has been matched with its dots in place:
                // A.B is looked up as A.B and stored as AB.
                column.remove(QLatin1Char('.'));
                columns.append(quotedIdentifier(column) + QLatin1Char(' ') + QLatin1String(columnType(types[f])));
                columnTypes.append(types[f]);
                dataColumns.push_back(c);
                break;
            }
    }
    // One failure of the database or of the file is one box, whatever its answer: Retry builds
    // the table again, Ignore and Abort leave the file as it was.
    bool filled = false;
    p.step(2, [&] { filled = fillTable(data, columns, columnTypes, dataColumns, status); });
    bool written = false;
    // Nothing is written when the fill was stopped or the program is closing. The written flag is
    // set last, so a throw from writeFile leaves it false.
    if (filled && !AppState::exitFlag) p.step(3, [&] {
            writeFile();
            written = true;
        });
    closeDatabase();
    return written;
}

bool cDatabase::fillTable(const std::vector<QStringList>& data, const QStringList& columns, const QStringList& columnTypes,
                          const std::vector<int>& dataColumns, const std::function<void(const QString&)>& status) {
    // Outside the try block: if BEGIN fails there is no transaction to undo.
    exec(m_db, "BEGIN");
    try {
        m_table = freeTableName();
        const QByteArray create = (QStringLiteral("CREATE TABLE ") + quotedIdentifier(m_table) + QStringLiteral(" (") +
                                   columns.join(QStringLiteral(", ")) + QLatin1Char(')'))
                                      .toUtf8();
        // This failure shows its own message and returns false instead of throwing, so the
        // caller's step does not add a second box.
        if (sqlite3_exec(m_db, create.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            rollback(m_db);
            DialogService::instance().msgBox(
                QStringLiteral("An error occured while trying to create the output table in the target database."),
                Vb::vbCritical, QString::fromLatin1(AppState::appTitle));
            return false;
        }
        // Slots count from 1, as bindCell is called with i + 1: three columns give ?1,?2,?3.
        QStringList slots;
        for (size_t i = 0; i < dataColumns.size(); ++i) slots.append(QLatin1Char('?') + QString::number(i + 1));
        const QString sql = QStringLiteral("INSERT INTO ") + quotedIdentifier(m_table) + QStringLiteral(" VALUES (") +
                            slots.join(QLatin1Char(',')) + QLatin1Char(')');
        // Prepared once for all rows, and only now, because preparing fails while the table does
        // not exist.
        Statement insert(m_db, sql);
        sqlite3_stmt* st = insert.get();
        // A value its column refuses has a box of its own: Ignore leaves that row out.
        Proc rows = Proc::silent(className() + QStringLiteral("passDataArray"));
        // Row 0 holds the headers.
        for (size_t r = 1; r < data.size(); ++r) {
            if (r % 500 == 0 && status) status(QStringLiteral("Exported ") + Format::thousands(static_cast<qint64>(r)) + QStringLiteral(" Rows"));
            rows.keys(QStringLiteral("Row=") + QString::number(r));
            bool bound = false;
            const bool goOn = rows.step(2, [&] {
                // Clears what an earlier row, or a failed try at this one, left bound.
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
                for (size_t i = 0; i < dataColumns.size(); ++i)
                    bindCell(st, static_cast<int>(i + 1), columnTypes[static_cast<int>(i)], data[r].value(dataColumns[i]));
                bound = true;
            });
            // The row's box ended the run: the table and its earlier rows are undone together, and
            // false keeps the file from being written.
            if (!goOn || rows.left()) {
                sqlite3_reset(st);
                rollback(m_db);
                return false;
            }
            if (!bound) continue;
            // Raised outside the row's step, so it ends the whole fill and is answered in
            // passDataArray.
            if (sqlite3_step(st) != SQLITE_DONE) throw databaseError(m_db, sql);
        }
        // COMMIT fails while a writing statement is still in progress.
        sqlite3_reset(st);
        exec(m_db, "COMMIT");
        return true;
    } catch (...) {
        // Without this a second try would fail at BEGIN, inside the transaction still open.
        rollback(m_db);
        throw;
    }
}

// No question is asked here, since createDatabase has already put it. The old file stays until
// commit, and a failed write can be tried again because the memory database is still open.
void cDatabase::writeFile() {
    const QString path = databasePath();
    sqlite3_int64 size = 0;
    // With flags 0 SQLite allocates a copy of the image and sets size; the pointer frees it on
    // every way out.
    const std::unique_ptr<unsigned char, SqliteFree> bytes(sqlite3_serialize(m_db, "main", &size, 0));
    if (!bytes) throw AppError::of(ErrorNumbers::OutOfMemory, path);
    ExportOutput out(path);
    out.begin(false);
    out.write(QByteArrayView(reinterpret_cast<const char*>(bytes.get()), static_cast<qsizetype>(size)));
    out.commit();
}

// Clearing the pointer makes repeated calls harmless; passDataArray, clearClass and the destructor
// may all close the same object.
void cDatabase::closeDatabase() {
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}
