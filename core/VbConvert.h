#pragma once
#include <QString>

// Conversions of settings and other texts as the forms run time makes them: blanks around the
// text are allowed; a text that is not one of the accepted forms raises error 13 (Type mismatch).
namespace VbConvert {
// `source` names the converting object in the raised error.
// "True"/"False" in any case, or a number: 0 is False, any other True.
bool CBool(const QString& text, const QString& source = QString());
// A number rounded to even into 16 bits; error 6 (Overflow) outside that range.
qint16 CInt(const QString& text, const QString& source = QString());
// A number rounded to even into 32 bits; error 6 (Overflow) outside that range.
qint32 CLng(const QString& text, const QString& source = QString());
}
