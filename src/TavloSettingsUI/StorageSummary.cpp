#include "TavloSettingsUI/StorageSummary.h"

#include "Platform/Text/ByteCountText.h"
#include "Platform/Text/LocalizedInteger.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloTypeColor.h"
#include "TavloSettingsUI/PaintedView.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace tavlo::settingsui {

namespace {

constexpr double minimumSegmentWidth = 2;
constexpr double segmentSpacing = 1;
// The four groups always leave room for their three gaps.
constexpr double reservedSegmentGaps = 3;

const TavloColorToken& storageGroupColor(StorageBreakdown::Group group)
{
    switch (group) {
    case StorageBreakdown::Group::text:
        return TavloTypeColor::slate().ink;
    case StorageBreakdown::Group::images:
        return TavloTypeColor::marigold().ink;
    case StorageBreakdown::Group::files:
        return TavloTypeColor::walnut().ink;
    case StorageBreakdown::Group::other:
        break;
    }
    return TavloTypeColor::graphite().ink;
}

class StorageBar final : public QWidget {
public:
    explicit StorageBar(StorageBreakdown breakdown, QWidget* parent) : QWidget(parent), breakdown_(std::move(breakdown))
    {
        setObjectName(QStringLiteral("storageBar"));
        setFixedHeight(static_cast<int>(StorageSummary::barHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bar(rect());
        QPainterPath capsule;
        capsule.addRoundedRect(bar, bar.height() / 2, bar.height() / 2);
        painter.setClipPath(capsule);
        painter.fillRect(bar, tokenColor(TavloColor::surfaceWellStrong(), *this));
        for (const StorageSummary::Segment& segment : StorageSummary::segments(breakdown_, bar.width()))
            painter.fillRect(QRectF(segment.x, 0, segment.width, bar.height()), tokenColor(storageGroupColor(segment.group), *this));
    }

private:
    StorageBreakdown breakdown_;
};

void useSecondaryText(QLabel& label)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, tokenColor(TavloColor::textSecondary(), label));
    label.setPalette(palette);
}

} // namespace

std::vector<StorageSummary::Segment> StorageSummary::segments(const StorageBreakdown& breakdown, double width)
{
    std::vector<Segment> segments;
    double x = 0;
    for (const auto& [group, share] : breakdown.shares()) {
        if (share <= 0)
            continue;
        const double length = std::max(minimumSegmentWidth, share * (width - reservedSegmentGaps));
        segments.push_back({group, x, length});
        x += length + segmentSpacing;
    }
    return segments;
}

StorageSummary::StorageSummary(StorageBreakdown breakdown, Locale locale, QWidget* parent)
    : QWidget(parent), breakdown_(std::move(breakdown)), locale_(std::move(locale))
{
    setObjectName(QStringLiteral("storageSummary"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    auto* total = new QLabel(headerTotal(), this);
    total->setObjectName(QStringLiteral("storageTotal"));
    total->setFont(tokenFont(TavloFont::bodyEmphasis));
    auto* clips = new QLabel(headerClips(), this);
    clips->setObjectName(QStringLiteral("storageClips"));
    clips->setFont(tokenFont(TavloFont::meta));
    useSecondaryText(*clips);
    header->addWidget(total, 0, Qt::AlignBaseline);
    header->addStretch(1);
    header->addWidget(clips, 0, Qt::AlignBaseline);
    column->addLayout(header);
    column->addWidget(new StorageBar(breakdown_, this));

    auto* legend = new QHBoxLayout;
    legend->setSpacing(12);
    for (const StorageBreakdown::Group group :
         {StorageBreakdown::Group::text, StorageBreakdown::Group::images, StorageBreakdown::Group::files, StorageBreakdown::Group::other}) {
        const QString name = settingsText(StorageBreakdown::labelKey(group), locale_);
        const QString size = QString::fromStdString(byteCountText(breakdown_.bytesOf(group), locale_));
        auto* item = new QWidget(this);
        item->setObjectName(QString::fromStdString(StorageBreakdown::labelKey(group)));
        item->setAccessibleName(name + QStringLiteral(", ") + size);
        auto* parts = new QHBoxLayout(item);
        parts->setContentsMargins(0, 0, 0, 0);
        parts->setSpacing(4);
        auto* swatch = new QLabel(item);
        swatch->setPixmap(dotPixmap(tokenColor(storageGroupColor(group), *this), 8, devicePixelRatioF()));
        auto* title = new QLabel(name, item);
        auto* bytes = new QLabel(size, item);
        bytes->setObjectName(QStringLiteral("bytes"));
        for (QLabel* label : {title, bytes})
            label->setFont(tokenFont(TavloFont::meta));
        useSecondaryText(*bytes);
        parts->addWidget(swatch);
        parts->addWidget(title);
        parts->addWidget(bytes);
        legend->addWidget(item);
    }
    legend->addStretch(1);
    column->addLayout(legend);
}

QString StorageSummary::headerTotal() const
{
    return QString::fromStdString(byteCountText(breakdown_.total, locale_));
}

QString StorageSummary::headerClips() const
{
    return QString::fromStdString(SettingsUIStrings::shared().formatted("settings.data.storage.clips %lld",
                                                                        {localizedInteger(breakdown_.clipCount, locale_)}, locale_));
}

} // namespace tavlo::settingsui
