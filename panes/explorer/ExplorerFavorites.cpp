/*
 * Keeps the user's favourite folders in a one-column grid and in a file. The grid is the working
 * copy: row 0 is the heading and each later row holds one folder. showFavorites fills it from the
 * file, while adding and deleting change one row and then write all rows back. The grid should
 * therefore be filled before it is changed, because a save replaces the file with just what the
 * grid holds.
 */
#include "panes/explorer/ExplorerFavorites.h"
#include "core/AppError.h"
#include "core/Proc.h"
#include "files/FavoritesFile.h"
#include "ui/controls/GridView.h"
#include <QFile>

ExplorerFavorites::ExplorerFavorites(GridView* favoritesList, QWidget* favoritesBox)
    : m_list(favoritesList), m_box(favoritesBox) {}

void ExplorerFavorites::showFavorites() {
    // Shown first, so the window opens even when reading fails.
    if (m_box) m_box->setVisible(true);
    Proc p(QStringLiteral("cExplorershowFavorites"));
    const QString file = FavoritesFile::path();
    if (!QFile::exists(file) || !m_list) return;
    QByteArray bytes;
    // The file is read before the grid is cleared, so a failed read leaves the rows as they were.
    if (!p.step(1, [&] {
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly))
                throw AppError(75, QStringLiteral("Path/File access error: ") + in.errorString(), p.name());
            bytes = in.readAll();
        }))
        return;
    p.step(2, [&] {
        m_list->Clear();
        m_list->Rows(0);
        m_list->AddItem(QStringLiteral("Favorites"));
        m_list->FixedRows(1);
        for (const QString& folder : FavoritesFile::parse(bytes)) {
            m_list->AddItem(QString());
            m_list->TextMatrix(m_list->Rows() - 1, 0, folder);
        }
    });
}

QStringList ExplorerFavorites::favorites() const {
    QStringList out;
    if (!m_list) return out;
    for (int r = 1; r < m_list->Rows(); ++r) out << m_list->TextMatrix(r, 0);
    return out;
}

void ExplorerFavorites::saveFavorites() { FavoritesFile::save(FavoritesFile::path(), favorites()); }

bool ExplorerFavorites::addFavorite(const QString& folder) {
    // The comparison is exact: "/home/a" and "/home/a/" count as two favourites.
    if (!m_list || folder.isEmpty() || favorites().contains(folder)) return false;
    // An empty grid needs its heading first, or the new folder would land in row 0, which
    // favorites() skips.
    if (m_list->Rows() == 0) {
        m_list->AddItem(QStringLiteral("Favorites"));
        m_list->FixedRows(1);
    }
    // Added empty and then filled: a tab in a name would split the row's text into cells.
    m_list->AddItem(QString());
    m_list->TextMatrix(m_list->Rows() - 1, 0, folder);
    saveFavorites();
    return true;
}

bool ExplorerFavorites::deleteFavorite() {
    if (!m_list) return false;
    const int row = m_list->Row();
    // The heading in row 0 cannot be removed.
    if (row < 1 || row >= m_list->Rows()) return false;
    m_list->RemoveItem(row);
    saveFavorites();
    return true;
}

QString ExplorerFavorites::currentFavorite() const {
    if (!m_list) return {};
    const int row = m_list->Row();
    return row >= 1 && row < m_list->Rows() ? m_list->TextMatrix(row, 0) : QString();
}
