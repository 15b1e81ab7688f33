#include "platform/SymbolNames.h"
#include <cstdlib>
#include <llvm/Demangle/Demangle.h>

std::optional<QByteArray> undecorateSymbolName(const QByteArray& decorated) {
    // Only Microsoft's scheme: its names begin with "?" (a "@"-prefixed one names an import thunk).
    if (!decorated.startsWith('?')) return std::nullopt;
    int status = llvm::demangle_unknown_error;
    char* text = llvm::microsoftDemangle(decorated.constData(), nullptr, nullptr, nullptr, &status);
    if (!text) return std::nullopt;
    QByteArray out(text);
    std::free(text);
    if (status != llvm::demangle_success || out.isEmpty()) return std::nullopt;
    out.truncate(259);
    return out;
}
