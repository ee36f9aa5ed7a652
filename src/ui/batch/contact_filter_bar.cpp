/*
 * Builds the filter row over a log's contacts and turns its widgets into a ContactFilter. Every
 * edit, list and check box re-emits as `changed`, which the bar itself also answers by recolouring
 * the date fields. `filter()` reads the widgets' current state on demand, and `save`/`restore`
 * move the same six values through the window's QSettings group.
 */
#include "ui/batch/contact_filter_bar.h"
#include "ui/common/window_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

namespace veltrano {

ContactFilterBar::ContactFilterBar(const QStringList &bands, const QStringList &modes, QWidget *parent)
    : QWidget(parent)
{
    m_since = named(new QLineEdit, "date_from");
    m_until = named(new QLineEdit, "date_to");
    for (QLineEdit *e : {m_since, m_until}) {
        // The form the language's cards print dates in; every form the program shows is read.
        e->setPlaceholderText(tr("ДД.ММ.ГГГГ"));
        e->setToolTip(tr("Дата в любом виде: 05.01.2024, 05.01.24, 05 JAN 2024, 2024-01-05 или 20240105"));
        // Sized to the placeholder plus 16 pixels of margin, so the date fields stay narrow while
        // the call field takes the row's slack.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(e->placeholderText()) + 16);
    }
    m_band = named(new QComboBox, "band");
    m_band->addItem(tr("Все"));
    m_band->addItems(bands);
    m_mode = named(new QComboBox, "mode");
    m_mode->addItem(tr("Все"));
    m_mode->addItems(modes);
    m_call = named(new QLineEdit, "call_filter");
    m_call->setPlaceholderText(tr("часть позывного"));
    m_call->setMinimumWidth(m_call->fontMetrics().horizontalAdvance(m_call->placeholderText()) + 16);
    m_notSent = named(new QCheckBox(tr("Не отправленные")), "not_sent");
    m_notSent->setToolTip(tr("Только QSO, у которых в логе QSL_SENT не Y"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (auto [text, w] : {std::pair{tr("С"), static_cast<QWidget *>(m_since)}, {tr("по"), m_until},
                           {tr("Диапазон"), m_band}, {tr("Вид связи"), m_mode}, {tr("Позывной"), m_call}}) {
        row->addWidget(new QLabel(text));
        // Only the call field gets stretch 1, so it alone grows with the row's spare width.
        row->addWidget(w, w == m_call ? 1 : 0);
    }
    row->addWidget(m_notSent);

    for (QLineEdit *e : {m_since, m_until, m_call})
        connect(e, &QLineEdit::textChanged, this, &ContactFilterBar::changed);
    for (QComboBox *c : {m_band, m_mode})
        connect(c, &QComboBox::currentIndexChanged, this, &ContactFilterBar::changed);
    connect(m_notSent, &QCheckBox::toggled, this, &ContactFilterBar::changed);
    // Any change, not only a date edit, re-checks both date fields.
    connect(this, &ContactFilterBar::changed, this, &ContactFilterBar::markDates);
}

void ContactFilterBar::markDates()
{
    for (QLineEdit *edit : {m_since, m_until})
        edit->setStyleSheet(parseDateBound(edit->text()) ? QString() : QStringLiteral("color: #c00000"));
}

ContactFilter ContactFilterBar::filter() const
{
    ContactFilter f;
    f.since = parseDateBound(m_since->text()).value_or(QString());
    f.until = parseDateBound(m_until->text()).value_or(QString());
    // Index 0 is the "Все" item added first, meaning no band or mode filter, passed on as an empty
    // string.
    f.band = m_band->currentIndex() > 0 ? m_band->currentText() : QString();
    f.mode = m_mode->currentIndex() > 0 ? m_mode->currentText() : QString();
    f.callText = m_call->text();
    f.notSent = m_notSent->isChecked();
    return f;
}

void ContactFilterBar::restore(const QSettings &s)
{
    const auto text = [&s](const char *key) { return s.value(QLatin1String(key)).toString(); };
    // Setting a text different from the current one emits textChanged, so restoring also fires
    // changed and recolours the dates.
    m_since->setText(text("since"));
    m_until->setText(text("until"));
    m_call->setText(text("call"));
    for (auto [combo, key] : {std::pair{m_band, "band"}, std::pair{m_mode, "mode"}}) {
        // A saved band or mode that this log does not hold is not found, and the list keeps its
        // current choice.
        const int i = combo->findText(text(key));
        if (i >= 0)
            combo->setCurrentIndex(i);
    }
    m_notSent->setChecked(s.value(QStringLiteral("not_sent")).toBool());
}

void ContactFilterBar::save(QSettings &s) const
{
    s.setValue(QStringLiteral("since"), m_since->text());
    s.setValue(QStringLiteral("until"), m_until->text());
    s.setValue(QStringLiteral("call"), m_call->text());
    // The text is saved even for "Все", which restore finds again at index 0.
    s.setValue(QStringLiteral("band"), m_band->currentText());
    s.setValue(QStringLiteral("mode"), m_mode->currentText());
    s.setValue(QStringLiteral("not_sent"), m_notSent->isChecked());
}

} // namespace veltrano
