// The background photo as it was taken: upright whatever way the camera stored it, its colours
// converted to sRGB, stretched or filling the card with its proportions kept, and the choice kept
// in the project file so that older files read as before. Links veltrano_core only.
#include "core/files/picture_file.h"
#include "core/files/project_file.h"
#include "core/render/card_export.h"
#include "core/render/card_painter.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace veltrano;

namespace {

QByteArray encoded(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format, 100);
    return bytes;
}

// A JPEG whose EXIF says how the camera held it (tag 0x0112), written byte by byte: the APP1
// segment with a little-endian TIFF header and one IFD entry, right after the JPEG's start.
QByteArray jpegWithOrientation(const QImage &stored, quint16 orientation)
{
    const QByteArray jpeg = encoded(stored, "JPEG");
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("II*\0", 4);
    exif += QByteArray("\x08\0\0\0", 4);               // the first IFD follows the header
    exif += QByteArray("\x01\0", 2);                   // one entry
    exif += QByteArray("\x12\x01\x03\0\x01\0\0\0", 8); // Orientation, SHORT, one value
    exif += char(orientation & 0xff);
    exif += char(orientation >> 8);
    exif += QByteArray("\0\0", 2);                     // the value padded to four bytes
    exif += QByteArray("\0\0\0\0", 4);                 // no further IFD
    QByteArray app1("\xff\xe1", 2);
    const int length = int(exif.size()) + 2;
    app1 += char(length >> 8);
    app1 += char(length & 0xff);
    app1 += exif;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

bool reddish(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }
bool bluish(QRgb c) { return qBlue(c) > 180 && qRed(c) < 90 && qGreen(c) < 90; }

// A black disc in the middle of a white photo of `size`.
QImage discPhoto(QSize size, int diameter)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF((size.width() - diameter) / 2.0, (size.height() - diameter) / 2.0, diameter, diameter));
    return img;
}

// The dark pixels clear of the card's frame.
QRect darkBox(const QImage &img)
{
    QRect box;
    const int dx = img.width() / 25, dy = img.height() / 25;
    for (int y = dy; y < img.height() - dy; ++y)
        for (int x = dx; x < img.width() - dx; ++x)
            if (qGray(img.pixel(x, y)) < 110)
                box |= QRect(x, y, 1, 1);
    return box;
}

CardComposition bareCard(const QImage &photo, PictureFit fit)
{
    CardProject p = CardProject::initial();
    p.log_on = 0;
    p.background = photo;
    p.picture_fit = fit;
    return composeCard(p, CardComposition::initial());
}

QImage pdfPage(const QByteArray &pdf, int dpi)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("page.pdf")));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), f.fileName(), dir.filePath(QStringLiteral("page"))});
    return QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(VELTRANO_TEST_DATA "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class PhotoTest : public QObject {
    Q_OBJECT
private slots:
    void upsideDownSensorReadsUpright_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("picture file") << true;
        QTest::newRow("picture in memory") << false;
    }

    // Stored upside down (blue on top), EXIF orientation 3: every viewer shows red on top.
    void upsideDownSensorReadsUpright()
    {
        QFETCH(bool, fromFile);
        QImage stored(60, 40, QImage::Format_RGB32);
        stored.fill(QColor(220, 30, 30));
        QPainter(&stored).fillRect(0, 0, 60, 20, QColor(30, 30, 220));
        const QByteArray jpeg = jpegWithOrientation(stored, 3);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("upside-down.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jpeg);
        f.close();
        QString error;
        const QImage read = fromFile ? readPicture(path, &error) : readPictureData(jpeg, &error);
        QVERIFY2(!read.isNull(), qPrintable(error));
        QCOMPARE(read.size(), QSize(60, 40));
        QVERIFY(reddish(read.pixel(30, 5)));
        QVERIFY(bluish(read.pixel(30, 35)));
        // And so on the card: its top is red.
        const QImage card = renderCard(bareCard(read, PictureFit::Stretch), 96);
        QVERIFY(reddish(card.pixel(260, 40)));
        QVERIFY(bluish(card.pixel(260, 290)));
    }

    void adobeRgbBecomesSrgb_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("PNG with its profile") << QByteArray("PNG") << 2;
        QTest::newRow("JPEG with its profile") << QByteArray("JPEG") << 4;
    }

    // A green of Adobe RGB (110, 170, 100) is (67, 171, 95) in sRGB.
    void adobeRgbBecomesSrgb()
    {
        QFETCH(QByteArray, format);
        QFETCH(int, tolerance);
        QImage photo(16, 16, QImage::Format_RGB32);
        photo.fill(QColor(110, 170, 100));
        photo.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
        const QImage read = readPictureData(encoded(photo, format.constData()));
        QVERIFY(!read.isNull());
        const QRgb c = read.pixel(8, 8);
        QVERIFY2(std::abs(qRed(c) - 67) <= tolerance && std::abs(qGreen(c) - 171) <= tolerance && std::abs(qBlue(c) - 95) <= tolerance,
                 qPrintable(QStringLiteral("%1, %2, %3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c))));
        // A picture that names no space is taken as sRGB, its numbers as they stand.
        QImage plain(16, 16, QImage::Format_RGB32);
        plain.fill(QColor(110, 170, 100));
        QCOMPARE(QColor(readPictureData(encoded(plain, "PNG")).pixel(8, 8)), QColor(110, 170, 100));
    }

    void discStaysRound_data()
    {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<int>("fit");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<double>("widthOverHeight");
        // Stretched, a disc is as much wider as the card area (521 x 329) is wider than the photo.
        QTest::newRow("3:2, stretched") << QSize(600, 400) << int(PictureFit::Stretch) << false << (521.0 / 329) / 1.5;
        QTest::newRow("4:3, stretched") << QSize(800, 600) << int(PictureFit::Stretch) << false << (521.0 / 329) / (4.0 / 3);
        QTest::newRow("3:2, filling") << QSize(600, 400) << int(PictureFit::Fill) << false << 1.0;
        QTest::newRow("4:3, filling") << QSize(800, 600) << int(PictureFit::Fill) << false << 1.0;
        QTest::newRow("4:3, filling, PDF") << QSize(800, 600) << int(PictureFit::Fill) << true << 1.0;
        QTest::newRow("small 3:2, filling, PDF") << QSize(120, 80) << int(PictureFit::Fill) << true << 1.0;
    }

    void discStaysRound()
    {
        QFETCH(QSize, photo);
        QFETCH(int, fit);
        QFETCH(bool, pdf);
        QFETCH(double, widthOverHeight);
        const CardComposition card = bareCard(discPhoto(photo, photo.height() * 3 / 4), PictureFit(fit));
        const QImage drawn = pdf ? pdfPage(exportCard(card, ExportFormat::Pdf, kPdfResolution).bytes, 150) : renderCard(card, 300);
        QVERIFY(!drawn.isNull());
        const QRect disc = darkBox(drawn);
        QVERIFY(disc.height() > drawn.height() / 2);
        const double ratio = double(disc.width()) / disc.height();
        QVERIFY2(std::abs(ratio - widthOverHeight) < 0.015,
                 qPrintable(QStringLiteral("%1 x %2: %3").arg(disc.width()).arg(disc.height()).arg(ratio)));
        // Cut evenly: the disc stays in the middle of the card.
        QVERIFY(std::abs(disc.center().x() - drawn.width() / 2) <= 3 * drawn.width() / 523 + 1);
        QVERIFY(std::abs(disc.center().y() - drawn.height() / 2) <= 3 * drawn.height() / 329 + 1);
    }

    void projectKeepsTheFit_data()
    {
        QTest::addColumn<QByteArray>("tail"); // after the 136 items of the format
        QTest::addColumn<int>("fit");
        QTest::newRow("a file of the old format") << QByteArray() << int(PictureFit::Stretch);
        QTest::newRow("filling") << QByteArray("1\r\n") << int(PictureFit::Fill);
        QTest::newRow("an item not known") << QByteArray("7\r\n") << int(PictureFit::Stretch);
        QTest::newRow("a text not known") << QByteArray("\"later\"\r\n") << int(PictureFit::Stretch);
    }

    void projectKeepsTheFit()
    {
        QFETCH(QByteArray, tail);
        QFETCH(int, fit);
        const QByteArray old = fixture("initial.qso");
        QVERIFY(!old.isEmpty());
        const std::optional<CardProject> read = readProject(old + tail);
        QVERIFY(read);
        QCOMPARE(int(read->picture_fit), fit);
        // Everything else is read as the old format has it.
        const std::optional<CardProject> before = readProject(old);
        QVERIFY(before);
        CardProject same = *read;
        same.picture_fit = PictureFit::Stretch;
        QCOMPARE(writeProject(same), writeProject(*before));
    }

    // A stretched picture is written exactly as before; a filling one adds its line after them.
    void projectWritesTheFit()
    {
        const std::optional<CardProject> old = readProject(fixture("initial.qso"));
        QVERIFY(old);
        const QByteArray stretched = writeProject(*old);
        CardProject filling = *old;
        filling.picture_fit = PictureFit::Fill;
        const QByteArray filled = writeProject(filling);
        QVERIFY(filled.startsWith(stretched));
        QCOMPARE(filled.mid(stretched.size()), QByteArray("1\r\n"));
        QCOMPARE(readProject(filled)->picture_fit, PictureFit::Fill);
    }
};

QTEST_MAIN(PhotoTest)
#include "test_photo.moc"
