// The caret of a hosted Qt editor in a colour of our own: Qt draws its carets in the text's colour.
// The editor turns Qt's caret off and paints this one over its text. It blinks at the desktop's
// rate, stays steady where the desktop asks for no blinking, and shows at once wherever it moves,
// blinking again from there. For the layer's Qt code only.
#pragma once

#include <QColor>
#include <QRect>
#include <QTimer>

#include <functional>

class QPainter;

namespace tavlo::ui {

class AccentCaret {
public:
    static constexpr int width = 2;

    // `repaintCaret` asks the editor to repaint where the caret is drawn.
    explicit AccentCaret(std::function<void()> repaintCaret);

    QColor color() const { return color_; }
    void setColor(const QColor& color);

    // The caret moved, or its editor took the focus. The editor repaints what it needs: the caret's
    // old place as well as its new one.
    void show(bool focused);
    // Its editor lost the focus.
    void hide();
    // Fills `line`'s leading `width` pixels while the caret is on and `visible`.
    void paint(QPainter& painter, const QRect& line, bool visible) const;

private:
    std::function<void()> repaintCaret_;
    QColor color_{Qt::black};
    QTimer blink_;
    bool on_ = true;
};

} // namespace tavlo::ui
