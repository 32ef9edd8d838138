/*
 * Answers Qt's queries about dragged data straight from `content_`, converting type names between
 * QString and UTF-8 on each call.
 */
#include "Platform/UI/QtDragMimeData.h"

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
    const std::optional<std::string> bytes = content_->publicData(mimeType.toStdString());
    // An absent type gives an invalid QVariant; a present but empty one still gives a QByteArray.
    if (!bytes)
        return {};
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

} // namespace tavlo::ui
