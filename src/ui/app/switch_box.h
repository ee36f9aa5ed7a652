#pragma once
// A log switch: a check box whose value is 0, 1 or 2 (greyed). The user toggles only between
// 0 and 1; 2 comes from a project file.
#include <QCheckBox>

namespace veltrano {

class SwitchBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    int value() const;
    void setValue(int v); // emits stateChanged only when the value really changes

protected:
    void nextCheckState() override;
};

} // namespace veltrano
