// The first start's question of the OS style: under each option a picture of the designer window
// in that style with the card in it, drawn by the card painter; the dialog opens on the style in
// force, or on Windows 98 where none is stored.
#include "core/render/card_painter.h"
#include "ui/app/style_picture.h"
#include "test_support.h"

#include <QRadioButton>

using namespace veltrano;
using namespace veltrano::test;

namespace {
bool isBlack(QColor c) { return qGray(c.rgb()) < 60; }
bool isWhite(QColor c) { return qGray(c.rgb()) > 245; }
bool isTitleBlue(QColor c) { return c.blue() > 110 && c.red() < 90; }
} // namespace

class FirstStartTest : public QObject {
    Q_OBJECT
private slots:
    void pictureShowsTheFrame_data();
    void pictureShowsTheFrame();
    void firstStartOpensOnWindows98();
    void pictureChoosesItsStyle();
};

void FirstStartTest::pictureShowsTheFrame_data()
{
    // Each style's frame: 3 pixels at the sides and the bottom, the title bar and frame above the
    // client area 29 pixels high in Windows XP and 22 in Windows 98.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("top");
    QTest::newRow("Windows XP") << 1 << 29;
    QTest::newRow("Windows 98") << 2 << 22;
}

// At full size the picture is the designer window: its title bar, then the client area with the
// card exactly as the card painter draws the card image, frame lines and all.
void FirstStartTest::pictureShowsTheFrame()
{
    QFETCH(int, style);
    QFETCH(int, top);
    const CardComposition card = styleSampleCard();
    const QImage picture = drawStylePicture(style, card, QSize(535 + 6, 366 + top + 3));
    QVERIFY(isTitleBlue(picture.pixelColor(270, top - 8)));
    QVERIFY(!isTitleBlue(picture.pixelColor(270, top + 40)));
    // The card's frame: its top line on the client's first row, its left line at client x 7..8,
    // its right one at 527..528, its bottom one at 327..328; the card white inside them.
    const auto client = [&](int x, int y) { return picture.pixelColor(3 + x, top + y); };
    QVERIFY(isBlack(client(270, 0)));
    QVERIFY(isBlack(client(7, 200)) && isBlack(client(8, 200)));
    QVERIFY(isBlack(client(527, 200)) && isBlack(client(528, 200)));
    QVERIFY(isBlack(client(270, 327)) && isBlack(client(270, 328)));
    QVERIFY(isWhite(client(520, 320)) && isWhite(client(12, 320)));
    // The card image inside it is the one every output draws.
    const QImage drawn = picture.copy(3 + 7, top, 523, 329).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn, renderCard(card).convertToFormat(QImage::Format_RGB32));
}

void FirstStartTest::firstStartOpensOnWindows98()
{
    Program prog(QByteArray(), false);
    QWidget *form4 = topLevel("Form4");
    QVERIFY(form4 && form4->isVisible());
    auto *xp = form4->findChild<QRadioButton *>(QStringLiteral("Option1"));
    auto *w98 = form4->findChild<QRadioButton *>(QStringLiteral("Option2"));
    QVERIFY(w98->isChecked() && !xp->isChecked());
    QCOMPARE(form4->focusWidget(), static_cast<QWidget *>(w98));
    QCOMPARE(prog.p().winver, QStringLiteral("2"));
    // Each option has its picture under it, the chosen one framed in the highlight colour.
    for (const int style : {1, 2}) {
        auto *picture = form4->findChild<StylePicture *>(QStringLiteral("StylePicture%1").arg(style));
        QVERIFY(picture && picture->isVisible());
        QVERIFY(!picture->pixmap().isNull());
        QVERIFY(picture->pixmap().width() <= picture->width() && picture->pixmap().height() <= picture->height());
        QRadioButton *option = style == 1 ? xp : w98;
        QCOMPARE(picture->x(), option->x());
        QVERIFY(picture->y() > option->y());
        QCOMPARE(picture->palette().color(QPalette::WindowText) == picture->palette().color(QPalette::Highlight),
                 style == 2);
    }
    QVERIFY(form4->width() <= 800 && form4->height() <= 600);
}

void FirstStartTest::pictureChoosesItsStyle()
{
    Program prog(QByteArray(), false);
    QWidget *form4 = topLevel("Form4");
    QTest::mouseClick(form4->findChild<StylePicture *>(QStringLiteral("StylePicture1")), Qt::LeftButton);
    QVERIFY(form4->findChild<QRadioButton *>(QStringLiteral("Option1"))->isChecked());
    QCOMPARE(prog.p().winver, QStringLiteral("1"));
    auto *picture1 = form4->findChild<StylePicture *>(QStringLiteral("StylePicture1"));
    QCOMPARE(picture1->palette().color(QPalette::WindowText), picture1->palette().color(QPalette::Highlight));
    form4->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QCOMPARE(readAll(prog.path("opt.opt")), QByteArray("1\r\n"));
}

QTEST_MAIN(FirstStartTest)
#include "test_first_start.moc"
