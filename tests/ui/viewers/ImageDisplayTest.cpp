// The image window's drawing, printing and saving through the process's image library.
#include "platform/DialogService.h"
#include "support/GenericShellFixture.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/ImageLibrary.h"
#include "support/WaitFor.h"
#include "support/widgets/Trigger.h"
#include "core/cUtil.h"
#include "ui/FormsDirectory.h"
#include "ui/viewers/cImageViewer.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include <QMenu>
#include "ui/cPrintFunctions.h"
#include "ui/controls/Twips.h"
#include "ui/tools/frmTools.h"
#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>

namespace ImageDisplayTestParts {

constexpr QRgb kRed = qRgb(255, 0, 0);

struct ImageDisplayEnv : GenericShellEnv {
    ImageDisplayEnv() : GenericShellEnv(false) { DialogService::instance().clearHistory(); }
    TestEnv::Workspace ws;
    ImageLibrary library;
    ScopedPublish<ImageLibrary> published{&library};

    QString picture(const char* name, int w, int h) const {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(kRed);
        const QString file = dir.path(name);
        image.save(file, "PNG");
        return file;
    }
    // Message boxes shown since the test began.
    static QStringList boxes() {
        QStringList shown;
        for (const QString& line : DialogService::instance().history())
            if (line.startsWith(QLatin1String("MSGBOX"))) shown << line.section(QLatin1Char('\t'), 3, 3);
        return shown;
    }
};

frmGeneric* imageWindow(const QString& file) {
    auto* w = new frmGeneric;
    w->Tag(QStringLiteral("Image Display"));
    w->Caption(QStringLiteral("Image Display"));
    w->frmCurrentFile = file;
    w->DesignForm(QStringLiteral("Image Display"));
    return w;
}

// Resizes the window until the picture box's inner size is `want` (pixels).
void boxOf(frmGeneric& w, QSize want) {
    for (int pass = 0; pass < 3; ++pass) {
        const QSize now = w.pic(0)->innerSize();
        if (now == want) return;
        w.resize(w.size() + (want - now));
        waitFor([&] { return w.client->size() != QSize(); }, 50);
        w.refreshImage(QStringLiteral("test"));
    }
}

// One PDF file takes every print.
struct ImageDisplayPdf {
    explicit ImageDisplayPdf(const QString& folder) : file(folder + QStringLiteral("/print.pdf")) {
        cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(file);
        printing.usePrinter(std::move(p), QStringLiteral("Test PDF"));
        printing.deviceCheck([](const QString&) { return true; });
        frmGeneric::printService(&printing);
    }
    ~ImageDisplayPdf() {
        frmGeneric::printService(nullptr);
        cPrintFunctions::overridePrinters(std::nullopt);
    }
    int pages() const {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }
    cPrintFunctions printing;
    QString file;
};

// Answers the image-save dialog by clicking its options (no act: the dialog is closed unanswered)
// and every message box with OK, writing their texts down.
class ImageSaveAnswers : public DialogBackend {
public:
    std::function<void(frmTools&)> act;
    QStringList boxes;
    std::optional<QString> answer(const DialogRequest& r) override {
        if (r.kind == DialogRequest::Kind::Window) {
            auto* tools = qobject_cast<frmTools*>(r.dialog);
            if (!tools || !act) return std::nullopt;
            act(*tools);
            return QStringLiteral("OK");
        }
        boxes << r.text;
        return QStringLiteral("OK");
    }
    bool showsWindows() const override { return false; }
};

quint32 crc32Of(const QByteArray& bytes) {
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= uchar(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A PNG whose header claims 30000 x 30000 pixels (checksum kept right), its data a tiny picture's.
QByteArray hugeHeaderPng() {
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(kRed);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    small.save(&b, "PNG");
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) png[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    put32(16, 30000);
    put32(20, 30000);
    put32(29, crc32Of(png.mid(12, 17)));
    return png;
}

}  // namespace ImageDisplayTestParts
using namespace ImageDisplayTestParts;

// Fitted to the box (wider pictures by width, others by height, halves to the even pixel) or at
// actual size from the top-left corner; read from the box's pixels.
TEST(frmGenericImageTest, FitsOrDrawsAtActualSize) {
    struct Case {
        const char* what;
        QSize image, box;
        bool fit;
        QSize drawn;
    };
    const Case cases[] = {
        {"wide picture fitted", {400, 200}, {600, 600}, true, {600, 300}},
        {"wide picture at actual size", {400, 200}, {600, 600}, false, {400, 200}},
        {"tall picture fitted", {200, 400}, {600, 300}, true, {150, 300}},
        {"equal ratios by height", {200, 100}, {600, 300}, true, {600, 300}},
        {"half pixel to the even one", {100, 200}, {600, 301}, true, {150, 301}},
    };
    ImageDisplayEnv env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = env.picture("p.png", c.image.width(), c.image.height());
        QPointer<frmGeneric> w = imageWindow(file);
        w->fitImageToWindow = c.fit;
        boxOf(*w, c.box);
        ASSERT_EQ(w->pic(0)->innerSize(), c.box);
        EXPECT_TRUE(w->pic(0)->isVisible());
        EXPECT_NE(env.library.imageHandle, 0);
        const QImage& shown = w->pic(0)->canvas();
        EXPECT_EQ(shown.pixel(c.drawn.width() - 1, c.drawn.height() - 1), kRed);
        EXPECT_EQ(shown.pixel(c.drawn.width() / 2, c.drawn.height() / 2), kRed);
        if (c.drawn.width() < c.box.width()) EXPECT_NE(shown.pixel(c.drawn.width(), 0), kRed);
        if (c.drawn.height() < c.box.height()) EXPECT_NE(shown.pixel(0, c.drawn.height()), kRed);
        delete w.data();
    }
    EXPECT_TRUE(ImageDisplayEnv::boxes().isEmpty());
    EXPECT_EQ(env.library.heldImages(), 1);  // only the last window's picture is held
}

TEST(frmGenericImageTest, TinyWindowKeepsAFifteenTwipBox) {
    ImageDisplayEnv env;
    QPointer<frmGeneric> w = imageWindow(env.picture("p.png", 40, 40));
    w->resize(40, 40);
    w->refreshImage(QStringLiteral("test"));
    // The window keeps a minimum width of its own: the height shows the floor.
    EXPECT_EQ(twipsOf(w->pic(0)).height(), 15);
    EXPECT_EQ(twipsOf(w->pic(0)).width(), std::max(15, pixelsToTwips(w->client->width()) - 120));
    delete w.data();
}

// Files that cannot be shown leave the box hidden and empty, with no message and no image held.
TEST(frmGenericImageTest, UnreadableFilesShowNothing) {
    ImageDisplayEnv env;
    const QString good = env.picture("good.png", 64, 64);
    QByteArray png = env.dir.read("good.png");
    QImage noise(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) noise.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    noise.save(env.dir.path("noise.png"), "PNG");
    const QByteArray full = env.dir.read("noise.png");
    const QString files[] = {
        env.dir.path("missing.png"),
        env.dir.file("text.png", "hello, not a picture"),
        env.dir.file("truncated.png", full.left(full.size() / 2)),
        env.dir.file("huge.png", hugeHeaderPng()),
    };
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QPointer<frmGeneric> w = imageWindow(good);
        ASSERT_TRUE(w->pic(0)->isVisible());
        w->frmCurrentFile = file;
        w->refreshImage(QStringLiteral("test"));
        EXPECT_TRUE(w->pic(0)->isHidden());
        EXPECT_EQ(env.library.imageHandle, 0);
        EXPECT_NE(w->pic(0)->canvas().pixel(0, 0), kRed);
        delete w.data();
    }
    EXPECT_TRUE(ImageDisplayEnv::boxes().isEmpty());
}

// One page from the picture, the temporary bitmap gone, the message; the library then holds no
// image, so a save does nothing until the next drawing.
TEST(frmGenericImageTest, PrintsThroughATemporaryBitmap) {
    ImageDisplayEnv env;
    ImageDisplayPdf pdf(env.dir.path());
    const QString file = env.picture("p.png", 96, 48);
    QPointer<frmGeneric> w = imageWindow(file);
    TestEnv::answer(QStringLiteral("Sent to Default Printer"), QStringLiteral("OK"));
    w->genericMenuClick(QStringLiteral("Print Image"));
    EXPECT_EQ(pdf.pages(), 1);
    EXPECT_FALSE(QFile::exists(AppState::workspaceFolder + QStringLiteral("/~temp.image")));
    // The log writes each line break as "\\n".
    EXPECT_EQ(ImageDisplayEnv::boxes(), QStringList{QStringLiteral("Image file: \\n\\n") + file +
                                                    QStringLiteral("\\n\\nSent to Default Printer")});
    EXPECT_EQ(env.library.imageHandle, 0);
    EXPECT_TRUE(w->pic(0)->isVisible());

    ImageSaveAnswers answers;
    DialogService::BackendOverride over(answers);
    answers.act = [](frmTools& t) { t.CommandCtl(0)->click(); };
    w->saveImageToDisk();
    EXPECT_TRUE(answers.boxes.isEmpty());
    EXPECT_FALSE(QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)).exists(QStringLiteral("KX_Export.bmp")));
    delete w.data();
}

// A file gone since it was shown: the invalid-picture message and no page.
TEST(frmGenericImageTest, PrintingAVanishedFileCancelsTheJob) {
    ImageDisplayEnv env;
    ImageDisplayPdf pdf(env.dir.path());
    const QString file = env.picture("p.png", 30, 30);
    QPointer<frmGeneric> w = imageWindow(file);
    QFile::remove(file);
    TestEnv::answer(QStringLiteral("invalid picture"), QStringLiteral("OK"));
    w->genericMenuClick(QStringLiteral("Print Image"));
    EXPECT_EQ(ImageDisplayEnv::boxes(),
              QStringList{QStringLiteral("Sorry, this is an invalid picture and the program cannot print it.")});
    EXPECT_EQ(pdf.pages(), 0);
    delete w.data();
}

// Every format of the dialog with a depth: the file's name, its size (the box's) and depth read
// back; WBMP refuses a 24-bit picture, EMF has no writer; Cancel and a closed dialog write nothing.
TEST(frmGenericImageTest, SavesEachFormatAndDepth) {
    struct Case {
        int format;  // the dialog's option number
        int option;  // -1: the preselected one
        int depth;   // -1: the preselected (or forced) one
        const char* file;  // "" when nothing is written
        const char* readAs;
        int depthRead;
        const char* box;
        const char* magic;
    };
    const Case cases[] = {
        {0, -1, 27, "KX_Export.bmp", "bmp", 1, "Image saved to Desktop as KX_Export.bmp", ""},
        {1, -1, -1, "KX_Export.bmp", "bmp", 32, "Image saved to Desktop as KX_Export.bmp", "BM"},
        {2, -1, -1, "", "", 0, "Image save was not successful: ", ""},
        {3, -1, -1, "KX_Export.jpg", "jpeg", 32, "Image saved to Desktop as KX_Export.jpg", "\xFF\xD8"},
        {4, 19, 28, "KX_Export.jpeg", "jpeg", 32, "Image saved to Desktop as KX_Export.jpeg", ""},
        {5, 23, -1, "KX_Export.jpe", "jpeg", 32, "Image saved to Desktop as KX_Export.jpe", ""},
        {6, -1, -1, "KX_Export.gif", "gif", 32, "Image saved to Desktop as KX_Export.gif", "GIF8"},
        {7, -1, 29, "KX_Export.png", "png", 8, "Image saved to Desktop as KX_Export.png", "\x89PNG"},
        {8, -1, 27, "KX_Export.tif", "tiff", 1, "Image saved to Desktop as KX_Export.tif", "II*"},
        {8, 26, 30, "KX_Export.tif", "tiff", 32, "Image saved to Desktop as KX_Export.tif", ""},
        {9, -1, 29, "KX_Export.tiff", "tiff", 8, "Image saved to Desktop as KX_Export.tiff", ""},
        {10, -1, -1, "KX_Export.tga", "tga", 32, "Image saved to Desktop as KX_Export.tga", ""},
        {11, -1, -1, "KX_Export.targa", "tga", 32, "Image saved to Desktop as KX_Export.targa", ""},
        {12, -1, -1, "", "", 0, "This image cannot be saved in the specified format", ""},
        {13, -1, -1, "KX_Export.pbm", "pbm", 1, "Image saved to Desktop as KX_Export.pbm", "P1"},
        {14, -1, -1, "KX_Export.pbmraw", "pbm", 1, "Image saved to Desktop as KX_Export.pbmraw", "P4"},
        {15, -1, -1, "KX_Export.pgm", "pgm", 8, "Image saved to Desktop as KX_Export.pgm", "P2"},
        {16, -1, -1, "KX_Export.pgmraw", "pgm", 8, "Image saved to Desktop as KX_Export.pgmraw", "P5"},
        {17, -1, -1, "KX_Export.ppm", "ppm", 32, "Image saved to Desktop as KX_Export.ppm", "P3"},
        {18, -1, 28, "KX_Export.ppmraw", "ppm", 32, "Image saved to Desktop as KX_Export.ppmraw", "P6"},
    };
    ImageDisplayEnv env;
    QPointer<frmGeneric> w = imageWindow(env.picture("p.png", 64, 32));
    boxOf(*w, QSize(90, 70));
    ASSERT_EQ(w->pic(0)->innerSize(), QSize(90, 70));
    const QDir desktop(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    ImageSaveAnswers answers;
    DialogService::BackendOverride over(answers);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + " " + c.file);
        if (desktop.exists()) QDir(desktop).removeRecursively();
        answers.boxes.clear();
        answers.act = [&](frmTools& t) {
            t.Opt(c.format)->click();
            if (c.option >= 0) t.Opt(c.option)->click();
            if (c.depth >= 0) t.Opt(c.depth)->click();
            t.CommandCtl(0)->click();
        };
        w->saveImageToDisk();
        ASSERT_EQ(answers.boxes.size(), 1);
        EXPECT_TRUE(answers.boxes[0].startsWith(QLatin1String(c.box))) << answers.boxes[0].toStdString();
        const QStringList written = desktop.entryList(QDir::Files);
        if (!*c.file) {
            EXPECT_TRUE(written.isEmpty());
            continue;
        }
        EXPECT_EQ(written, QStringList{QString::fromLatin1(c.file)});
        QImageReader reader(desktop.filePath(QString::fromLatin1(c.file)), c.readAs);
        const QImage back = reader.read();
        EXPECT_EQ(back.size(), QSize(90, 70)) << reader.errorString().toStdString();
        EXPECT_EQ(back.depth(), c.depthRead);
        if (*c.magic) {
            QFile f(desktop.filePath(QString::fromLatin1(c.file)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.read(8).startsWith(QByteArray(c.magic)));
        }
    }
    EXPECT_EQ(env.library.heldImages(), 1);  // the source and result images are freed after each save

    // Cancel, then a dialog closed without an answer: no file, no box.
    if (desktop.exists()) QDir(desktop).removeRecursively();
    answers.boxes.clear();
    answers.act = [](frmTools& t) {
        t.Opt(7)->click();
        t.CommandCtl(1)->click();
    };
    w->saveImageToDisk();
    answers.act = nullptr;
    w->saveImageToDisk();
    EXPECT_TRUE(answers.boxes.isEmpty());
    EXPECT_TRUE(desktop.entryList(QDir::Files).isEmpty());
    EXPECT_EQ(w->imageFileType, 0);
    EXPECT_TRUE(w->client->isEnabled());
    delete w.data();
}

namespace ImageDisplayTestParts {
// The Compression field (tag 259) of a TIFF file's first directory; 0 when it has none.
int tiffCompressionOf(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray b = f.readAll();
    if (b.size() < 8) return 0;
    const bool little = b.startsWith("II");
    auto u16 = [&](qsizetype at) -> quint32 {
        if (at + 2 > b.size()) return 0;
        const quint32 x = uchar(b[at]), y = uchar(b[at + 1]);
        return little ? x | y << 8 : x << 8 | y;
    };
    auto u32 = [&](qsizetype at) -> quint32 { return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2); };
    const qsizetype ifd = u32(4);
    for (quint32 i = 0; i < u16(ifd); ++i) {
        const qsizetype entry = ifd + 2 + 12 * qsizetype(i);
        if (u16(entry) == 259) return int(u16(entry + 8));
    }
    return 0;
}
}  // namespace ImageDisplayTestParts

// "[TIFF]" goes through the TIFF lookup as "[TIF]" does, with the option the dialog answers: the
// dialog answers none for it (PACKBITS for colour, the lookup's first value), also after a
// compression was chosen for "[TIF]"; an answer that names one (DEFLATE) is written with it.
TEST(frmGenericImageTest, TiffTakesTheOptionAnswered) {
    ImageDisplayEnv env;
    QPointer<frmGeneric> w = imageWindow(env.picture("p.png", 40, 30));
    const QString saved = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QStringLiteral("/KX_Export.tiff");
    ImageSaveAnswers answers;
    DialogService::BackendOverride over(answers);
    struct Case {
        const char* what;
        std::function<void(frmTools&)> act;
        int compression;
    };
    const auto clicks = [](QStringList options) {
        return [options](frmTools& t) {
            for (const QString& option : options) EXPECT_TRUE(trigger(t, option));
            EXPECT_TRUE(trigger(t, QStringLiteral("Continue")));
        };
    };
    const Case cases[] = {
        {"TIF with DEFLATE, then TIFF", clicks({"[TIF] Tag Image File Format", "Saves using DEFLATE compression", "[TIFF]"}), 32773},
        {"TIFF alone", clicks({"[TIFF]"}), 32773},
        {"an answer naming DEFLATE",
         [](frmTools& t) {
             QMetaObject::invokeMethod(t.myDaddy(), "acceptImageFileSaveSpecs", Q_ARG(int, 10), Q_ARG(int, 3), Q_ARG(int, 31));
             t.close();
         },
         32946},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(saved);
        answers.boxes.clear();
        answers.act = c.act;
        w->genericMenuClick(QStringLiteral("Save Image to Disk"));
        EXPECT_EQ(answers.boxes, QStringList{QStringLiteral("Image saved to Desktop as KX_Export.tiff")});
        EXPECT_EQ(tiffCompressionOf(saved), c.compression);
    }
    delete w.data();
}

TEST(frmGenericImageTest, OptionLookups) {
    const std::pair<qint16, qint16> jpeg[] = {{0, 0}, {1, 128}, {2, 256}, {3, 512}, {4, 1024}, {5, 2048}, {6, 0}};
    for (const auto& [option, value] : jpeg) EXPECT_EQ(frmGeneric::jpegQualityOption(option), value) << option;
    const std::pair<qint16, qint16> tiff[] = {{1, 0},     {2, 256},  {3, 512},   {4, 1024}, {5, 2048},
                                              {6, 4096}, {7, 8192}, {8, 16384}, {9, 0},    {-1, 0}};
    for (const auto& [option, value] : tiff) EXPECT_EQ(frmGeneric::tiffCompressionOption(option), value) << option;
}

// "NEW" opens one image window (captioned by its mode only, below the lowest generic window or at
// its default place) and declines while one is open; "OLD" draws in the window held, the folder
// gaining its "/", and does nothing without a window. The release leaves the window open; a
// viewer destroyed holding it closes it.
TEST(cImageViewerTest, OpensRefreshesAndDeclines) {
    ImageDisplayEnv env;
    env.options.ShowExplorerMenu(true);
    FormsDirectory forms;
    cFormUtil formUtil{&forms};
    ScopedPublish<cFormUtil> formsPublished{&formUtil};
    cUtil util{&forms};
    ScopedPublish<cUtil> utilPublished{&util};
    env.picture("a.png", 30, 20);
    env.picture("b.png", 20, 30);
    auto first = std::make_unique<cImageViewer>();
    first->fileName(QStringLiteral("a.png"));
    first->pathName(env.dir.path() + QLatin1Char('/'));
    first->titleModifier(QStringLiteral("Left Side"));
    first->showImage(QStringLiteral("NEW"));
    QPointer<frmGeneric> w = first->window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Image Display"));
    EXPECT_EQ(QRect(Forms::Left(w), Forms::Top(w), Forms::Width(w), Forms::Height(w)), QRect(2000, 2000, 9000, 7000));
    // Its menus: functions, navigation, image tools and help, no operations; its left bar adds the
    // program functions and opens on navigation.
    for (int m : {0, 3, 4, 9}) EXPECT_TRUE(w->QGenericMenu[m]->menuAction()->isVisible()) << m;
    EXPECT_FALSE(w->QGenericMenu[1]->menuAction()->isVisible());
    EXPECT_TRUE(w->QShortcutBar->isVisible());
    for (const char* key : {"GENFUNCTIONS", "GENNAVIGATION", "GENIMAGETOOLS"})
        EXPECT_TRUE(w->QShortcutBar->Group(QString::fromLatin1(key))->Visible()) << key;
    EXPECT_TRUE(w->QShortcutBar->Group(QStringLiteral("GENNAVIGATION"))->isOpen());
    EXPECT_EQ(w->frmCurrentFile, env.dir.path("a.png"));
    EXPECT_EQ(w->QlblSelected->Caption(), QStringLiteral("a.png"));

    cImageViewer second;
    second.fileName(QStringLiteral("b.png"));
    second.pathName(env.dir.path() + QLatin1Char('/'));
    second.showImage(QStringLiteral("NEW"));
    EXPECT_FALSE(second.window());
    second.showImage(QStringLiteral("OLD"));
    EXPECT_FALSE(second.window());

    first->fileName(QStringLiteral("b.png"));
    first->pathName(env.dir.path());
    first->showImage(QStringLiteral("OLD"));
    EXPECT_EQ(w->frmCurrentFile, env.dir.path("b.png"));
    EXPECT_LT(env.library.imageWidth(env.library.imageHandle), env.library.imageHeight(env.library.imageHandle));  // b.png, tall

    first->clearClass();
    first.reset();
    EXPECT_TRUE(w);
    auto again = std::make_unique<cImageViewer>();
    again->fileName(QStringLiteral("a.png"));
    again->pathName(env.dir.path() + QLatin1Char('/'));
    w->Caption(QStringLiteral("Image Display [ old ]"));  // no longer blocks
    Forms::Move(w, 1000, 3000);
    again->showImage(QStringLiteral("NEW"));
    QPointer<frmGeneric> next = again->window();
    ASSERT_TRUE(next);
    EXPECT_EQ(QPoint(Forms::Left(next), Forms::Top(next)), QPoint(1500, 3500));
    again.reset();
    EXPECT_TRUE(waitFor([&] { return next.isNull(); }));
    delete w.data();
    EXPECT_TRUE(ImageDisplayEnv::boxes().isEmpty());
}
