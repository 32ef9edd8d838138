// The Data pane's import zone: a dashed box that takes a dropped archive (the first file of a drop;
// the others are ignored) and holds the button that chooses one. Only drags that carry a local
// file highlight it; text and other items are refused. A drop is taken while a transfer runs too:
// the sheet it opens says whether the import can start.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"

#include <filesystem>
#include <functional>

class QPushButton;

namespace tavlo::settingsui {

class ArchiveDropZone final : public SettingsSearchAnchor {
public:
    ArchiveDropZone(const Locale& locale, std::function<void(std::filesystem::path)> dropped, QWidget* parent = nullptr);

    QPushButton* chooseButton() const { return choose_; }
    bool isTargeted() const { return targeted_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setTargeted(bool targeted);

    std::function<void(std::filesystem::path)> dropped_;
    QPushButton* choose_;
    bool targeted_ = false;
};

} // namespace tavlo::settingsui
