/*
 * Builds the fixed-size help window: a contents group box on the left holding one clickable title
 * label per topic, and a frame on the right holding one read-only text per topic, all texts at the
 * same place with only one shown. Each title's mouse presses reach the window's eventFilter, which
 * calls chooseTopic to recolour the titles and swap the visible text. Topics are numbered from 1
 * throughout, matching helpTitle, helpText and the "Label<N>"/"Text<N>" object names. Sizes and
 * positions are given in twips and converted with twips().
 */
#include "ui/help/help_window.h"

#include "core/model/colour_value.h"
#include "core/render/face_resolver.h"
#include "ui/common/window_helpers.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace veltrano {

namespace {
// One title's vertical place inside the contents box, in twips; the taller height leaves room for
// a word-wrapped title. Each next top is the previous top plus its height plus 105, e.g. 3960 +
// 255 + 105 = 4320.
struct TitlePlace {
    int top;
    int height;
};
// The first eight where they always were; the later topics follow at the same spacing, which
// makes the window 1080 twips taller than it was with eight.
constexpr std::array<TitlePlace, 13> kTitlePlaces = {{{480, 255}, {840, 495}, {1440, 255}, {1800, 255},
                                                      {2160, 495}, {2760, 495}, {3360, 495}, {3960, 255},
                                                      {4320, 255}, {4680, 255}, {5040, 495}, {5640, 255},
                                                      {6000, 255}}};
// Added to the window, the contents box, its framed shape and every text, so all of them grow
// together and the texts stay as tall as the contents column.
constexpr int kExtraHeight = 1080;

QFont sansSerif(double points, bool bold)
{
    QFont f = cardFace(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
} // namespace

HelpWindow::HelpWindow() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("Form5"));
    // Closing the window deletes it, so a pointer to it kept elsewhere must not be used after the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Справка"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(10440), twips(5760 + kExtraHeight));
    // The loop below indexes kTitlePlaces by topic, so the topic count must equal the 13 places; a
    // debug build stops here if they differ.
    Q_ASSERT(helpTopicCount() == int(kTitlePlaces.size()));

    auto *contents = new QGroupBox(tr("Содержание"), this);
    contents->setObjectName(QStringLiteral("Frame1"));
    contents->setGeometry(twips(120), 0, twips(4095), twips(5655 + kExtraHeight));
    contents->setFont(sansSerif(8.25, true));
    contents->setAutoFillBackground(true);
    QPalette cp = contents->palette();
    cp.setColor(QPalette::Window, resolveColour(kActiveBorder));
    contents->setPalette(cp);

    auto *shape = new QFrame(contents);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(twips(120), twips(240), twips(3855), twips(5295 + kExtraHeight));
    shape->setFrameShape(QFrame::Box);
    shape->setAutoFillBackground(true);
    QPalette sp = shape->palette();
    sp.setColor(QPalette::Window, resolveColour(kSystemColourBase + 5));
    sp.setColor(QPalette::WindowText, resolveColour(kWindowText));
    shape->setPalette(sp);

    auto *texts = new QFrame(this);
    texts->setObjectName(QStringLiteral("Frame2"));
    texts->setGeometry(twips(4200), 0, twips(6135), twips(5655 + kExtraHeight));

    // Each text gets the same geometry in the right frame and starts hidden; chooseTopic shows
    // exactly the one matching its argument.
    for (int i = 0; i < helpTopicCount(); ++i) {
        auto *title = new QLabel(helpTitle(i + 1), contents);
        title->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        title->setGeometry(twips(240), twips(kTitlePlaces[std::size_t(i)].top), twips(3735),
                           twips(kTitlePlaces[std::size_t(i)].height));
        title->setWordWrap(true);
        title->setFont(sansSerif(8.25, true));
        title->setCursor(Qt::PointingHandCursor);
        // Presses on the label go to this window's eventFilter, which turns them into a topic
        // choice.
        title->installEventFilter(this);
        m_titles.push_back(title);

        auto *text = new QPlainTextEdit(helpText(i + 1), texts);
        text->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        text->setGeometry(twips(120), twips(240), twips(5895), twips(5295 + kExtraHeight));
        text->setReadOnly(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setFont(sansSerif(9.75, false));
        // Tab stops are eight spaces wide, measured in the text's own font.
        text->setTabStopDistance(text->fontMetrics().horizontalAdvance(u' ') * 8);
        QPalette tp = text->palette();
        tp.setColor(QPalette::Text, resolveColour(kSystemColourBase + 7));
        text->setPalette(tp);
        text->hide();
        m_texts.push_back(text);
    }
    // Called after both vectors are filled, since chooseTopic walks all titles and texts.
    chooseTopic(1);
    centreOnScreen(this);
}

// The topic counts from 1; a number outside 1..helpTopicCount() leaves every title black and every
// text hidden.
void HelpWindow::chooseTopic(int topic)
{
    m_topic = topic;
    for (int i = 0; i < helpTopicCount(); ++i) {
        QPalette pal = m_titles[std::size_t(i)]->palette();
        // The chosen title is drawn blue, all others black.
        pal.setColor(QPalette::WindowText, i + 1 == topic ? QColor(0, 0, 255) : QColor(Qt::black));
        m_titles[std::size_t(i)]->setPalette(pal);
        m_texts[std::size_t(i)]->setVisible(i + 1 == topic);
    }
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *e)
{
    // Only a press on one of the titles is consumed, after switching to its topic; any other event
    // or watched object goes on to the base filter.
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < helpTopicCount(); ++i)
            if (watched == m_titles[std::size_t(i)]) {
                chooseTopic(i + 1);
                return true;
            }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace veltrano
