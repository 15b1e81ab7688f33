#pragma once
#include <QObject>
#include <QPixmap>
#include <QRect>

class QProgressBar;

// Draws a progress bar in the program's look: its back colour, the band picture over the part
// done (stretched to the bar's size, so its colours run as on the banners) and its caption in
// the fore colour. One filter on the application draws every bar that has a "Picture"
// property, so a control-array clone, which copies its template's properties, draws the same.
class ProgressBand : public QObject {
    Q_OBJECT
public:
    // The session's colours and, when there is one, the band picture; a null picture keeps the
    // picture the bar had.
    static void dress(QProgressBar* bar, const QPixmap& band);
    // The part of the bar the band covers, in the bar's coordinates.
    static QRect doneRect(const QProgressBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgressBand() = default;
    static void paint(QProgressBar* bar);
};
