#pragma once
// The cards-from-log window's output "На готовых карточках": the card's size, the tick list of
// what to print onto the pre-printed cards (the card's texts as the main window names them, the
// log's fields, the log's ruling), where to (a printer through the print dialog, which opens on
// the default printer and states the cards, or one PDF file), and the printer's calibration. It
// readies the run; the window runs it.
#include "core/batch/card_batch.h"
#include "ui/common/app_context.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QSettings;

namespace veltrano {

class BackSideControls : public QWidget {
    Q_OBJECT
public:
    explicit BackSideControls(AppContext ctx, QWidget *parent = nullptr);

    struct Job {
        QString where; // "на принтере X", "в файле Y"
        std::function<BatchResult(const BatchPlan &, const BatchProgress &)> work;
    };
    // Checks the choices against the plan's design and asks what it must (the file, the printer,
    // whether to print texts that run off a small card). Nothing when a choice is wrong (the
    // user was told) or the user cancelled. A printer's sheets chosen in the print dialog leave
    // only their cards in `plan`.
    std::optional<Job> prepare(BatchPlan &plan);

    BackSideParts parts() const;
    void setParts(const BackSideParts &parts);
    // The card's size, or nothing with the reason in the user's words.
    std::optional<QSizeF> cardMm(QString *error = nullptr) const;

    // In the window's settings group.
    void restoreChoices(const QSettings &s);
    void saveChoices(QSettings &s) const;

private:
    void calibrate();

    AppContext m_ctx;
    QComboBox *m_size = nullptr;
    QLineEdit *m_custom = nullptr;
    QListWidget *m_parts = nullptr;
    QComboBox *m_target = nullptr;
};

} // namespace veltrano
