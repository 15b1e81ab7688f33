/*
 * Supplies the page builders with session settings, icons and font changes that tolerate missing
 * data or leave the rest of a control's font alone.
 */
#include "ui/criteria/CriteriaBuild.h"
#include "core/AppError.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "ui/host/FormHost.h"
#include "ui/controls/ImageList.h"
#include <QWidget>

void CriteriaBuild::readSessionOptions() {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    if (!o) return;
    showNTOwnership = o->showNTOwnership();
    backgroundRGB = o->backgroundRGB();
    standardTextColor = o->standardTextColor();
    defaultFolderPath = o->defaultFolderPath();
    folderExpanded = o->folderexpanded();
}

QIcon CriteriaBuild::icon(int size, const QString& key) const {
    // Sizes other than 24 fall to the 16-pixel list; a null or empty list, or a lookup that throws
    // AppError, gives an empty icon.
    const ImageList* list = size == 24 ? host.QiconImages24 : host.QiconImages16;
    if (!list || list->ImageCount() == 0) return QIcon();
    try {
        return QIcon(list->picture(key));
    } catch (const AppError&) {
        return QIcon();
    }
}

void CriteriaBuild::fontSize(QWidget* w, double points) {
    // Starts from the control's own font, so family and weight survive.
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

void CriteriaBuild::bold(QWidget* w, bool on) {
    QFont f = w->font();
    f.setBold(on);
    w->setFont(f);
}
