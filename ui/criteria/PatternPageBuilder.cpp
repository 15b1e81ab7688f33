#include "ui/criteria/PatternPageBuilder.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "platform/Toolbox.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include <QHeaderView>

namespace PatternPageBuilderParts {
void colours(GridView* grid, const CriteriaBuild& b) {
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, VbColor::toColor(b.backgroundRGB));
    pal.setColor(QPalette::Text, VbColor::toColor(b.standardTextColor));
    grid->setPalette(pal);
    grid->setFrameShape(QFrame::Box);
}

void note(AutoLabel* label, QWidget* container) {
    label->setWordWrapOn(true);
    label->setAutoSize(true);
    label->setBorderStyle(0);
    label->setParent(container);
    label->show();
}
}
using namespace PatternPageBuilderParts;

QStringList PatternPageBuilder::fileTypeRows() {
    const auto row = [](const char* type, const QString& extensions) { return QString::fromLatin1(type) + QLatin1Char('\t') + extensions; };
    return {
        row("Music and Sound", QStringLiteral("WAV MID MP3 WMA RMI")),
        row("Pictures", stamTrim(StringTable::text(376))),
        row("Text Files", QStringLiteral("TXT")),
        row("Video", QStringLiteral("AVI ASF WMV MPG MPEG M1V MP2")),
        row("Microsoft Word Documents", QStringLiteral("DOC")),
        row("Microsoft Excel Spreadsheets", QStringLiteral("XLS XLW")),
        row("Microsoft PowerPoint Presentations", QStringLiteral("PPT")),
        row("Dynamic Link Libraries", QStringLiteral("DLL OCX")),
        row("Program Files", QStringLiteral("EXE")),
        row("Web Pages", QStringLiteral("HTM HTML ASP")),
        row("XML Files", QStringLiteral("XML")),
        row("Initialization Files", QStringLiteral("INI")),
        row("Zip Files", QStringLiteral("ZIP")),
        row("Temporary Files", QStringLiteral("TMP TEMP ~* ~*.*")),
    };
}

void PatternPageBuilder::resetPatternGrid(GridView* grid) {
    grid->Clear();
    grid->Rows(0);
    grid->AddItem(QStringLiteral("File Pattern"));
    grid->FixedRows(1);
    grid->FixedCols(0);
    grid->Redraw(2);
}

void PatternPageBuilder::build(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    PictureBox* page = c.picFileTypes;
    b.proc.step(25, [&] {
        GridView* patterns = c.grdPatterns;
        patterns->Rows(0);
        moveTw(patterns, 150, 950, 2500, 2000);
        patterns->Cols(1);
        colours(patterns, b);
        resetPatternGrid(patterns);
        patterns->setParent(page);
        patterns->show();
    });
    b.proc.step(26, [&] {
        QCheckBox* exclude = c.chkExcludePatterns;
        exclude->setText(QStringLiteral("Exclude these patterns"));
        moveTw(exclude, 150, topTw(c.grdPatterns) + heightTw(c.grdPatterns) + 9, 2000);
        exclude->setParent(page);
        exclude->show();
    });
    b.proc.step([&] {
        GridView* types = c.grdFileTypes;
        moveTw(types, 4500, 2410, 4100, 1500);
        types->Cols(2);
        types->Rows(1);
        types->FixedCols(0);
        types->FixedRows(1);
        types->TextMatrix(0, 0, QStringLiteral("File Type"));
        types->TextMatrix(0, 1, QStringLiteral("Extensions"));
        colours(types, b);
        types->setShowGrid(false);
        types->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        types->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        types->ColAlignment(0, GridView::AlignLeft);
        types->ColAlignment(1, GridView::AlignLeft);
        types->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        types->ColWidth(0, 2300);
        for (const QString& row : fileTypeRows()) types->AddItem(row);
        types->AutoSize(1, 1);
        // A type's name wider than the column in our fonts widens it (the list never scrolls
        // sideways to it); the extensions follow.
        types->fitColumn(0, true, true);
        types->setParent(page);
        types->show();
    });
    b.proc.step([&] {
        QLineEdit* entry = c.txtPattern;
        entry->setFrame(true);
        entry->clear();
        entry->setMaxLength(25);
        // From the list's width alone, not its right edge.
        moveTw(entry, widthTw(c.grdPatterns) + 700, 800, 2250, 300);
        entry->setParent(page);
        entry->show();
        QPushButton* add = c.cmdAddPattern;
        add->setText(QStringLiteral("Add Pattern"));
        moveTw(add, leftTw(entry) + (widthTw(entry) - 1100) / 2, topTw(entry) + heightTw(entry) + 120, 1100, 375);
        add->setParent(page);
        add->show();
        QPushButton* clear = c.cmdClearPatterns;
        clear->setText(QStringLiteral("Clear Pattern List"));
        moveTw(clear, 370, topTw(add) + 3120, 2100, 375);
        clear->setParent(page);
        clear->show();
    });
    b.proc.step(27, [&] {
        for (AutoLabel* label : c.lblPatternNote) note(label, page);
        AutoLabel* n0 = c.lblPatternNote[0];
        n0->setPointSize(14);
        n0->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        moveTw(n0, 150, 150, 2500);
        n0->setCaption(QStringLiteral("Leave Blank to Select All Files"));
        AutoLabel* n1 = c.lblPatternNote[1];
        n1->setPointSize(8);
        n1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        moveTw(n1, 150, 3400, 2800);
        n1->setCaption(StringTable::text(437));
    });
    b.proc.step(28, [&] {
        AutoLabel* n2 = c.lblPatternNote[2];
        n2->setPointSize(8);
        moveTw(n2, 2700, 100, 5000);
        n2->setCaption(StringTable::text(377));
        AutoLabel* n3 = c.lblPatternNote[3];
        n3->setPointSize(8);
        moveTw(n3, 4500, 1800, 4300);
        n3->setCaption(StringTable::text(378) + QStringLiteral("\r\n          Double click to add them."));
    });
}
