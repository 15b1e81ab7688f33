#pragma once
#include "platform/DialogService.h"
#include <QLatin1Char>
#include <QLatin1String>
#include <QString>
#include <QStringList>

// The texts of the message boxes shown since the dialog service's history was last cleared, in
// the order they were shown.
inline QStringList boxTexts() {
    QStringList out;
    for (const QString& line : DialogService::instance().history())
        if (line.startsWith(QLatin1String("MSGBOX\t"))) out << line.section(QLatin1Char('\t'), 3, 3);
    return out;
}
