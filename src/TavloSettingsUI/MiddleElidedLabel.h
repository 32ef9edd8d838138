// A one-line label that keeps the beginning and end of its text and cuts the middle to whatever
// width its row leaves it; screen readers hear the whole text.
#pragma once

#include <QLabel>

namespace tavlo::settingsui {

class MiddleElidedLabel final : public QLabel {
public:
    MiddleElidedLabel(QString text, QWidget* parent);
    QSize sizeHint() const override;
    const QString& fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString full_;
};

} // namespace tavlo::settingsui
