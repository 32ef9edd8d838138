/*
 * Presents a DragContent to Qt, asking it anew at each call instead of keeping a copy, so types
 * and bytes set during the drag are seen.
 */
#include "Platform/UI/DragDrop/QtDragMimeData.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace tavlo::ui {

QStringList QtDragMimeData::formats() const
{
    QStringList formats;
    for (const std::string& type : content_->publicTypes())
        formats.push_back(QString::fromStdString(type));
    return formats;
}

bool QtDragMimeData::hasFormat(const QString& mimeType) const
{
    return content_->hasPublic(mimeType.toStdString());
}

QVariant QtDragMimeData::retrieveData(const QString& mimeType, QMetaType) const
{
    const std::string type = mimeType.toStdString();
    // Filled and undeclared types skip the wait.
    if (content_->isPending(type)) {
        QEventLoop waiting;
        QTimer poll;
        const QDeadlineTimer deadline(fillWaitMilliseconds);
        // Checked every 10 ms: the loop ends once the bytes are set, or at the first tick after
        // 2000 ms, when publicData answers an empty string.
        QObject::connect(&poll, &QTimer::timeout, &waiting, [&] {
            if (!content_->isPending(type) || deadline.hasExpired())
                waiting.quit();
        });
        poll.start(10);
        waiting.exec();
    }
    const std::optional<std::string> bytes = content_->publicData(type);
    // Only an undeclared type gives an invalid variant; a timeout gives an empty byte array.
    if (!bytes)
        return {};
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

} // namespace tavlo::ui
