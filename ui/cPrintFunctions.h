#pragma once
#include <memory>
#include "core/cObject.h"

class QPrinter;

// Printing of grids and texts: one process-wide object from start-up to shutdown. It holds the
// printer object it prints to, made on first use and released by clearClass.
class cPrintFunctions : public cObject {
public:
    cPrintFunctions();
    ~cPrintFunctions() override;

    QPrinter& printer();
    bool holdsPrinter() const { return m_printer != nullptr; }
    void clearClass() override;

private:
    std::unique_ptr<QPrinter> m_printer;
};
