#pragma once
// "Настройка": chooses the OS style. Not modal: the main window is hidden (start-up) or disabled
// (menu) while it is open, and comes back however the dialog closes.
#include <QWidget>

class QRadioButton;

namespace veltrano {

class MainWindow;

class SettingsDialog : public QWidget {
    Q_OBJECT
public:
    explicit SettingsDialog(MainWindow *host);
    int choice() const { return m_choice; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void choose(int style);
    void confirm();

    MainWindow *m_host;
    QRadioButton *m_option1 = nullptr;
    QRadioButton *m_option2 = nullptr;
    int m_choice = 1;
};

} // namespace veltrano
