/*
 * An application-wide event filter turns Return or Enter on a visible, enabled push button into a
 * click; installReturnPressesButton installs it at most once per application.
 */
#include "ui/common/return_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace veltrano {

namespace {
class ReturnPressesButton final : public QObject {
public:
    using QObject::QObject;

protected:
    // Filtering on the application sees every key press; `watched` is the widget the key goes to,
    // normally the focused one.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(e);
        // Auto-repeats are skipped, so holding Return clicks once.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat())
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        // Any other receiver keeps its own Return.
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        // Consumed so the button does not handle the key a second time.
        return true;
    }
};
} // namespace

void installReturnPressesButton(QCoreApplication *app)
{
    const QString name = QStringLiteral("veltrano_return_presses_button");
    // The object name marks an installed filter; a second call finds it among the application's
    // direct children and does nothing.
    if (app->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new ReturnPressesButton(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}

} // namespace veltrano
