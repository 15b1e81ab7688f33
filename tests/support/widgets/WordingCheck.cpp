#include "WordingCheck.h"
#include "platform/DialogService.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace WordingCheck {
namespace {

// Names of Windows facilities, programs and formats that have another name on Linux, as a user
// would meet them in a caption or a message.
const QList<QRegularExpression>& terms() {
    static const QList<QRegularExpression> list = [] {
        const char* const patterns[] = {
            // Windows the system, not the program's own windows ("Information Windows").
            "(?<!Information )(?<!All )(?<!Open )(?<!Other )\\bWindows\\b",
            "\\bWin(?:NT|32|2K|XP|9[58])\\b",
            "\\bNTFS\\b",
            "\\bNT ?4\\b",
            "\\bNT (?:Owner|File System)",
            "\\b[Rr]egistry\\b",
            "\\b[Rr]egistered Shared\\b",
            "\\bDLLs?\\b",
            "\\bMy (?:Documents|Music|Videos?|Pictures|Computer|Network Places)\\b",
            "\\bRecycle Bin\\b",
            "\\bProgram Files\\b",
            "\\bQui(?:k|ck) ?View\\b",
            "\\b[Mm]apped (?:[Dd]rive|to local)",
            "\\b[Dd]rive [Ll]etters?\\b",
            "\\b[Dd]rive [A-Z]:",
            "(?:^|[\\s\"'(])[A-Z]:\\\\",  // a drive root such as C:\ (not a bare "A:" in a list)
            "\\bMicrosoft (?:Windows|Access)\\b",
            "\\bControl Panel\\b",
            "\\bTask Manager\\b",
            "\\bInternet Explorer\\b",
            "\\bTemporary Internet Files\\b",
            "\\.(?:zip|ZIP|cab|CAB)\\\\",  // an archive member's folder shown with a backslash
            // The volume facts of NTFS and DoubleSpace that a Linux volume has under other names.
            "\\bDoubleSpaced?\\b",
            "\\breparse points?\\b",
            "\\bobject IDs?\\b",
            "\\bnamed streams?\\b",
            "\\b[Ss]ectors per cluster\\b",
            "^\\s*Clusters:",
        };
        QList<QRegularExpression> out;
        for (const char* p : patterns) out << QRegularExpression(QString::fromLatin1(p));
        return out;
    }();
    return list;
}

// A list of extensions, which are patterns ("DLL OCX", "TMP TEMP ~* ~*.*").
bool extensionList(const QString& text) {
    static const QRegularExpression extensions(QStringLiteral("^[A-Z0-9~*.]+(?: [A-Z0-9~*.]+)+$"));
    return extensions.match(text.trimmed()).hasMatch();
}

// The extensions of a file type: a list, or one ("EXE"); a word of digits alone is a number.
bool typeExtensions(const QString& text) {
    static const QRegularExpression word(QStringLiteral("^[A-Z0-9~*.]*[A-Z~*][A-Z0-9~*.]*$"));
    const QStringList words = text.trimmed().split(QLatin1Char(' '));
    return std::all_of(words.begin(), words.end(), [](const QString& w) { return word.match(w).hasMatch(); });
}

// Texts the Linux system itself gives: the file-type names of the MIME database ("Windows icon"
// is the name of a format this system reads) and lists of extensions, which are patterns.
bool systemText(const QString& text) {
    static const QSet<QString> comments = [] {
        QSet<QString> out;
        for (const QMimeType& t : QMimeDatabase().allMimeTypes()) out.insert(t.comment());
        return out;
    }();
    return comments.contains(text) || extensionList(text);
}

QString nameOf(const QWidget* w) {
    QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QVariant index = w->property("Index");
    if (index.isValid()) n += QLatin1Char('(') + index.toString() + QLatin1Char(')');
    return n;
}

QString plain(const QString& text, bool rich) {
    QString out = rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    // A mnemonic marker is not drawn.
    out.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    out.remove(QLatin1Char('&'));
    out.replace(QChar(0xE000), QLatin1Char('&'));
    return out;
}

struct Walk {
    QString windowName;
    QStringList out;

    void text(const QWidget* w, const QString& what, const QString& shown) {
        if (shown.trimmed().isEmpty()) return;
        for (const QString& term : windowsTerms(shown)) {
            QString t = shown.simplified();
            if (t.size() > 160) t = t.left(157) + QStringLiteral("...");
            out << windowName + QStringLiteral(": ") + nameOf(w) + QLatin1Char(' ') + what + QStringLiteral(" names \"") + term +
                       QStringLiteral("\": \"") + t + QLatin1Char('"');
        }
    }

    void menu(const QWidget* owner, const QMenu* m) {
        for (const QAction* a : m->actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            text(owner, QStringLiteral("menu item"), plain(a->text(), false));
            if (a->menu()) menu(owner, a->menu());
        }
    }

    // Every row of a list or table; a tree's rows where it is expanded (a folder tree's unopened
    // branches are not read).
    void items(const QAbstractItemView* v) {
        const QAbstractItemModel* m = v->model();
        if (!m) return;
        const auto* tree = qobject_cast<const QTreeView*>(v);
        const int cols = std::min(m->columnCount(v->rootIndex()), 64);
        if (auto* t = qobject_cast<const QTableView*>(v); t && t->horizontalHeader()->isVisible())
            for (int c = 0; c < cols; ++c)
                if (!t->isColumnHidden(c)) text(v, QStringLiteral("heading"), m->headerData(c, Qt::Horizontal).toString());
        int budget = 20000;
        std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
            const int n = m->rowCount(parent);
            for (int r = 0; r < n && budget > 0; ++r) {
                for (int c = 0; c < cols && budget > 0; ++c, --budget) {
                    const QModelIndex i = m->index(r, c, parent);
                    const QString shown = i.data(Qt::DisplayRole).toString();
                    // A name beside its list of extensions names a kind of file ("Program Files"
                    // beside "EXE"), not a folder of Windows.
                    const bool typeName = c + 1 < cols && typeExtensions(m->index(r, c + 1, parent).data(Qt::DisplayRole).toString());
                    if (!typeName && !systemText(shown)) text(v, QStringLiteral("cell"), shown);
                }
                const QModelIndex first = m->index(r, 0, parent);
                if (tree && tree->isExpanded(first)) rows(first);
            }
        };
        rows(v->rootIndex());
    }

    void widget(QWidget* w) {
        text(w, QStringLiteral("tool tip"), plain(w->toolTip(), Qt::mightBeRichText(w->toolTip())));
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text(w, QStringLiteral("caption"), plain(b->text(), false));
        else if (auto* l = qobject_cast<QLabel*>(w))
            text(w, QStringLiteral("caption"), plain(l->text(), l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))));
        else if (auto* g = qobject_cast<QGroupBox*>(w)) text(w, QStringLiteral("title"), plain(g->title(), false));
        else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            text(w, QStringLiteral("text"), e->text());
            text(w, QStringLiteral("placeholder"), e->placeholderText());
        } else if (auto* te = qobject_cast<QTextEdit*>(w)) text(w, QStringLiteral("text"), te->toPlainText());
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) text(w, QStringLiteral("text"), pe->toPlainText());
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i) text(w, QStringLiteral("entry"), c->itemText(i));
        } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tb->count(); ++i) {
                if (!tb->isTabVisible(i)) continue;
                text(w, QStringLiteral("tab"), plain(tb->tabText(i), false));
                text(w, QStringLiteral("tab tool tip"), tb->tabToolTip(i));
            }
        } else if (auto* mb = qobject_cast<QMenuBar*>(w)) {
            for (const QAction* a : mb->actions()) {
                if (!a->isVisible()) continue;
                text(w, QStringLiteral("menu"), plain(a->text(), false));
                if (a->menu()) menu(w, a->menu());
            }
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && !qobject_cast<QHeaderView*>(w)) {
            items(v);
        }
        for (QObject* o : w->children())
            if (auto* kid = qobject_cast<QWidget*>(o); kid && !kid->isWindow() && kid->isVisible()) widget(kid);
    }
};

}  // namespace

QStringList windowsTerms(const QString& text) {
    QStringList found;
    for (const QRegularExpression& re : terms()) {
        const QRegularExpressionMatch m = re.match(text);
        if (m.hasMatch()) found << m.captured(0).trimmed();
    }
    return found;
}

QStringList offences(QWidget* window, const QString& windowName) {
    Walk walk{windowName, {}};
    walk.text(window, QStringLiteral("title"), window->windowTitle());
    walk.widget(window);
    walk.out.removeDuplicates();
    return walk.out;
}

QStringList boxes(const QString& windowName, qsizetype& seen) {
    const QStringList& history = DialogService::instance().history();
    if (seen > history.size()) seen = 0;  // the history was cleared meanwhile
    QStringList out;
    for (; seen < history.size(); ++seen) {
        // KIND, title, buttons, text, answer: the title and the text are read.
        const QStringList f = history.at(seen).split(QLatin1Char('\t'));
        QString shown = f.value(1) + QLatin1Char(' ') + f.value(3);
        shown.replace(QLatin1String("\\n"), QLatin1String(" "));
        for (const QString& term : windowsTerms(shown))
            out << windowName + QStringLiteral(": box names \"") + term + QStringLiteral("\": \"") + shown.simplified().left(160) + QLatin1Char('"');
    }
    out.removeDuplicates();
    return out;
}

}
