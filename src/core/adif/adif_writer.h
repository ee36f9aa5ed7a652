#pragma once
// The contacts that got a card, as an ADIF file for the logger to import back: each with its
// call, date, times, band, frequency, mode and reports as the log wrote them, marked as a QSL
// card sent by the bureau today.
#include "core/adif/adif_reader.h"

#include <QByteArray>
#include <QDate>
#include <QVector>

namespace veltrano {

// UTF-8 text; every length counts the bytes of its value.
QByteArray writeSentAdif(const QsoList &log, const QVector<qsizetype> &contacts, QDate sentOn);

} // namespace veltrano
