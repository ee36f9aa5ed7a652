/*
 * Turns a label's data into positioned texts that fit a size given in points, and draws them.
 * layoutLabel gives each line a share of the height, shrinks any line whose width overflows, then
 * stacks the lines from the top, with the footer pinned to the bottom edge. Every font is set in
 * pixels of a tenth of a point through the card's face resolution, so each measurement is divided
 * by 10, and paintLabel scales its painter by 0.1 to match.
 */
#include "core/render/label_content.h"

#include "core/render/face_resolver.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace veltrano {

namespace {
// The pixel size is ten times the points, and at least 1, so sizes below a point keep their
// fractions. Hinting is off so measured widths follow the size rather than a pixel grid.
QFont sized(const QString &face, double pt, bool bold)
{
    // The face the user picks, through the same stand-ins as every drawing of the card.
    QFont f;
    setCardFace(f, face, bold, false);
    f.setPixelSize(std::max(1, int(pt * 10)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double widthAt(const QString &text, const QString &face, double pt, bool bold)
{
    return QFontMetricsF(sized(face, pt, bold)).horizontalAdvance(text) / 10.0;
}
} // namespace

QVector<LabelText> layoutLabel(const LabelData &label, QSizeF size, const QString &face)
{
    // The padding is 6% of the shorter side, kept between 1 and 8 points: a 70 x 37 label gets
    // 2.22.
    const double pad = std::clamp(std::min(size.width(), size.height()) * 0.06, 1.0, 8.0);
    const double w = std::max(1.0, size.width() - 2 * pad), h = std::max(1.0, size.height() - 2 * pad);
    const bool via = !label.via.isEmpty();
    const bool own = !label.ownCall.isEmpty();
    const bool packet = !label.packet.isEmpty();
    const qsizetype rows = label.rows.size();
    // Shares of the height, in lines of 1.2 font sizes: packet, head, via, table header and rows,
    // footer.
    const double shares = (packet ? 0.8 : 0) + 2.6 + (via ? 1.2 : 0) + (rows ? 0.9 + rows : 0) + 1.2;
    // With a packet, a via and three rows, the shares are 0.8 + 2.6 + 1.2 + 0.9 + 3 + 1.2 = 9.7,
    // so a usable height of 100 points gives a unit of 100 / 9.7 / 1.2, about 8.6 points.
    const double unit = h / shares / 1.2;
    // Small: it is for the bureau's sorter, not the postman.
    double packetSize = std::min(0.8 * unit, 8.0);
    // Width is taken as proportional to size, so scaling by w over the measured width makes the
    // line just fit. The 1e-6 floor keeps an empty measurement from dividing by zero.
    if (packet)
        packetSize = std::min(packetSize, packetSize * w / std::max(1e-6, widthAt(label.packet, face, packetSize, false)));

    // Every line's size: its share of the height (capped so a big label gets no huge table),
    // then shrunk until the line's width fits.
    double call = std::min(2.6 * unit, 28.0);
    // With the unit above, the call is 22.3 points and "To Radio" 10. Both shrink by one ratio, so
    // they stay in proportion.
    double to = call * 0.45;
    const QString toText = QStringLiteral("To Radio");
    {
        const double gap = 0.3;
        const double need = widthAt(toText, face, to, false) + gap * to + widthAt(label.call, face, call, true);
        if (need > w) {
            call *= w / need;
            to *= w / need;
        }
    }
    double viaSize = std::min(1.2 * unit, 12.0);
    const QString viaText = QStringLiteral("via ") + label.via;
    if (via)
        viaSize = std::min(viaSize, viaSize * w / std::max(1e-6, widthAt(viaText, face, viaSize, true)));
    QVector<QStringList> table;
    if (rows) {
        table.append({QStringLiteral("Date"), QStringLiteral("UTC"), label.mhz ? QStringLiteral("MHz") : QStringLiteral("Band"),
                      QStringLiteral("Mode"), QStringLiteral("RST")});
        for (const LabelRow &r : label.rows)
            table.append({r.date, r.utc, r.band, r.mode, r.rst});
    }
    double cell = std::min(unit, 10.0);
    QVector<double> cols(5, 0.0);
    const auto measureColumns = [&] {
        for (int c = 0; c < 5; ++c) {
            cols[c] = 0;
            for (const QStringList &line : table)
                cols[c] = std::max(cols[c], widthAt(line[c], face, cell, false));
        }
    };
    // The width needed is the five widest cells plus four gaps of 0.6 cell. After shrinking, the
    // columns are measured again at the new size rather than scaled.
    if (rows) {
        measureColumns();
        double need = 0;
        for (double c : cols)
            need += c;
        need += 4 * 0.6 * cell;
        if (need > w) {
            cell *= w / need;
            measureColumns();
        }
    }
    double foot = std::min(1.2 * unit, 11.0);
    const QString ask = label.thanks ? QStringLiteral("TNX QSL") : QStringLiteral("PSE QSL");
    {
        // The sender's call shares the footer line at 0.8 of its size, after one footer size of
        // space.
        const double need = widthAt(ask, face, foot, true) + (own ? foot + widthAt(label.ownCall, face, foot * 0.8, false) : 0);
        if (need > w)
            foot *= w / need;
    }

    QVector<LabelText> out;
    // Each box starts its ascent above the baseline and spans the advance width and the line
    // height, all in points.
    const auto place = [&out, &face](const QString &text, double x, double baseline, double pt, bool bold) {
        const QFont f = sized(face, pt, bold);
        const QFontMetricsF m(f);
        LabelText t{text, QRectF(x, baseline - m.ascent() / 10, m.horizontalAdvance(text) / 10, m.height() / 10), f,
                    QPointF(x, baseline)};
        out.append(t);
    };
    const auto ascent = [&face](double pt, bool bold) { return QFontMetricsF(sized(face, pt, bold)).ascent() / 10; };
    const auto lineHeight = [&face](double pt, bool bold) { return QFontMetricsF(sized(face, pt, bold)).height() / 10; };
    // Each line adds its ascent to reach its baseline, then the rest of its line height.
    double y = pad;
    if (packet) {
        y += ascent(packetSize, false);
        place(label.packet, pad, y, packetSize, false);
        y += lineHeight(packetSize, false) - ascent(packetSize, false);
    }
    y += ascent(call, true);
    place(toText, pad, y, to, false);
    place(label.call, pad + widthAt(toText, face, to, false) + 0.3 * to, y, call, true);
    y += lineHeight(call, true) - ascent(call, true);
    if (via) {
        y += ascent(viaSize, true);
        place(viaText, pad, y, viaSize, true);
        y += lineHeight(viaSize, true) - ascent(viaSize, true);
    }
    if (rows) {
        y += (1.0 - 0.9) * unit; // a little air above the table
        double header = cell * 0.85;
        for (qsizetype r = 0; r < table.size(); ++r) {
            const double pt = r == 0 ? header : cell;
            y += ascent(pt, false);
            double x = pad;
            for (int c = 0; c < 5; ++c) {
                place(table[r][c], x, y, pt, false);
                x += cols[c] + 0.6 * cell;
            }
            y += lineHeight(pt, false) - ascent(pt, false);
        }
    }
    const QFontMetricsF footMetrics(sized(face, foot, true));
    // The footer's baseline sits its descent above the bottom padding, whatever room the lines
    // above leave.
    const double footBase = size.height() - pad - footMetrics.descent() / 10;
    place(ask, pad, footBase, foot, true);
    if (own)
        place(label.ownCall, size.width() - pad - widthAt(label.ownCall, face, foot * 0.8, false), footBase, foot * 0.8,
              false);
    return out;
}

double labelTextWidth(const LabelText &t) { return QFontMetricsF(t.font).horizontalAdvance(t.text) / 10.0; }

void paintLabel(QPainter &painter, const QRectF &labelPt, const LabelData &label, const QString &face)
{
    painter.save();
    painter.translate(labelPt.topLeft());
    // The fonts are ten times too large in points, so drawing at a tenth of the scale, with
    // baselines times 10, puts each text at its point position; save and restore leave the
    // caller's painter as it was.
    painter.scale(0.1, 0.1);
    painter.setPen(Qt::black);
    for (const LabelText &t : layoutLabel(label, labelPt.size(), face)) {
        painter.setFont(t.font);
        painter.drawText(t.baseline * 10, t.text);
    }
    painter.restore();
}

} // namespace veltrano
