#include "ui/cPrintFunctions.h"
#include <QPrinter>

cPrintFunctions::cPrintFunctions() : cObject(QStringLiteral("cPrintFunctions")) {}

cPrintFunctions::~cPrintFunctions() = default;

QPrinter& cPrintFunctions::printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

void cPrintFunctions::clearClass() { m_printer.reset(); }
