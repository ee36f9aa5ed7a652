#pragma once
// "Настройка": chooses the OS style, the language ("Язык"), which is kept per user and takes
// effect at the next start, and the country file (cty.csv) the bureau's order reads, kept per
// user; left empty, the one Debian's hamradio-files installs. Not modal: the main window is hidden (start-up) or disabled
// (menu) while it is open, and comes back however the dialog closes (`closed`).
//
// Each style has a picture of the designer window in that style with the card in it. The dialog
// opens on the style in force; where none is (the first start), on the recommended one.
#include "ui/common/prompts.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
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
    void chooseCountryFile();
    // Keeps the country file typed or chosen; false (after saying why) where it cannot be read.
    bool storeCountryChoice();

    AppContext m_ctx;
    QComboBox *m_language = nullptr;
    QLabel *m_languageNote = nullptr;
    QLineEdit *m_countryFile = nullptr;
    QRadioButton *m_option1 = nullptr;
    QRadioButton *m_option2 = nullptr;
    int m_choice = 1;
    int m_opensOn = 1;
    bool m_shown = false;
};

} // namespace veltrano
