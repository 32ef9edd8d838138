/*
 * Keeps the full text apart from the shown one, which each resize cuts anew from the full text.
 */
#include "TavloSettingsUI/MiddleElidedLabel.h"

namespace tavlo::settingsui {

MiddleElidedLabel::MiddleElidedLabel(QString text, QWidget* parent) : QLabel(parent), full_(std::move(text))
{
    setMinimumWidth(40);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setText(full_);
    setAccessibleName(full_);
}

QSize MiddleElidedLabel::sizeHint() const
{
    // Measured on the whole text: QLabel's own width would shrink with the elided text.
    return {fontMetrics().horizontalAdvance(full_), QLabel::sizeHint().height()};
}

void MiddleElidedLabel::resizeEvent(QResizeEvent* event)
{
    setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, width()));
    QLabel::resizeEvent(event);
}

} // namespace tavlo::settingsui
