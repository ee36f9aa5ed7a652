#include "ui/adif/import_window.h"

#include "ui/common/window_helpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

namespace veltrano {

namespace {
struct Column {
    const char *heading;
    QsoField field;
    int widthTwips;
};
const std::array<Column, 9> kColumns = {{
    {QT_TRANSLATE_NOOP("ImportWindow", "Позывной"), QsoField::Call, 1000},
    {QT_TRANSLATE_NOOP("ImportWindow", "Дата"), QsoField::QsoDate, 1000},
    {QT_TRANSLATE_NOOP("ImportWindow", "Время нач."), QsoField::TimeOn, 1000},
    {QT_TRANSLATE_NOOP("ImportWindow", "Время кон."), QsoField::TimeOff, 1000},
    {"Mode", QsoField::Mode, 700},
    // The log's frequency where it gives one, else its band: the value the card's MHz box takes.
    {QT_TRANSLATE_NOOP("ImportWindow", "Band"), QsoField::Band, 700},
    {"RST tx", QsoField::RstSent, 800},
    {"RST rx", QsoField::RstRcvd, 800},
    {QT_TRANSLATE_NOOP("ImportWindow", "Дополнительно"), QsoField::Note, 1500},
}};

// A cell shows at most this many characters: far more than the widest column holds, and a
// field of many megabytes is then never laid out whole.
constexpr qsizetype kShownChars = 512;

// How many contacts the column widths are measured on.
constexpr qsizetype kMeasuredRows = 200;

} // namespace

std::optional<AdifResult> readAdifWithProgress(const QString &path, QWidget *parent, const AdifOptions &options)
{
    // Shown only when the read takes more than a moment.
    QProgressDialog progress(QCoreApplication::translate("ImportWindow", "Чтение файла ADIF…"),
                             QCoreApplication::translate("ImportWindow", "Отмена"), 0, 1000, parent);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setValue(0);
    AdifResult r = import_adi(path, [&progress](double share) {
        progress.setValue(int(share * 1000));
        return !progress.wasCanceled();
    }, options);
    if (r.cancelled)
        return std::nullopt;
    return r;
}

QVariant QsoListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return m_records.field(index.row(), kColumns[std::size_t(index.column())].field, kShownChars);
}

QVariant QsoListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 9)
        return {};
    return QCoreApplication::translate("ImportWindow", kColumns[std::size_t(section)].heading);
}

ImportWindow::ImportWindow(const AdifResult &result) : QWidget(nullptr)
{
    setObjectName(QStringLiteral("Form6"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("ImportWindow", "Импорт"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(10065), twips(6000));

    auto *frame = new QGroupBox(QStringLiteral("ADIF ver. 1.6"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twips(120), twips(120), twips(9855), twips(5775));

    m_model = new QsoListModel(result.records, this);
    m_list = new QTreeView(frame);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setGeometry(twips(120), twips(240), twips(9615), twips(4935));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setItemsExpandable(false);
    m_list->setSortingEnabled(false);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setModel(m_model);
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setStretchLastSection(false);
    sizeColumns();
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));

    auto *ok = new QPushButton(QStringLiteral("OK"), frame);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(twips(6840), twips(5280), twips(1215), twips(375));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), frame);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setGeometry(twips(8520), twips(5280), twips(1215), twips(375));
    // Beside OK: the records that could not be used, and a word when a file that was not empty
    // gave no contact at all (a file in a form we do not read, for one).
    QStringList notes;
    if (result.records.isEmpty() && !result.blank)
        notes << QCoreApplication::translate("ImportWindow", "В файле нет ни одного QSO");
    if (result.skipped > 0)
        notes << QCoreApplication::translate("ImportWindow", "Пропущено записей: %1").arg(result.skipped);
    if (!notes.isEmpty()) {
        auto *skipped = new QLabel(notes.join(QStringLiteral(". ")), frame);
        skipped->setObjectName(QStringLiteral("skipped"));
        skipped->setGeometry(twips(120), twips(5280), twips(6600), twips(375));
    }

    connect(ok, &QPushButton::clicked, this, &ImportWindow::take);
    connect(m_list, &QTreeView::doubleClicked, this, &ImportWindow::take);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    centreOnScreen(this);
}

void ImportWindow::sizeColumns()
{
    // Each column at least as wide as the layout gives it, and wide enough for its heading and
    // for what the first contacts hold ("Время нач.", 14.200), so neither is cut with "…". A
    // long log is measured by its head only, and a long note by a few widths of its column:
    // the list scrolls sideways for the rest.
    const QFontMetrics text(m_list->font());
    const int pad = 2 * m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 12;
    const int rows = int(std::min<qsizetype>(m_model->rowCount(), kMeasuredRows));
    for (int c = 0; c < 9; ++c) {
        const int layout = twips(kColumns[std::size_t(c)].widthTwips);
        int width = std::max(layout, m_list->header()->sectionSizeHint(c));
        for (int r = 0; r < rows; ++r)
            width = std::max(width, text.horizontalAdvance(m_model->data(m_model->index(r, c), Qt::DisplayRole).toString()) + pad);
        m_list->setColumnWidth(c, std::min(width, 3 * layout));
    }
}

void ImportWindow::take()
{
    const QModelIndex current = m_list->currentIndex();
    if (current.isValid())
        emit contactTaken(m_model->contact(current.row()));
    close();
}

void ImportWindow::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    emit closed();
}

} // namespace veltrano
