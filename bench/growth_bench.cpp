// Growth of every reader of outside bytes on the worst inputs we can build: one case at one size
// per process, so each has its own peak memory. scripts/bench runs N and 4N side by side and
// flags growth worse than linear.
//   growth_bench list              the case names
//   growth_bench CASE BYTES        prints seconds=, peak_kb=, base_kb=, bytes=
#include "core/adif/adif_reader.h"
#include "core/files/item_text.h"
#include "core/files/picture_file.h"
#include "core/files/project_file.h"
#include "core/files/settings_file.h"

#include "peak_memory.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

using namespace veltrano;

namespace {
// Appends whole copies of unit until the size reaches bytes, so the result can overshoot by up to
// unit.size() - 1; the reserve covers that overshoot in one allocation. For unit "a, b " and bytes
// 12 it returns 15 bytes; bytes of zero or less give an empty array.
QByteArray repeat(const QByteArray &unit, qsizetype bytes)
{
    QByteArray out;
    out.reserve(bytes + unit.size());
    while (out.size() < bytes)
        out += unit;
    return out;
}

// Makes a square RGB888 picture whose three bytes per pixel add up to about bytes, saved as BMP:
// bytes 300 gives side 10, rows of 30 pixel bytes that BMP pads to 32, plus the headers. Any size
// under 3 still gives one pixel.
QByteArray bmp(qsizetype bytes)
{
    const int side = qMax(1, int(std::sqrt(double(bytes) / 3)));
    QImage img(side, side, QImage::Format_RGB888);
    img.fill(Qt::darkCyan);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return out;
}

// The project file with every text of the first line grown to its share of `bytes`.
QByteArray bigProject(const QByteArray &unit, qsizetype bytes)
{
    CardProject p = CardProject::initial();
    // Each text is bytes / 24 bytes of unit before decoding, so bytes 2400 gives 100 bytes of unit
    // per text.
    const QString text = decode1251(repeat(unit, bytes / 24));
    for (const NamedText &t : allTexts(p))
        *t.value = text;
    return writeProject(p);
}

// reader is the label that list prints beside the case name; make builds the input for a byte
// count, and read parses it and drops the result.
struct Case {
    const char *reader;
    std::function<QByteArray(qsizetype)> make;
    std::function<void(const QByteArray &)> read;
};

void readItems(const QByteArray &b)
{
    auto r = ItemTextReader::fromBytes(b);
    // Pulls every item so the whole input is parsed, not only the first item.
    while (r.next()) {
    }
}
void readAdifBytes(const QByteArray &b) { readAdif(b); }
void readProjectBytes(const QByteArray &b) { readProject(b); }
void readSettingsBytes(const QByteArray &b) { readOsStyle(b); }

const std::map<QString, Case> &cases()
{
    static const std::map<QString, Case> all = {
        {"item_text/long_quoted_field", {"item text", [](qsizetype n) { return "\"" + repeat("a, b ", n) + "\"\r\n"; }, readItems}},
        {"item_text/many_tiny_items", {"item text", [](qsizetype n) { return repeat(",", n); }, readItems}},
        {"item_text/repeated_quotes", {"item text", [](qsizetype n) { return repeat("\"", n); }, readItems}},
        {"item_text/many_lines", {"item text", [](qsizetype n) { return repeat("\r\n", n); }, readItems}},
        {"project/long_texts", {"project file", [](qsizetype n) { return bigProject("QTH, ", n); }, readProjectBytes}},
        {"project/quotes_in_texts", {"project file", [](qsizetype n) { return bigProject("\"", n); }, readProjectBytes}},
        {"settings/commas", {"settings file", [](qsizetype n) { return repeat(",", n); }, readSettingsBytes}},
        {"settings/one_long_item", {"settings file", [](qsizetype n) { return repeat("1", n); }, readSettingsBytes}},
        {"adif/long_field", {"ADIF", [](qsizetype n) { return "<CALL:" + QByteArray::number(n) + ">" + repeat("A", n) + "<EOR>"; }, readAdifBytes}},
        {"adif/many_tiny_records", {"ADIF", [](qsizetype n) { return repeat("<CALL:1>A<EOR>", n); }, readAdifBytes}},
        {"adif/huge_declared_lengths", {"ADIF", [](qsizetype n) { return repeat("<A:999999999>x", n); }, readAdifBytes}},
        {"adif/nested_tags", {"ADIF", [](qsizetype n) { return repeat("<", n); }, readAdifBytes}},
        {"adif/empty_tags", {"ADIF", [](qsizetype n) { return repeat("<CALL:0>", n); }, readAdifBytes}},
        {"adif/fixed_layout_lines", {"ADIF", [](qsizetype n) {
             // Because repeat counts bytes, n gives as many whole records as it takes to reach n
             // bytes.
             return repeat("<qso_date:8:d>20060612<time_on:4>1230<mode:3>SSB<band:3>20M<stx:1>7<call:6>QQ2XYZ<eor>\r\n", n); },
             readAdifBytes}},
        {"picture/bmp_pixels", {"picture", bmp, [](const QByteArray &b) { readPictureData(b); }}},
    };
    return all;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // picture plugins and fonts
    const QStringList args = app.arguments();
    if (args.size() == 2 && args[1] == u"list") {
        for (const auto &[name, c] : cases())
            std::printf("%s %s\n", qPrintable(name), c.reader);
        return 0;
    }
    // Only a line of exactly a case and a size looks a case up; any other count of arguments falls
    // through to the usage message.
    const auto it = args.size() == 3 ? cases().find(args[1]) : cases().end();
    if (it == cases().end()) {
        std::fprintf(stderr, "usage: growth_bench list | growth_bench CASE BYTES\n");
        return 2;
    }
    // A size that is not a number converts to 0, giving an empty input, or a single pixel for the
    // picture case.
    const QByteArray input = it->second.make(args[2].toLongLong());
    // Taken after the input is built and before any reading, so a peak_kb above base_kb comes from
    // the reads.
    const long base = peakKb();
    double best = 1e9;
    // The fastest of three rounds is kept to damp noise, while the printed peak covers all three
    // rounds.
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        it->second.read(input);
        best = qMin(best, double(t.nsecsElapsed()) / 1e9);
    }
    std::printf("seconds=%.6f\npeak_kb=%ld\nbase_kb=%ld\nbytes=%lld\n", best, peakKb(), base,
                static_cast<long long>(input.size()));
    return 0;
}
