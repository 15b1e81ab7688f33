#include "files/cZipWork.h"

namespace cZipWorkTables {
QStringList& unzip() {
    static QStringList table;
    return table;
}
QStringList& zip() {
    static QStringList table;
    return table;
}
}

cZipWork::cZipWork() : cObject(QStringLiteral("cZipWork")) {}

cZipWork::~cZipWork() = default;

void cZipWork::loadZipMessages() {
    cZipWorkTables::unzip() = QStringList(51);
    cZipWorkTables::zip() = QStringList(22);
}

void cZipWork::clearZipMessages() {
    cZipWorkTables::unzip().clear();
    cZipWorkTables::zip().clear();
}

const QStringList& cZipWork::unzipMessages() { return cZipWorkTables::unzip(); }
const QStringList& cZipWork::zipMessages() { return cZipWorkTables::zip(); }
