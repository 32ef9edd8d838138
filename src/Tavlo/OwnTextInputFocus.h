// Remembers which editable text input of our own windows had the keyboard when the panel opened,
// and gives the keyboard back to it, with its selection, when the panel goes.
//
// Text inputs are Qt's: a `QLineEdit` is a text field and its own editor; `QTextEdit` and
// `QPlainTextEdit` are text views. Panels (tool windows such as the floating panel) are never
// remembered. Everything is held weakly: a window or input that goes leaves its field empty.
#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace tavlo {

class OwnTextInputFocus {
public:
    struct TextRange {
        int location = 0;
        int length = 0;
        bool operator==(const TextRange&) const = default;
    };

    bool remember();
    bool restore();
    // The window's focused input when it is the remembered one.
    QWidget* textView(QWidget& window) const;
    // The remembered window's focused input when it is the remembered one, whether or not the
    // window system has made that window active yet.
    QWidget* rememberedInput() const { return window_ ? textView(*window_) : nullptr; }

    std::optional<TextRange> selection;

private:
    QPointer<QWidget> window_;
    QPointer<QLineEdit> field_;
    QPointer<QWidget> textView_;
};

} // namespace tavlo
