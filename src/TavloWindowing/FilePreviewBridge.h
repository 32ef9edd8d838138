// Shows a list of files in the application's preview window, above a given window, and lets the
// floating panel control it.
#pragma once

#include <QUrl>

#include <memory>
#include <vector>

class QWidget;

namespace tavlo {

class FilePreviewController;

class FilePreviewBridge {
public:
    FilePreviewBridge();
    ~FilePreviewBridge();

    // Keeps only the file URLs; with none, nothing happens and no preview window is made.
    void show(const std::vector<QUrl>& urls, QWidget& window);
    // Closes the preview window when it shows this bridge's files.
    void hide();
    bool isShowing() const;

    const FilePreviewController& controller() const { return *controller_; }

private:
    std::shared_ptr<FilePreviewController> controller_;
};

} // namespace tavlo
