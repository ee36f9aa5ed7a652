/*
 * Calibrates a per-printer position offset. The user picks a printer and prints a test page with a
 * cross at kCalibrationCrossMm from the left and top edges, shifted by the offsets in the spin
 * boxes. After measuring, they type corrected offsets and Save stores them for that printer;
 * Cancel stores nothing. Switching printer reloads that printer's stored offsets into the boxes,
 * discarding unsaved edits. With no printers, every control except Cancel is disabled.
 */
#include "ui/output/printer_calibration.h"

#include "core/render/calibration_page.h"
#include "core/render/page.h"
#include "ui/output/printer_offsets.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrano {

namespace {
// Offsets are limited to ±10 mm in 0.1 mm steps with one decimal; QDoubleSpinBox clamps values
// outside that range.
QDoubleSpinBox *offsetBox(const char *name)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-10, 10);
    box->setSingleStep(0.1);
    box->setDecimals(1);
    box->setSuffix(PrinterCalibrationDialog::tr(" мм"));
    return box;
}

// Only positive values get an explicit plus sign: 0.5 gives "+0.5", -0.5 gives "-0.5", and 0 gives
// "0.0".
QString signedMm(double mm) { return (mm > 0 ? QStringLiteral("+") : QString()) + QString::number(mm, 'f', 1); }
} // namespace

QStringList PrinterCalibrationDialog::systemPrinters() { return QPrinterInfo::availablePrinterNames(); }

PrinterCalibrationDialog::PrinterCalibrationDialog(QWidget *parent, const QString &current, QStringList printers)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("printer_calibration"));
    setWindowTitle(tr("Калибровка принтера"));
    auto *top = new QVBoxLayout(this);
    auto *hint = new QLabel(tr("Напечатайте тестовую страницу и измерьте линейкой, на каком расстоянии от левого и "
                               "верхнего края листа оказался крест (он должен стоять в %1 мм от каждого края). "
                               "Смещение = смещение, с которым печаталась страница, + %1 − измеренное расстояние. "
                               "Смещения сохраняются для каждого принтера и применяются при печати наклеек и "
                               "готовых карточек.")
                                .arg(kCalibrationCrossMm));
    hint->setObjectName(QStringLiteral("calibration_hint"));
    hint->setWordWrap(true);
    top->addWidget(hint);

    auto *form = new QFormLayout;
    m_printer = new QComboBox;
    m_printer->setObjectName(QStringLiteral("printer"));
    m_printer->addItems(printers);
    // Preselects the given printer if it is listed, else the system default if that is listed;
    // otherwise the combo box keeps its first entry.
    const QString wanted = printers.contains(current) ? current : QPrinterInfo::defaultPrinterName();
    if (printers.contains(wanted))
        m_printer->setCurrentText(wanted);
    m_x = offsetBox("offset_x");
    m_y = offsetBox("offset_y");
    m_x->setToolTip(tr("Плюс — вправо, минус — влево"));
    m_y->setToolTip(tr("Плюс — вниз, минус — вверх"));
    form->addRow(tr("Принтер"), m_printer);
    form->addRow(tr("Смещение по X"), m_x);
    form->addRow(tr("Смещение по Y"), m_y);
    top->addLayout(form);

    m_print = new QPushButton(tr("Напечатать тестовую страницу"));
    m_print->setObjectName(QStringLiteral("print_test_page"));
    top->addWidget(m_print, 0, Qt::AlignLeft);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("calibration_status"));
    m_status->setWordWrap(true);
    top->addWidget(m_status);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Save)->setObjectName(QStringLiteral("save"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    top->addWidget(buttons);

    if (printers.isEmpty()) {
        m_status->setText(tr("Принтеры не найдены. Установите принтер (CUPS) и откройте калибровку снова."));
        for (QWidget *w : std::initializer_list<QWidget *>{m_printer, m_x, m_y, m_print, buttons->button(QDialogButtonBox::Save)})
            w->setEnabled(false);
    }
    connect(m_printer, &QComboBox::currentTextChanged, this, &PrinterCalibrationDialog::showPrinter);
    connect(m_print, &QPushButton::clicked, this, &PrinterCalibrationDialog::printTest);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Needed once, because the selection above was made before currentTextChanged was connected;
    // this loads the stored offsets of the initial printer.
    showPrinter();
}

QString PrinterCalibrationDialog::printerName() const { return m_printer->currentText(); }

QPointF PrinterCalibrationDialog::offsetMm() const { return {m_x->value(), m_y->value()}; }

void PrinterCalibrationDialog::showPrinter()
{
    // An empty name (no printers) shows zero offsets.
    const QPointF mm = printerName().isEmpty() ? QPointF() : printerOffsetMm(printerName());
    m_x->setValue(mm.x());
    m_y->setValue(mm.y());
}

void PrinterCalibrationDialog::accept()
{
    // Without a printer nothing is stored, but the dialog still closes.
    if (!printerName().isEmpty())
        setPrinterOffsetMm(printerName(), offsetMm());
    QDialog::accept();
}

void PrinterCalibrationDialog::printTest()
{
    // The printer is looked up again by name, because it may have gone since the list was built.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName());
    if (info.isNull()) {
        m_status->setText(tr("Принтер %1 не найден.").arg(printerName()));
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(tr("Калибровка принтера"));
    // The page is printed with the offsets currently in the boxes, which may be unsaved; the note
    // on the page records them so the correction formula can be applied.
    const QString error = printTestPage(printer, offsetMm());
    m_status->setText(error.isEmpty() ? tr("Тестовая страница отправлена на принтер %1.").arg(printerName()) : error);
}

QString PrinterCalibrationDialog::printTestPage(QPrinter &printer, QPointF offsetMm)
{
    // The paper the printer is set up for (A4, Letter...): the cross is measured from its edges.
    const QPageSize paper = printer.pageLayout().pageSize();
    PageWriter pages(printer, paper, printer.resolution());
    // A refused job is reported before anything is painted; a failure when finishing gives the
    // same text.
    if (pages.begin() != PageError::None)
        return tr("Принтер не принял задание.");
    const QStringList note = {
        tr("Veltrano: калибровка принтера %1").arg(printer.printerName()),
        tr("Крест должен стоять в %1 мм от левого и от верхнего края листа.").arg(kCalibrationCrossMm),
        tr("Смещения этой печати: X %1 мм, Y %2 мм.").arg(signedMm(offsetMm.x()), signedMm(offsetMm.y())),
        tr("Новое смещение = смещение этой печати + %1 − измеренное расстояние.").arg(kCalibrationCrossMm),
    };
    paintCalibrationPage(pages.painter(), pages.target(), paper.size(QPageSize::Millimeter), offsetMm, note);
    if (pages.finish() != PageError::None)
        return tr("Принтер не принял задание.");
    return {};
}

} // namespace veltrano
