// The readers' dump and timing tool. `--dump FILE` prints what each reader makes of one file as
// `prefix.Member=value` lines (numbers decimal, booleans 1/0, CR LF TAB written as \r \n \t),
// for comparing against other tools by hand. `--time FILE [N]` reads the file N times through
// the PE and version readers and prints the time per read. `--strip FILE` rewrites an MP3 file
// to its audio (RemoveTag, then RemovePreHeader, times kept); exit 0 when both did.
#include "files/CVersion.h"
#include "core/AppError.h"
#include "files/formats/CFontPreview.h"
#include "files/formats/ImageProperties.h"
#include "files/formats/cFont.h"
#include "files/formats/cMP3.h"
#include "files/formats/cMP3ID3v1.h"
#include "files/formats/cMP3ID3v2.h"
#include "files/formats/cSysRes.h"
#include "files/formats/clsPEInfo.h"
#include "platform/Toolbox.h"
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

namespace {
// Backslashes are doubled first; done later, this would also double the ones added for CR, LF and
// TAB. A real tab becomes \t and a backslash followed by t becomes \\t, so the two stay distinct
// in the output.
QString escaped(QString v) {
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    v.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    v.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return v;
}

void line(const char* key, const QString& value) {
    // Escaping the value keeps each key on one output line. The UTF-8 bytes are a temporary that
    // lives until printf returns, so the pointer stays valid for the call.
    std::printf("%s=%s\n", key, escaped(value).toUtf8().constData());
}

// Integers of other widths convert to this overload. A floating-point argument would convert too
// and lose its fraction, so such a value has to go through QString::number and the text overload.
void line(const char* key, qint64 value) { line(key, QString::number(value)); }

// ---- media readers: mp3., id3v1., id3v2., font., img. ----
QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// Tries each media reader on the same path, whatever the file's extension. Every section first
// prints whether its reader recognised the file and prints the details only if it did, so one file
// can yield several sections.
void dumpMedia(const QString& path) {
    cMP3 mp3;
    // A raised error is kept as a value instead of ending the dump. The ValidMP3 line below is
    // printed in either case; the details need both no error and a file name held by the reader.
    const auto mp3Error = AppError::capture([&] { mp3.fileName(path); });
    line("mp3.ValidMP3", flag(mp3.ValidMP3()));
    if (!mp3Error && !mp3.fileName().isEmpty()) {
        line("mp3.fileSize", mp3.fileSize());
        line("mp3.HeaderOffset", mp3.HeaderOffset());
        line("mp3.MPEGVer", QString::number(mp3.MPEGVer()));
        line("mp3.Layers", mp3.Layers());
        line("mp3.BitRate", mp3.BitRate());
        line("mp3.Frequency", mp3.Frequency());
        line("mp3.ChannelMode", mp3.ChannelMode());
        line("mp3.Emphasis", mp3.Emphasis());
        line("mp3.Padding", mp3.Padding());
        line("mp3.Protected", flag(mp3.Protected()));
        line("mp3.PrivateBit", flag(mp3.PrivateBit()));
        line("mp3.Copyrighted", flag(mp3.Copyrighted()));
        line("mp3.Original", flag(mp3.Original()));
        line("mp3.FrameLength", mp3.FrameLength());
        line("mp3.NumFrames", mp3.NumFrames());
        line("mp3.SongLength", mp3.SongLength());
        line("mp3.FormattedTime", mp3.FormattedTime());
        line("mp3.isVBR", flag(mp3.isVBR()));
        line("mp3.AudioSize", mp3.AudioSize());
        line("mp3.ID3Present", flag(mp3.ID3Present()));
        line("mp3.ID3v2Present", flag(mp3.ID3v2Present()));
        line("mp3.ID3v2Offset", mp3.ID3v2Offset());
        line("mp3.ID3v2Size", mp3.ID3v2Size());
        line("mp3.Title", mp3.Title());
        line("mp3.Artist", mp3.Artist());
        line("mp3.Album", mp3.Album());
        line("mp3.Year", mp3.Year());
        line("mp3.Comment", mp3.Comment());
        line("mp3.TrackNum", mp3.TrackNum());
        line("mp3.GenreID", mp3.GenreID());
        line("mp3.GenreString", mp3.GenreString());
    }
    cMP3ID3v1 v1;
    // A captured error counts as true, so a failed read skips the whole section, its HasID3v1Tag
    // line included. A file read without a tag still prints that line with 0.
    if (!AppError::capture([&] { v1.MP3File(path); })) {
        line("id3v1.HasID3v1Tag", flag(v1.HasID3v1Tag()));
        if (v1.HasID3v1Tag()) {
            line("id3v1.Title", v1.Title());
            line("id3v1.Artist", v1.Artist());
            line("id3v1.Album", v1.Album());
            line("id3v1.Year", v1.Year());
            line("id3v1.Comment", v1.Comment());
            line("id3v1.Track", v1.Track());
            line("id3v1.Genre", v1.Genre());
            line("id3v1.GenreName", cMP3ID3v1::GenreName(v1.Genre()));
        }
    }
    cMP3ID3v2 v2;
    if (!AppError::capture([&] { v2.MP3File(path); })) {
        line("id3v2.HasID3v2Tag", flag(v2.HasID3v2Tag()));
        if (v2.HasID3v2Tag()) {
            line("id3v2.TagVersion", v2.TagVersion());
            line("id3v2.headerSize", v2.headerSize());
            QStringList frames;
            // Frames are numbered from 1 to FrameCount() inclusive, unlike the font rows further
            // down, which start at 0.
            for (int32_t i = 1; i <= v2.FrameCount(); ++i) frames << v2.Frame(i);
            line("id3v2.frames", frames.join(QLatin1Char('|')));
            // All the getters run while this table is built, before the first of its lines is
            // printed. The pairs own their strings, and the array order is the output order.
            const std::pair<const char*, QString> texts[] = {
                {"id3v2.Title", v2.Title()},         {"id3v2.Artist", v2.Artist()},
                {"id3v2.Album", v2.Album()},         {"id3v2.Year", v2.Year()},
                {"id3v2.Comment", v2.Comment()},     {"id3v2.Track", v2.Track()},
                {"id3v2.PlayCounter", v2.PlayCounter()}, {"id3v2.EncodedBy", v2.EncodedBy()},
                {"id3v2.OtherGenreName", v2.OtherGenreName()}, {"id3v2.LinkTo", v2.LinkTo()},
                {"id3v2.OriginalArtist", v2.OriginalArtist()}, {"id3v2.Composer", v2.Composer()},
                {"id3v2.Copyright", v2.Copyright()}, {"id3v2.AudioURL", v2.AudioURL()},
                {"id3v2.BuyURL", v2.BuyURL()},       {"id3v2.ArtistURL", v2.ArtistURL()},
                {"id3v2.Lyrics", v2.Lyrics()}};
            for (const auto& [key, value] : texts) line(key, value);
            line("id3v2.Genre", v2.Genre());
            line("id3v2.GenreName", cMP3ID3v2::GenreName(v2.Genre()));
        }
    }
    CFontPreview font;
    font.FontFile(path);
    line("font.ValidTrueTypeFile", flag(font.ValidTrueTypeFile()));
    if (font.ValidTrueTypeFile()) {
        line("font.FamilyName", font.FamilyName());
        line("font.SubFamilyName", font.SubFamilyName());
        line("font.fullName", font.fullName());
        line("font.UniqueIdentifier", font.UniqueIdentifier());
        line("font.PostscriptName", font.PostscriptName());
        line("font.VersionString", font.VersionString());
        line("font.Copyright", font.Copyright());
        line("font.Trademark", font.Trademark());
        line("font.Installed", flag(font.Installed()));
        line("font.FaceName", font.FaceName());
        line("font.Bold", flag(font.Bold()));
        line("font.Italic", flag(font.Italic()));
        line("font.Underlined", flag(font.Underlined()));
        line("font.StrikeOut", flag(font.StrikeOut()));
        QStringList rows;
        // The row list comes from a second reader, which loads the same file by itself; `font`
        // supplies only the members above.
        cFont file;
        file.LoadFontInfo(path);
        for (int32_t i = 0; i < file.rowsOfInfo(); ++i) {
            // fontText() takes no index, so the row has to be selected here before each call.
            file.pointer(i);
            rows << file.fontText();
        }
        line("font.FontName", file.FontName());
        line("font.rows", rows.join(QLatin1Char('|')));
    }
    // Runs whether or not the file was accepted as a font, as CloseImage and clearAll do for the
    // picture below.
    font.clearClass();
    ImageProperties img;
    img.OpenImage(path);
    line("img.isReadable", flag(img.isReadable()));
    if (img.isReadable()) {
        line("img.Width", img.Width());
        line("img.Height", img.Height());
        line("img.HorizontalResolution", QString::number(img.HorizontalResolution()));
        line("img.VerticalResolution", QString::number(img.VerticalResolution()));
        line("img.PixelFormat", img.GetPixelFormat());
        line("img.count", img.count());
        for (uint32_t id : img.NewEnum()) {
            // Builds a fixed-width key: id 0x10F becomes "img.item.0x010F". Only the digits are
            // upper-cased, and an id of more than four digits is kept whole. The named array keeps
            // the bytes alive for the constData() pointer passed below.
            const QByteArray key = "img.item.0x" + QByteArray::number(id, 16).toUpper().rightJustified(4, '0');
            line(key.constData(), img.GetItem(id));
        }
    }
    img.CloseImage();
    img.clearAll();
}

// Changes the file in place. Returns 0 when both steps report true, 1 when either reports false
// and 2 when an error is raised.
int stripMp3(const QString& path) {
    cMP3 mp3;
    bool tag = false, front = false;
    // One capture covers all three calls. An error in RemoveTag skips RemovePreHeader, while a
    // plain false does not. An error in RemovePreHeader comes after RemoveTag has already run, so
    // the file may be changed even when the result is 2.
    if (const auto e = AppError::capture([&] {
            mp3.fileName(path);
            tag = mp3.RemoveTag(true);
            front = mp3.RemovePreHeader(true);
        })) {
        std::fprintf(stderr, "error %d: %s\n", e->number(), e->description().toUtf8().constData());
        return 2;
    }
    std::printf("mp3.RemoveTag=%d\nmp3.RemovePreHeader=%d\n", tag ? 1 : 0, front ? 1 : 0);
    return tag && front ? 0 : 1;
}

// Runs the readers in a fixed order: PE, version, resources, shortcut, media. A successful PE load
// is required for the PE members and the resource types; the other readers run on any file.
void dump(const QString& path) {
    clsPEInfo pe;
    const bool loaded = pe.Load(path);
    line("pe.Load", loaded ? 1 : 0);
    if (loaded) {
        line("pe.Machine", pe.Machine());
        line("pe.MachineName", pe.MachineName());
        line("pe.SubSystem", pe.SubSystem());
        line("pe.LinkerVer", pe.LinkerVer());
        line("pe.OSVer", pe.OSVer());
        line("pe.ImageVer", pe.ImageVer());
        line("pe.SubSystemVer", pe.SubSystemVer());
        line("pe.PreferredBase", pe.PreferredBase());
        line("pe.Sections", pe.Sections());
        line("pe.Checksum", pe.Checksum());
        line("pe.RealCheckSum", pe.RealCheckSum());
        QStringList modules;
        int32_t count = 0;
        pe.EnumerateImportedModules(modules, count);
        line("pe.modules", modules.join(QLatin1Char('|')));
        QList<clsPEInfo::Row> exports;
        // `count` is reused from the module call. Of the exports only their number is printed, not
        // the rows.
        pe.EnumerateExportedFunctions(exports, count);
        line("pe.exports", count);
    }
    CVersion ver;
    ver.Create(path);
    line("ver.ExeName", ver.ExeName());
    line("ver.FullFileVersion", ver.FullFileVersion());
    line("ver.FullProductVersion", ver.FullProductVersion());
    line("ver.Company", ver.Company());
    line("ver.Description", ver.Description());
    line("ver.ProductName", ver.ProductName());
    line("ver.ExeType", ver.ExeType());
    line("ver.Environment", ver.Environment());
    if (loaded) {
        cSysRes res;
        QStringList types;
        // Any exception ends the listing but not the dump. The types gathered before it are kept
        // and printed below, so res.types may be partial or empty.
        try {
            res.File(path);
            res.GetResourceTypes();
            // Resource types are numbered from 1, so the last index equals the count.
            for (int32_t i = 1; i <= res.ResourceTypeCount(); ++i) types.append(res.ResourceType(i).toString());
        } catch (...) {
        }
        line("res.types", types.join(QLatin1Char('|')));
    }
    LinkRecord link;
    const int read = stamReadShortcut(path, link);
    line("lnk.read", read);
    // A negative result means there are no link fields to print; the raw result is still printed
    // above, so that case shows in the dump.
    if (read >= 0) {
        line("lnk.UNCPath", link.targetPath);
        line("lnk.ShortPath", link.shortPath);
        line("lnk.Arguments", link.arguments);
        // The test works from the path again, not from the `link` record filled above.
        line("lnk.LinkTestResult", stamTestShortcut(path));
    }
    dumpMedia(path);
}
}  // namespace

int main(int argc, char** argv) {
    // Fonts and pictures need a GUI application; none is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform setting above must precede this constructor, which reads it. Arguments are then
    // taken from the application, which leaves out the options Qt itself consumed.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Three arguments are the program name, the option and the file. An option without its file
    // falls through to the usage text.
    if (args.size() >= 3 && args[1] == QLatin1String("--dump")) {
        dump(args[2]);
        // The exit code is 0 even when no reader recognised the file; the outcome is in the
        // printed lines.
        return 0;
    }
    if (args.size() >= 3 && args[1] == QLatin1String("--time")) {
        // N defaults to 100. Text that is not a number becomes 0, which reads nothing and prints
        // 0.000.
        const int n = args.size() > 3 ? args[3].toInt() : 100;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i) {
            // Both readers are made anew in each pass, so their construction and destruction are
            // part of the measured time. Load's result is ignored: a file that is not PE is timed
            // as well.
            clsPEInfo pe;
            pe.Load(args[2]);
            CVersion v;
            v.Create(args[2]);
        }
        // elapsed() gives whole milliseconds, so the fraction comes from the division: 250 ms over
        // 100 reads prints 2.500. The test on `n` avoids dividing by zero.
        std::printf("reads=%d ms_per_read=%.3f\n", n, n ? double(t.elapsed()) / n : 0.0);
        return 0;
    }
    if (args.size() >= 3 && args[1] == QLatin1String("--strip")) return stripMp3(args[2]);
    std::fprintf(stderr, "usage: bench_readers --dump FILE | --time FILE [N] | --strip FILE\n");
    // The same exit code as an error raised during --strip; the text on stderr tells them apart.
    return 2;
}
