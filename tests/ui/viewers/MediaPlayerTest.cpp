// The audio viewer's player dialog and the media-player window, on the silent player; one test
// of Qt's player measures a WAV file.
#include "ui/controls/Twips.h"
#include "platform/DialogService.h"
#include "support/GenericShellFixture.h"
#include "core/cUtil.h"
#include "platform/widgets/QtMediaBackend.h"
#include "platform/widgets/SilentMediaBackend.h"
#include "support/WaitFor.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/MediaPlayerControl.h"
#include "ui/viewers/cAudioViewer.h"
#include "ui/viewers/frmMediaPlayer.h"
#include <QFile>
#include <QLabel>
#include <QMediaPlayer>

namespace MediaPlayerTestParts {

struct MediaPlayerEnv : GenericShellEnv {
    MediaPlayerEnv() : GenericShellEnv(false) {
        DialogService::instance().clearHistory();
        SilentMediaBackend::journal().clear();
    }
    FormsDirectory forms;
    cFormUtil realFormUtil{&forms};
    ScopedPublish<cFormUtil> formsPublished{&realFormUtil};
    cUtil util{&forms};
    ScopedPublish<cUtil> utilPublished{&util};
};

QRect placeOf(QWidget* w) { return QRect(Forms::Left(w), Forms::Top(w), Forms::Width(w), Forms::Height(w)); }

// A silent 16-bit mono WAV of `ms` milliseconds at 8000 Hz.
QByteArray silentWav(int ms) {
    const quint32 data = quint32(8000 * 2 * ms / 1000);
    QByteArray b;
    auto put16 = [&](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xFFFF)), put16(quint16(v >> 16)); };
    b += "RIFF";
    put32(36 + data);
    b += "WAVEfmt ";
    put32(16), put16(1), put16(1), put32(8000), put32(16000), put16(2), put16(16);
    b += "data";
    put32(data);
    b += QByteArray(qsizetype(data), '\0');
    return b;
}

class FakeMoveCopyRun : public frmGeneric::MoveCopyRun {
public:
    void processCancelled(bool on) override { cancelled = on; }
    void processWaiting(bool on) override { waiting = on; }
    bool cancelled = false;
    bool waiting = true;
};

}  // namespace MediaPlayerTestParts
using namespace MediaPlayerTestParts;

TEST(cAudioViewerTest, CaptionByExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.mp3", "MP3 Player"}, {"A.MP3", "MP3 Player"}, {"b.wav", "WAV Player"}, {"c.mid", "Midi Player"},
        {"d.midi", "Audio Player"}, {"noext", "Audio Player"}, {"e.ogg", "Audio Player"}};
    for (const auto& [name, caption] : cases) EXPECT_EQ(cAudioViewer::playerCaption(QLatin1String(name)), QLatin1String(caption)) << name;
}

// Places (alone, beside tools dialogs only, below the lowest generic window), the refusal while an
// "MP3 Player" is open but not a "WAV Player", "OLD" in the held dialog with the folder's "/"
// added, nothing for "OLD" without a dialog, and which release closes the dialog.
TEST(cAudioViewerTest, PlayerDialogs) {
    MediaPlayerEnv env;
    const QString folder = env.dir.path();
    cAudioViewer wav;
    wav.fileName(QStringLiteral("tune.wav"));
    wav.pathName(folder + QLatin1Char('/'));
    wav.titleModifier(QStringLiteral("Left Side"));
    // The caller's icon of the selected file: red for the first file.
    ImageBox icon;
    QPixmap red(16, 16), blue(16, 16);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    icon.setPicture(red);
    wav.pic(&icon);
    wav.playAudio(QStringLiteral("NEW"));
    QPointer<frmTools> first = wav.dialog();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->QFileIcon->pixmap().toImage().pixel(8, 8), QColor(Qt::red).rgb());
    EXPECT_EQ(placeOf(first), QRect(2500, 2000, 7000, 2260));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("WAV Player"));
    EXPECT_EQ(first->Tag(), QStringLiteral("MP3 Player"));
    EXPECT_EQ(first->QlblSelected->text(), QStringLiteral("tune.wav"));
    EXPECT_EQ(first->assignedPath, folder + QLatin1Char('/'));
    EXPECT_FALSE(first->QMediaPlayer->ShowDisplay());
    EXPECT_EQ(first->QMediaPlayer->DisplaySize(), 4);
    EXPECT_EQ(SilentMediaBackend::journal(), (QStringList{QStringLiteral("source\t") + folder + QStringLiteral("/tune.wav"), "play"}));

    // Only a tools dialog open: 500, 500. An "MP3 Player" then refuses the next "NEW".
    cAudioViewer mp3;
    mp3.fileName(QStringLiteral("song.mp3"));
    mp3.pathName(folder + QLatin1Char('/'));
    mp3.playAudio(QStringLiteral("NEW"));
    QPointer<frmTools> second = mp3.dialog();
    ASSERT_TRUE(second);
    EXPECT_EQ(placeOf(second), QRect(500, 500, 7000, 2260));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("MP3 Player"));
    cAudioViewer refused;
    refused.fileName(QStringLiteral("x.wav"));
    refused.pathName(folder + QLatin1Char('/'));
    refused.playAudio(QStringLiteral("NEW"));
    EXPECT_FALSE(refused.dialog());
    refused.playAudio(QStringLiteral("OLD"));  // nothing held: nothing happens
    EXPECT_FALSE(refused.windowOpen());

    // "OLD" plays in the held dialog where it is, with the icon of the file first shown; the
    // folder gains its "/".
    Forms::Move(first, 3000, 3100);
    SilentMediaBackend::journal().clear();
    wav.fileName(QStringLiteral("other.mid"));
    wav.pathName(folder);
    icon.setPicture(blue);
    wav.playAudio(QStringLiteral("OLD"));
    EXPECT_EQ(wav.dialog(), first.data());
    EXPECT_EQ(placeOf(first).topLeft(), QPoint(3000, 3100));
    EXPECT_EQ(first->QFileIcon->pixmap().toImage().pixel(8, 8), QColor(Qt::red).rgb());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Midi Player"));
    EXPECT_EQ(first->QMediaPlayer->fileName(), folder + QStringLiteral("/other.mid"));
    EXPECT_EQ(SilentMediaBackend::journal(), (QStringList{"stop", QStringLiteral("source\t") + folder + QStringLiteral("/other.mid"), "play"}));

    // Destroying without the release leaves the dialog open; the release closes it (and stops it).
    {
        cAudioViewer gone;
        gone.fileName(QStringLiteral("z.wav"));
        gone.pathName(folder + QLatin1Char('/'));
        second->close();
        ASSERT_TRUE(waitFor([&] { return second.isNull(); }));
        gone.playAudio(QStringLiteral("NEW"));
        second = gone.dialog();
        ASSERT_TRUE(second);
    }
    EXPECT_TRUE(second);
    wav.clearClass();
    EXPECT_TRUE(waitFor([&] { return first.isNull(); }));
    EXPECT_FALSE(wav.windowOpen());
    delete second.data();

    // Below the lowest generic window.
    QPointer<frmGeneric> g = new frmGeneric;
    g->Tag(QStringLiteral("Listing of Files"));
    Forms::Move(g, 1000, 3000);
    cAudioViewer below;
    below.fileName(QStringLiteral("b.wav"));
    below.pathName(folder + QLatin1Char('/'));
    below.playAudio(QStringLiteral("NEW"));
    ASSERT_TRUE(below.dialog());
    EXPECT_EQ(placeOf(below.dialog()).topLeft(), QPoint(1500, 3500));
    below.clearClass();
    delete g.data();
}

// Right after opening the banner is at the top and the player 60 twips below it; after a resize
// the banner sits under the top bar; the player is always 1410 twips less than the inner height.
TEST(frmMediaPlayerTest, PlacesBeforeAndAfterAResize) {
    MediaPlayerEnv env;
    QPointer<frmMediaPlayer> w = new frmMediaPlayer;
    w->Tag(QStringLiteral("Media Player"));
    Forms::Move(w, 2000, 2000, 7000, 7000);
    w->DesignForm();
    const int innerH = pixelsToTwips(w->height());
    EXPECT_EQ(twipsOf(w->QpicBanner).top(), 0);
    EXPECT_EQ(twipsOf(w->QMediaPlayer), QRect(60, 495, pixelsToTwips(w->width()) - 120, innerH - 1410));
    w->resize(w->width() + 20, w->height() + 30);
    const int innerH2 = pixelsToTwips(w->height());
    EXPECT_EQ(twipsOf(w->QpicBanner).top(), 405);
    EXPECT_EQ(twipsOf(w->QMediaPlayer), QRect(60, 900, pixelsToTwips(w->width()) - 120, innerH2 - 1410));
    // The folder padded with two spaces each side; blanks only hide the label.
    w->QlblProgramStatus->Caption(QStringLiteral("/data/films/"));
    EXPECT_EQ(w->QlblProgramStatus->Caption(), QStringLiteral("  /data/films/  "));
    EXPECT_TRUE(w->QlblProgramStatus->isVisible());
    w->QlblProgramStatus->Caption(QStringLiteral("   "));
    EXPECT_FALSE(w->QlblProgramStatus->isVisible());
    // Under 15 twips wide the layout is skipped: the player keeps its place and size. At 15 twips
    // (one pixel) it is laid out again, with no width left for the player.
    const QRect laidOut = twipsOf(w->QMediaPlayer);
    w->resize(0, w->height());
    EXPECT_EQ(twipsOf(w->QMediaPlayer), laidOut);
    w->resize(1, w->height());
    ASSERT_EQ(pixelsToTwips(w->width()), 15);
    EXPECT_EQ(twipsOf(w->QMediaPlayer), QRect(60, 900, 0, innerH2 - 1410));
    w->Unload();
    EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
}

// Closing cancels a move or copy run and tells the owner; an owner other than the main window
// comes to the front. Destroying the window stops the playback.
TEST(frmMediaPlayerTest, ClosingTellsTheOwnerAndStopsARun) {
    MediaPlayerEnv env;
    for (const char* name : {"frmMain", "frmOwner"}) {
        SCOPED_TRACE(name);
        GenericShellOwner owner{QLatin1String(name)};
        auto run = std::make_shared<FakeMoveCopyRun>();
        frmGeneric::moveCopyRun() = run;
        QPointer<frmMediaPlayer> w = new frmMediaPlayer;
        w->myDaddy(&owner);
        w->Tag(QStringLiteral("Media Player"));
        w->noShowMe(true);
        w->DesignForm();
        w->QMediaPlayer->fileName(env.dir.path("film.mp4"));
        SilentMediaBackend::journal().clear();
        const int raisedBefore = owner.raised;
        w->Unload();
        EXPECT_TRUE(run->cancelled);
        EXPECT_FALSE(run->waiting);
        EXPECT_FALSE(frmGeneric::moveCopyRun());
        EXPECT_EQ(owner.called, QStringList{QStringLiteral("killVideoPlayer")});
        EXPECT_EQ(owner.raised > raisedBefore, QLatin1String(name) != QLatin1String("frmMain"));
        EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
        EXPECT_EQ(SilentMediaBackend::journal(), QStringList{QStringLiteral("stop")});
    }
}

// Qt's own player reads the length of a one-second WAV (skipped where no media backend exists).
TEST(QtMediaBackendTest, MeasuresAWav) {
    MediaPlayerEnv env;
    {
        QMediaPlayer probe;
        if (!probe.isAvailable()) GTEST_SKIP() << "no media backend";
    }
    const QString wav = env.dir.file("second.wav", silentWav(1000));
    QtMediaBackend player(nullptr);
    QString failure;
    QObject::connect(&player, &MediaBackend::failed, [&](int number, const QString& text) {
        failure = QString::number(number) + QLatin1Char(' ') + text;
    });
    player.source(wav);
    ASSERT_TRUE(waitFor([&] { return player.duration() > 0 || !failure.isEmpty(); }, 10000));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_NEAR(double(player.duration()), 1000.0, 50.0);
    // The automatic sink tried no JACK client (the test main ranks its sink out): that client's
    // failed open could hold the player's state change for ever.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libjack")) << "a JACK client was opened";
}
