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
// The run time's numeric test: blanks around, a leading or trailing sign, the locale's decimal
// separator or ".", group separators and an exponent are accepted; an empty text is no number.
bool IsNumeric(const QString& text);
// A number as currency: four decimals, the fifth rounded to even; error 13 for a text that
// fails IsNumeric, error 6 outside the currency range.
double CCur(const QString& text, const QString& source = QString());
// The leading number of a text, read with "." as the decimal point: reading stops at the first
// character that cannot continue it, so "1,000" is 1 and "abc" is 0.
double Val(const QString& text);
}
