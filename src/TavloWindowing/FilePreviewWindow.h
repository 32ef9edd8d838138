// The application's one file preview window, standing in for the desktop-wide previewer other
// systems have (Linux has none). Made on first use and kept for the process's lifetime.
//
// It shows the current item of its data source (the file's name, until richer previews exist).
// When it comes up it offers control to the key window: a floating panel that accepts becomes the
// controller, which sets the data source; when it goes away the controller lets go.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace tavlo {

class FilePreviewController;

class FilePreviewWindow : public QWidget {
public:
    // The shared panel; made when `create` is true and none exists yet, else null.
    static FilePreviewWindow* shared(bool create);

    FilePreviewController* dataSource() const { return dataSource_; }
    void setDataSource(FilePreviewController* controller) { dataSource_ = controller; }
    int currentItemIndex() const { return currentItemIndex_; }
    void setCurrentItemIndex(int index) { currentItemIndex_ = index; }
    void reloadData();
    // The text shown for the current item; empty without one.
    QString currentTitle() const;

    int level() const;
    void setLevel(int level);

    // Shows the panel and asks the key window to take control of it.
    void makeKeyAndOrderFront();
    // Hides the panel and tells its controlling window that control ended.
    void orderOut();

private:
    FilePreviewWindow();

    FilePreviewController* dataSource_ = nullptr;
    int currentItemIndex_ = 0;
    QLabel* title_;
    QPointer<QWidget> controllingWindow_;
};

} // namespace tavlo
