/*
 * Reads one setting and, when it allows, sets a picture as the Base brush of a grid's palette.
 */
#include "ui/controls/GridClouds.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include <QBrush>
#include <QPalette>
#include <QWidget>

bool GridClouds::wanted() {
    cCommon* common = ProcessContext::common();
    if (!common) return false;
    const QString noClouds = common->RegDB_GetValue(QStringLiteral("NoClouds"), QStringLiteral("False")).trimmed();
    bool number = false;
    const int asNumber = noClouds.toInt(&number);
    // Text that is neither "True" nor a number, such as "abc", leaves the clouds on, as "0" does;
    // "-1" or "TRUE" turns them off.
    return noClouds.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0 && !(number && asNumber != 0);
}

void GridClouds::apply(QWidget& grid) {
    cResource* res = ProcessContext::res();
    if (!res || !wanted()) return;
    QPalette pal = grid.palette();
    pal.setBrush(QPalette::Base, QBrush(res->resourceBMP(QStringLiteral("gridimage"))));
    grid.setPalette(pal);
}
