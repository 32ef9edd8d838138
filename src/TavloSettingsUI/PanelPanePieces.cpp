/*
 * Draws and wires the pane's three larger pieces: the display menu, the two layout tiles and the
 * preview strip. Each reads its setting anew when that setting reports a change, and the menu and
 * the tiles also write it, so the setting stays the one source of what is shown. The tiles and the
 * strip are views of the drawing layer inside Qt widgets, which is why their sizes are worked out
 * here and their accessible names are set on the widgets. The strip only reads the layout, the
 * densities and the text size.
 */
#include "TavloSettingsUI/PanelPanePieces.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Drawing/ViewPainter.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloLayout.h"
#include "TavloDesign/TavloStroke.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloDesign/TruncatesByDesign.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/ViewButton.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>

#include <ranges>
#include <string>
#include <string_view>

namespace tavlo::settingsui {

namespace {

// Logical pixels. The selection ring's frame lies outside these bounds, so a tile is wider than
// its card by twice the ring's gap.
constexpr double layoutCardWidth = 200;
constexpr double layoutCardHeight = 140;
constexpr double layoutCardRadius = 16;
constexpr double layoutTileSpacing = 8;

// The menu lists the screens connected when it opens; no display watch is needed.
class DisplayMenu final : public QComboBox {
public:
    DisplayMenu(SettingBinding<PanelDisplay> display, std::function<std::vector<std::string>()> screenIDs, Locale locale)
        : display_(std::move(display)), screenIDs_(std::move(screenIDs)), locale_(std::move(locale))
    {
        refill();
        // activated comes from the user's pick, not from setCurrentIndex. The index counts into
        // the options of the latest refill, and one outside them is ignored.
        connect(this, &QComboBox::activated, this, [this](int index) {
            if (index >= 0 && static_cast<std::size_t>(index) < options_.size())
                display_.set(options_[static_cast<std::size_t>(index)].value);
        });
        subscription_ = display_.observe([this](const PanelDisplay&) { refill(); });
    }

    // Asks for the screens again before the list opens, so one connected since the last fill can
    // be picked.
    void showPopup() override
    {
        refill();
        QComboBox::showPopup();
    }

private:
    // Rebuilds the options and the items together, since an item's index is also its index in
    // options_.
    void refill()
    {
        const QSignalBlocker quiet(this);
        options_ = DisplayPicker::options(screenIDs_ ? screenIDs_() : std::vector<std::string>{}, display_.get());
        clear();
        for (const DisplayPicker::Option& option : options_)
            addItem(option.labelIsKey ? settingsText(option.label, locale_) : QString::fromStdString(option.label));
        const auto chosen = std::ranges::find(options_, display_.get(), &DisplayPicker::Option::value);
        // An index of -1 leaves the menu without a selection, for a stored value that equals no
        // option.
        setCurrentIndex(chosen == options_.end() ? -1 : static_cast<int>(chosen - options_.begin()));
    }

    SettingBinding<PanelDisplay> display_;
    std::function<std::vector<std::string>()> screenIDs_;
    Locale locale_;
    std::vector<DisplayPicker::Option> options_;
    // Declared last, so it is destroyed first, before the members that its callback uses.
    Subscription subscription_;
};

ui::View shelfMockup()
{
    std::vector<ui::View> slots;
    for (int slot = 0; slot < 5; ++slot)
        slots.push_back(ui::RoundedRectangle(5).fill(TavloColor::surfaceWellStrong()));
    const ui::View bar =
        ui::ZStack({ui::RoundedRectangle(12).fill(TavloColor::surfaceCard()), ui::HStack({.spacing = 4}, std::move(slots)).padding(6)})
            .frame(ui::FixedFrame{std::nullopt, 46});
    // The spacer takes the free height and pushes the bar to the card's bottom edge.
    return ui::VStack({.spacing = 0}, {ui::Spacer(0), bar}).padding(8);
}

// A small sheet with a bar across the top and five lines, the first longer. The content takes 8 +
// 5 * 6 for the shapes, 5 * 4 for the gaps and 2 * 8 for the padding, 74 in all, and so fits the
// height of 84. The offset lifts the sheet 12 above the middle.
ui::View paletteMockup()
{
    std::vector<ui::View> lines{ui::Capsule().fill(TavloColor::surfaceWellStrong()).frame(ui::FixedFrame{std::nullopt, 8})};
    for (int line = 0; line < 5; ++line)
        lines.push_back(ui::Capsule().fill(TavloColor::surfaceWellStrong()).frame(ui::FixedFrame{line == 0 ? 72.0 : 56.0, 6}));
    const ui::View list = ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(lines)).padding(8);
    return ui::RoundedRectangle(12)
        .fill(TavloColor::surfaceCard())
        .overlay(list, ui::Alignment::topLeading)
        .frame(ui::FixedFrame{128, 84})
        .offset(0, -12);
}

struct PreviewSample {
    TavloSymbol::Kind kind;
    const char* textKey;
};

constexpr std::array previewSamples{PreviewSample{TavloSymbol::Kind::plainText, "settings.panel.preview.sample1"},
                                    PreviewSample{TavloSymbol::Kind::link, "settings.panel.preview.sample2"},
                                    PreviewSample{TavloSymbol::Kind::color, "settings.panel.preview.sample3"}};

// A link wraps where an address reader expects it to: after its slashes, as the line breaker
// already allows, and before each dot, so "example.com" never splits between its letters in the
// narrow sample cards. The zero-width space is drawn as nothing.
std::string withLinkBreaks(std::string_view link)
{
    std::string text;
    for (const char character : link) {
        // Single bytes can be compared because in UTF-8 a dot's byte never occurs inside a longer
        // character. "example.com" becomes "example", the zero-width space, ".com".
        if (character == '.')
            text += "\u200B";
        text += character;
    }
    return text;
}

} // namespace

// Lists the two fixed choices, then the connected screens in the order given, then a stored screen
// that is not connected. With screens A and B and a stored C the list has five entries; with a
// stored A it has four.
std::vector<DisplayPicker::Option> DisplayPicker::options(const std::vector<std::string>& screenIDs, const PanelDisplay& stored)
{
    std::vector<Option> options{{PanelDisplay::focusedWindow(), "settings.panel.display.focused", true},
                                {PanelDisplay::pointer(), "settings.panel.display.pointer", true}};
    for (const std::string& id : screenIDs)
        options.push_back({PanelDisplay::specific(id), id, false});
    // Keeps the stored value itself in the option, so a disconnected screen stays selected and
    // picking it again does not lose its ID.
    if (stored.kind() == PanelDisplay::Case::specific && std::ranges::find(screenIDs, stored.displayUUID()) == screenIDs.end())
        options.push_back({stored, "settings.panel.display.disconnected", true});
    return options;
}

QWidget* DisplayPicker::make(SettingBinding<PanelDisplay> display, std::function<std::vector<std::string>()> screenIDs,
                             const Locale& locale)
{
    auto* menu = new DisplayMenu(std::move(display), std::move(screenIDs), locale);
    menu->setAccessibleName(settingsText("settings.panel.display", locale));
    return makeSettingsRow("settings.panel.display", menu, locale);
}

double LayoutSwitcher::ringWidth(bool selected)
{
    return selected ? TavloStroke::selectionRing().width : 1;
}

// The ring's frame and radius both grow with the gap: for a gap of 3, 200 by 140 with radius 16
// becomes 206 by 146 with radius 19, which keeps the corners concentric. Selection changes the
// ring's colour and width but not its frame, so the tiles do not move.
ui::View LayoutSwitcher::card(PanelLayout layout, bool selected)
{
    const double gap = TavloStroke::selectionRing().gap;
    const ui::View ring = ui::RoundedRectangle(layoutCardRadius + gap)
                              .strokeBorder(selected ? TavloColor::accent() : TavloColor::lineCard(), ringWidth(selected))
                              .frame(ui::FixedFrame{layoutCardWidth + 2 * gap, layoutCardHeight + 2 * gap});
    const ui::View drawing = layout == PanelLayout::shelf ? shelfMockup() : paletteMockup();
    const ui::View face = ui::ZStack({ui::RoundedRectangle(layoutCardRadius).fill(TavloColor::surfaceWell()), drawing})
                              .frame(ui::FixedFrame{layoutCardWidth, layoutCardHeight});
    return ui::ZStack({face, ring});
}

QWidget* LayoutSwitcher::make(SettingBinding<PanelLayout> layout, const Locale& locale)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("settings.panel.layoutSwitcher"));
    auto* tiles = new QHBoxLayout(row);
    tiles->setContentsMargins(0, 8, 0, 8);
    tiles->setSpacing(16);
    tiles->addStretch(1);
    const double gap = TavloStroke::selectionRing().gap;
    const double tileWidth = layoutCardWidth + 2 * gap;
    std::vector<std::pair<ViewButton*, PanelLayout>> buttons;
    for (const auto& [value, key] : {std::pair{PanelLayout::shelf, std::string("settings.panel.layout.shelf")},
                                     std::pair{PanelLayout::palette, std::string("settings.panel.layout.palette")}}) {
        const QString title = settingsText(key, locale);
        const QString caption = settingsText(key + ".caption", locale);
        // The caption wraps at the card's width and makes the tile taller rather than being cut.
        const int titleHeight = QFontMetrics(tokenFont(TavloFont::bodyEmphasis)).height();
        // Measures the wrapped caption in a box of the card's width; the height of 10000 is there
        // only so that it does not limit the result.
        const int captionHeight =
            QFontMetrics(tokenFont(TavloFont::meta))
                .boundingRect(QRect(0, 0, static_cast<int>(layoutCardWidth), 10000), Qt::TextWordWrap | Qt::AlignHCenter, caption)
                .height();
        // Sums card, ring gaps, two spacings and both texts, cuts the fraction and adds 2 as spare
        // room. With a gap of 3, a title of 17 and a caption of 30 this is 140 + 6 + 8 + 17 + 8 +
        // 30 = 209, so 211.
        const int height =
            static_cast<int>(layoutCardHeight + 2 * gap + layoutTileSpacing + titleHeight + layoutTileSpacing + captionHeight) + 2;
        auto face = [value, title = title.toStdString(), caption = caption.toStdString()](bool checked) {
            return ui::VStack({.spacing = layoutTileSpacing},
                              {card(value, checked), ui::Text(title).modifier(tavloFont(TavloFont::bodyEmphasis)).lineLimit(1),
                               ui::Text(caption)
                                   .modifier(tavloFont(TavloFont::meta))
                                   .foregroundStyle(TavloColor::textSecondary())
                                   .multilineTextAlignment(ui::TextAlignment::center)
                                   .frame(ui::FixedFrame{layoutCardWidth, std::nullopt, ui::Alignment::top})})
                .frame(ui::FixedFrame{std::nullopt, std::nullopt, ui::Alignment::top});
        };
        auto* tile = new ViewButton(face, QSize(static_cast<int>(tileWidth), height), row);
        tile->setObjectName(QString::fromStdString(key));
        // One of two: exclusive, so that screen readers announce the tiles as radio buttons.
        tile->setCheckable(true);
        tile->setAutoExclusive(true);
        tile->setAccessibleName(title);
        tile->setAccessibleDescription(caption);
        // Aligned at the top, so a longer caption under one tile does not shift its card against
        // the other.
        tiles->addWidget(tile, 0, Qt::AlignTop);
        buttons.emplace_back(tile, value);
    }
    tiles->addStretch(1);
    // The chosen tile is checked, which unchecks the other: an exclusive tile never unchecks itself.
    auto follow = [buttons, layout] {
        for (const auto& [tile, value] : buttons) {
            if (layout.get() == value)
                tile->setChecked(true);
        }
        for (const auto& [tile, value] : buttons)
            tile->update();
    };
    for (const auto& [tile, value] : buttons) {
        // A press writes the tile's layout, the chosen one's again too; the checked state follows
        // the setting.
        QObject::connect(tile, &QAbstractButton::clicked, tile, [layout, value, follow] {
            layout.set(value);
            // Following by hand covers a press that leaves the setting as it was, for which no
            // change may be reported.
            follow();
        });
    }
    followChanges(row, {[layout](std::function<void()> changed) { return layout.observe([changed](const PanelLayout&) { changed(); }); }},
                  follow);
    return row;
}

// Half the size of the layout's own row or card. The palette uses only the row density and a width
// of 220, giving 110; the shelf uses only the card density, with gallery as the remaining case.
ui::Size PanelPreviewStrip::sampleSize(PanelLayout layout, ShelfDensity density, PaletteRowDensity rowDensity)
{
    if (layout == PanelLayout::palette) {
        const double height = rowDensity == PaletteRowDensity::standard ? TavloLayout::Row::height : TavloLayout::Row::heightCompact;
        return {220 * 0.5, height * 0.5};
    }
    const TavloLayout::Card& preset = density == ShelfDensity::compact ? TavloLayout::Card::compact
        : density == ShelfDensity::comfortable                         ? TavloLayout::Card::comfortable
                                                                       : TavloLayout::Card::gallery;
    return {preset.size.width / 2, preset.size.height / 2};
}

// Builds the strip's whole drawing from its arguments, without reading the preferences itself. The
// samples keep the size from sampleSize() whatever the text size, so larger text is cut sooner,
// after one line in the palette and at most three in the shelf.
ui::View PanelPreviewStrip::body(PanelLayout layout, ShelfDensity density, PanelTextSize textSize, PaletteRowDensity rowDensity,
                                 const Locale& locale)
{
    const ui::Size size = sampleSize(layout, density, rowDensity);
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    std::vector<ui::View> cards;
    for (const PreviewSample& sample : previewSamples) {
        const std::string sampleText = strings.string(sample.textKey, locale);
        const ui::View text = truncatesByDesign(ui::Text(sample.kind == TavloSymbol::Kind::link ? withLinkBreaks(sampleText) : sampleText)
                                                    .modifier(tavloFont(TavloFont::cardBody))
                                                    .foregroundStyle(TavloColor::textPrimary())
                                                    .lineLimit(layout == PanelLayout::palette ? 1 : 3)
                                                    .testTag(sample.textKey));
        cards.push_back(ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 6},
                                   {ui::View(TavloTypeBadge{.kind = sample.kind, .size = TavloTypeBadge::Size::small}), text})
                            .padding(6)
                            .frame(ui::FixedFrame{size.width, size.height, ui::Alignment::topLeading})
                            .background(ui::RoundedRectangle(8).fill(TavloColor::surfaceRaised()))
                            .overlay(ui::RoundedRectangle(8).strokeBorder(TavloColor::lineCard(), 1)));
    }
    // The text size is cast to the scale by its number, so both enums must give the same step the
    // same value. Child elements are ignored and one label is given, so screen readers do not hear
    // the samples as real clips.
    return ui::HStack({.spacing = 12}, std::move(cards))
        .padding(12)
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()})
        .background(ui::RoundedRectangle(1600.0 / 133.0).fill(TavloColor::surfaceCard()))
        .environment(env::tavloTextScale, static_cast<TavloTextScale>(textSize))
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(strings.string("settings.panel.preview.accessibility", locale));
}

QWidget* PanelPreviewStrip::make(Preferences& preferences, MainExecutor& main, const Locale& locale)
{
    auto* strip = new ui::ViewWidget(ui::View(), main, ui::ViewPainter::sharedMeasurer());
    strip->setObjectName(QStringLiteral("settings.panel.preview"));
    strip->setAccessibleName(settingsText("settings.panel.preview.accessibility", locale));
    // The callback keeps a reference to the preferences, which must outlive the strip; the locale
    // is copied.
    followChanges(strip,
                  {changeOf(preferences.panelLayout), changeOf(preferences.shelfDensity), changeOf(preferences.textSize),
                   changeOf(preferences.paletteRowDensity)},
                  [strip, &preferences, locale] {
                      const PanelLayout layout = preferences.panelLayout.get();
                      const ShelfDensity density = preferences.shelfDensity.get();
                      const PaletteRowDensity rows = preferences.paletteRowDensity.get();
                      // Sample height plus the padding of 12 above and below: a height of 60 gives
                      // 84. It is set along with the new root, since a fixed height left from the
                      // other layout would not match the drawing.
                      strip->setFixedHeight(static_cast<int>(sampleSize(layout, density, rows).height + 24));
                      strip->tree().setRoot(body(layout, density, preferences.textSize.get(), rows, locale));
                      strip->update();
                  });
    return strip;
}

} // namespace tavlo::settingsui
