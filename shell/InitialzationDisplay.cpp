#include "shell/Initialzation.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "ui/controls/Twips.h"
#include "core/cCommon.h"
#include "core/cUtil.h"
#include "platform/Toolbox.h"
#include "ui/Forms.h"
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <optional>
#include "core/ProcessContext.h"

namespace Initialzation {

QObject* shellAllocator() {
    // The shell's allocator frees the item lists of special folders; Qt needs none, so one
    // object stands for it for the whole run.
    static QObject allocator;
    return &allocator;
}

qint32 getColorDepth() {
    if (colorDepthSource) return colorDepthSource();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<qint32>(screen->depth()) : 0;
}

bool commonControlsVersion(qint32& major, qint32& minor, qint32& build) {
    major = 0;
    minor = 0;
    build = 0;
    try {
        if (commonControlsSource) return commonControlsSource(major, minor, build);
        // Qt's widgets stand for version 6.0 of the common controls.
        major = 6;
        minor = 0;
        return true;
    } catch (...) {
        return false;
    }
}

bool canUseAlphaIcons() {
    if (getColorDepth() < 32) return false;
    qint32 major = 0, minor = 0, build = 0;
    commonControlsVersion(major, minor, build);
    return major >= 6;
}

void centerForm(QWidget* form) {
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize s = screen->size();
    // Twips, each difference rounded and then halved toward zero.
    const auto half = [](double diff) { return static_cast<int>(std::nearbyint(diff)) / 2; };
    const int left = half(pixelsToTwips(s.width()) - Forms::Width(form));
    const int top = half(pixelsToTwips(s.height()) - Forms::Height(form));
    Forms::Move(form, left, top);
}

void Check_Stock_Object() {
    const QString name = QStringLiteral("INITIALIZATION=>Check_Stock_Object");
    Proc p(name, ErrorPreset{false, false, false, true, false});
    auto store = [] {
        if (!ProcessContext::common()) return;
        ProcessContext::common()->RegDB_SetValue(QStringLiteral("PrinterFontName"), printerFontName);
        ProcessContext::common()->RegDB_SetValue(QStringLiteral("PrinterFontSize"), QString::number(printerFontSize));
        ProcessContext::common()->RegDB_SetValue(QStringLiteral("PrinterFontBold"), printerFontBold ? QStringLiteral("True") : QStringLiteral("False"));
    };
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        if (e.number() != 482) return std::nullopt;
        const qint16 cancel = ProcessContext::util() ? ProcessContext::util()->ShowPrinterError(1, name) : 1;
        if (cancel != 1) {
            // Retry starts the procedure again from its beginning.
            traceLine(name);
            return Proc::Outcome::Retry;
        }
        printerFontName = QStringLiteral("none");
        printerFontSize = 10;
        printerFontBold = false;
        store();
        return Proc::Outcome::Leave;
    });
    if (!p.step(2, [&] {
            if (!stamTrim(printerFontName).isEmpty()) return;
            const bool printer = printerPresentSource ? printerPresentSource() : !QPrinterInfo::availablePrinterNames().isEmpty();
            if (!printer) throw AppError::of(482, name);
            // The system's fixed-width font in place of the printer's stock font.
            const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            p.location(4);
            printerFontName = stamCutAtNul(fixed.family().left(79));
            p.location(5);
            printerFontSize = fixed.pointSizeF() > 0 ? fixed.pointSizeF() : 0;
        }))
        return;
    p.location(6);
    if (printerFontSize != 0) return;
    printerFontSize = 10;
    p.step(store);
}

}
