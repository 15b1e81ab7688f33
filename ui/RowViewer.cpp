#include "ui/RowViewer.h"
#include "core/AppState.h"
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "platform/DialogService.h"
#include "search/cFindFiles.h"
#include "ui/GridView.h"

RowViewer::~RowViewer() = default;

void RowViewer::cascade(qint32& top, qint32& left, const QString& caption) {
    top = -1;
    left = -1;
    if (cFormUtil* forms = ProcessContext::formUtil()) forms->IsGenericLoaded(top, left, caption);
}

bool RowViewer::pointAtRow() const {
    if (!m_set || !m_grid) return false;
    m_set->filePointer(m_set->usePointer(m_grid->Row() - 1));
    return true;
}

QString RowViewer::rowFile() const {
    if (!m_set) return QString();
    return m_set->isZipContent() ? m_set->currentlySelectedFile() : m_set->completeFileName();
}

void RowViewer::tooManyRows(int rows) {
    if (rows <= 10) {
        DialogService::instance().msgBox(QStringLiteral("Not programmed"), Vb::vbOKOnly);
        return;
    }
    DialogService::instance().msgBox(QStringLiteral("The limit for displays is 10.  Please limit your selection to 10 or less items."),
                                     Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
}

QString RowViewer::captionOf(const QString& mode) const {
    return m_titleModifier.isEmpty() ? mode : mode + QStringLiteral(" [ ") + m_titleModifier + QStringLiteral(" ]");
}
