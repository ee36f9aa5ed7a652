#pragma once
// What the data editor's award and zone captions (WAZ, RDA, A-Z DA, ITU, QTH -Loc) stand for,
// as their tool tips: names a ham outside Russia may never have met.
#include "core/model/element_table.h"

#include <QString>

namespace veltrano {

// The tool tip of the element's editor caption; empty where the caption needs none.
QString awardHint(ElementId id);

} // namespace veltrano
