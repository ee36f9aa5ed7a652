#pragma once
// The order the outgoing QSL bureaus ask for: cards in packets by the country of the bureau they
// go to, the packets by the country's main prefix (digits before letters, as cty.csv writes
// them), inside the United States packet by call area (1 to 9, then 0; in the 4th area the
// one-letter prefixes K4, N4, W4 before the two-letter ones), inside every packet by the call
// the card goes to, then date and time. Calls at sea or in the air (/MM, /AM) have no bureau
// and come after the packets, then the calls no country matched.
#include "core/adif/adif_reader.h"
#include "core/dxcc/country_file.h"

#include <QStringList>
#include <QVector>

namespace veltrano {

// A call written with a country prefix before or after it, or with suffixes: the operator's own
// call, whose bureau holds his cards. "EA8/DL1AA/P" and "DL1AA/EA8" give DL1AA, "OE/MW2XYZ"
// MW2XYZ, "K1ABC/4" K1ABC; /P, /M, /QRP, /A and the like change nothing.
struct HomeCall {
    QString call;          // in capitals
    bool abroad = false;   // a country prefix was written with it
    bool maritime = false; // /MM or /AM: no bureau
};
HomeCall homeCall(QStringView written);

enum class PacketKind { Entity, NoBureau, Unknown };

// Where one card goes.
struct BureauRoute {
    QString call;                       // the call the card goes to: the manager, the home call or the call
    PacketKind kind = PacketKind::Unknown;
    const DxccEntity *entity = nullptr; // for PacketKind::Entity
};
// The route of a contact: its QSL manager where the log gives one (a call, not a word such as
// "BURO"); for a call with a country prefix the home call; otherwise the call itself, whose
// country is the log's DXCC field where it has one the table knows (the logger decided it),
// else the one its exact entry or longest prefix gives.
BureauRoute bureauRoute(const CountryTable &countries, const QsoList &log, qsizetype i);

struct Packet {
    PacketKind kind = PacketKind::Entity;
    QString title; // "DL Fed. Rep. of Germany"; for the others their name in the program's language
    int items = 0;
};

struct BureauOrder {
    QVector<qsizetype> order;   // the items (cards or labels) in the bureau's order
    QVector<int> packetOf;      // per item of `order`: its packet
    QVector<Packet> packets;    // in order
    QStringList unknownCalls;   // the calls no country matched, each once
};

// The bureau's order of items each named by its first contact (a card, a label); items that
// sort alike keep their order.
BureauOrder bureauOrder(const CountryTable &countries, const QsoList &log, const QVector<qsizetype> &firstContacts);

// The packets as a summary says them: "DL Fed. Rep. of Germany: 12" a line, then the total;
// the calls nothing matched named after.
QStringList packetLines(const BureauOrder &order);

} // namespace veltrano
