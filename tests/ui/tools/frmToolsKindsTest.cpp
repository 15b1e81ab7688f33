#include "core/ProcessContext.h"
#include "core/cStackTrace.h"
#include "files/ExportObject.h"
#include "platform/DialogService.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"
#include "support/widgets/Trigger.h"
#include "support/WaitFor.h"
#include "ui/controls/CTranslucentForm.h"
#include "ui/Forms.h"
#include "ui/controls/Twips.h"
#include "ui/tools/frmTools.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>

namespace frmToolsKindsTestParts {

// An export object that records what the dialog asks of it, in order. Its field list: three
// groups, the first with the source grid's fields ticked.
class FakeExport : public ExportObject {
public:
    FakeExport() : ExportObject(QStringLiteral("cExport")) {}
    QStringList calls;
    std::function<void()> duringExport;
    void clearClass() override { calls << QStringLiteral("clearClass"); }
    void typeOfExport(const QString& selectionSet) override { calls << QStringLiteral("typeOfExport:") + selectionSet; }
    void fieldGrid(FieldGrid& grid) override {
        calls << QStringLiteral("fieldGrid");
        const auto heading = [&](const char* name) {
            grid.AddItem(QStringLiteral("False\t") + QString::fromLatin1(name));
            grid.markHeading(grid.Rows() - 1, 0xC0C0C0, 0x0000FF);
        };
        heading("Fields From Grid Display");
        grid.AddItem(QStringLiteral("True\tFile Name"));
        grid.AddItem(QStringLiteral("True\tSize"));
        heading("Additional File Fields");
        grid.AddItem(QStringLiteral("False\tOwner"));
        grid.AddItem(QStringLiteral("False\tCreated"));
        heading("Version Information");
        grid.AddItem(QStringLiteral("False\tFile Version"));
        grid.AddItem(QStringLiteral("False\tCompany"));
    }
    void selectedCols(const FieldGrid& grid) override {
        QStringList picked;
        for (int r = 1; r < grid.Rows(); ++r)
            if (!grid.isHeading(r) && grid.TextMatrix(r, 0) == QLatin1String("True")) picked << grid.TextMatrix(r, 1);
        calls << QStringLiteral("selectedCols:") + picked.join(QLatin1Char(','));
    }
    void createExport(const QString& formatKey) override {
        calls << QStringLiteral("createExport:") + formatKey;
        if (duringExport) duringExport();
    }
};

// An export dialog as a result pane opens it, with an export object of its own.
QPointer<frmTools> exportDialog(const QString& kind, const std::shared_ptr<FakeExport>& exporter) {
    QPointer<frmTools> d = new frmTools;
    d->Tag(kind);
    Forms::Move(d, 3500, 1500, 7500, 8000);
    d->exportFrom = QStringLiteral("Kavrix Found Files List");
    d->exportSelectionSet = QStringLiteral("Files");
    d->exportSelection = QStringLiteral("Exporting: ALL");
    d->exportObject(exporter);
    d->DesignForm(kind);
    return d;
}

QStringList column(const GridView* grid, int col) {
    QStringList all;
    for (int r = 1; r < grid->Rows(); ++r) all << grid->TextMatrix(r, col);
    return all;
}

// The owner of an image-save dialog: the generic window's side.
class ImageOwner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 meOrignalHwnd READ meOrignalHwnd)
public:
    qint32 meOrignalHwnd() const { return 44; }
    QList<QList<int>> answers;
    int killed = 0;
    Q_INVOKABLE void acceptImageFileSaveSpecs(int format, int option, int depth) { answers << QList<int>{format, option, depth}; }
    Q_INVOKABLE void killImageFormat() { ++killed; }
    Q_INVOKABLE void killMP3() { ++killed; }
};

}

using frmToolsKindsTestParts::FakeExport;

// The field list: only the Include column edits; a heading's tick ticks its whole group (up to
// the next heading or the end), whatever the heading's own new value; numbers are written back
// as True and False, other text is left alone.
TEST(ToolsDialogExport, FieldListTicksByGroup) {
    TestEnv::Workspace ws;
    TestSettings settings;
    auto exporter = std::make_shared<FakeExport>();
    QPointer<frmTools> d = frmToolsKindsTestParts::exportDialog(QStringLiteral("Export"), exporter);
    EXPECT_FALSE(d->isVisible());  // its opener shows it
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Select Export Options"));
    EXPECT_EQ(d->Label(0)->Caption(), QStringLiteral("Exporting From: Kavrix Found Files List"));
    EXPECT_EQ(d->Label(1)->Caption(), QStringLiteral("Exporting: ALL"));
    EXPECT_EQ(d->QlblProgramStatus->Caption(), QStringLiteral("  Ready for Export Field Selection  "));
    EXPECT_EQ(exporter->calls, (QStringList{"typeOfExport:Files", "fieldGrid"}));
    GridView* grid = d->Grid(0);
    EXPECT_EQ(grid->TextMatrix(0, 0), QStringLiteral("Include"));
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Field Name"));
    EXPECT_EQ(grid->ColDataType(0), GridView::TypeBoolean);
    EXPECT_TRUE(d->Opt(0)->isChecked());
    EXPECT_EQ(d->Opt(7)->text(), QStringLiteral("SQLite Database"));

    // A Field Name cell never opens for editing in this kind (the grid itself would allow it).
    const QModelIndex name = grid->model()->index(1, 1);
    static_cast<QAbstractItemView*>(grid)->edit(name);
    EXPECT_EQ(grid->indexWidget(name), nullptr);
    d->Tag(QStringLiteral("ExportSave"));
    static_cast<QAbstractItemView*>(grid)->edit(name);
    EXPECT_NE(grid->indexWidget(name), nullptr);
    grid->closePersistentEditor(name);
    grid->reset();
    d->Tag(QStringLiteral("Export"));

    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList include;
    };
    const Step steps[] = {
        {"tick the middle heading", [&] { grid->toggleTick(4, 0); },
         {"False", "True", "True", "True", "True", "True", "False", "False", "False"}},
        {"untick it: the group stays ticked", [&] { grid->toggleTick(4, 0); },
         {"False", "True", "True", "False", "True", "True", "False", "False", "False"}},
        {"the last group ends at the last row", [&] { grid->toggleTick(7, 0); },
         {"False", "True", "True", "False", "True", "True", "True", "True", "True"}},
        {"a field on its own", [&] { grid->toggleTick(2, 0); },
         {"False", "False", "True", "False", "True", "True", "True", "True", "True"}},
        {"text that is no number stays", [&] {
             grid->TextMatrix(3, 0, QStringLiteral("maybe"));
             Q_EMIT grid->AfterEdit(3, 0);
         },
         {"False", "False", "maybe", "False", "True", "True", "True", "True", "True"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(frmToolsKindsTestParts::column(grid, 0), s.include);
    }

    // The user's column width is remembered under the header; a row's height is not.
    const auto remembered = [&] { return settings.common.RegDB_GetValue(QStringLiteral("colWidth:Field Name"), QStringLiteral("none")); };
    const QString before = remembered();
    grid->ColWidth(1, 2400);
    Q_EMIT grid->AfterUserResize(3, -1);
    EXPECT_EQ(remembered(), before);
    Q_EMIT grid->AfterUserResize(-1, 1);
    EXPECT_EQ(remembered(), QStringLiteral("2400"));
    d->close();
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
}

// The buttons of both kinds, pressed by their captions after a format is picked by its own:
// what reaches the export object, in order, and the status shown; the dialog closes itself
// afterwards and releases its own export object, once.
TEST(ToolsDialogExport, ButtonsHandTheChoiceToTheExportObject) {
    TestEnv::Workspace ws;
    TestSettings settings;
    struct Case {
        const char* kind;
        const char* option;
        const char* button;  // null: doCommand
        QStringList calls;
        const char* status;
    };
    const QString fields = QStringLiteral("selectedCols:File Name,Size");
    const Case cases[] = {
        {"Export", "Standard Comma Delimited Ascii Format", "Process Export", {fields, "createExport:CSV"},
         "  Exporting to CSV  Please Wait...  "},
        {"Export", "XML Format", "Process Export", {fields, "createExport:XML"}, "  Exporting to XML  Please Wait...  "},
        {"Export", "Excel", "Cancel", {}, "  Exporting to EXCEL  Please Wait...  "},
        {"ExportSave", "Tab Delimited", "Cancel", {fields, "createExport:CSV"}, nullptr},
        {"ExportSave", "Pipe Symbol Delimited", "Process Export", {fields, "createExport:CSV"}, nullptr},
        {"ExportSave", "XML Format", nullptr, {fields, "createExport:CSV"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.option + " " + (c.button ? c.button : "doCommand"));
        auto exporter = std::make_shared<FakeExport>();
        QPointer<frmTools> d = frmToolsKindsTestParts::exportDialog(QString::fromLatin1(c.kind), exporter);
        // "ExportSave" is shown by its design; "Export" by its opener.
        EXPECT_EQ(d->isVisible(), QLatin1String(c.kind) == QLatin1String("ExportSave"));
        d->Show(nullptr);
        exporter->calls.clear();
        EXPECT_TRUE(trigger(*d, QString::fromLatin1(c.option)));
        if (!c.button) {
            d->asHidden = true;
            d->hide();
            d->doCommand();
        } else {
            EXPECT_TRUE(trigger(*d, QString::fromLatin1(c.button)));
        }
        EXPECT_EQ(exporter->calls, c.calls);
        if (c.status) EXPECT_EQ(d->QlblProgramStatus->Caption(), QString::fromLatin1(c.status));
        EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
        EXPECT_EQ(exporter->calls, c.calls + QStringList{QStringLiteral("clearClass")});
    }
    EXPECT_EQ(Forms::count(), 0);
}

// Two export dialogs at once (two panes): closing one releases its own export object only, so the
// other still exports through the object its opener gave it.
TEST(ToolsDialogExport, ClosingAnotherDialogLeavesTheExportWorking) {
    TestEnv::Workspace ws;
    TestSettings settings;
    auto mine = std::make_shared<FakeExport>();
    auto theirs = std::make_shared<FakeExport>();
    QPointer<frmTools> d = frmToolsKindsTestParts::exportDialog(QStringLiteral("Export"), mine);
    QPointer<frmTools> other = frmToolsKindsTestParts::exportDialog(QStringLiteral("Export"), theirs);
    QPointer<frmTools> about = new frmTools;
    about->Tag(QString());
    about->close();
    other->close();
    EXPECT_TRUE(theirs->calls.contains(QStringLiteral("clearClass")));
    EXPECT_FALSE(mine->calls.contains(QStringLiteral("clearClass")));
    EXPECT_EQ(d->exportObject(), mine.get());
    mine->calls.clear();
    d->CommandCtl(0)->click();
    EXPECT_EQ(mine->calls, (QStringList{"selectedCols:File Name,Size", "createExport:CSV"}));
    EXPECT_TRUE(waitFor([] { return Forms::count() == 0; }));
}

// The close box used while the export runs (it yields to the message loop): the dialog and its
// export object stay until the export has returned, then the dialog closes.
TEST(ToolsDialogExport, CloseDuringTheExportWaitsForIt) {
    TestEnv::Workspace ws;
    TestSettings settings;
    auto exporter = std::make_shared<FakeExport>();
    QPointer<frmTools> d = frmToolsKindsTestParts::exportDialog(QStringLiteral("Export"), exporter);
    d->Show(nullptr);
    bool stillThere = false;
    exporter->duringExport = [&] {
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stillThere = d && d->isVisible() && !exporter->calls.contains(QStringLiteral("clearClass"));
    };
    d->CommandCtl(0)->click();
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(exporter->calls.last(), QStringLiteral("clearClass"));
    EXPECT_FALSE(d && d->isVisible());
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
}

// The image-save answers: format code, format option code and depth, after the options and the
// button a user picks by their captions.
TEST(ToolsDialogImageSave, AnswersByChoice) {
    TestEnv::Workspace ws;
    const QString jpg = QStringLiteral("[JPG] Joint Photographic Experts Group");
    const QString tif = QStringLiteral("[TIF] Tag Image File Format");
    const QString gif = QStringLiteral("[GIF] Graphics Interchange Format");
    const QString png = QStringLiteral("[PNG] Portable Network Graphics");
    struct Case {
        const char* what;
        QStringList clicks;  // option buttons, in order
        const char* button;
        QList<int> answer;
    };
    const Case cases[] = {
        {"no change", {}, "Continue", {1, 0, 31}},
        {"JPG", {jpg}, "Continue", {4, 3, 31}},
        {"JPE superb", {"[JPE]", "Saves with superb quality (100:1)"}, "Continue", {6, 1, 31}},
        {"TIF", {tif}, "Continue", {9, 1, 31}},
        {"TIF with LZW", {tif, "Save using LZW compression"}, "Continue", {9, 8, 31}},
        {"TIFF", {"[TIFF]"}, "Continue", {10, 0, 31}},
        // "[TIFF]" shows no options: one chosen before for another format is not answered.
        {"TIF with DEFLATE then TIFF", {tif, "Saves using DEFLATE compression", "[TIFF]"}, "Continue", {10, 0, 31}},
        {"JPG then TIFF", {jpg, "[TIFF]"}, "Continue", {10, 0, 31}},
        {"JPG then BMP", {jpg, "[BMP] Windows or OS/2 Bitmap"}, "Continue", {1, 0, 31}},
        {"GIF", {gif}, "Continue", {7, 0, 29}},
        {"GIF then PNG", {gif, png}, "Continue", {8, 0, 29}},
        {"WBMP", {"[WBMP] Wireless Bitmap"}, "Continue", {13, 0, 27}},
        {"PNG 16 bit", {png, "16 bit (65536 color)"}, "Continue", {8, 0, 30}},
        {"PPMRAW monochrome", {"[PPMRAW]", "1 bit (Monochrome)"}, "Continue", {19, 0, 27}},
        {"Cancel", {jpg, "Saves with average quality (25:1)"}, "Cancel", {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmToolsKindsTestParts::ImageOwner owner;
        QPointer<frmTools> d = new frmTools;
        d->Tag(QStringLiteral("Save Image: Format and Option Selection"));
        Forms::Move(d, 2000, 500, 8000, 10000);
        d->DesignForm(d->Tag());
        d->myDaddy(&owner);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(trigger(*d, QStringLiteral("24 bit (true color [With Alpha]) Not currently available")));
        for (const QString& option : c.clicks) EXPECT_TRUE(trigger(*d, option));
        EXPECT_TRUE(trigger(*d, QString::fromLatin1(c.button)));
        EXPECT_EQ(owner.answers, QList<QList<int>>{c.answer});
        EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
        EXPECT_EQ(owner.killed, 1);
    }
}

// What each format shows: the quality or compression choices with their default, or the notice;
// GIF leaves one depth for as long as the dialog is open.
TEST(ToolsDialogImageSave, ChoicesShownByFormat) {
    TestEnv::Workspace ws;
    QPointer<frmTools> d = new frmTools;
    d->Tag(QStringLiteral("Save Image: Format and Option Selection"));
    Forms::Move(d, 2000, 500, 8000, 10000);
    d->DesignForm(d->Tag());
    const auto shownOptions = [&] {
        QStringList shown;
        for (int i = 19; i <= 26; ++i)
            if (d->Opt(i)->isVisible()) shown << d->Opt(i)->text() + (d->Opt(i)->isChecked() ? QStringLiteral("*") : QString());
        return shown;
    };
    EXPECT_EQ(d->Opt(0)->parentWidget(), d->pic(0));
    EXPECT_EQ(d->Opt(31)->parentWidget(), d->pic(1));
    // The two lists as they read from the top, each with its state: the formats in their frame,
    // the depths in theirs, the one with alpha unavailable.
    const auto list = [&](int first, int last) {
        QList<QRadioButton*> options;
        for (int i = first; i <= last; ++i) options << d->Opt(i);
        std::sort(options.begin(), options.end(), [](QRadioButton* a, QRadioButton* b) { return a->y() < b->y(); });
        QStringList read;
        for (QRadioButton* o : options)
            read << o->text() + (o->isChecked() ? QStringLiteral(" *") : QString()) + (o->isEnabled() ? QString() : QStringLiteral(" -"));
        return read;
    };
    EXPECT_EQ(list(0, 18), (QStringList{"[BMP] Windows or OS/2 Bitmap *", "[RLE] Bitmap with run-length encoding",
                                        "[EMF] Enhanced Metafile", "[JPG] Joint Photographic Experts Group", "[JPEG]", "[JPE]",
                                        "[GIF] Graphics Interchange Format", "[PNG] Portable Network Graphics",
                                        "[TIF] Tag Image File Format", "[TIFF]", "[TGA] Tagged Image File Format", "[TARGA]",
                                        "[WBMP] Wireless Bitmap", "[PBM] Portable Bitmap", "[PBMRAW]", "[PGM] Portable Greymap",
                                        "[PGMRAW]", "[PPM] Portable Pixmap", "[PPMRAW]"}));
    EXPECT_EQ(list(27, 32), (QStringList{"1 bit (Monochrome)", "4 bit (16 color)", "8 bit (256 color)", "16 bit (65536 color)",
                                         "24 bit (true color)  *", "24 bit (true color [With Alpha]) Not currently available -"}));
    EXPECT_TRUE(d->Opt(31)->isChecked());
    EXPECT_EQ(d->QlblProgramStatus->Caption(), QStringLiteral("  Select Output Format Desired  "));

    d->Opt(4)->click();
    EXPECT_EQ(shownOptions(), (QStringList{"Saves with superb quality (100:1)", "Saves with good quality (75:1)",
                                           "Saves with normal quality (50:1)*", "Saves with average quality (25:1)",
                                           "Saves with bad quality (10:1)"}));
    EXPECT_TRUE(d->Label(0)->isHidden());
    d->Opt(8)->click();
    EXPECT_EQ(shownOptions().size(), 8);
    EXPECT_EQ(shownOptions().first(), QStringLiteral("Saves using CCITTFAX4 compression for 1-bit bitmaps, and PACKBITS "
                                                     "compression for any other bit depth.*"));
    // "[TIFF]" has no choices of its own: the notice, as for any format without them.
    d->Opt(9)->click();
    EXPECT_TRUE(shownOptions().isEmpty());
    EXPECT_TRUE(d->Label(0)->isVisible());
    d->Opt(7)->click();
    EXPECT_TRUE(shownOptions().isEmpty());
    EXPECT_EQ(d->Label(0)->Caption(), QStringLiteral(" No Additional Options "));
    EXPECT_TRUE(d->Label(0)->isVisible());
    d->Opt(28)->click();  // any click hides the notice first
    EXPECT_FALSE(d->Label(0)->isVisible());

    d->Opt(6)->click();
    d->Opt(7)->click();
    QStringList enabled;
    for (int i = 27; i <= 32; ++i)
        if (d->Opt(i)->isEnabled()) enabled << d->Opt(i)->text() + (d->Opt(i)->isChecked() ? QStringLiteral("*") : QString());
    EXPECT_EQ(enabled, QStringList{QStringLiteral("8 bit (256 color)*")});

    // Closed by its close box: no answer, the owner told; the loaded options go with it.
    d->close();
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
}

// The audio player: translucent while open and its player out of sight; opaque again when it
// closes. No sound is needed: without an audio device the player stays silent.
TEST(ToolsDialogMP3, TranslucentWhileOpen) {
    TestEnv::Workspace ws;
    frmToolsKindsTestParts::ImageOwner owner;
    QPointer<frmTools> d = new frmTools;
    d->Tag(QStringLiteral("MP3 Player"));
    d->myDaddy(&owner);
    d->setWindowIcon(QIcon(QPixmap(8, 8)));
    d->DesignForm(QStringLiteral("MP3 Player"));
    ASSERT_NE(d->translucency(), nullptr);
    EXPECT_EQ(d->translucency()->Alpha(), 200);
    EXPECT_EQ(d->translucency()->hwnd(), d.data());
    EXPECT_EQ(qRound(d->windowOpacity() * 255), 200);
    EXPECT_TRUE(d->windowIcon().isNull());
    EXPECT_EQ(d->QpicBanner->y(), 0);
    EXPECT_EQ(d->QMediaPlayer->pos(), QPoint(twipsToPixels(-15000), twipsToPixels(-15000)));
    TestDir dir;
    d->QMediaPlayer->FileName(dir.file("tune.wav", QByteArray(64, '\0')));
    EXPECT_EQ(d->QMediaPlayer->FileName(), dir.path("tune.wav"));

    d->close();
    EXPECT_EQ(d->windowOpacity(), 1.0);
    EXPECT_EQ(d->translucency(), nullptr);
    EXPECT_EQ(owner.killed, 1);
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
}

// The file record of the current row: the 64-bit size whole, the name parts; nothing for a grid
// of its header alone; -1 as the size of a file that is not there.
TEST(ToolsDialogFileInfo, RecordAndSizeOfTheCurrentRow) {
    TestEnv::Workspace ws;
    TestDir dir;
    const QString big = dir.file("big.BIN");
    ASSERT_TRUE(QFile::resize(big, 5000000000LL));  // sparse: no disk space taken
    QPointer<frmTools> d = new frmTools;
    GridView* folders = d->Grid.load(1);
    folders->Cols(2);
    folders->Rows(2);
    folders->TextMatrix(1, 1, dir.path());
    folders->Row(1);
    GridView files;
    files.Cols(1);
    files.Rows(1);
    EXPECT_EQ(d->currentFileInfo(&files), QString());
    files.AddItem(QStringLiteral("big.BIN"));
    files.Row(1);
    const QStringList fields = d->currentFileInfo(&files).split(QLatin1Char('|'));
    ASSERT_EQ(fields.size(), 9);
    EXPECT_EQ(fields.at(3), QStringLiteral("5000000000"));
    EXPECT_EQ(fields.mid(5), (QStringList{"big.BIN", dir.path() + "/", ".bin", ""}));
    EXPECT_EQ(d->currentFileSize(&files), 5000000000LL);
    files.TextMatrix(1, 0, QStringLiteral("missing.txt"));
    EXPECT_EQ(d->currentFileSize(&files), -1);
    d->close();
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
}

// Kinds without buttons or options of their own say so; the picker's option shows its list and
// offers Delete only when there is something to delete.
TEST(ToolsDialogKinds, NotProgrammedAndThePickerOptions) {
    TestEnv::Workspace ws;
    QPointer<frmTools> d = new frmTools;
    d->Tag(QStringLiteral("MapStatus"));
    TestEnv::answer(QStringLiteral("Not ProgrammedfrmToolsCommandCtl_Click0"), QStringLiteral("OK"));
    d->doCommand();
    d->Opt(0)->setText(QStringLiteral("Odd one"));
    TestEnv::answer(QStringLiteral("Not ProgrammedOpt_ClickOdd one"), QStringLiteral("OK"));
    d->Opt(0)->click();
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());

    d->Tag(QStringLiteral("SelectINI"));
    d->CommandCtl.load(3);
    d->Show(nullptr);
    QRadioButton* named = d->Opt.load(1);
    named->click();
    EXPECT_TRUE(d->List1(0)->isVisible());
    EXPECT_FALSE(d->CommandCtl(3)->isVisible());
    d->List1(0)->addItems({QStringLiteral("first.ini"), QStringLiteral("second.ini")});
    named->click();
    EXPECT_EQ(d->List1(0)->currentRow(), 0);
    EXPECT_TRUE(d->CommandCtl(3)->isVisible());
    d->Opt(0)->click();
    EXPECT_FALSE(d->List1(0)->isVisible());
    EXPECT_FALSE(d->CommandCtl(3)->isVisible());
    d->Tag(QString());
    d->close();
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
}

// A window opened while a tools dialog was active has that dialog as owner: its closing finds the
// dialog's kill member (no error box), and an audio viewer held by the dialog is released.
TEST(ToolsDialogKinds, TheDialogAsOwnerOfAnother) {
    TestEnv::Workspace ws;
    QPointer<frmTools> owner = new frmTools;
    owner->Tag(QStringLiteral("About"));
    auto viewer = std::make_unique<cObject>(QStringLiteral("cAudioViewer"));
    const cObject* held = viewer.get();
    owner->audioViewer(std::move(viewer));
    EXPECT_EQ(owner->audioViewer(), held);
    for (const char* kind : {"About Saved Seaches", "HexSearch", "MP3 Player"}) {
        SCOPED_TRACE(kind);
        QPointer<frmTools> child = new frmTools;
        child->Tag(QString::fromLatin1(kind));
        child->myDaddy(owner);
        child->close();
        EXPECT_TRUE(waitFor([&] { return child.isNull(); }));
    }
    EXPECT_EQ(owner->audioViewer(), nullptr);
    EXPECT_EQ(ws.trace().errorNumber(), 0);
    owner->close();
    EXPECT_TRUE(waitFor([&] { return owner.isNull(); }));
}

#include "frmToolsKindsTest.moc"
