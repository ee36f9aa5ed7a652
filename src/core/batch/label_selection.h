#pragma once
// Which contacts of a log make mailing labels and what each label says: per contact, or per call
// with up to N contacts; in the log's order, by call or in the bureau's order, each label then
// naming its packet; PSE or TNX QSL.
#include "core/adif/adif_reader.h"
#include "core/batch/card_selection.h"
#include "core/render/label_content.h"

#include <memory>

namespace veltrano {

enum class QslAsk { FromLog, Pse, Tnx };
using LabelSort = SortOrder;

struct LabelOptions {
    Grouping grouping = Grouping::PerContact;
    int perLabel = 4;                 // per call: at most this many contacts on one label
    LabelSort sort = LabelSort::LogOrder;
    std::shared_ptr<const CountryTable> countries; // for the bureau's order
    QslAsk ask = QslAsk::FromLog;     // FromLog: TNX where a contact's QSL_RCVD is Y, else PSE
    bool mhz = false;                 // the frequency instead of the band (the band where the log has none)
    DateForm dateForm = DateForm::DdMmYy;
    QString ownCall;
    QString face = QStringLiteral("Liberation Sans");
    bool operator==(const LabelOptions &) const = default;
};

// The labels for the chosen contacts (indices into the log, in log order). Per call, the contacts
// of a call and route (groupByCallAndRoute) `perLabel` to a label; sorted by call where asked
// (stable, so a call's labels keep their order) or in the bureau's order (card_selection.h), each
// label then naming its packet ("EA8 Canary Islands"). Each text as contactOf gives it.
QVector<LabelData> makeLabels(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &options);
// The contacts behind each label, in the same order (for the sent-ADIF).
QVector<QVector<qsizetype>> labelContacts(const QsoList &log, const QVector<qsizetype> &chosen,
                                         const LabelOptions &options);
// The bureau's packets of those labels (none in the other orders).
BureauOrder labelPackets(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &options);

} // namespace veltrano
