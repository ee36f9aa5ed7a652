#pragma once
// "Справка": fixed topics (the original eight, then those on logs, labels, pre-printed cards, the
// language and the command line); a click on a title shows its text. The about box text too.
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QPlainTextEdit;

namespace veltrano {

// The address on the about box's last line.
constexpr const char *kContactEmail = "veltrano@example.org";

int helpTopicCount();
QString helpTitle(int topic); // 1..helpTopicCount()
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
    std::vector<QLabel *> m_titles;
    std::vector<QPlainTextEdit *> m_texts;
    int m_topic = 0;
};

} // namespace veltrano
