#include "shell/frmSplash.h"
#include "core/AppState.h"
#include "ui/controls/Twips.h"
#include "core/cCommon.h"
#include "ui/Forms.h"
#include <QDir>
#include <QPainter>
#include <QPointer>

namespace frmSplashParts {
QPointer<frmSplash>& loaded() {
    static QPointer<frmSplash> window;
    return window;
}
}

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);
    resize(twipsToPixels(9555), twipsToPixels(1665));
}

frmSplash::~frmSplash() = default;

frmSplash* frmSplash::instance() { return frmSplashParts::loaded().data(); }

frmSplash* frmSplash::load() {
    if (frmSplash* w = instance()) return w;
    auto* w = new frmSplash;
    frmSplashParts::loaded() = w;
    Forms::load(w);
    w->Form_Load();
    return w;
}

void frmSplash::unload() {
    frmSplash* w = instance();
    if (!w) return;
    Forms::unload(w);
    frmSplashParts::loaded() = nullptr;
    w->close();
}

void frmSplash::Form_Load() {
    setWindowState(Qt::WindowNoState);
    const QString documents = cCommon::GetFolderPath(static_cast<qint64>(winId()), 5, 0);
    AppState::workspaceFolder = QDir::cleanPath(documents + QStringLiteral("/Brellum/ZE4/Workspace"));
}

void frmSplash::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_picture.isNull()) p.drawPixmap(rect(), m_picture);
}
