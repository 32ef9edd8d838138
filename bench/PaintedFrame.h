// One input's frame, painted once. A view widget asks Qt for an update when its tree changes, and
// Qt paints it on the update request that settling the event loop delivers, as in the application.
// Forcing a repaint after that would paint the same frame a second time and count it; a repaint is
// forced only where settling painted nothing, so every measured input ends in exactly one frame.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace tavlo::bench {

class PaintedFrame : public QObject {
public:
    explicit PaintedFrame(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintedFrame() override { widget_.removeEventFilter(this); }
    PaintedFrame(const PaintedFrame&) = delete;
    PaintedFrame& operator=(const PaintedFrame&) = delete;

    // Runs `settle` (the executors and Qt's events) and paints the widget if it did not.
    template <typename Settle> void settle(Settle&& settle)
    {
        painted_ = false;
        std::forward<Settle>(settle)();
        if (!painted_)
            widget_.repaint();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    QWidget& widget_;
    bool painted_ = false;
};

} // namespace tavlo::bench
