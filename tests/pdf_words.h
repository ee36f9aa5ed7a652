#pragma once
// The words of a PDF page with their boxes, read back by poppler's pdftotext -bbox: what a viewer
// or a printer shows, whatever drew it. Boxes are in points from the page's top-left corner.
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVector>

namespace veltrano::test {

struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    QSizeF size; // points
    QVector<PdfWord> words;
};

inline bool havePdfText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// Every page of the file, in order.
inline QVector<PdfPage> pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression item(QStringLiteral(
        R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re"));
    QVector<PdfPage> pages;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
            continue;
        }
        if (pages.isEmpty())
            continue;
        QString text = m.captured(7);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        pages.last().words.append({text, QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                                QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
    }
    return pages;
}

// The words that make `text` (split at spaces, as pdftotext splits them) standing one after
// another on one line inside `area`, and the box around them; empty when the text is not there
// whole.
inline QRectF textBox(const QVector<PdfWord> &words, const QString &text, const QRectF &area)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + parts.size() <= words.size(); ++i) {
        QRectF box;
        bool ok = true;
        for (qsizetype k = 0; k < parts.size() && ok; ++k) {
            const PdfWord &w = words[i + k];
            ok = w.text == parts[k] && area.contains(w.box.center())
                 && (k == 0 || qAbs(w.box.top() - words[i].box.top()) < 1);
            box |= w.box;
        }
        if (ok)
            return box;
    }
    return {};
}

} // namespace veltrano::test
