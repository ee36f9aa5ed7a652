#pragma once
// The label sheets as they will come out of the printer, one page under the other, at a zoom the
// user picks. Only the preview outlines the labels (the paper has its own cuts); only the pages
// in view are drawn, so a long log scrolls as quickly as a short one.
#include "core/render/label_content.h"
#include "core/render/label_sheet.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;

namespace veltrano {

class LabelsPreview : public QWidget {
    Q_OBJECT
public:
    explicit LabelsPreview(QWidget *parent = nullptr);

    // What to show; no sheet: an empty preview with `note` (why there is nothing).
    void setLabels(const LabelSheet &sheet, QVector<LabelData> labels, int start, const QString &face);
    void clear(const QString &note);

    int pageCount() const;
    double zoom() const; // 1.0: the paper's real size on a 96-dpi screen
    // A page as the preview draws it, at `zoom`: for tests and for a look at one sheet.
    QImage pageImage(int page, double zoom) const;

private:
    class Pages;
    QComboBox *m_zoom = nullptr;
    QLabel *m_pages = nullptr;
    QScrollArea *m_scroll = nullptr;
    Pages *m_canvas = nullptr;
};

} // namespace veltrano
