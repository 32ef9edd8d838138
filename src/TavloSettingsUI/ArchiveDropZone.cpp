/*
 * Draws a dashed box that takes a dropped file and passes its path to a callback. The same check
 * on the drag's data decides whether the box lights up and whether the drop is taken. A flag set
 * by the drag events chooses the outline's colour, and a change of it asks for a repaint. The
 * button is built here but not connected; chooseButton hands it out for that.
 */
#include "TavloSettingsUI/ArchiveDropZone.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloStroke.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

constexpr double dropZoneRadius = 8;
constexpr double dropSymbolSize = 17;

std::optional<std::filesystem::path> firstDroppedFile(const QMimeData* data)
{
    // The tests run in this order so that front() is never called on an empty list. Just the first
    // entry counts: a web link followed by a local file is refused.
    if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().front().isLocalFile())
        return std::nullopt;
    return std::filesystem::path(data->urls().front().toLocalFile().toStdString());
}

} // namespace

// The callback must hold a function, because dropEvent calls it without a test.
ArchiveDropZone::ArchiveDropZone(const Locale& locale, std::function<void(std::filesystem::path)> dropped, QWidget* parent)
    : SettingsSearchAnchor("settings.data.import", parent), dropped_(std::move(dropped))
{
    // Without this Qt sends the widget no drag or drop events.
    setAcceptDrops(true);
    setAccessibleName(settingsText("settings.data.import", locale));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(settingsSymbolPixmap(std::string(TavloSymbol::import), TavloColor::glyphSecondary(), dropSymbolSize, *this));
    auto* text = new QLabel(settingsText("settings.data.import.drop", locale), this);
    text->setObjectName(QStringLiteral("settings.data.import.drop"));
    text->setFont(tokenFont(TavloFont::meta));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    QPalette secondary = text->palette();
    secondary.setColor(QPalette::WindowText, tokenColor(TavloColor::textSecondary(), *text));
    text->setPalette(secondary);
    choose_ = new QPushButton(settingsText("settings.data.import.button", locale), this);
    choose_->setObjectName(QStringLiteral("settings.data.import.button"));
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    column->addWidget(text);
    column->addWidget(choose_, 0, Qt::AlignHCenter);
}

void ArchiveDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    // An ignored enter event keeps the box from becoming the drop target, and the highlight stays
    // off.
    if (!firstDroppedFile(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setTargeted(true);
}

void ArchiveDropZone::dragLeaveEvent(QDragLeaveEvent*)
{
    setTargeted(false);
}

void ArchiveDropZone::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the highlight must be cleared here, for a refused
    // drop as well.
    setTargeted(false);
    const std::optional<std::filesystem::path> file = firstDroppedFile(event->mimeData());
    if (!file) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    dropped_(*file);
}

void ArchiveDropZone::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the outline lies over whatever it draws.
    SettingsSearchAnchor::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TavloStroke::Token& stroke = TavloStroke::dashed();
    QPen pen(tokenColor(targeted_ ? TavloColor::accent() : TavloColor::lineDashed(), *this), stroke.width);
    QList<qreal> dashes;
    // QPen counts dashes in pen widths, so each length is divided by the width: a dash of 6 with a
    // width of 1.5 becomes 4.
    for (const double length : stroke.dash)
        dashes.push_back(length / stroke.width);
    pen.setDashPattern(dashes);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path, so the path moves in by half the width to stay unclipped.
    // With a width of 2, a box 100 wide gets a path 98 wide.
    const double inset = stroke.width / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), dropZoneRadius, dropZoneRadius);
}

void ArchiveDropZone::setTargeted(bool targeted)
{
    if (targeted_ == targeted)
        return;
    targeted_ = targeted;
    update();
}

} // namespace tavlo::settingsui
