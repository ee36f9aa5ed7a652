// The card's history and big background pictures: the main window's "Фоновый рисунок" chosen
// 50 times, alternating between two 4000 x 3000 JPEG files, then every step undone.
//
//   history_bench DIR   (writes the two pictures into DIR; needs QT_QPA_PLATFORM=offscreen)
//
// Prints the resident memory after the first two changes (the card and one step each hold a
// picture), the peak from there to the end, the time of one undo of a picture change and the
// time to read one such picture from its file.
#include "core/files/picture_file.h"
#include "peak_memory.h"
#include "silent_prompts.h"
#include "ui/app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <deque>

using namespace veltrano;

namespace {
void out(const char *key, double v) { std::printf("%s=%.6g\n", key, v); }

// Answers the picture dialog from a list of files.
class ScriptedPrompts : public SilentPrompts {
public:
    std::deque<QString> files;
    QString openFile(QWidget *, const FileRequest &) override
    {
        if (files.empty())
            return {};
        QString f = files.front();
        files.pop_front();
        return f;
    }
};

QString writePicture(const QString &dir, const char *name, QColor from, QColor to)
{
    QImage img(4000, 3000, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 4000, 3000);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(img.rect(), g);
    p.end();
    const QString path = QDir(dir).filePath(QString::fromLatin1(name));
    img.save(path, "JPEG", 80);
    return path;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString a = writePicture(dir, "history_a.jpg", Qt::red, Qt::blue);
    const QString b = writePicture(dir, "history_b.jpg", Qt::green, Qt::yellow);
    QFile opt(QDir(dir).filePath(QStringLiteral("opt.opt")));
    if (!opt.open(QIODevice::WriteOnly) || opt.write("1\r\n") != 3)
        return 1;
    opt.close();

    ScriptedPrompts prompts;
    MainWindow w(AppContext{dir, &prompts});
    w.startUp();
    const int changes = 50;
    for (int i = 0; i < changes; ++i)
        prompts.files.push_back(i % 2 ? b : a);
    w.chooseBackground();
    w.chooseBackground();
    QCoreApplication::processEvents();
    const long afterTwo = residentKb();
    resetPeak();
    for (int i = 2; i < changes; ++i) {
        w.chooseBackground();
        QCoreApplication::processEvents();
    }
    QElapsedTimer t;
    t.start();
    w.undo();
    QCoreApplication::processEvents();
    const double undoSeconds = t.nsecsElapsed() / 1e9;
    while (w.history().canUndo())
        w.undo();
    QCoreApplication::processEvents();
    const long peak = peakKb();

    t.restart();
    const QImage read = readPicture(a);
    const double readSeconds = t.nsecsElapsed() / 1e9;
    if (read.isNull() || afterTwo <= 0 || peak <= 0)
        return 1;
    out("steps", w.history().count());
    out("after_two_kb", double(afterTwo));
    out("peak_kb", double(peak));
    out("undo_seconds", undoSeconds);
    out("read_seconds", readSeconds);
    return 0;
}
