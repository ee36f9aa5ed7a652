#pragma once
// The filters over a log's contacts, as the cards and the labels windows show them: date from
// and to, band, mode, a part of the call sign, and "not sent". A date that does not read as one
// bounds nothing and is shown in red. The choices are kept with the window's own.
#include "core/batch/card_selection.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSettings;

namespace veltrano {

class ContactFilterBar : public QWidget {
    Q_OBJECT
public:
    // `bands` and `modes`: those the log holds, for the lists.
    ContactFilterBar(const QStringList &bands, const QStringList &modes, QWidget *parent = nullptr);

    ContactFilter filter() const;
    // In the window's settings group: since, until, call, band, mode, not_sent.
    void restore(const QSettings &settings);
    void save(QSettings &settings) const;

signals:
    void changed();

private:
    void markDates();

    QLineEdit *m_since;
    QLineEdit *m_until;
    QComboBox *m_band;
    QComboBox *m_mode;
    QLineEdit *m_call;
    QCheckBox *m_notSent;
};

} // namespace veltrano
