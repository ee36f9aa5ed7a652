// Every output states the log. One table of logs in real loggers' styles against every output
// (card images at 96 and 300 dpi, one PDF, a PDF a card, the sheet PDF on A4 and Letter, the
// printer, labels, pre-printed cards of two sizes, the print shop's PDF and PNG at a stock's size
// with bleed, and the command line's cards for the print shop): each output is read back (its text with each
// word's box, through Poppler) and checked the same way. Every word is the log's or the design's,
// each contact's values are there whole as the log says, and each lies inside its cell, its label
// or the printable area. A card image is checked against the PDF of the same card drawn at its
// resolution. A new output joins as one more column.
#include "core/adif/adif_reader.h"
#include "core/batch/card_batch.h"
#include "core/batch/label_selection.h"
#include "core/dxcc/country_file.h"
#include "core/files/project_file.h"
#include "core/render/card_export.h"
#include "core/render/card_painter.h"
#include "core/render/label_pages.h"
#include "core/render/sheet.h"

#include <poppler-qt6.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace veltrano;

namespace {

// ---- The logs, and what each contact must read as ------------------------------------------

struct Qso {
    const char *call;
    const char *date; // YYYYMMDD
    const char *time; // HHMM
    const char *freq; // as the log writes it, or empty for the band alone
    const char *band;
    const char *mode;
    const char *submode;
    const char *rst;
    const char *via;  // UTF-8; empty for none
    // What the card prints, worked out by hand.
    const char *mhz;
    const char *printedMode;
};

struct Log {
    const char *name;
    bool windows1251;
    std::vector<Qso> qsos;
};

const std::vector<Log> &logs()
{
    static const std::vector<Log> all = {
        {"portable calls, long modes", false,
         {{"VP2V/W1ABC/QRP", "20240602", "1405", "14.074500", "", "MFSK", "FT4", "-10", "", "14.0745", "FT4"},
          {"vp2v/w1abc/qrp", "20240603", "0007", "28.3", "", "DIGITALVOICE", "", "59", "", "28.300", "DIGITALVOICE"},
          {"K1ABC", "20241231", "2359", "7.047", "", "OLIVIA", "OLIVIA 16/500", "599", "", "7.047", "OLIVIA 16/500"},
          {"EA8/DL1AA/P", "20240101", "0000", "3.58", "", "DOMINO", "DOMINOEX", "599", "", "3.580", "DOMINOEX"}}},
        {"136 kHz to 47 GHz", false,
         {{"G4ABC", "20240202", "2200", "0.1375", "", "CW", "", "599", "", "0.1375", "CW"},
          {"DL0XYZ", "20240815", "1010", "10368.100000", "", "SSB", "", "59", "", "10368.100", "SSB"},
          {"OE5XYZ", "20240816", "1111", "24048.1", "", "CW", "", "579", "", "24048.100", "CW"},
          {"F6XYZ", "20240817", "1212", "47088.100000", "", "cw", "", "519", "", "47088.100", "CW"},
          {"JA1XYZ", "20240818", "1313", "", "20m", "ft8", "", "-05", "", "20M", "FT8"}}},
        {"one call, two managers", false,
         {{"UA9XYZ", "20240101", "0900", "7.1", "", "SSB", "", "59", "RK9AA", "7.100", "SSB"},
          {"UA9XYZ", "20240102", "0930", "14.2", "", "SSB", "", "57", "", "14.200", "SSB"},
          {"UA9XYZ", "20240103", "1000", "21.2", "", "SSB", "", "55", "RK9AA", "21.200", "SSB"},
          {"UA9XYZ", "20240104", "1030", "28.5", "", "SSB", "", "58", "UA9AA", "28.500", "SSB"}}},
        {"Windows-1251 with Cyrillic fields", true,
         {{"R3ABC", "20240310", "0600", "3.65", "", "SSB", "", "59", "Иван Петров", "3.650", "SSB"},
          {"R3ABC", "20240311", "0700", "3.66", "", "SSB", "", "58", "Иван Петров", "3.660", "SSB"}}},
    };
    return all;
}

QByteArray adifOf(const Log &log)
{
    QStringEncoder to1251("windows-1251");
    const auto text = [&](const char *utf8) {
        const QString s = QString::fromUtf8(utf8);
        return log.windows1251 ? QByteArray(to1251.encode(s)) : s.toUtf8();
    };
    QByteArray out = "Log for the conformance test\n<ADIF_VER:5>3.1.4<EOH>\n";
    const auto field = [&](const char *name, const char *value) {
        const QByteArray v = text(value);
        if (!v.isEmpty())
            out += '<' + QByteArray(name) + ':' + QByteArray::number(v.size()) + '>' + v + ' ';
    };
    for (const Qso &q : log.qsos) {
        field("CALL", q.call);
        field("QSO_DATE", q.date);
        field("TIME_ON", q.time);
        field("FREQ", q.freq);
        field("BAND", q.band);
        field("MODE", q.mode);
        field("SUBMODE", q.submode);
        field("RST_SENT", q.rst);
        field("QSL_VIA", q.via);
        field("COMMENT", log.windows1251 ? "Спасибо за QSO" : "tnx fer QSO");
        out += "<EOR>\n";
    }
    return out;
}

// The date in each form, worked out from the digits alone.
QString dateIn(const char *yyyymmdd, DateForm form)
{
    static const char *const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QString d = QString::fromLatin1(yyyymmdd);
    const QString y = d.left(4), m = d.mid(4, 2), day = d.mid(6, 2);
    switch (form) {
    case DateForm::DdMmYy: return day + u'.' + m + u'.' + y.right(2);
    case DateForm::DdMmYyyy: return day + u'.' + m + u'.' + y;
    case DateForm::Iso: return y + u'-' + m + u'-' + day;
    case DateForm::DdMonYyyy: return day + u' ' + QLatin1String(months[m.toInt() - 1]) + u' ' + y;
    }
    return {};
}

// A contact's texts as every output must print them: call, date, UTC, MHz, mode, RST.
QStringList expectedTexts(const Qso &q, DateForm form)
{
    const QString t = QString::fromLatin1(q.time);
    return {QString::fromUtf8(q.call).toUpper(), dateIn(q.date, form), t.left(2) + u':' + t.mid(2),
            QString::fromLatin1(q.mhz), QString::fromLatin1(q.printedMode), QString::fromLatin1(q.rst)};
}

QStringList words(const QStringList &texts)
{
    QStringList out;
    for (const QString &t : texts)
        out += t.split(u' ', Qt::SkipEmptyParts);
    return out;
}

// ---- Reading an output back -----------------------------------------------------------------

struct Word {
    QString text;
    QRectF box; // points from the page's top-left corner
};
using Page = QVector<Word>;

QVector<Page> pdfWords(const QByteArray &pdf, QVector<QSizeF> *pageSizes = nullptr)
{
    QVector<Page> pages;
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    if (!doc || doc->isLocked())
        return pages;
    for (int i = 0; i < doc->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = doc->page(i);
        Page words;
        for (const std::unique_ptr<Poppler::TextBox> &box : page->textList())
            words.append({box->text(), box->boundingBox()});
        pages.append(words);
        if (pageSizes)
            pageSizes->append(page->pageSizeF());
    }
    return pages;
}

QImage pdfImage(const QByteArray &pdf, double dpi)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    if (!doc)
        return {};
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    doc->setRenderHint(Poppler::Document::Antialiasing);
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    return page ? page->renderToImage(dpi, dpi) : QImage();
}

QString describe(const Page &page)
{
    QStringList out;
    for (const Word &w : page)
        out << QStringLiteral("%1@%2,%3-%4,%5")
                   .arg(w.text)
                   .arg(w.box.left(), 0, 'f', 1)
                   .arg(w.box.top(), 0, 'f', 1)
                   .arg(w.box.right(), 0, 'f', 1)
                   .arg(w.box.bottom(), 0, 'f', 1);
    return out.join(u' ');
}

// ---- The outputs ------------------------------------------------------------------------------

enum class Output { Png96, Png300, OnePdf, PdfPerCard, SheetA4, SheetLetter, SheetLetterScaled, Printer, Labels,
                    LabelsCommand, LabelsBureau, LabelsBureauCommand, PrePrinted140, PrePrinted100x70, OnePdfCommand,
                    ShopPdf, ShopPng, ShopCardsCommand };
const char *const kOutputNames[] = {"PNG 96 dpi", "PNG 300 dpi", "one PDF", "a PDF a card", "sheet PDF A4",
                                    "sheet PDF Letter, the cards that fit", "sheet PDF Letter, scaled to fit", "printer",
                                    "labels", "labels from the command line", "labels for the bureau",
                                    "labels for the bureau from the command line", "pre-printed 140x90", "pre-printed 100x70",
                                    "one PDF from the command line", "print shop PDF, 140x90 with 3 mm bleed",
                                    "print shop PNG 300 dpi, IARU with 3 mm bleed",
                                    "cards from the command line for the print shop"};

// The country file the bureau's labels are sorted with, and each contact's packet and the call
// its card goes to (the manager, the guest's home call), worked out by hand from it.
const QString kCountryFile = QStringLiteral(VELTRANO_TEST_DATA "/cty/cty.csv");
struct BureauPlace {
    const char *call, *via, *packet, *goesTo;
};
const BureauPlace kBureauPlaces[] = {
    {"VP2V/W1ABC/QRP", "", "K United States", "W1ABC"}, {"K1ABC", "", "K United States", "K1ABC"},
    {"EA8/DL1AA/P", "", "DL Fed. Rep. of Germany", "DL1AA"}, {"G4ABC", "", "G England", "G4ABC"},
    {"DL0XYZ", "", "DL Fed. Rep. of Germany", "DL0XYZ"}, {"OE5XYZ", "", "OE Austria", "OE5XYZ"},
    {"F6XYZ", "", "F France", "F6XYZ"}, {"JA1XYZ", "", "JA Japan", "JA1XYZ"},
    {"UA9XYZ", "RK9AA", "UA9 Asiatic Russia", "RK9AA"}, {"UA9XYZ", "", "UA9 Asiatic Russia", "UA9XYZ"},
    {"UA9XYZ", "UA9AA", "UA9 Asiatic Russia", "UA9AA"},
    // A manager's name is no call: the card goes to the call itself.
    {"R3ABC", "Иван Петров", "UA European Russia", "R3ABC"},
};

// Where a card's designer pixel lands on its page, in points.
using CardToPage = std::function<QTransform(int page, int slotOnPage)>;

// One card's log cells (their rectangles in designer pixels and the texts they show).
struct Cell {
    QRect rect;
    QString text;
};

QVector<Cell> filledCells(const CardComposition &c)
{
    QVector<Cell> cells;
    for (const CardText &t : c.cells)
        if (t.visible && !t.text.isEmpty())
            cells.append({t.rect, t.text});
    return cells;
}

// The words of the design around the log: the card's own texts, the log's headings.
QStringList designWords(const CardProject &design)
{
    CardProject empty = design;
    empty.to_radio.clear();
    empty.rows = {};
    const CardComposition c = composeCard(empty, CardComposition::initial());
    QStringList texts;
    for (const CardText &t : c.elements)
        if (t.visible)
            texts << t.text;
    for (const CardText &t : c.headers)
        if (t.visible)
            texts << t.text;
    for (const CardText &t : c.cells)
        if (t.visible)
            texts << t.text;
    return words(texts);
}

constexpr double kSlackPt = 0.6; // a glyph's box may stand a hair past its advance

bool inside(const QRectF &outer, const QRectF &inner)
{
    return inner.left() >= outer.left() - kSlackPt && inner.right() <= outer.right() + kSlackPt
           && inner.top() >= outer.top() - kSlackPt && inner.bottom() <= outer.bottom() + kSlackPt;
}

// The words of `page` whose middle lies in `area`, left to right.
Page wordsIn(const Page &page, const QRectF &area)
{
    Page out;
    for (const Word &w : page)
        if (area.contains(w.box.center()))
            out.append(w);
    std::sort(out.begin(), out.end(), [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
    return out;
}

QString joined(const Page &words)
{
    QStringList t;
    for (const Word &w : words)
        t << w.text;
    return t.join(u' ');
}

} // namespace

class ConformanceTest : public QObject {
    Q_OBJECT

    struct Case {
        const Log *log;
        DateForm form;
        bool secondRow;
        Grouping grouping;
    };

    QsoList m_log;
    Case m_case{};
    BatchPlan m_plan;
    QStringList m_designWords;
    QTemporaryDir m_dir;

    void setUpCase(const Case &c)
    {
        m_case = c;
        AdifOptions whole;
        whole.wholeRecords = true;
        const AdifResult r = readAdif(adifOf(*c.log), {}, whole);
        m_log = r.records;
        CardProject design = CardProject::initial();
        fillSample(design);
        design.log_on = 1;
        design.second_row_on = c.secondRow ? 1 : 0;
        m_plan = {};
        m_plan.design = design;
        m_plan.log = m_log;
        m_plan.dateForm = c.form;
        QVector<qsizetype> all;
        for (qsizetype i = 0; i < m_log.size(); ++i)
            all << i;
        m_plan.cards = groupContacts(m_log, all, c.grouping, c.secondRow);
        m_designWords = designWords(design);
    }

    const Qso &qso(qsizetype i) const { return m_case.log->qsos[std::size_t(i)]; }

    QVector<qsizetype> contactsOf(const CardContacts &card) const
    {
        QVector<qsizetype> out{card.first};
        if (card.second >= 0)
            out << card.second;
        return out;
    }

    // Checks one card on a page: its contacts' values whole, each in a cell of its own row, every
    // word of its cells inside the cell; row 2 says nothing where the card has one contact.
    void checkCard(const Page &page, const CardContacts &card, const QTransform &toPage, const QString &where)
    {
        const CardComposition c = composeBatchCard(m_plan.design, m_plan.previous, m_log, card, m_plan.dateForm);
        QStringList found;
        for (const Cell &cell : filledCells(c)) {
            const QRectF box = toPage.mapRect(QRectF(cell.rect));
            // The cell's own words: rows of the table overlap, so a word is the cell's where its
            // middle lies in the cell and it is one of the cell's words.
            const QStringList own = cell.text.split(u' ', Qt::SkipEmptyParts);
            Page in = wordsIn(page, box);
            in.removeIf([&own](const Word &w) { return !own.contains(w.text); });
            for (const Word &w : in)
                QVERIFY2(inside(box, w.box), qPrintable(QStringLiteral("%1: \"%2\" runs past its cell %3,%4-%5,%6: %7")
                                                            .arg(where, w.text)
                                                            .arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())
                                                            .arg(describe(in))));
            found << joined(in);
        }
        // Each contact's values, whole, as the log says, each a cell's whole text.
        const QVector<qsizetype> contacts = contactsOf(card);
        for (qsizetype i : contacts) {
            const QStringList expected = expectedTexts(qso(i), m_case.form);
            for (int k = 1; k < expected.size(); ++k)
                QVERIFY2(found.contains(expected[k]), qPrintable(QStringLiteral("%1: \"%2\" of %3 not whole in a cell: [%4]")
                                                                     .arg(where, expected[k], expected[0], found.join(u'|'))));
            QVERIFY2(found.contains(expected[0]),
                     qPrintable(QStringLiteral("%1: call %2 not in its cell: [%3]").arg(where, expected[0], found.join(u'|'))));
        }
        // A second log row holds the second contact or nothing.
        if (m_plan.design.second_row_on && card.second < 0) {
            for (int f = 0; f < kLogCellCount; ++f)
                if (logFieldTable()[std::size_t(f)].row == 2)
                    QVERIFY2(c.cells[std::size_t(f)].text.isEmpty() || !c.cells[std::size_t(f)].visible,
                             qPrintable(where + QStringLiteral(": row 2 says ") + c.cells[std::size_t(f)].text));
        }
    }

    // Every word of the page is the design's or one of the page's contacts' values.
    void checkWordsBelong(const Page &page, const QVector<qsizetype> &contacts, const QStringList &more,
                          const QString &where)
    {
        QStringList allowed = m_designWords + more;
        for (qsizetype i : contacts)
            allowed += words(expectedTexts(qso(i), m_case.form));
        for (const Word &w : page)
            QVERIFY2(allowed.contains(w.text), qPrintable(QStringLiteral("%1: \"%2\" is neither the log's nor the design's")
                                                              .arg(where, w.text)));
    }

    void checkCardPages(const QVector<Page> &pages, int perPage, const CardToPage &toPage, const QVector<QSizeF> &sizes,
                        const QRectF &printable = {})
    {
        const qsizetype cards = m_plan.cards.size();
        QCOMPARE(pages.size(), qsizetype((cards + perPage - 1) / perPage));
        for (qsizetype k = 0; k < cards; ++k) {
            const int page = int(k / perPage), slot = int(k % perPage);
            checkCard(pages[page], m_plan.cards[k], toPage(page, slot),
                      QStringLiteral("card %1 (page %2)").arg(k + 1).arg(page + 1));
        }
        for (int p = 0; p < pages.size(); ++p) {
            QVector<qsizetype> contacts;
            for (qsizetype k = qsizetype(p) * perPage; k < std::min(cards, qsizetype(p + 1) * perPage); ++k)
                contacts += contactsOf(m_plan.cards[k]);
            checkWordsBelong(pages[p], contacts, {}, QStringLiteral("page %1").arg(p + 1));
            const QRectF area = printable.isEmpty() ? QRectF(QPointF(0, 0), sizes[p]) : printable;
            for (const Word &w : pages[p])
                QVERIFY2(inside(area, w.box), qPrintable(QStringLiteral("page %1: \"%2\" outside the printable area")
                                                             .arg(p + 1)
                                                             .arg(w.text)));
        }
    }

    // A card page of the card's own size: designer pixels to points.
    static QTransform cardPage()
    {
        QTransform t;
        t.scale(0.75, 0.75);
        t.translate(-kCardImageRect.x(), -kCardImageRect.y());
        return t;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void outputsStateTheLog_data()
    {
        QTest::addColumn<int>("logIndex");
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("secondRow");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("output");
        for (int l = 0; l < int(logs().size()); ++l)
            for (int o = 0; o < int(std::size(kOutputNames)); ++o) {
                const auto row = [&](int form, bool second, Grouping g) {
                    QTest::addRow("%s, %s, row 2 %s, %s: %s", logs()[std::size_t(l)].name, kDateFormNames[form],
                                  second ? "on" : "off", g == Grouping::PerCall ? "per call" : "per contact",
                                  kOutputNames[o])
                        << l << form << second << int(g) << o;
                };
                for (int form = 0; form < int(std::size(kDateFormNames)); ++form)
                    row(form, true, Grouping::PerCall);
                row(int(DateForm::DdMonYyyy), true, Grouping::PerContact);
                row(int(DateForm::DdMonYyyy), false, Grouping::PerCall);
            }
    }

    void outputsStateTheLog()
    {
        QFETCH(int, logIndex);
        QFETCH(int, form);
        QFETCH(bool, secondRow);
        QFETCH(int, grouping);
        QFETCH(int, output);
        setUpCase({&logs()[std::size_t(logIndex)], DateForm(form), secondRow, Grouping(grouping)});
        QCOMPARE(m_log.size(), qsizetype(m_case.log->qsos.size()));
        const QString path = m_dir.filePath(QStringLiteral("out-%1").arg(QTest::currentDataTag()).replace(u'/', u'-'));
        switch (Output(output)) {
        case Output::Png96:
        case Output::Png300: checkImages(Output(output) == Output::Png96 ? 96 : 300); break;
        case Output::OnePdf: {
            const BatchResult r = writeCardPdf(m_plan, path + QStringLiteral(".pdf"));
            QCOMPARE(r.made, int(m_plan.cards.size()));
            QVector<QSizeF> sizes;
            const QVector<Page> pages = pdfWords(readFile(path + QStringLiteral(".pdf")), &sizes);
            checkCardPages(pages, 1, [](int, int) { return cardPage(); }, sizes);
            break;
        }
        case Output::PdfPerCard: {
            QVERIFY(QDir().mkpath(path));
            const BatchResult r = writeCardImages(m_plan, path, ExportFormat::Pdf, 300);
            QCOMPARE(r.made, int(m_plan.cards.size()));
            const QStringList names = cardFileNames(m_log, m_plan.cards, ExportFormat::Pdf);
            for (qsizetype k = 0; k < names.size(); ++k) {
                QVector<QSizeF> sizes;
                const QVector<Page> pages = pdfWords(readFile(path + u'/' + names[k]), &sizes);
                QCOMPARE(pages.size(), 1);
                checkCard(pages[0], m_plan.cards[k], cardPage(), names[k]);
                checkWordsBelong(pages[0], contactsOf(m_plan.cards[k]), {}, names[k]);
            }
            break;
        }
        case Output::SheetA4: checkSheetPdf(Paper::A4, false); break;
        case Output::SheetLetter: checkSheetPdf(Paper::Letter, false); break;
        case Output::SheetLetterScaled: checkSheetPdf(Paper::Letter, true); break;
        case Output::Printer: checkPrinter(path + QStringLiteral(".pdf")); break;
        case Output::Labels: checkLabels(false, false); break;
        case Output::LabelsCommand: checkLabels(true, false); break;
        case Output::LabelsBureau: checkLabels(false, true); break;
        case Output::LabelsBureauCommand: checkLabels(true, true); break;
        case Output::PrePrinted140: checkPrePrinted(kStandardCardMm, path + QStringLiteral(".pdf")); break;
        case Output::PrePrinted100x70: checkPrePrinted(QSizeF(100, 70), path + QStringLiteral(".pdf")); break;
        case Output::OnePdfCommand: checkOnePdfFromTheCommand(path); break;
        case Output::ShopPdf: checkPrintShop(kStockSizeMm, false, path + QStringLiteral(".pdf")); break;
        case Output::ShopPng: checkPrintShop(kIaruStockSizeMm, true, path + QStringLiteral(".pdf")); break;
        case Output::ShopCardsCommand: checkOnePdfFromTheCommand(path, true); break;
        }
    }

private:
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A sheet's card slot on its page: the sheet placed at `sheetOnPage` (points), `perPage` cards.
    static QTransform sheetSlot(const QRectF &sheetOnPage, int perPage, int slot)
    {
        const QPoint at = cardSlots(QString::number(perPage)).at(slot);
        QTransform t;
        t.translate(sheetOnPage.left(), sheetOnPage.top());
        t.scale(sheetOnPage.width() / kSheetSize.width(), sheetOnPage.height() / kSheetSize.height());
        t.translate(at.x() - kCardImageRect.x(), at.y() - kCardImageRect.y());
        return t;
    }

    // Sheets of four, or what the paper holds: the cards that fit at real size, or all four at the
    // scale the program states (the user's two choices when a sheet does not fit).
    void sheets(PageWriter &pages, QSizeF printable, bool scaled, QPointF printableCorner, const QString &path,
                QFile *file = nullptr)
    {
        const SheetFit fit = fitSheet(printable, 4);
        QVERIFY(fit.whole >= 1);
        const int perPage = fit.fits() || scaled ? 4 : fit.whole;
        if (!fit.fits() && scaled)
            pages.scaleSheet(fit.scalePercent);
        QCOMPARE(pages.begin(), PageError::None);
        const double k = 72.0 / pages.painter().device()->logicalDpiX();
        const QRectF sheet = QRectF(pages.target().topLeft() * k, pages.target().size() * k).translated(printableCorner);
        const BatchResult r = paintCardSheets(pages, m_plan, perPage);
        QCOMPARE(r.made, int(m_plan.cards.size()));
        QCOMPARE(pages.finish(), PageError::None);
        if (file)
            file->close();
        QVector<QSizeF> sizes;
        const QVector<Page> read = pdfWords(readFile(path), &sizes);
        const QRectF area(printableCorner, printable);
        checkCardPages(read, perPage, [&](int, int slot) { return sheetSlot(sheet, perPage, slot); }, sizes, area);
    }

    void checkSheetPdf(Paper paper, bool scaled)
    {
        const QString path = m_dir.filePath(QStringLiteral("sheet.pdf"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        PageWriter pages(out, pageSizeOf(paper), kPdfResolution);
        sheets(pages, printableSizePt(paper), scaled, QPointF(kPrintableMarginPt, kPrintableMarginPt), path, &out);
    }

    void checkPrinter(const QString &path)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        PageWriter pages(printer, printer.resolution());
        const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
        sheets(pages, paint.size(), false, paint.topLeft(), path);
    }

    void checkPrePrinted(QSizeF cardMm, const QString &path)
    {
        BackSideParts parts = BackSideParts::contactData();
        parts.table = true;
        const BatchResult r = writeBackSidePdf(m_plan, parts, cardMm, path);
        QCOMPARE(r.made, int(m_plan.cards.size()));
        QVector<QSizeF> sizes;
        const QVector<Page> pages = pdfWords(readFile(path), &sizes);
        // The design's card area is the card, whatever its size.
        const double ptPerMm = 72 / 25.4;
        QTransform t;
        t.scale(cardMm.width() * ptPerMm / kCardArea.width(), cardMm.height() * ptPerMm / kCardArea.height());
        t.translate(-kCardArea.x(), -kCardArea.y());
        checkCardPages(pages, 1, [&](int, int) { return t; }, sizes);
    }

    // The one PDF `veltrano --cards LOG --out FILE.pdf` makes of the log, with the same design and
    // choices: a page a card, as the window's; its sent-ADIF names the cards' contacts in page order.
    // For the print shop (--size 140x90 --bleed 3) each page's card is stretched to the TrimBox
    // pdfinfo reads for that page, and every word stands inside the trim.
    void checkOnePdfFromTheCommand(const QString &path, bool printShop = false)
    {
        const QString log = path + QStringLiteral(".adi"), design = path + QStringLiteral(".qso");
        const QString pdf = path + QStringLiteral(".pdf"), sent = path + QStringLiteral("-sent.adi");
        for (const auto &[file, bytes] : {std::pair{log, adifOf(*m_case.log)}, std::pair{design, writeProject(m_plan.design)}}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        QStringList args = {QStringLiteral("--cards"), log, QStringLiteral("--project"), design, QStringLiteral("--out"), pdf,
                            QStringLiteral("--date-format"), QString::fromLatin1(kDateFormNames[int(m_case.form)]),
                            QStringLiteral("--sent-adif"), sent};
        if (m_case.grouping == Grouping::PerCall)
            args << QStringLiteral("--per-call");
        if (printShop)
            args << QStringLiteral("--size") << QStringLiteral("140x90") << QStringLiteral("--bleed") << QStringLiteral("3");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELTRANO_EXE), args);
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVector<QSizeF> sizes;
        const QVector<Page> pages = pdfWords(readFile(pdf), &sizes);
        if (!printShop) {
            checkCardPages(pages, 1, [](int, int) { return cardPage(); }, sizes);
        } else {
            QCOMPARE(pages.size(), m_plan.cards.size());
            for (int k = 0; k < pages.size(); ++k) {
                const QString where = QStringLiteral("page %1").arg(k + 1);
                const QRectF trim = boxFromTop(pdf, "TrimBox", k + 1);
                QVERIFY2(std::abs(trim.width() - 140 * 72 / 25.4) < 0.03 && std::abs(trim.height() - 90 * 72 / 25.4) < 0.03,
                         qPrintable(where));
                QTransform t;
                t.translate(trim.left(), trim.top());
                t.scale(trim.width() / kCardArea.width(), trim.height() / kCardArea.height());
                t.translate(-kCardArea.x(), -kCardArea.y());
                checkCard(pages[k], m_plan.cards[k], t, where);
                checkWordsBelong(pages[k], contactsOf(m_plan.cards[k]), {}, where);
                for (const Word &w : pages[k])
                    QVERIFY2(inside(trim, w.box), qPrintable(QStringLiteral("%1: \"%2\" outside the trim").arg(where, w.text)));
            }
        }
        // The record, read back by the reader: the calls of the cards, page after page.
        QStringList expected;
        for (const CardContacts &card : m_plan.cards)
            for (qsizetype i : contactsOf(card))
                expected << QString::fromUtf8(qso(i).call);
        const AdifResult back = readAdif(readFile(sent));
        QStringList calls;
        for (qsizetype i = 0; i < back.records.size(); ++i)
            calls << back.records.value(i, QsoField::Call);
        QCOMPARE(calls, expected);
    }

    // The labels as `veltrano --labels` makes them, with the same choices.
    QByteArray labelsFromTheCommand(const LabelOptions &o)
    {
        const QString log = m_dir.filePath(QStringLiteral("labels-log.adi"));
        const QString out = m_dir.filePath(QStringLiteral("labels-command.pdf"));
        QFile::remove(out);
        QFile f(log);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        f.write(adifOf(*m_case.log));
        f.close();
        QStringList args = {QStringLiteral("--labels"), log, QStringLiteral("--out"), out,
                            QStringLiteral("--sheet"), QStringLiteral("custom:paper=210x297,label=63.5x38.1,grid=3x7,margin=7.2x15.1,pitch=66x38.1"),
                            QStringLiteral("--date-format"), QString::fromLatin1(kDateFormNames[int(o.dateForm)]),
                            QStringLiteral("--my-call"), o.ownCall};
        if (o.grouping == Grouping::PerCall)
            args << QStringLiteral("--per-call") << QStringLiteral("--per-label") << QString::number(o.perLabel);
        if (o.sort == LabelSort::Bureau)
            args << QStringLiteral("--sort") << QStringLiteral("bureau") << QStringLiteral("--cty") << kCountryFile;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELTRANO_EXE), args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            qWarning() << p.readAllStandardError();
            return {};
        }
        return readFile(out);
    }

    // A contact's place in the bureau's order, from the table above.
    const BureauPlace &bureauPlace(qsizetype i) const
    {
        const QString call = QString::fromUtf8(qso(i).call).toUpper(), via = QString::fromUtf8(qso(i).via);
        for (const BureauPlace &p : kBureauPlaces)
            if (call == QString::fromUtf8(p.call) && via == QString::fromUtf8(p.via))
                return p;
        qFatal("no bureau place for %s", qPrintable(call));
    }

    void checkLabels(bool fromCommand, bool bureau)
    {
        LabelOptions o;
        if (bureau) {
            o.sort = LabelSort::Bureau;
            o.countries = readCountryFile(kCountryFile).table;
            QVERIFY(o.countries);
        }
        o.grouping = m_case.grouping;
        o.perLabel = 2;
        o.dateForm = m_case.form;
        o.ownCall = QStringLiteral("R3XYZ");
        QVector<qsizetype> all;
        for (qsizetype i = 0; i < m_log.size(); ++i)
            all << i;
        const QVector<LabelData> labels = makeLabels(m_log, all, o);
        const QVector<QVector<qsizetype>> behind = labelContacts(m_log, all, o);
        QCOMPARE(labels.size(), behind.size());
        // Small labels, so that long texts must be fitted: 63.5 x 38.1 mm, 21 to an A4 sheet.
        const LabelSheet sheet = customSheet({});
        PageError e = PageError::None;
        const QByteArray pdf = fromCommand ? labelsFromTheCommand(o) : labelPdf(sheet, labels, 1, QStringLiteral("Liberation Sans"), &e);
        QCOMPARE(e, PageError::None);
        QVERIFY(!pdf.isEmpty());
        const QVector<Page> pages = pdfWords(pdf);
        const QVector<QRectF> rects = sheet.labelRects();
        const QVector<LabelPlacement> places = placeLabels(sheet, labels.size(), 1);
        for (qsizetype k = 0; k < labels.size(); ++k) {
            const QString where = QStringLiteral("label %1").arg(k + 1);
            const QRectF rect = rects.at(places[k].slot);
            const Page in = wordsIn(pages.at(places[k].page), rect);
            for (const Word &w : in)
                QVERIFY2(inside(rect, w.box), qPrintable(where + QStringLiteral(": \"%1\" runs off the label").arg(w.text)));
            QStringList more = {QStringLiteral("To"), QStringLiteral("Radio"), QStringLiteral("Date"), QStringLiteral("UTC"),
                                QStringLiteral("Band"), QStringLiteral("Mode"), QStringLiteral("RST"), QStringLiteral("QSL"),
                                labels[k].thanks ? QStringLiteral("TNX") : QStringLiteral("PSE"), o.ownCall};
            // One route a label: the manager of every contact behind it, or none.
            const QString via = QString::fromUtf8(qso(behind[k].first()).via).toUpper();
            for (qsizetype i : behind[k])
                QCOMPARE(QString::fromUtf8(qso(i).via).toUpper(), via);
            if (!via.isEmpty())
                more += QStringList{QStringLiteral("via")} + via.split(u' ');
            for (qsizetype i : behind[k])
                more += labelBand(qso(i));
            const QString packet = bureau ? QString::fromUtf8(bureauPlace(behind[k].first()).packet) : QString();
            more += packet.split(u' ', Qt::SkipEmptyParts);
            checkWordsBelong(in, behind[k], more, where);
            const QStringList present = [&] {
                QStringList t;
                for (const Word &w : in)
                    t << w.text;
                return t;
            }();
            for (qsizetype i : behind[k]) {
                QStringList expected = expectedTexts(qso(i), m_case.form);
                expected[3] = labelBand(qso(i));
                for (const QString &w : words(expected))
                    QVERIFY2(present.contains(w), qPrintable(where + QStringLiteral(": \"%1\" missing: %2").arg(w, describe(in))));
            }
            if (!via.isEmpty())
                for (const QString &w : via.split(u' '))
                    QVERIFY2(present.contains(w), qPrintable(where + QStringLiteral(": the manager's \"%1\" missing").arg(w)));
            // The packet in one line above the call, for the bureau's sorter.
            if (bureau) {
                const Page line = wordsIn(in, QRectF(rect.left(), rect.top(), rect.width(), wordBoxOf(in, labels[k].call).top() - rect.top()));
                QCOMPARE(joined(line), packet);
            }
        }
        // The labels in the bureau's order: packets by their prefix, then the call a card goes to.
        if (bureau)
            for (qsizetype k = 1; k < behind.size(); ++k) {
                const BureauPlace &a = bureauPlace(behind[k - 1].first()), &b = bureauPlace(behind[k].first());
                const QString prefixA = QString::fromUtf8(a.packet).section(u' ', 0, 0), prefixB = QString::fromUtf8(b.packet).section(u' ', 0, 0);
                QVERIFY2(prefixA < prefixB || (prefixA == prefixB && qstrcmp(a.goesTo, b.goesTo) <= 0),
                         qPrintable(QStringLiteral("label %1 (%2) before label %3 (%4)").arg(k).arg(QLatin1String(a.call)).arg(k + 1).arg(QLatin1String(b.call))));
            }
    }

    // The box of a word on a label (the call), or the label's bottom where it is not there.
    static QRectF wordBoxOf(const Page &words, const QString &text)
    {
        for (const Word &w : words)
            if (w.text == text)
                return w.box;
        return QRectF(0, 1e9, 0, 0);
    }

    // The band a label shows: the log's BAND, else the band of its frequency, worked out by hand.
    static QString labelBand(const Qso &q)
    {
        if (q.band[0])
            return QString::fromLatin1(q.band).toUpper();
        static const std::pair<const char *, const char *> bands[] = {
            {"0.1375", "2190M"}, {"3.58", "80M"}, {"3.65", "80M"}, {"3.66", "80M"}, {"7.1", "40M"}, {"7.047", "40M"},
            {"14.074500", "20M"}, {"14.2", "20M"}, {"21.2", "15M"}, {"28.3", "10M"}, {"28.5", "10M"},
            {"10368.100000", "3CM"}, {"24048.1", "1.25CM"}, {"47088.100000", "6MM"}};
        for (const auto &b : bands)
            if (qstrcmp(b.first, q.freq) == 0)
                return QString::fromLatin1(b.second);
        return {};
    }

    // Card images: each log cell's ink spans what the PDF of the same card, drawn at the image's
    // resolution, shows there; so the image says what the PDF says, inside the same cells.
    void checkImages(int dpi)
    {
        for (qsizetype k = 0; k < m_plan.cards.size(); ++k) {
            const CardComposition card = composeBatchCard(m_plan.design, m_plan.previous, m_log, m_plan.cards[k], m_plan.dateForm);
            const ExportedFile png = exportCard(card, ExportFormat::Png, dpi);
            QVERIFY(png.ok());
            const QImage image = QImage::fromData(png.bytes, "PNG").convertToFormat(QImage::Format_RGB32);
            const ExportedFile pdf = exportCard(card, ExportFormat::Pdf, dpi);
            QVERIFY(pdf.ok());
            const QVector<Page> pages = pdfWords(pdf.bytes);
            QCOMPARE(pages.size(), 1);
            checkCard(pages[0], m_plan.cards[k], cardPage(), QStringLiteral("card %1 as PDF").arg(k + 1));
            QImage drawn = pdfImage(pdf.bytes, dpi).convertToFormat(QImage::Format_RGB32);
            // The page's size in points rounds to pixels its own way: a pixel either way.
            QVERIFY2(std::abs(image.width() - drawn.width()) <= 1 && std::abs(image.height() - drawn.height()) <= 1,
                     qPrintable(QStringLiteral("%1x%2 against %3x%4").arg(image.width()).arg(image.height())
                                    .arg(drawn.width()).arg(drawn.height())));
            const double s = dpi / 96.0;
            for (const Cell &cell : filledCells(card)) {
                // The cell inside its lines.
                const QRect area = QRectF((cell.rect.x() - kCardImageRect.x() + 1.5) * s, (cell.rect.y() + 1) * s,
                                          (cell.rect.width() - 3) * s, (cell.rect.height() - 2) * s)
                                       .toAlignedRect();
                sameInk(image, drawn, area, std::max(2, int(std::lround(1.5 * s))),
                        QStringLiteral("card %1, \"%2\"").arg(k + 1).arg(cell.text));
            }
        }
    }

    // The text's ink in `area` spans the same columns in both drawings, within `tolerance`.
    static void sameInk(const QImage &image, const QImage &drawn, QRect area, int tolerance, const QString &where)
    {
        area = area.intersected(image.rect()).intersected(drawn.rect());
        {
            {
                // The text's ink: dark pixels, less the table's lines, which run across or down the
                // whole cell (a PDF viewer draws them a little wider than the card's own pixels).
                const auto span = [&](const QImage &img) {
                    const auto dark = [&img](int x, int y) { return qGray(img.pixel(x, y)) < 128; };
                    QVector<int> rows;
                    for (int y = area.top(); y <= area.bottom(); ++y) {
                        int n = 0;
                        for (int x = area.left(); x <= area.right(); ++x)
                            n += dark(x, y);
                        if (n < area.width() * 4 / 5)
                            rows << y;
                    }
                    int left = INT_MAX, right = -1;
                    for (int x = area.left(); x <= area.right(); ++x) {
                        int n = 0;
                        for (int y : rows)
                            n += dark(x, y);
                        if (n > 0 && n < rows.size() * 4 / 5) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                        }
                    }
                    return std::pair(left, right);
                };
                const auto [l1, r1] = span(image);
                const auto [l2, r2] = span(drawn);
                QVERIFY2(std::abs(l1 - l2) <= tolerance && std::abs(r1 - r2) <= tolerance,
                         qPrintable(QStringLiteral("%1: the image's ink %2..%3, the PDF's %4..%5")
                                        .arg(where).arg(l1).arg(r1).arg(l2).arg(r2)));
            }
        }
    }

    // The print shop's card: its PDF's words each in their cell, stretched with the card to the
    // TrimBox that pdfinfo reads, and every word inside the trim; its PNG (the stock and bleed)
    // showing each cell's text where the PDF, drawn at the same resolution, shows it.
    void checkPrintShop(QSizeF stockMm, bool png, const QString &path)
    {
        CardOutputOptions o;
        o.stock = CardStock{stockMm, 3.0};
        const int dpi = 300;
        for (qsizetype k = 0; k < m_plan.cards.size(); ++k) {
            const QString where = QStringLiteral("card %1").arg(k + 1);
            const CardComposition card = composeBatchCard(m_plan.design, m_plan.previous, m_log, m_plan.cards[k], m_plan.dateForm);
            const ExportedFile pdf = exportCard(card, ExportFormat::Pdf, kPdfResolution, o);
            QVERIFY2(pdf.ok(), qPrintable(pdf.detail));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(pdf.bytes);
            f.close();
            const QRectF trim = boxFromTop(path, "TrimBox"), bleed = boxFromTop(path, "BleedBox");
            QVERIFY(!trim.isEmpty() && !bleed.isEmpty());
            QTransform t;
            t.translate(trim.left(), trim.top());
            t.scale(trim.width() / kCardArea.width(), trim.height() / kCardArea.height());
            t.translate(-kCardArea.x(), -kCardArea.y());
            if (!png) {
                const QVector<Page> pages = pdfWords(pdf.bytes);
                QCOMPARE(pages.size(), 1);
                checkCard(pages[0], m_plan.cards[k], t, where);
                checkWordsBelong(pages[0], contactsOf(m_plan.cards[k]), {}, where);
                for (const Word &w : pages[0])
                    QVERIFY2(inside(trim, w.box), qPrintable(QStringLiteral("%1: \"%2\" outside the trim").arg(where, w.text)));
                continue;
            }
            const ExportedFile file = exportCard(card, ExportFormat::Png, dpi, o);
            QVERIFY(file.ok());
            const QImage image = QImage::fromData(file.bytes, "PNG").convertToFormat(QImage::Format_RGB32);
            const double px = dpi / 72.0;
            // The PDF's page cut to its bleed box: the bitmap's own extent.
            const QImage drawn = pdfImage(pdf.bytes, dpi)
                                     .convertToFormat(QImage::Format_RGB32)
                                     .copy(QRectF(bleed.topLeft() * px, bleed.size() * px).toRect());
            QVERIFY2(std::abs(image.width() - drawn.width()) <= 1 && std::abs(image.height() - drawn.height()) <= 1,
                     qPrintable(QStringLiteral("%1x%2 against %3x%4").arg(image.width()).arg(image.height()).arg(drawn.width()).arg(drawn.height())));
            for (const Cell &cell : filledCells(card)) {
                const QRectF inPt = t.mapRect(QRectF(cell.rect).adjusted(1.5, 1, -1.5, -1)).translated(-bleed.topLeft());
                sameInk(image, drawn, QRectF(inPt.topLeft() * px, inPt.size() * px).toAlignedRect(), 5,
                        QStringLiteral("%1, \"%2\"").arg(where, cell.text));
            }
        }
    }

    // A box pdfinfo reads, in points from the page's top left.
    static QRectF boxFromTop(const QString &pdf, const char *name, int page = 1)
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), QStringLiteral("-f"), QString::number(page),
                                            QStringLiteral("-l"), QString::number(page), pdf});
        p.waitForFinished(30000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const auto read = [&out](const QString &box) {
            const QRegularExpression re(QStringLiteral("\\b") + box + QStringLiteral(":\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)"));
            const QRegularExpressionMatch m = re.match(out);
            return m.hasMatch() ? QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))
                                : QRectF();
        };
        const QRectF media = read(QStringLiteral("MediaBox")), box = read(QLatin1String(name));
        return QRectF(box.left() - media.left(), media.bottom() - box.bottom(), box.width(), box.height());
    }
};

QTEST_MAIN(ConformanceTest)
#include "test_conformance.moc"
