/*
 * Measures whether the captions, headings, cells and item names of a window's visible controls fit
 * where they are drawn, and reports what does not as lines of text. offences() starts a Walk at
 * the window; walk() takes one container's visible children, sends each through fits() to the
 * check for its type, compares siblings for overlap, then goes down into the containers among
 * them. The checks share one list of findings and carry on after a finding, so one call can report
 * many. Sizes come from the live fonts, styles and geometry, so the window has to be shown and
 * laid out before it is measured. shot() stands apart and saves a picture of a window.
 */
#include "LayoutCheck.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/WrappedButtonStyle.h"
#include "ui/controls/Twips.h"
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <cmath>

namespace LayoutCheck {
namespace {

QString plain(QString text) {
    // A mnemonic marker is not drawn; "&&" is one ampersand.
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    // The pairs have to be parked under a private-use character before this line, or both their
    // ampersands would go with the markers. "Save && &Exit" loses the marker before the E, then
    // gets its pair back as one character: "Save & Exit".
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    return text;
}

// The caption used to identify a control in a report, not to measure it. A type with no caption
// here gives an empty string, and the report then leaves out the quoted part.
QString textOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return plain(b->text());
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return plain(g->title());
    return QString();
}

// Falls back to the class name so that an unnamed widget can still be told by its kind. Controls
// that share a name are told apart by their "Index" property: "cmd" with index 2 becomes "cmd(2)".
// A widget without that property yields an invalid QVariant and gets no suffix.
QString nameOf(const QWidget* w) {
    QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QVariant index = w->property("Index");
    if (index.isValid()) n += QLatin1Char('(') + index.toString() + QLatin1Char(')');
    return n;
}

// The widgets Qt draws as parts of one control: their insides are not ours to check.
bool whole(const QWidget* w) {
    // QScrollArea derives from QAbstractScrollArea, so it has to be turned away before the next
    // test would take it for a single control.
    if (qobject_cast<const QScrollArea*>(w)) return false;
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QScrollBar*>(w);
}

// The state of one pass over one window. `window` is both the root of the walk and the origin for
// positions, and `out` gathers findings in the order they are met. It is filled as an aggregate in
// offences(), so the order of these three fields matters.
struct Walk {
    QWidget* window;
    QString windowName;
    QStringList out;

    // Builds one finding as window, control, caption and fault, for example: Options: cmd(2)
    // "Save": overlaps lblHint.
    void offence(const QWidget* w, const QString& what) {
        const QString text = textOf(w);
        out << windowName + QStringLiteral(": ") + nameOf(w) +
                   (text.isEmpty() ? QString() : QStringLiteral(" \"") + text + QLatin1Char('"')) + QStringLiteral(": ") + what;
    }
    static QString size(int need, int have) { return QStringLiteral("needs %1 px, has %2").arg(need).arg(have); }

    // The part of a control its containers leave in view, in its own coordinates.
    QRect inView(const QWidget* w) const {
        // `offset` grows into the control's position within each ancestor in turn, and shifting
        // the ancestor's rectangle back by it puts both in the control's coordinates. A 100x30
        // label at 10,90 in a 200x100 frame sees that frame as starting at -10,-90, which leaves
        // only its top 10 rows in view. The window's own rectangle is the last one applied.
        QRect view = w->rect();
        QPoint offset(0, 0);
        for (const QWidget* c = w; c != window && c->parentWidget(); c = c->parentWidget()) {
            offset += c->pos();
            view &= c->parentWidget()->rect().translated(-offset);
        }
        return view;
    }

    // Inside a scroll area the user scrolls to what is out of view.
    bool scrolledIn(const QWidget* w) const {
        for (const QWidget* c = w->parentWidget(); c && c != window; c = c->parentWidget())
            if (qobject_cast<const QScrollArea*>(c)) return true;
        return false;
    }

    // Drawn text whose lines a container cuts off: a wrapped caption's last line below its
    // container's edge shows only its top, though the control itself is tall enough.
    void shownWhole(const QWidget* w, const QRect& drawn) {
        // An empty rectangle means that the caller has no drawn position to offer, as with rich
        // text, and ends the check without a finding.
        if (drawn.isEmpty() || scrolledIn(w)) return;
        const QRect view = inView(w);
        // One pixel of overhang on each side is tolerated, since font bounding boxes are rounded
        // to whole pixels.
        if (view.adjusted(-1, -1, 1, 1).contains(drawn)) return;
        offence(w, QStringLiteral("caption cut by its container: drawn at %1,%2 %3x%4, in view %5,%6 %7x%8")
                       .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                       .arg(view.x()).arg(view.y()).arg(view.width()).arg(view.height()));
    }

    // One line of text within `room`: width and height.
    void lineFits(const QWidget* w, const QFont& f, const QString& text, const QRect& room, const QString& part,
                  int align = Qt::AlignLeft | Qt::AlignVCenter) {
        // Reports at most one fault per text: width first, then height, and the container only
        // once the text fits its own room. Width is strict while height may exceed the room by one
        // pixel. `align` decides where the text is taken to be drawn, so it matters only to the
        // container test.
        const QFontMetrics fm(f);
        const int need = fm.horizontalAdvance(text);
        if (need > room.width()) offence(w, part + QStringLiteral("clipped across: ") + size(need, room.width()));
        else if (fm.height() > room.height() + 1) offence(w, part + QStringLiteral("clipped top or bottom: ") + size(fm.height(), room.height()));
        else shownWhole(w, fm.boundingRect(room, align, text));
    }

    // Wrapped text within `room`; a word wider than the room counts too.
    void wrappedFits(const QWidget* w, const QFont& f, const QString& text, const QRect& room, int flags, bool rich) {
        QSize need;
        QRect drawn;
        if (rich) {
            // HTML needs a real layout, as font metrics would measure the tags as text. The
            // document margin is zeroed because it would otherwise be added to the size needed.
            // idealWidth() comes out above the text width when a word cannot be broken to fit,
            // which is what the width test below looks for.
            QTextDocument doc;
            doc.setDefaultFont(f);
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            doc.setTextWidth(room.width());
            need = QSize(static_cast<int>(doc.idealWidth()), static_cast<int>(doc.size().height()));
        } else {
            // Measured in the room's width but with ample height, so the result is the height the
            // wrapped text wants. Text 42 px tall passes in a room of 41 px and is reported in one
            // of 40.
            need = QFontMetrics(f).boundingRect(QRect(0, 0, room.width(), 100000), flags | Qt::TextWordWrap, text).size();
            // The same text laid out again in the real room, this time for its position, which
            // shownWhole() needs.
            drawn = QFontMetrics(f).boundingRect(room, flags | Qt::TextWordWrap, text);
        }
        if (need.width() > room.width()) offence(w, QStringLiteral("word clipped across: ") + size(need.width(), room.width()));
        else if (need.height() > room.height() + 1) offence(w, QStringLiteral("wrapped text clipped below: ") + size(need.height(), room.height()));
        else shownWhole(w, drawn);
    }

    // Checks the caption against the button's text rectangle first, then against its picture, and
    // last against its containers. Each stage is reached only when the one before found nothing.
    void power(const PowerButton* b) {
        const QString text = plain(b->shownText());
        if (text.trimmed().isEmpty()) return;
        const QRect room = b->textRect();
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        // The fit is judged at font(), while the position further down is taken at captionFont().
        // The two can differ, so a caption that would fit only at captionFont() is still reported
        // here.
        const QRect need = QFontMetrics(b->font()).boundingRect(room, flags, text);
        if (need.width() > room.width() || need.height() > room.height() + 1) {
            offence(b, QStringLiteral("caption does not fit at its font: ") + size(need.width(), room.width()) +
                           QStringLiteral(" across, ") + size(need.height(), room.height()) + QStringLiteral(" down"));
            return;
        }
        const QRect drawn = QFontMetrics(b->captionFont()).boundingRect(room, flags, text);
        const QPixmap pic = b->Picture();
        if (pic.isNull()) {
            shownWhole(b, drawn);
            return;
        }
        const QRect inner = b->rect().adjusted(4, 4, -4, -4);
        const QSize s = pic.size();
        const int h = b->PictureHAlignment(), v = b->PictureVAlignment();
        // Alignment 0 is left, 2 is right and other values centre; the next line does the same for
        // top and bottom. QRect::right() is the last pixel inside, hence the + 1: on a button 100
        // px wide `inner` spans 4 to 95, and a 16 px picture on the right starts at 80 and ends at
        // 95.
        const int x = h == 0 ? inner.left() : h == 2 ? inner.right() - s.width() + 1 : inner.center().x() - s.width() / 2;
        const int y = v == 0 ? inner.top() : v == 2 ? inner.bottom() - s.height() + 1 : inner.center().y() - s.height() / 2;
        const QRect picture(QPoint(x, y), s);
        if (picture.intersects(drawn)) offence(b, QStringLiteral("picture drawn over the caption"));
        else shownWhole(b, drawn);
    }

    void pushButton(const QPushButton* b) {
        const QString text = plain(b->text());
        if (text.isEmpty()) return;
        // The style option is filled by hand because QPushButton's initStyleOption() is protected.
        // The style needs it to work out the area left inside the button's frame.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        if (b->isFlat()) opt.features |= QStyleOptionButton::Flat;
        QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        // A button drawn by the wrapping style may use several lines, so it is judged by wrapped
        // height in the rectangle that style gives its caption. Measuring it as one line would
        // report captions that wrap properly.
        if (b->style() == WrappedButtonStyle::instance()) {
            wrappedFits(b, b->font(), text, WrappedButtonStyle::captionRect(room, b->iconSize(), !b->icon().isNull()), Qt::AlignCenter, false);
            return;
        }
        // The icon and a 4 px gap are taken off the width: an 80 px room with a 16 px icon leaves
        // 60 px for the caption.
        if (!b->icon().isNull()) room.setWidth(room.width() - b->iconSize().width() - 4);
        lineFits(b, b->font(), text, room, QString(), Qt::AlignCenter);
    }

    void toolButton(const QToolButton* b) {
        const QString text = plain(b->text());
        if (text.isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
        // A 3 px border is allowed for on each side, and the icon then takes from the width or the
        // height according to the button style. A button 100 px wide with a 16 px icon beside its
        // text has 100 - 6 - 16 - 4 = 74 px left.
        QRect room = b->rect().adjusted(3, 3, -3, -3);
        if (!b->icon().isNull()) {
            if (b->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) room.setWidth(room.width() - b->iconSize().width() - 4);
            else if (b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) room.setHeight(room.height() - b->iconSize().height() - 2);
        }
        lineFits(b, b->font(), text, room, QString());
    }

    // `contents` names the style's text area for a check box or a radio button, so the space taken
    // by the indicator is not counted as room.
    void checkable(const QAbstractButton* b, QStyle::SubElement contents) {
        const QString text = plain(b->text());
        if (text.isEmpty()) return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        // One drawn by the wrapping style shows its caption over as many lines as it is tall.
        if (b->style() == WrappedButtonStyle::instance()) wrappedFits(b, b->font(), text, room, Qt::AlignLeft | Qt::AlignVCenter, false);
        else lineFits(b, b->font(), text, room, QString());
    }

    void label(const QLabel* l) {
        const QString text = l->text();
        if (text.trimmed().isEmpty() || l->pixmap().toImage().width() > 0) return;
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // With AutoText the label decides by Qt::mightBeRichText() whether its text is HTML, so
        // the same test is used here to measure it the way it is drawn.
        const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (l->wordWrap() || rich || text.contains(QLatin1Char('\n'))) {
            wrappedFits(l, l->font(), text, room, static_cast<int>(l->alignment()) | (l->wordWrap() ? 0 : Qt::TextExpandTabs), rich);
            return;
        }
        lineFits(l, l->font(), text, room, QString(), static_cast<int>(l->alignment()));
    }

    void groupBox(const QGroupBox* g) {
        const QString text = plain(g->title());
        if (text.isEmpty()) return;
        const QFontMetrics fm(g->font());
        // 16 px are allowed on top of the title's own width, so a 90 px title needs a box of at
        // least 106 px.
        const int need = fm.horizontalAdvance(text) + 16;
        if (need > g->width()) offence(g, QStringLiteral("title clipped across: ") + size(need, g->width()));
    }

    // A grid's column headings fit their columns and show whole, where their column draws them,
    // when the grid cannot scroll (a grid scrolls by whole columns: one column never scrolls); its right-aligned (number) cells on screen fit their columns, and so do its other cells
    // where the grid has room beside its columns or cannot scroll; no column wider than the grid
    // keeps the columns after it out of sight.
    void table(const QTableView* t) {
        const QAbstractItemModel* m = t->model();
        if (!m) return;
        const QHeaderView* h = t->horizontalHeader();
        const int margin = t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        // The rows in view: to the viewport's foot, or all where they end above it.
        const int footRow = t->rowAt(t->viewport()->height() - 1);
        // An exclusive bound: with 50 rows and row 11 at the viewport's foot it is 12. rowAt()
        // gives -1 when no row reaches the foot, and then the rows run to the end of the model.
        const int lastRow = footRow < 0 ? m->rowCount() : std::min(m->rowCount(), footRow + 1);
        const int view = t->viewport()->width();
        const bool scrolls = t->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && t->horizontalScrollBar()->maximum() > 0;
        const bool room = h->length() < view;
        // A grid that never scrolls sideways (one that does whenever its columns pass its width
        // counts as scrolling).
        const bool neverScrolls = t->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        auto column = [&](int c) { return m->headerData(c, Qt::Horizontal).toString(); };
        auto grid = [&](const QString& what) { out << windowName + QStringLiteral(": ") + nameOf(t) + what; };
        for (int c = 0; c < m->columnCount(); ++c) {
            const int width = t->columnWidth(c);
            if (t->isColumnHidden(c) || width < 20) continue;
            const int at = t->columnViewportPosition(c) + t->horizontalScrollBar()->value();
            const bool wholeInView = at >= 0 && at + width <= view;
            if (h->isVisible()) {
                const QString head = column(c);
                // Drawn bold where the column holds the selection, in fractions of a pixel.
                QFont bold = h->font();
                bold.setBold(true);
                // Rounded up after measuring in fractions, so a part of a pixel is not lost. A
                // bold heading of 57.3 px with a margin of 4 needs 58 + 8 = 66 px.
                const int need = static_cast<int>(std::ceil(QFontMetricsF(bold).horizontalAdvance(head))) + 2 * margin;
                const QVariant a = m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
                const int align = a.isValid() ? a.toInt() : static_cast<int>(h->defaultAlignment());
                const int text = need - 2 * margin;
                // Where the heading's text begins once aligned in its column. For a column at 100,
                // 80 px wide, with 50 px of text and a margin of 4, that is 115 centred, 126 on
                // the right and 104 on the left.
                const int left = align & Qt::AlignHCenter ? at + (width - text) / 2 : align & Qt::AlignRight ? at + width - margin - text : at + margin;
                // A heading too wide for its column is reported as such and not tested against the
                // grid's edge as well. The edge test leaves out columns that start beyond the
                // viewport.
                if (!head.isEmpty() && need > width)
                    grid(QStringLiteral(" column \"") + head + QStringLiteral("\": heading clipped across: ") + size(need, width));
                else if (!head.isEmpty() && !scrolls && at < view && (left < 0 || left + text > view))
                    grid(QStringLiteral(" column \"") + head + QStringLiteral("\": heading cut by the grid's edge: drawn at ") +
                         QString::number(left) + QStringLiteral(" to ") + QString::number(left + text) + QStringLiteral(" in ") + QString::number(view));
            }
            // A column widened to its cells beyond the grid's width.
            auto* gv = qobject_cast<const GridView*>(t);
            // Applies only to a GridView, and only where a visible column follows. The first such
            // column settles it, so a wide column is reported once, and a wide last column hides
            // nothing and passes.
            if (gv && view >= 100 && width >= view && gv->widenedToCells(c))
                for (int after = c + 1; after < m->columnCount(); ++after)
                    if (!t->isColumnHidden(after)) {
                        grid(QStringLiteral(" column \"") + column(c) + QStringLiteral("\": wider than the grid, the columns after it out of sight: ") +
                             size(width, view));
                        break;
                    }
            // rowAt(0) is -1 when no row lies at the top of the viewport, and the clamp keeps that
            // from becoming a row index.
            for (int r = std::max(0, t->rowAt(0)); r < lastRow; ++r) {
                if (t->isRowHidden(r)) continue;
                const QModelIndex i = m->index(r, c);
                QStyleOptionViewItem opt;
                opt.initFrom(t);
                opt.font = t->font();
                opt.rect = t->visualRect(i);
                const int align = i.data(Qt::TextAlignmentRole).toInt();
                // A cell counts as right-aligned when either the model's alignment role or the
                // GridView's own column setting says so, since one may be set without the other.
                const bool right = (align & Qt::AlignRight) || (gv && gv->ColAlignment(c) == GridView::AlignRight);
                const QString text = i.data().toString();
                if (text.isEmpty() || !(right || (wholeInView && (room || neverScrolls)))) continue;
                // The size comes from the cell's own delegate, so it includes the delegate's
                // margins and is compared with the full column width.
                const QSize need = t->itemDelegateForIndex(i)->sizeHint(opt, i);
                if (need.width() > width) {
                    grid(QStringLiteral(" column \"") + column(c) + QStringLiteral("\" cell \"") + text + QStringLiteral("\": clipped across") +
                         (right ? QString() : room ? QStringLiteral(" while the grid has room") : QStringLiteral(" where the grid never scrolls")) +
                         QStringLiteral(": ") + size(need.width(), width));
                    // One clipped cell is enough for a column, which keeps a long list from
                    // filling the report with the same fault.
                    break;
                }
            }
        }
    }

    // A tree's names on screen show whole: none is shortened to fit its column.
    void tree(const QTreeView* t) {
        const QAbstractItemModel* m = t->model();
        if (!m) return;
        // Starts at the item in the top corner and follows indexBelow(), which passes over the
        // children of collapsed items. The walk ends at the first item below the viewport.
        for (QModelIndex i = t->indexAt(QPoint(1, 1)); i.isValid(); i = t->indexBelow(i)) {
            const QRect at = t->visualRect(i);
            if (at.top() >= t->viewport()->height()) break;
            QStyleOptionViewItem opt;
            opt.initFrom(t);
            opt.font = t->font();
            opt.rect = at;
            opt.decorationSize = t->iconSize().isValid() ? t->iconSize() : QSize(16, 16);
            // In the tree column visualRect() leaves out the indentation, so deeper items have
            // less room: 150 px of column gives 110 px to an item indented by 40.
            const int need = t->itemDelegateForIndex(i)->sizeHint(opt, i).width();
            if (need > at.width()) {
                out << windowName + QStringLiteral(": ") + nameOf(t) + QStringLiteral(" name \"") + i.data().toString() +
                           QStringLiteral("\": shortened: ") + size(need, at.width());
                // Stops at the first shortened name, so a tree gives at most one finding, unlike a
                // table, which can give several for each column.
                return;
            }
        }
    }

    // A date, time or number field shows its whole text beside its buttons.
    void spinBox(const QAbstractSpinBox* b) {
        // The inner edit is looked up as a child because QAbstractSpinBox::lineEdit() is
        // protected. The style lays it out beside the buttons, so its width is the space the text
        // really has.
        const QLineEdit* edit = b->findChild<QLineEdit*>();
        if (!edit || edit->text().isEmpty()) return;
        // The field's own margins on each side of its text.
        const int need = QFontMetrics(edit->font()).horizontalAdvance(edit->text()) + 2 * 2 + edit->textMargins().left() +
                         edit->textMargins().right();
        if (need > edit->width())
            offence(b, QStringLiteral("text \"") + edit->text() + QStringLiteral("\" clipped under its buttons: ") + size(need, edit->width()));
    }

    // Gives a widget at most one check, the first whose type matches, so a derived class has to
    // stand before its base. Types not listed, such as combo boxes and plain line edits, get no
    // text check but still count for overlap and for the window's bounds.
    void fits(QWidget* w) {
        if (auto* p = qobject_cast<PowerButton*>(w)) power(p);
        else if (auto* b = qobject_cast<QPushButton*>(w)) pushButton(b);
        else if (auto* t = qobject_cast<QToolButton*>(w)) toolButton(t);
        else if (auto* c = qobject_cast<QCheckBox*>(w)) checkable(c, QStyle::SE_CheckBoxContents);
        else if (auto* r = qobject_cast<QRadioButton*>(w)) checkable(r, QStyle::SE_RadioButtonContents);
        else if (auto* l = qobject_cast<QLabel*>(w)) label(l);
        else if (auto* g = qobject_cast<QGroupBox*>(w)) groupBox(g);
        else if (auto* v = qobject_cast<QTableView*>(w)) table(v);
        else if (auto* tv = qobject_cast<QTreeView*>(w)) tree(tv);
        else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w)) spinBox(sb);
    }

    // isVisible() is true only when the ancestors are shown too, so in a hidden window no child
    // passes and the report comes out empty. Child widgets that are windows of their own, such as
    // dialogs, are left out because their position is not relative to this parent.
    static bool shown(const QWidget* w) { return !w->isWindow() && w->isVisible() && w->width() > 0 && w->height() > 0; }

    // `scrolled` tells that a scroll area lies above. Content there may reach past the window
    // because the user can scroll to it, so only the bounds test is dropped; fit and overlap are
    // still checked.
    void walk(QWidget* parent, bool scrolled) {
        QList<QWidget*> kids;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && shown(w)) kids << w;
        const QRect inside = window->rect();
        for (QWidget* w : kids) {
            fits(w);
            if (!scrolled) {
                const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
                // No tolerance here: in a window 400 px wide, a control at 390 that is 20 px wide
                // is reported.
                if (!inside.contains(at))
                    offence(w, QStringLiteral("outside its window: at %1,%2 %3x%4 in %5x%6")
                                   .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).arg(inside.width()).arg(inside.height()));
            }
        }
        for (int i = 0; i < kids.size(); ++i) {
            // A pair is skipped when either side is a backdrop or a splitter handle; a narrow
            // handle can lie over the panes it divides.
            if (isBackdrop(kids[i]) || qobject_cast<QSplitterHandle*>(kids[i])) continue;
            for (int j = i + 1; j < kids.size(); ++j) {
                if (isBackdrop(kids[j]) || qobject_cast<QSplitterHandle*>(kids[j])) continue;
                // Siblings share their parent's coordinates, so their geometries compare directly.
                // Controls that only touch do not intersect: one spanning 0 to 49 and another
                // starting at 50 pass. `j` starts after `i`, so a pair is tested once and reported
                // on the earlier child.
                if (kids[i]->geometry().intersects(kids[j]->geometry())) {
                    const QString other = nameOf(kids[j]) + (textOf(kids[j]).isEmpty() ? QString() : QStringLiteral(" \"") + textOf(kids[j]) + QLatin1Char('"'));
                    offence(kids[i], QStringLiteral("overlaps ") + other);
                }
            }
        }
        for (QWidget* w : kids) {
            if (auto* sa = qobject_cast<QScrollArea*>(w)) {
                // Goes straight to the scrolled content, past the viewport and scroll bars, and
                // sets the flag, which stays set for everything below.
                if (sa->widget() && sa->widget()->isVisible()) walk(sa->widget(), true);
            } else if (!whole(w)) {
                walk(w, scrolled);
            }
        }
    }
};

}  // namespace

// The window itself is not checked, only what it contains. Findings with identical text, as two
// unnamed widgets of one class can produce, are merged into the first; otherwise the order is that
// of the walk. An empty list means that nothing was found.
QStringList offences(QWidget* window, const QString& windowName) {
    Walk walk{window, windowName, {}};
    walk.walk(window, false);
    walk.out.removeDuplicates();
    return walk.out;
}

// Characters that Windows does not allow in file names become underscores, so "Copy/Move: all" is
// saved as "Copy_Move_ all.png". This applies to `name` only; `dir` is used as given.
bool shot(QWidget* window, const QString& dir, const QString& name) {
    QString file = name;
    for (QChar& c : file)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*') ||
            c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|'))
            c = QLatin1Char('_');
    // Creates missing parent folders too, and succeeds when the folder already exists. Its result
    // is not looked at: if the folder cannot be made, save() fails and the function returns false.
    QDir().mkpath(dir);
    return window->grab().save(QDir(dir).filePath(file + QStringLiteral(".png")), "PNG");
}

}
