/*
 * Loads a stored font, lets the user change it in a font dialog and writes the choice back under
 * the caller's prefix. PickFonts drives this: its loading steps fill m_font, Show edits that same
 * member, and the storing steps run only after a confirmed choice. Without the process's common
 * object the defaults are used and nothing is stored.
 */
#include "ui/cFontDialog.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/VbConvert.h"
#include "core/cCommon.h"
#include "platform/DialogService.h"
#include "ui/controls/Twips.h"
#include <cmath>
#include "core/ProcessContext.h"

namespace cFontDialogDetail {
constexpr int kDialogClosed = 24574;
constexpr qint32 kPickerFlags = 1089;

QString stored(const QString& name, const QString& defaultValue) {
    return ProcessContext::common() ? ProcessContext::common()->RegDB_GetValue(name, defaultValue) : defaultValue;
}

void store(const QString& name, const QString& value) {
    if (ProcessContext::common()) ProcessContext::common()->RegDB_SetValue(name, value);
}

// These fixed words match the "False" defaults used on loading, so stored flags do not depend on a
// display language.
QString trueFalse(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

void errorBox(const AppError& e, const QString& title) {
    DialogService::instance().msgBox(QStringLiteral("Error: ") + QString::number(e.number()) + QStringLiteral(". ") + e.description(),
                                     Vb::vbOKOnly, title);
}
}
using namespace cFontDialogDetail;

cFontDialog::cFontDialog() : cObject(QStringLiteral("cFontDialog")) {}

cFontDialog::~cFontDialog() = default;

void cFontDialog::PickFonts(const QString& prefix) {
    ErrorPreset preset = ErrorPreset::standard();
    preset.quietNegative = true;
    Proc p(className() + QStringLiteral("PickFonts") + prefix, preset);
    p.skipRestOnceLeft();
    // An error numbered kDialogClosed ends the method; for other numbers the empty answer makes no
    // decision here.
    p.trap([](const AppError& e) -> std::optional<Proc::Outcome> {
        if (e.number() == kDialogClosed) return Proc::Outcome::Leave;
        return std::nullopt;
    });
    p.step(1, [&] {
        m_font.setFamily(stored(prefix + QStringLiteral("FontName"), QStringLiteral("Tahoma")));
        m_flags = kPickerFlags;
    });
    p.step(2, [&] { m_font.setBold(VbConvert::CBool(stored(prefix + QStringLiteral("FontBold"), QStringLiteral("False")), className())); });
    p.step(2, [&] { m_font.setItalic(VbConvert::CBool(stored(prefix + QStringLiteral("FontItalic"), QStringLiteral("False")), className())); });
    // The dialog starts at the nearest whole size; the size confirmed keeps its fraction.
    p.step(2, [&] { m_font.setPointSize(std::max<int>(1, VbConvert::CInt(stored(prefix + QStringLiteral("FontSize"), QStringLiteral("8")), className()))); });
    // Strikeout and underline are not stored, so each pick starts without them.
    p.step(3, [&] {
        m_font.setStrikeOut(false);
        m_font.setUnderline(false);
    });
    bool chosen = false;
    if (!p.step(4, [&] { chosen = Show(); }) || !chosen) return;
    // The fraction survives in the text: 10.5 is stored as "10.5", while 8 is stored as "8".
    const QString size = QString::number(m_font.pointSizeF());
    p.step(5, [&] { store(prefix + QStringLiteral("FontName"), m_font.family()); });
    p.step(5, [&] { store(prefix + QStringLiteral("FontSize"), size); });
    p.step(5, [&] { store(prefix + QStringLiteral("FontItalic"), trueFalse(m_font.italic())); });
    p.step(5, [&] { store(prefix + QStringLiteral("FontBold"), trueFalse(m_font.bold())); });
    if (prefix == QLatin1String("GridFont"))
        p.step(6, [&] {
            DialogService::instance().msgBox(QStringLiteral("Grid font has been set to ") + m_font.family() + QStringLiteral(" size = ") + size,
                                             Vb::vbOKOnly);
        });
}

// The dialog edits a copy, so a cancelled choice leaves m_font as it was. An AppError raised
// inside is shown in a message box and does not reach the caller.
bool cFontDialog::Show() {
    bool confirmed = false;
    try {
        PointsToHeight(static_cast<qint16>(std::nearbyint(m_font.pointSizeF())));
        QFont chosen = m_font;
        if (DialogService::instance().pickFont(chosen)) {
            confirmed = true;
            m_font.setFamily(chosen.family());
            // Only the exact Bold weight counts as bold; DemiBold or Black gives false.
            m_font.setBold(chosen.weight() == QFont::Bold);
            m_font.setItalic(chosen.italic());
            m_font.setStrikeOut(chosen.strikeOut());
            m_font.setUnderline(chosen.underline());
            m_font.setPointSizeF(chosen.pointSizeF());
        }
    } catch (const AppError& e) {
        errorBox(e, QStringLiteral("Show"));
    }
    return confirmed;
}

qint16 cFontDialog::PointsToHeight(qint16 points) {
    try {
        // Pixels per inch from the twips per pixel, as a whole number (96 at 15 twips a pixel).
        const int perInch = static_cast<int>(std::nearbyint(1440.0 / kTwipsPerPixel));
        const int product = points * perInch;
        // The product must fit 16 bits: at 96 pixels per inch, 341 points give 32736 and pass, 342
        // give 32832 and raise error 6, which the handler below turns into 0.
        if (product > 32767 || product < -32768) throw AppError::of(6, QStringLiteral("PointsToHeight"));
        return static_cast<qint16>(std::nearbyint(-product / 72.0));
    } catch (const AppError& e) {
        errorBox(e, QStringLiteral("PointsToHeight"));
        return 0;
    }
}
