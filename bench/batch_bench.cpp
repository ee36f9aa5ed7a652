// Cards for a generated log, one measure per process so each has its own peak memory.
//   batch_bench speed N DPI FORMAT DIR   cards per second of the batch (compose, draw, encode,
//                                        write) and of QImageWriter writing the same images
//                                        alone; prints batch_seconds=, writer_seconds=
//   batch_bench memory N DIR             peak memory making N BMP cards at 96 dpi: peak_kb=,
//                                        base_kb= (after reading the log), log_bytes=
//   batch_bench pdf N DIR                N cards into one PDF file: peak_kb=, base_kb= (after
//                                        reading the log), seconds=, pages=
//   batch_bench command VELTRANO LOG DIR the whole program making one PDF of LOG's cards with its
//                                        sent-ADIF from the command line (--cards LOG --out
//                                        DIR/cards.pdf): the process's peak (peak_kb=), seconds=,
//                                        pages=, log_bytes=
//   batch_bench bureau N CTY.csv         the bureau's order of N contacts of many countries (the
//                                        table built once, then a lookup a call) against reading
//                                        the log: order_seconds=, read_seconds=, table_seconds=
//   batch_bench backside N DIR           the pre-printed cards' check before a run (each
//                                        contact's card against the card's size) against the
//                                        run itself: check_seconds=, pdf_seconds=, check_share=
#include "core/batch/card_batch.h"
#include "core/files/project_file.h"
#include "core/dxcc/bureau_order.h"
#include "core/render/card_painter.h"
#include "core/render/image_memory.h"

#include "peak_memory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace veltrano;

namespace {
QByteArray generatedLog(int n)
{
    QByteArray out = "<ADIF_VER:5>3.1.4<EOH>\n";
    const char *bands[] = {"20M", "40M", "15M", "2M"};
    for (int i = 0; i < n; ++i) {
        const QByteArray call = "QQ" + QByteArray::number(i % 9 + 1) + "A" + QByteArray::number(i);
        const QByteArray time = QByteArray::number(1000 + i % 1400).rightJustified(4, '0');
        out += "<CALL:" + QByteArray::number(call.size()) + ">" + call + " <QSO_DATE:8>2024" +
               QByteArray::number(101 + i % 12 * 100 + i % 28).rightJustified(4, '0') + " <TIME_ON:4>" + time +
               " <BAND:3>" + QByteArray(bands[i % 4]).leftJustified(3, ' ', true) + " <MODE:3>SSB <RST_SENT:2>59 <EOR>\n";
    }
    return out;
}

BatchPlan plan(int n)
{
    BatchPlan p;
    p.design = CardProject::initial();
    fillSample(p.design);
    p.design.log_on = 1;
    p.log = readAdif(generatedLog(n)).records;
    QVector<qsizetype> all;
    for (qsizetype i = 0; i < p.log.size(); ++i)
        all << i;
    p.cards = groupContacts(p.log, all, Grouping::PerContact);
    return p;
}

void out(const char *key, double v) { std::printf("%s=%.6f\n", key, v); }

// The program run as a user runs it, its peak resident size from the kernel (wait4's rusage is
// the child's own VmHWM), its output in `stdoutPath`.
int runMeasured(const QStringList &args, const QString &stdoutPath, long &peakKb, double &seconds)
{
    std::vector<QByteArray> bytes;
    for (const QString &a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const QByteArray outName = QFile::encodeName(stdoutPath);
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen(outName.constData(), "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(126);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LANG", "en_US.UTF-8", 1);
        unsetenv("LC_ALL");
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return -1;
    seconds = t.nsecsElapsed() / 1e9;
    peakKb = usage.ru_maxrss; // kilobytes on Linux
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A log of calls as a DX log has them: many countries, guests, managers, portable and maritime.
QByteArray bureauLog(int n)
{
    static const char *const forms[] = {"DL%dABC", "EA8/DL%dAA", "K%dXYZ", "WB4%dX", "KH6%dZ", "UA9%dAA", "UA3%dBB",
                                        "G%dABC", "JA1%dXY", "VK2%dQ", "PY2%dAB", "OE/MW%dXY", "ZS6%dA", "9A%dAB",
                                        "3A2%dM", "W1%dAW/P", "DL%dAA/MM", "QQ%dZZZ", "LU%dDX", "VE3%dAB"};
    QByteArray out = "<ADIF_VER:5>3.1.4<EOH>\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray call = QByteArray(forms[i % 20]).replace("%d", QByteArray::number(i % 9973));
        out += "<CALL:" + QByteArray::number(call.size()) + ">" + call + " <QSO_DATE:8>2024" + QByteArray::number(101 + i % 12 * 100 + i % 28).rightJustified(4, '0') + " <TIME_ON:4>"
               + QByteArray::number(1000 + i % 1400).rightJustified(4, '0') + " <BAND:3>20M <MODE:3>SSB";
        if (i % 7 == 0)
            out += " <QSL_VIA:5>W3HNK";
        out += " <EOR>\n";
    }
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    keepImageMemoryInHeap(); // as the program does at start
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 5 && a[1] == u"command") {
        QDir dir(a[4]);
        dir.mkpath(".");
        CardProject design = CardProject::initial();
        fillSample(design);
        design.log_on = 1;
        QFile project(dir.filePath("design.qso"));
        if (!project.open(QIODevice::WriteOnly) || project.write(writeProject(design)) < 0)
            return 1;
        project.close();
        long peak = 0;
        double seconds = 0;
        const QString said = dir.filePath("said.txt");
        const int status = runMeasured({a[2], "--cards", a[3], "--project", project.fileName(), "--out",
                                        dir.filePath("cards.pdf"), "--sent-adif", dir.filePath("sent.adi"), "--overwrite"},
                                       said, peak, seconds);
        QFile summary(said);
        const QByteArray text = summary.open(QIODevice::ReadOnly) ? summary.readAll() : QByteArray();
        const int pages = text.left(text.indexOf(' ')).toInt(); // "N card(s) made in ..."
        QFile::remove(dir.filePath("cards.pdf"));
        QFile::remove(dir.filePath("sent.adi"));
        if (status != 0 || pages <= 0)
            return 1;
        out("peak_kb", double(peak));
        out("seconds", seconds);
        out("pages", double(pages));
        out("log_bytes", double(QFileInfo(a[3]).size()));
        return 0;
    }
    if (a.size() == 4 && a[1] == u"bureau") {
        const QByteArray text = bureauLog(a[2].toInt());
        QElapsedTimer t;
        t.start();
        const QsoList log = readAdif(text).records;
        const double read = t.nsecsElapsed() / 1e9;
        t.restart();
        const CountryFile countries = readCountryFile(a[3]);
        const double table = t.nsecsElapsed() / 1e9;
        if (!countries.table)
            return 1;
        QVector<qsizetype> all;
        for (qsizetype i = 0; i < log.size(); ++i)
            all << i;
        t.restart();
        const BureauOrder order = bureauOrder(*countries.table, log, all);
        const double sorted = t.nsecsElapsed() / 1e9;
        if (order.order.size() != log.size())
            return 1;
        out("order_seconds", sorted);
        out("read_seconds", read);
        out("table_seconds", table);
        out("packets", double(order.packets.size()));
        return 0;
    }
    if (a.size() == 4 && a[1] == u"backside") {
        const BatchPlan p = plan(a[2].toInt());
        BackSideParts parts = BackSideParts::contactData();
        parts.table = true;
        const QSizeF mm(100, 70);
        QElapsedTimer t;
        t.start();
        const OffPage off = backSidesOffPage(p, parts, mm);
        const double check = t.nsecsElapsed() / 1e9;
        t.restart();
        const BatchResult r = writeBackSidePdf(p, parts, mm, QDir(a[3]).filePath("backside.pdf"));
        const double pdf = t.nsecsElapsed() / 1e9;
        if (r.made != p.cards.size() || !off.empty())
            return 1;
        out("check_seconds", check);
        out("pdf_seconds", pdf);
        out("check_share", check / pdf);
        return 0;
    }
    if (a.size() == 6 && a[1] == u"speed") {
        const BatchPlan p = plan(a[2].toInt());
        const int dpi = a[3].toInt();
        const ExportFormat format = *exportFormatFor(a[4]);
        QDir dir(a[5]);
        QDir(dir.filePath("batch")).removeRecursively();
        QDir(dir.filePath("writer")).removeRecursively();
        dir.mkpath("batch");
        dir.mkpath("writer");
        const QStringList names = cardFileNames(p.log, p.cards, format);
        QElapsedTimer t;
        t.start();
        const BatchResult r = writeCardImages(p, dir.filePath("batch"), format, dpi);
        const double batch = t.nsecsElapsed() / 1e9;
        if (r.made != p.cards.size())
            return 1;
        // The same images, each drawn untimed, written by QImageWriter alone.
        double writer = 0;
        for (qsizetype k = 0; k < p.cards.size(); ++k) {
            const QImage image = renderCard(composeBatchCard(p.design, p.previous, p.log, p.cards[k]), dpi);
            t.restart();
            QImageWriter w(dir.filePath("writer/" + names[k]), format == ExportFormat::Png ? "png" : "jpeg");
            if (format == ExportFormat::Jpeg)
                w.setQuality(kJpegQuality);
            if (!w.write(image))
                return 1;
            writer += t.nsecsElapsed() / 1e9;
        }
        out("batch_seconds", batch);
        out("writer_seconds", writer);
        out("cards", double(p.cards.size()));
        return 0;
    }
    if (a.size() == 4 && a[1] == u"memory") {
        const int n = a[2].toInt();
        const QByteArray log = generatedLog(n);
        const BatchPlan p = plan(n);
        const long base = peakKb();
        QDir dir(a[3]);
        dir.removeRecursively();
        dir.mkpath(".");
        const BatchResult r = writeCardImages(p, dir.path(), ExportFormat::Bmp, 96);
        if (r.made != p.cards.size())
            return 1;
        out("peak_kb", double(peakKb()));
        out("base_kb", double(base));
        out("log_bytes", double(log.size()));
        dir.removeRecursively();
        return 0;
    }
    if (a.size() == 4 && a[1] == u"pdf") {
        const BatchPlan p = plan(a[2].toInt());
        // The peak starts again from what the read log holds: the generated text is gone.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            return 1;
        clear.close();
        const long base = peakKb();
        QDir dir(a[3]);
        dir.mkpath(".");
        QElapsedTimer t;
        t.start();
        const BatchResult r = writeCardPdf(p, dir.filePath("cards.pdf"));
        const double seconds = t.nsecsElapsed() / 1e9;
        if (r.made != p.cards.size())
            return 1;
        out("peak_kb", double(peakKb()));
        out("base_kb", double(base));
        out("seconds", seconds);
        out("pages", double(r.made));
        QFile::remove(dir.filePath("cards.pdf"));
        return 0;
    }
    std::fputs("usage: batch_bench speed N DPI png|jpg DIR | memory N DIR | pdf N DIR\n", stderr);
    return 2;
}
