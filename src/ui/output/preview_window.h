#pragma once
// "Печать": the sheet as read back from the temporary sheet file, at a zoom, with scroll bars
// that move it in whole centimetres. Saving writes the composed sheet itself; printing draws it
// anew at the printer's resolution.
#include "ui/common/prompts.h"
#include "ui/output/sheet_printer.h"

#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QScrollBar;

namespace veltrano {

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the sheet file; saves `sheet`, the composed sheet itself, and prints `printed`, the
    // same sheet drawn anew at the printer's resolution.
    PreviewWindow(QImage sheet, PrintedSheet printed, QString sheetFilePath, AppContext ctx);

    int count1() const { return m_count1; }
    bool stretching() const { return m_stretch; }
    // The scroll bars' values: top from 2 down to -15 cm, left from 1 down to -26 cm.
    int verticalValue() const;
    int horizontalValue() const;
    void setVerticalValue(int v);
    void setHorizontalValue(int v);
    QLabel *image() const { return m_image1; }
    // The window's status: which printer the last "Печать" sent the sheet to.
    QString status() const;

    void chooseZoomEntry(const QString &text);
    void applyTypedZoom();
    void printSheet();
    void saveSheet();
    // A capture composed `sheet` and wrote the temporary sheet file anew: the next repaint
    // shows it.
    void sheetRewritten(const QImage &sheet, const PrintedSheet &printed);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void layoutControls(bool onResize);
    void setImageSize(double widthCm, double heightCm);
    QPixmap sheetPixmap(const QImage &file) const;

    QImage m_sheet;
    PrintedSheet m_printed;
    QString m_sheetFile;
    AppContext m_ctx;
    QFrame *m_frame1 = nullptr;
    QComboBox *m_combo1 = nullptr;
    QScrollBar *m_hscroll = nullptr;
    QScrollBar *m_vscroll = nullptr;
    QFrame *m_shape1 = nullptr;
    QFrame *m_shape2 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_status = nullptr;
    int m_count1 = 0;
    bool m_stretch = false;
    struct SheetStamp {
        QDateTime modified;
        qint64 size;
        bool operator==(const SheetStamp &) const = default;
    };
    std::optional<SheetStamp> m_shownSheet;
};

} // namespace veltrano
