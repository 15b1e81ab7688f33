/*
 * Lays out a two-column grid under the banner, fills it from a reader opened on the assigned font
 * file, then paints one text at rising point sizes in a white box beside it. The grid is placed
 * first because the box takes its position from it. The reader is released only after the
 * painting, which asks for the font by its face name.
 */
#include "ui/generic/frmGeneric.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "files/formats/CFontPreview.h"
#include "platform/Toolbox.h"
#include "ui/controls/Twips.h"
#include <QPainter>

// "Font Display": the font file's names beside seven sample lines drawn once into pic(0)'s kept
// canvas. The reader lives only while the layout is built; a font it had to register for this
// process is withdrawn again at its clearClass.
void frmGeneric::designFontDisplay() {
    const QString trace = QStringLiteral("frmGeneric>") + Tag() + QStringLiteral("<DesignForm") + Tag();
    SetFormMenu();
    const QRect banner = twipsOf(QpicBanner);
    const int H = pixelsToTwips(client->height());
    GridView* g = Grid(0);
    // What is left of the client height in twips, never negative: 9000 with a banner of 1000 gives
    // 9000 - 450 - 1000 - 405 = 7145.
    moveTw(g, m_leftMenuWidth, banner.top() + banner.height(), 4000, std::max(0, H - 450 - banner.height() - 405));
    g->Rows(0);
    g->Cols(2);
    g->show();
    g->AddItem(QStringLiteral("Category\tFont Information"));
    g->FixedCols(2);
    g->FixedRows(1);
    g->Editable(0);
    const QRect grid = twipsOf(g);
    PictureBox* sample = pic(0);
    moveTw(sample, grid.left() + grid.width() - 35, grid.top(), 8000, 8000);
    sample->setBorderStyle(1);
    sample->setBackColor(Qt::white);
    sample->cls();
    sample->show();
    sample->lower();
    // Emptied here so that a second layout does not append its lines to the earlier ones.
    fontSamples.clear();

    CFontPreview reader;
    reader.regClass(QStringLiteral("cFont"), trace);
    reader.FontFile(stamAddBackslash(assignedPath) + assignedFile);
    auto yesNo = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    const std::pair<const char*, QString> rows[] = {
        {"FaceName: ", reader.FaceName()},          {"Family Name: ", reader.FamilyName()},
        {"Sub-family Name: ", reader.SubFamilyName()}, {"Full Name: ", reader.fullName()},
        {"Unique Identifier: ", reader.UniqueIdentifier()}, {"Postscript Name: ", reader.PostscriptName()},
        {"Copyright: ", reader.Copyright()},        {"Trademark: ", reader.Trademark()},
        {"Version: ", reader.VersionString()},      {"Installed: ", yesNo(reader.Installed())},
    };
    for (const auto& [label, value] : rows) g->AddItem(QString::fromLatin1(label) + QLatin1Char('\t') + value);
    g->AutoSize(1, 1);

    // Without a face name Qt would substitute some other font, so the box stays white and only the
    // grid tells about the file.
    if (!reader.FaceName().isEmpty()) {
        QFont font(reader.FaceName());
        font.setBold(reader.Bold());
        font.setItalic(reader.Italic());
        scaleCenter(trace);
        QImage& canvas = sample->canvas();
        QPainter painter(&canvas);
        painter.setPen(Qt::black);
        const QString text = StringTable::text(317);
        int y = twipsToPixels(100);
        for (int size : {8, 10, 12, 14, 18, 24, 36}) {
            font.setPointSize(size);
            painter.setFont(font);
            const QString line = text + QStringLiteral(" ( ") + QString::number(size) + QStringLiteral(" )");
            // Measured for the canvas, whose resolution may differ from the screen's. drawText
            // takes a baseline, hence the ascent: with y 7, ascent 12 and height 15 the baseline
            // is 19 and the next line starts at 22.
            const QFontMetrics metrics(font, &canvas);
            painter.drawText(twipsToPixels(100), y + metrics.ascent(), line);
            y += metrics.height();
            fontSamples << line;
        }
        sample->update();
    }
    reader.clearClass();
}
