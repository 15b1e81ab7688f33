#pragma once
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "ui/windows/frmMoveCopy.h"
#include "ui/windows/frmPending.h"
#include <QPointer>
#include <functional>

// Acts on the move/copy dialog (and on a pending-deletes window) when it is shown, then closes
// it; notes the dialog's caption and place; every box is noted and answered OK unless told.
class MoveCopyDriver : public DialogBackend {
public:
    std::function<void(frmMoveCopy&)> act;
    std::function<void(frmPending&)> onPending;
    // A box's answer by its text; "OK" where it is not set or gives none.
    std::function<QString(const QString& text)> boxAnswer;
    QStringList texts;
    QString caption;
    QRect place;
    int shown = 0;
    std::optional<QString> answer(const DialogRequest& request) override {
        texts << request.text;
        if (request.kind != DialogRequest::Kind::Window) {
            const QString given = boxAnswer ? boxAnswer(request.text) : QString();
            return given.isEmpty() ? QStringLiteral("OK") : given;
        }
        if (auto* w = qobject_cast<frmMoveCopy*>(request.dialog)) {
            ++shown;
            caption = w->windowTitle();
            place = w->geometry();
            run(w, act);
        } else if (auto* p = qobject_cast<frmPending*>(request.dialog)) {
            run(p, onPending);
        }
        return QStringLiteral("close");
    }
    bool showsWindows() const override { return false; }

private:
    template <typename W>
    static void run(W* window, const std::function<void(W&)>& step) {
        QPointer<W> keep(window);
        if (step) step(*window);
        if (keep) keep->close();
    }
};
