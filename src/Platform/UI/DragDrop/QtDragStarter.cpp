#include "Platform/UI/DragDrop/QtDragStarter.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/UI/DragDrop/QtDragMimeData.h"
#include "Platform/UI/Drawing/QtRasterImage.h"
#include "Platform/UI/Windows/ViewWidget.h"

#include <QDrag>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace tavlo::ui {

bool isLeftMouseButtonDown()
{
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

void QtDragStarter::beginDrag(DragRequest request)
{
    // QDrag::exec runs its own event loop: started from the gesture's callback it would run
    // inside the view tree's event handling, which must return first.
    executor_.execute([source = QPointer<QWidget>(&source_), request = std::move(request)] {
        // Under load the job may run after the release was handled: a drag begun now would wait
        // for a release that has passed and stick to the pointer until the next click.
        if (source.isNull() || !request.content || !isLeftMouseButtonDown()) {
            if (request.ended)
                request.ended(false);
            return;
        }
        auto* drag = new QDrag(source.data());
        drag->setMimeData(new QtDragMimeData(request.content));
        if (request.image) {
            QPixmap pixmap = QPixmap::fromImage(request.image->storage().image);
            pixmap.setDevicePixelRatio(request.imageScale);
            drag->setPixmap(pixmap);
            const QSizeF size = pixmap.deviceIndependentSize();
            drag->setHotSpot(QPoint(static_cast<int>(size.width() / 2), static_cast<int>(size.height() / 2)));
        }
        // Qt deletes the drag: on X11 only once the receiver has read the data of a drop into
        // another application, which asks for it after `exec` has returned.
        const Qt::DropAction action = drag->exec(offeredActions, Qt::CopyAction);
        if (auto* view = dynamic_cast<ViewWidget*>(source.data()))
            view->endPointerGestures();
        if (request.ended)
            request.ended(action != Qt::IgnoreAction);
    });
}

} // namespace tavlo::ui
