#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// A small RTF reader: the main text of a document with paragraph ends as CR LF, line breaks as
// LF and tabs kept; destinations that are no main text (font and colour tables, style sheet,
// document info, headers and footers, footnotes, field instructions, ignorable "\*" groups) are
// skipped. Each picture ("\pict") gives its goal height and width in points, in document order.
// Hostile input is bounded: group nesting is capped and every byte is read once.
struct RtfText {
    QString text;
    QList<std::pair<double, double>> pictures;  // height, width in points

    static bool looksLikeRtf(const QByteArray& bytes);
    static RtfText parse(const QByteArray& bytes);
};
