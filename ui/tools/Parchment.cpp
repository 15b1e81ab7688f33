#include "ui/tools/Parchment.h"

QString Parchment::name(int parchmentImage) {
    static const char* const kNames[] = {"parchment", "parchmentblue", "parchmentgreen",
                                         "parchmentpurple", "parchmentblack", "parchmentred"};
    return parchmentImage >= 0 && parchmentImage <= 5 ? QString::fromLatin1(kNames[parchmentImage]) : QString();
}

QColor Parchment::labelColor(int parchmentImage) {
    return parchmentImage == 3 || parchmentImage == 4 ? QColor(255, 255, 255) : QColor(0, 0, 0);
}
