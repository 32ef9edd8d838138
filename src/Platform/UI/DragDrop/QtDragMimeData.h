// The Qt data object of a drag this process starts (DragStarter.h): its formats are the public
// types of the content, produced when a receiver asks (so bytes filled in while the drag lasts are
// the ones it gets), and the private types stay members that only this process can read. Qt asks
// synchronously; a type not filled in yet is waited for in a local event loop, the main executor
// going on meanwhile, for at most `fillWait`, then answered empty. For the layer's Qt code only.
#pragma once

#include "Platform/UI/DragDrop/DragContent.h"

#include <QMimeData>

#include <memory>

namespace tavlo::ui {

class QtDragMimeData final : public QMimeData {
public:
    static constexpr int fillWaitMilliseconds = 2000;

    explicit QtDragMimeData(std::shared_ptr<const DragContent> content) : content_(std::move(content)) { }

    const DragContent& content() const { return *content_; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::shared_ptr<const DragContent> content_;
};

} // namespace tavlo::ui
