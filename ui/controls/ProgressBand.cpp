/*
 * Takes over the painting of progress bars that carry a "Picture" property, by means of one event
 * filter on the application object. dress sets a bar's colours and picture and installs the filter
 * on its first call; from then on each paint event of such a bar goes to paint, which asks
 * doneRect how much to cover. The property is the only link between a bar and the filter, so no
 * list of bars is kept.
 */
#include "ui/controls/ProgressBand.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "ui/controls/VbColor.h"
#include <algorithm>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QProgressBar>


void ProgressBand::dress(QProgressBar* bar, const QPixmap& band) {
    if (!bar) return;
    if (const cSessionOptions* options = ProcessContext::sessionOptions()) {
        VbColor::setBackColor(bar, VbColor::toColor(options->backgroundRGB()));
        VbColor::setForeColor(bar, VbColor::toColor(options->specialTextColor()));
    }
    // A bar that never gets a picture has no such property, so it keeps Qt's own drawing and takes
    // only the colours.
    if (!band.isNull()) bar->setProperty("Picture", band);
    // Lives as long as the application, which owns it.
    static ProgressBand* painter = [] {
        // Runs once, on the first call with a bar, and needs the application object to exist by
        // then.
        auto* band = new ProgressBand();
        band->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(band);
        return band;
    }();
    (void)painter;
    bar->update();
}

QRect ProgressBand::doneRect(const QProgressBar* bar) {
    const QRect inside = bar->rect().adjusted(1, 1, -1, -1);
    // Widened before subtracting, as a range from a large negative minimum to a large maximum
    // would overflow an int.
    const qint64 range = static_cast<qint64>(bar->maximum()) - bar->minimum();
    // With no range to divide by, the bar is either full or empty.
    if (range <= 0) return bar->value() >= bar->maximum() ? inside : QRect();
    // A QProgressBar that has been reset holds a value below its minimum; the clamp makes that
    // zero.
    const qint64 done = std::clamp<qint64>(static_cast<qint64>(bar->value()) - bar->minimum(), 0, range);
    // A bar 102 wide has 100 pixels inside; at 50 of 200 that gives 100 * 50 / 200 = 25. Fractions
    // are dropped, so the band is full only at the maximum.
    const int width = static_cast<int>(inside.width() * done / range);
    if (bar->orientation() == Qt::Vertical) {
        const int height = static_cast<int>(inside.height() * done / range);
        // A vertical bar fills from the bottom up.
        return QRect(inside.left(), inside.bottom() - height + 1, inside.width(), height);
    }
    if (bar->invertedAppearance()) return QRect(inside.right() - width + 1, inside.top(), width, inside.height());
    return QRect(inside.topLeft(), QSize(width, inside.height()));
}

void ProgressBand::paint(QProgressBar* bar) {
    QPainter p(bar);
    const QRect r = bar->rect();
    p.fillRect(r, bar->palette().color(QPalette::Base));
    const QPixmap band = bar->property("Picture").value<QPixmap>();
    const QRect done = doneRect(bar);
    if (!done.isEmpty()) {
        const QRect inside = r.adjusted(1, 1, -1, -1);
        if (band.isNull()) {
            p.fillRect(done, bar->palette().color(QPalette::Highlight));
        } else {
            p.save();
            // The picture is stretched over the whole inside and clipped to the done part, so
            // progress uncovers more of it instead of rescaling it.
            p.setClipRect(done);
            p.drawPixmap(inside, band);
            p.restore();
        }
    }
    p.setPen(bar->palette().color(QPalette::Mid));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (bar->isTextVisible() && !bar->text().isEmpty()) {
        p.setPen(bar->palette().color(QPalette::Text));
        p.drawText(r, Qt::AlignCenter, bar->text());
    }
}

bool ProgressBand::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        if (auto* bar = qobject_cast<QProgressBar*>(watched); bar && bar->property("Picture").isValid()) {
            paint(bar);
            // Returning true ends the event here; otherwise the bar would paint itself over the
            // band.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
