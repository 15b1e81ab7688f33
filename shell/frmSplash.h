#pragma once
#include <QPixmap>
#include <QWidget>

// The splash window shown while the program starts: a frameless picture of the logo, kept out
// of the taskbar. Its load fixes the workspace folder. It lives from the start procedure until
// the first deferred start-up step (or the diagnostic mode) unloads it.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();
    ~frmSplash() override;

    // The loaded splash window, else null.
    static frmSplash* instance();
    // Loads the window (its load handler runs once); a second call finds it loaded.
    static frmSplash* load();
    // Unloads the window, when loaded.
    static void unload();

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Form_Load();
    QPixmap m_picture;
};
