#pragma once
// "Справка": eight fixed topics; a click on a title shows its text. The about box text too.
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QPlainTextEdit;

namespace veltrano {

// The address on the about box's last line.
constexpr const char *kContactEmail = "veltrano@example.org";

QString helpTitle(int topic); // 1..8
QString helpText(int topic);
QString aboutText();

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();
    int topic() const { return m_topic; }
    void chooseTopic(int topic);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    std::array<QLabel *, 8> m_titles{};
    std::array<QPlainTextEdit *, 8> m_texts{};
    int m_topic = 0;
};

} // namespace veltrano
