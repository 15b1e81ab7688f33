#pragma once
#include "support/QuietFormHost.h"
#include "core/AppState.h"
#include "core/SettingsFixture.h"
#include "core/WindowDirectory.h"
#include "core/cFormUtil.h"
#include "core/cSessionOptions.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/ImageList.h"
#include "ui/generic/frmGeneric.h"
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// The main window as a generic window sees it: the icon lists (every key a picture of its own
// colour) and the bar picture. Hand-backs by name are written down.
class GenericShellHost : public QWidget, public QuietFormHost {
public:
    explicit GenericShellHost(const TestDir& dir) {
        setObjectName(QStringLiteral("frmMain"));
        QiconImages16 = iconList(dir, 16, keys(), this);
        QiconImages24 = iconList(dir, 24, keys(), this);
        QbarImage.setTemplate(new ImageBox(this));
        setMain(this);
    }
    ~GenericShellHost() override { setMain(nullptr); }

    static QStringList keys() {
        return {"zapped", "arrowsboth", "uparrow", "downarrow", "printers2", "limits", "disk", "information", "tree",
                "greencheck", "delrpt", "recycle", "trash", "bigredx", "clip2", "viewfiles", "art", "midi sequence",
                "fontfolder", "zip", "zipperc", "bluefilingcabinet", "links", "treedisp", "browse", "launch", "printer",
                "hex", "hex2", "qvp", "moving van", "doc_app", "compare", "gridview", "directry", "export", "settings",
                "selectall", "redx", "font", "blankpage", "exclamation", "aps", "video", "textlookup", "bluehelp"};
    }

    bool handBackByName(const QString& member) override {
        handBacks << member;
        return true;
    }
    QStringList handBacks;

    // An icon list of the given keys, every key a picture of its own colour.
    static ImageList* iconList(const TestDir& dir, int size, const QStringList& k, QObject* parent) {
        QImage strip(size * k.size(), size, QImage::Format_RGB32);
        for (int i = 0; i < k.size(); ++i)
            for (int x = 0; x < size; ++x)
                for (int y = 0; y < size; ++y) strip.setPixel(i * size + x, y, qRgb(10 + i * 5, 200 - i * 4, (i * 37) % 256));
        strip.setText(QStringLiteral("Keys"), k.join(QLatin1Char('\n')));
        const QString file = dir.path() + QStringLiteral("/icons%1-%2.png").arg(size).arg(k.size());
        strip.save(file);
        auto* l = new ImageList(parent);
        l->IconSizeX(size);
        l->IconSizeY(size);
        l->AddFromFile(file);
        return l;
    }
};

// Tips and cautions land here instead of a tools dialog.
class GenericShellCautions : public WindowDirectory {
public:
    QList<Window> windows() const override { return {}; }
    void showCaution(const QString& valueName, const QString&, qint32, qint32) override { shown << valueName; }
    QWidget* cautionWindow() const override { return nullptr; }
    void closeCaution() override {}
    QStringList shown;
};

// An owner offering the kill members, writing each call down; it notices being brought forward.
class GenericShellOwner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint64 meOrignalHwnd READ meOrignalHwnd)
public:
    explicit GenericShellOwner(const QString& name = QStringLiteral("frmOwner")) { setObjectName(name); }
    qint64 meOrignalHwnd() const { return 4711; }
    QStringList called;
    int raised = 0;
    Q_INVOKABLE void killDeleteFilesInFolder() { called << QStringLiteral("killDeleteFilesInFolder"); }
    Q_INVOKABLE void killMiscFileList() { called << QStringLiteral("killMiscFileList"); }
    Q_INVOKABLE void killListViewFilesList() { called << QStringLiteral("killListViewFilesList"); }
    Q_INVOKABLE void killDeleteFilesList() { called << QStringLiteral("killDeleteFilesList"); }
    Q_INVOKABLE void killFileTree() { called << QStringLiteral("killFileTree"); }
    Q_INVOKABLE void killTextReader() { called << QStringLiteral("killTextReader"); }
    Q_INVOKABLE void killFontDisplay() { called << QStringLiteral("killFontDisplay"); }
    Q_INVOKABLE void killImageViewer() { called << QStringLiteral("killImageViewer"); }
    Q_INVOKABLE void killIconViewer() { called << QStringLiteral("killIconViewer"); }
    Q_INVOKABLE void killXML() { called << QStringLiteral("killXML"); }
    Q_INVOKABLE void killINI() { called << QStringLiteral("killINI"); }
    Q_INVOKABLE void killHexDump() { called << QStringLiteral("killHexDump"); }
    Q_INVOKABLE void killCabViewer() { called << QStringLiteral("killCabViewer"); }
    Q_INVOKABLE void killZipViewer() { called << QStringLiteral("killZipViewer"); }
    Q_INVOKABLE void KillFileInfo() { called << QStringLiteral("KillFileInfo"); }
    Q_INVOKABLE void killCompare() { called << QStringLiteral("killCompare"); }
    Q_INVOKABLE void killSpecialGrid() { called << QStringLiteral("killSpecialGrid"); }
    Q_INVOKABLE void killVideoPlayer() { called << QStringLiteral("killVideoPlayer"); }
    Q_INVOKABLE void killMP3() { called << QStringLiteral("killMP3"); }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ZOrderChange) ++raised;
        return QWidget::event(e);
    }
};

// A generic window whose later-issue members write down that they ran.
class GenericShellWindow : public frmGeneric {
public:
    QStringList ran;
    bool zipListed = true;
    bool xmlOK = true;
    bool loadDZipInfo() override {
        ran << QStringLiteral("loadDZipInfo");
        return zipListed;
    }
    void designXMLForm() override {
        ran << QStringLiteral("designXMLForm");
        formOK(xmlOK);
    }
    void processExclusions() override { ran << QStringLiteral("processExclusions"); }
    void refreshImage(const QString&) override { ran << QStringLiteral("refreshImage"); }
    void loadCabInfo() override { ran << QStringLiteral("loadCabInfo"); }
    void updateChildDisplay() override { ran << QStringLiteral("updateChildDisplay"); }
};

// One test's program around its generic windows: settings, session options with the left menu
// as asked, the main window's icon lists, cautions written down, an object that records clears.
struct GenericShellEnv {
    explicit GenericShellEnv(bool leftMenu = true) : host(dir) {
        options.ShowExplorerMenu(leftMenu);
        AppState::exitFlag = false;
        frmGeneric::noCombinedListTip = false;
        // The windows here show no real file: every file counts no icons.
        frmGeneric::iconCounter([](const QString&) { return 0; });
    }
    ~GenericShellEnv() {
        frmGeneric::moveCopyRun().reset();
        frmGeneric::iconCounter(nullptr);
    }
    SettingsFixture settings;
    TestDir dir;
    cSessionOptions options;
    ScopedPublish<cSessionOptions> publishOptions{&options};
    GenericShellCautions cautions;
    cFormUtil formUtil{&cautions};
    ScopedPublish<cFormUtil> publishFormUtil{&formUtil};
    GenericShellHost host;
};

// An object of the release table that counts its clears.
class GenericShellChild : public cObject {
public:
    explicit GenericShellChild(int* clears) : cObject(QStringLiteral("cGenericShellChild")), m_clears(clears) {}
    void clearClass() override { ++*m_clears; }

private:
    int* m_clears;
};
