// The controls among a window's Qt widgets as plain records, for audits that must not include Qt:
// each control's class name from Qt's meta-object ("QPushButton", "QLineEdit"), the text it shows
// (a button's or label's text, a field's text, a combo box's current text), whether the widget
// itself is hidden (`isHidden`: a control inside a hidden container is not hidden itself), its
// frame width and its size hint's width as the width its content asks for (none when the widget
// has no valid size hint).
//
// Controls are the widgets a user reads or works: buttons, labels, line edits, combo boxes, spin
// boxes and sliders. They are listed depth first, a widget before its children, children in
// their order; the window itself counts when it is a control.
#pragma once

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tavlo::ui {

struct HostedWidgetRecord {
    std::string className;
    std::string text;
    bool isHidden = false;
    double frameWidth = 0;
    std::optional<double> intrinsicWidth;

    bool operator==(const HostedWidgetRecord&) const = default;
};

// Main thread only.
std::vector<HostedWidgetRecord> hostedWidgetRecords(const QWidget& window);

} // namespace tavlo::ui
