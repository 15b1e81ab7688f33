#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class GridView;

// The explorer's favourite folders: the favourites window (a picture box the pane built) and
// its one-column list, kept in "favorite.dat" in the workspace. The file is read only when the
// window is shown and rewritten whole (atomically) after every change, so nothing is lost when
// the pane goes. Holds the pane's controls weakly; lives as long as the pane.
class ExplorerFavorites {
public:
    ExplorerFavorites(GridView* favoritesList, QWidget* favoritesBox);

    // "Show Favorites": shows the window, then refills the list from the file when it exists
    // (header row "Favorites", one row per favourite); a missing file leaves the list as it is.
    void showFavorites();
    // The list's rows 1 to the last, in order, to the file; throws the program's error when the
    // file cannot be replaced (the old file stays whole).
    void saveFavorites();
    // "Add Favorite": appends the folder unless a row already holds it, then saves; a folder
    // already listed changes nothing (the file is not written). True when it was added.
    bool addFavorite(const QString& folder);
    // "Delete Favorite": removes the list's current favourite and saves; nothing without one.
    bool deleteFavorite();

    // The favourite of the list's current row ("" on the header or without rows).
    QString currentFavorite() const;
    QStringList favorites() const;

private:
    QPointer<GridView> m_list;
    QPointer<QWidget> m_box;
};
