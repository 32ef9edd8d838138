// One of the application's ordinary windows (Settings, the Privacy Ledger): titled, closable,
// minimisable and resizable, opened centred at its content size, kept when closed so it is reused
// when opened again, and, when given a preference store, coming back where the user left it.
//
// Esc closes it, as it closes the settings windows of this desktop, once no control inside took the
// key for itself: an open list, a sheet, a field recording a shortcut each keep theirs.
//
// The frame is kept under "windowFrame.<frame name>" as "x y width height"; an isolated run passes
// no store, so nothing is remembered. The content is whatever widget the owner puts in; putting a
// new one replaces the old.
#pragma once

#include "TavloSettings/PreferenceStore.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QVBoxLayout;

namespace tavlo {

class ShellWindow final : public QWidget {
public:
    struct Configuration {
        std::string title;
        QSize contentSize;
        QSize minimumContentSize;
        std::string frameName;
        // None: the frame is not remembered.
        std::shared_ptr<PreferenceStore> frames;
    };

    explicit ShellWindow(Configuration configuration);

    // Replaces the content; the window takes ownership.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    // Activates the application and makes the window key and front.
    void bringForward();

    static std::string frameKey(const std::string& frameName) { return "windowFrame." + frameName; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<QRect> storedFrame() const;
    void storeFrame();

    Configuration configuration_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    bool placed_ = false;
};

} // namespace tavlo
