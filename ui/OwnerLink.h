#pragma once
#include <QPointer>
#include <QWidget>
#include <QtGlobal>

// A child window's handshake with its owner, written once for the windows that keep one: the
// owner (`myDaddy`: the window whose kill member the child's closing calls), the owner's handle
// (`meCalledbyHwnd`, read by name from the owner's `meOrignalHwnd` as it is set), the child's own
// handle (`meOrignalHwnd`, noted as it loads) and `noShowMe` (the child kept out of sight). The
// windows keep these members by their names and answer them from here.
class OwnerLink {
public:
    // Who the first owner is: the window active when the child is made; only a registered form;
    // or, with none active, the main window.
    enum class First { Active, ActiveForm, ActiveOrMain };
    // How a new owner's handle is read: an owner that offers none raises error 438 (Strict), or
    // reads as 0, as no owner does (Lenient).
    enum class Read { Strict, Lenient };

    // Whether `window` offers its handle by name, as an owner must (a null one does not).
    static bool offersHandle(const QWidget* window);
    // The handle `window` offers by name; 0 for none.
    static qint64 handleOf(const QWidget* window);

    // No owner until one is set.
    OwnerLink() = default;
    explicit OwnerLink(First first);

    // The owner; a destroyed one reads as none.
    QWidget* owner() const { return m_owner.data(); }
    // Sets the owner, then reads its handle.
    void setOwner(QWidget* owner, Read read = Read::Strict);
    // Lets the owner go (the closing's end), its handle kept.
    void release() { m_owner = nullptr; }
    qint64 ownerHandle() const { return m_ownerHandle; }

    // The child's own handle, noted as it loads.
    void noteHandle(QWidget* self) { m_handle = static_cast<qint64>(self->winId()); }
    qint64 handle() const { return m_handle; }

    // True also hides `self` at once; the child's design then does not show it.
    void noShowMe(QWidget* self, bool on);
    bool noShowMe() const { return m_noShowMe; }

private:
    QPointer<QWidget> m_owner;
    qint64 m_ownerHandle = 0;
    qint64 m_handle = 0;
    bool m_noShowMe = false;
};
