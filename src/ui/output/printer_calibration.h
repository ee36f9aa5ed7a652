#pragma once
// "Калибровка принтера": the user picks a printer, prints its test page (a millimetre cross and
// rulers, core/render/calibration_page.h), measures where the cross landed and types the X/Y
// offsets, which are kept for that printer; every label and pre-printed card print on it adds them.
#include <QDialog>
#include <QPointF>
#include <QStringList>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace veltrano {

class PrinterCalibrationDialog : public QDialog {
    Q_OBJECT
public:
    // `printers`: the printers offered (the system's when none are given); `current` is chosen
    // first where offered, else the default printer.
    explicit PrinterCalibrationDialog(QWidget *parent = nullptr, const QString &current = {},
                                      QStringList printers = systemPrinters());
    static QStringList systemPrinters();

    // The test page on the paper the printer is set up for, moved by `offsetMm`. Error text for
    // the user, or empty.
    static QString printTestPage(QPrinter &printer, QPointF offsetMm);

    QString printerName() const;
    QPointF offsetMm() const;

    void accept() override; // keeps the offsets for the printer shown

private:
    void showPrinter();
    void printTest();

    QComboBox *m_printer = nullptr;
    QDoubleSpinBox *m_x = nullptr;
    QDoubleSpinBox *m_y = nullptr;
    QPushButton *m_print = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace veltrano
