#include "ui/tools/frmTools.h"
#include "ui/Banner.h"
#include "ui/controls/CTranslucentForm.h"
#include "ui/controls/Twips.h"

// The audio player's window: translucent, the banner at the very top, no icon. Its opener gives
// the file to QMediaPlayer, which plays it out of sight.
void frmTools::designMP3Form() {
    m_trans = std::make_unique<CTranslucentForm>();
    m_trans->regClass(QStringLiteral("m_trans"), QStringLiteral("frmToolsDesignForm"));
    m_trans->hwnd(this);
    m_trans->Alpha(200);
    Banner::dress(QpicBanner);
    // Over the top band until the next resize puts it back below.
    QpicBanner->setGeometry(0, 0, width(), QpicBanner->height());
    laidOver(QpicBanner, {QgoldTop});
    setWindowIcon(QIcon());
}
