/*
 * Turns an XML document into a flat list of rows in document order, refusing it when it is too big
 * or its entities expand too far. Reading a path loads the bytes and hands them to the parser,
 * which weighs the declared entities before it makes a single streaming pass. A stack of frames
 * holds the open elements: one gets its row as soon as a child that is not text arrives, while a
 * leaf waits for its end tag, when its value is known. Rows gathered before a row or depth limit
 * are kept; a syntax error discards them.
 */
#include "files/formats/XmlOutline.h"
#include "platform/RegularFile.h"
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>
#include <vector>

namespace XmlOutlineParts {

QString cell(const QString& s) { return s.size() > XmlOutline::kMaxCell ? s.left(XmlOutline::kMaxCell) : s; }

struct Frame {
    QString tag;
    QString attributes;
    QString text;       // all character data, kept to the cell size
    int row = -1;       // its row once written
    bool sawChild = false;
    bool leaf = false;  // its first child was text: further element children get no rows
};

}  // namespace XmlOutlineParts
using namespace XmlOutlineParts;

// Measures entities by recursion with remembered results, without building the expanded text. With
// a = ten characters and b = "&a;&a;", b starts at its own 6 and gains 10 - 3 twice, giving 20;
// three uses of b then weigh 60.
qint64 XmlOutline::entityWeight(const QByteArray& bytes) {
    QXmlStreamReader r(bytes);
    QXmlStreamEntityDeclarations decls;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::DTD) {
            decls = r.entityDeclarations();
            break;
        }
        if (t == QXmlStreamReader::StartElement || r.hasError()) break;
    }
    if (decls.isEmpty()) return 0;
    QHash<QString, QString> values;
    for (const auto& d : decls)
        if (d.systemId().isEmpty() && d.publicId().isEmpty()) values.insert(d.name().toString(), d.value().toString());
    static const QRegularExpression ref(QStringLiteral("&([A-Za-z_:][A-Za-z0-9_:.-]*);"));
    QHash<QString, qint64> expanded;
    QHash<QString, int> visiting;
    bool loop = false;
    std::function<qint64(const QString&)> length = [&](const QString& name) -> qint64 {
        if (auto it = expanded.find(name); it != expanded.end()) return *it;
        // Meeting a name that is still being measured means the entities form a loop, which has no
        // finite length.
        if (visiting.value(name)) {
            loop = true;
            return 0;
        }
        const auto v = values.find(name);
        if (v == values.end()) return 0;
        visiting[name] = 1;
        qint64 n = v->size();
        for (auto m = ref.globalMatch(*v); m.hasNext();) {
            const auto hit = m.next();
            n += length(hit.captured(1)) - hit.capturedLength();
            if (n > kMaxExpansion * 1000) break;  // far past any bound already
        }
        visiting[name] = 0;
        expanded.insert(name, n);
        return n;
    };
    // Uses in the document after its type declaration.
    const qsizetype body = qMax<qsizetype>(0, bytes.indexOf("]>"));
    const QString text = QString::fromUtf8(bytes.mid(body));
    qint64 weight = 0;
    for (auto m = ref.globalMatch(text); m.hasNext();) {
        const QString name = m.next().captured(1);
        if (!values.contains(name)) continue;
        weight += length(name);
        if (loop) return -1;
        if (weight > kMaxExpansion) break;
    }
    return loop ? -1 : weight;
}

XmlOutline XmlOutline::read(const QString& path) {
    XmlOutline out;
    RegularFile fd;
    struct stat st {};
    if (RegularFile::open(path, fd, &st) != 0) {
        out.note = Note::Unreadable;
        return out;
    }
    if (st.st_size > kMaxBytes) {
        out.note = Note::TooLarge;
        return out;
    }
    // The size is that at open time; a file that shrank since gives fewer bytes, and the resize
    // below drops the uninitialised tail.
    QByteArray bytes(st.st_size, Qt::Uninitialized);
    const qsizetype got = RegularFile::readAt(fd.get(), bytes.data(), bytes.size(), 0);
    if (got < 0) {
        out.note = Note::Unreadable;
        return out;
    }
    bytes.resize(got);
    return parse(bytes);
}

XmlOutline XmlOutline::parse(const QByteArray& bytes) {
    XmlOutline out;
    const qint64 weight = entityWeight(bytes);
    if (weight < 0 || weight > kMaxExpansion) {
        out.note = Note::Entities;
        return out;
    }
    QXmlStreamReader r(bytes);
    std::vector<Frame> stack;
    int skipDepth = 0;  // element children of a leaf, not shown
    bool stopped = false;
    auto addRow = [&](const QString& tag, const QString& value, int level, bool leaf) {
        if (out.rows.size() >= kMaxRows) {
            out.note = Note::TooManyRows;
            stopped = true;
            return -1;
        }
        out.rows.append(Row{cell(tag), cell(value), level, leaf});
        return int(out.rows.size() - 1);
    };
    // A child of the top frame arrives: the frame's own row goes first unless it is a leaf.
    auto childArrives = [&](bool isText) {
        if (stack.empty()) return;
        Frame& f = stack.back();
        if (f.sawChild) return;
        f.sawChild = true;
        if (isText) f.leaf = true;
        else f.row = addRow(f.tag, QString(), int(stack.size() - 1), false);
    };
    auto addText = [&](const QString& s) {
        // Every open frame collects the text, so a leaf also gets that of its unshown element
        // children: "a ", a child holding "c", then " d" give the one value "a c d". A frame takes
        // no more once it holds 8,192 characters; cell() makes the final cut.
        for (Frame& f : stack)
            if (f.text.size() < kMaxCell * 2) f.text += s.left(kMaxCell * 2);
    };
    while (!r.atEnd() && !stopped) {
        const auto t = r.readNext();
        switch (t) {
        case QXmlStreamReader::StartElement: {
            // Below a leaf only the depth is counted, so that the matching end tags leave the
            // stack alone.
            if (skipDepth > 0 || (!stack.empty() && stack.back().leaf)) {
                ++skipDepth;
                break;
            }
            if (int(stack.size()) >= kMaxDepth) {
                out.note = Note::TooDeep;
                stopped = true;
                break;
            }
            // The parent's row has to be added before this frame is pushed: it comes first in the
            // list, and childArrives works on the top of the stack.
            childArrives(false);
            Frame f;
            f.tag = r.qualifiedName().toString();
            QStringList attrs;
            for (const auto& a : r.attributes())
                attrs << a.qualifiedName().toString() + QStringLiteral("=\"") + a.value().toString() + QLatin1Char('"');
            f.attributes = attrs.join(QStringLiteral("; "));
            stack.push_back(std::move(f));
            break;
        }
        case QXmlStreamReader::EndElement: {
            if (skipDepth > 0) {
                --skipDepth;
                break;
            }
            if (stack.empty()) break;
            Frame f = std::move(stack.back());
            stack.pop_back();
            // No row yet means that no child but text arrived. After the pop the stack size is the
            // element's own level, 0 for the root. Attributes show only here, when the trimmed
            // text is empty.
            if (f.row < 0) {
                const QString value = f.text.trimmed();
                addRow(f.tag, value.isEmpty() ? f.attributes : value, int(stack.size()), true);
            }
            break;
        }
        case QXmlStreamReader::Characters: {
            const QString s = r.text().toString();
            addText(s);
            // Whitespace joins the text but does not count as a child, or the indentation before a
            // first child element would turn its parent into a leaf.
            if (skipDepth > 0 || stack.empty() || r.isWhitespace()) break;
            Frame& f = stack.back();
            if (!f.sawChild) {
                childArrives(true);
            } else if (!f.leaf) {
                // Text after element children: a row of its own without a tag.
                addRow(QString(), s.trimmed(), int(stack.size()), true);
            }
            break;
        }
        case QXmlStreamReader::Comment:
            // A comment gets no row but counts as a first child, so text after it becomes a row
            // without a tag instead of the element's value.
            if (skipDepth == 0) childArrives(false);
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (skipDepth > 0 || stack.empty() || stack.back().leaf) break;
            childArrives(false);
            addRow(r.processingInstructionTarget().toString(), r.processingInstructionData().toString(), int(stack.size()), true);
            break;
        default:
            break;
        }
    }
    if (r.hasError() && !stopped) {
        // The document does not parse: nothing is shown of it.
        out.rows.clear();
        out.note = Note::Syntax;
        out.outcome = Outcome::Refused;
        return out;
    }
    if (out.rows.isEmpty() && !stopped) {
        out.note = Note::Syntax;
        return out;
    }
    out.outcome = stopped ? Outcome::Truncated : Outcome::Shown;
    return out;
}
