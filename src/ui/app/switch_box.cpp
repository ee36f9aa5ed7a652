/*
 * Maps the check box's three states to the values 0, 1 and 2, while user clicks alternate only
 * between 0 and 1.
 */
#include "ui/app/switch_box.h"

namespace veltrano {

int SwitchBox::value() const
{
    switch (checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    return 0;
}

void SwitchBox::setValue(int v)
{
    setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void SwitchBox::nextCheckState()
{
    // From the greyed state, a click goes to checked.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace veltrano
