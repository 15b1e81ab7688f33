#pragma once
#include <QByteArray>
#include <optional>

// Undecoration of the C++ names that Microsoft's compilers give exported functions
// ("?Open@File@@QAEHPBD@Z" reads "public: int __thiscall File::Open(char const *)"), in the
// complete form, at most 259 characters as the image-help library's 260-character buffer holds.
// Nothing for a name the demangler cannot read (a plain C name among them).
std::optional<QByteArray> undecorateSymbolName(const QByteArray& decorated);
