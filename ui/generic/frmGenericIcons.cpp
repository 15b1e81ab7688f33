// "Icon Viewer": the program file's group icons, each decoded from an .ico rebuilt in memory.
#include "ui/generic/frmGeneric.h"
#include "core/Proc.h"
#include "files/formats/GroupIcons.h"
#include "platform/Toolbox.h"
#include "ui/controls/Twips.h"
#include <QBuffer>
#include "platform/BoundedImageReader.h"

namespace frmGenericIconsParts {

// The largest image of an .ico; null when none decodes.
QImage largestIcon(const QByteArray& ico) {
    QBuffer buffer;
    buffer.setData(ico);
    buffer.open(QIODevice::ReadOnly);
    BoundedImageReader bounded(&buffer, "ico");
    // A source that fails the bound check gives a null image before any decoding here, and
    // loadIconList then skips that icon.
    if (!bounded.fits()) return {};
    QImageReader& reader = bounded.reader();
    QImage best;
    // A count of 0 still allows one read, since an image reader may not know its count in advance.
    for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
        if (i > 0 && !reader.jumpToImage(i)) break;
        const QImage image = reader.read();
        // The comparison is strict, so the first of equally large images stays: a second 32 by 32
        // image has 1024 pixels, not more than 1024.
        if (!image.isNull() && (best.isNull() || image.width() * image.height() > best.width() * best.height())) best = image;
    }
    return best;
}

}  // namespace frmGenericIconsParts

void frmGeneric::loadIconList() {
    traceLine(traceName(QStringLiteral("loadIconList")));
    QListWidget* list = List1(0);
    list->clear();
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setIconSize(QSize(48, 48));
    const QList<QByteArray> icons = GroupIcons::icoFiles(stamAddBackslash(assignedPath) + assignedFile);
    for (qsizetype i = 0; i < icons.size(); ++i) {
        const QImage image = frmGenericIconsParts::largestIcon(icons[i]);
        // The label below comes from the position in the file, so a skipped icon leaves a gap: if
        // the second of three fails, the list shows 1 and 3.
        if (image.isNull()) continue;
        new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString::number(i + 1), list);
    }
    placeIconList();
    list->show();
}

// Also called by placeContent on later layouts, so the list follows the window; when the frame has
// no room the list keeps its old place.
void frmGeneric::placeIconList() {
    const Frame f = frameOf(pixelsToTwips(client->width()), pixelsToTwips(client->height()), m_leftMenuWidth,
                            twipsOf(QpicBanner).top(), twipsOf(QpicBanner).height());
    if (!f.place) return;
    moveTw(List1(0), f.L, f.T, std::max(0, f.W - f.L), std::max(0, f.H - f.R));
}
