#pragma once
// "Настройка": chooses the OS style, and the language ("Язык"), which is kept per user and takes
// effect at the next start. Not modal: the main window is hidden (start-up) or disabled
// (menu) while it is open, and comes back however the dialog closes (`closed`).
//
// Each style has a picture of the designer window in that style with the card in it. The dialog
// opens on the style in force; where none is (the first start), on the recommended one.
#include "ui/common/prompts.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QRadioButton;

namespace veltrano {

class SettingsDialog : public QWidget {
    Q_OBJECT
public:
    // `styleInForce`: the OS style text the card has now ("1", "2", or anything else for none).
    explicit SettingsDialog(AppContext ctx, const QString &styleInForce = QString());
    int choice() const { return m_choice; }

signals:
    void styleChosen(const QString &style);
    void closed();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void choose(int style);
    void confirm();

    void storeLanguageChoice();

    AppContext m_ctx;
    QComboBox *m_language = nullptr;
    QLabel *m_languageNote = nullptr;
    QRadioButton *m_option1 = nullptr;
    QRadioButton *m_option2 = nullptr;
    int m_choice = 1;
    int m_opensOn = 1;
    bool m_shown = false;
};

} // namespace veltrano
