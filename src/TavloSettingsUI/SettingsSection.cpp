/*
 * Builds the visual frame of a settings page: texts, footnotes, sections with a card around their
 * rows, and the form that stacks the sections. Widgets are assembled from the inside out, with
 * each level taking over the ones handed to it as Qt children, so deleting the form deletes
 * everything in it. Texts and colours are read once during building, and a change of either shows
 * only after the page is built again.
 */
#include "TavloSettingsUI/SettingsSection.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

constexpr int cardRadius = 8;
constexpr int cardPadding = 10;
constexpr int rowSpacing = 8;

} // namespace

QString settingsText(const std::string& key, const Locale& locale)
{
    return QString::fromStdString(SettingsUIStrings::shared().string(key, locale));
}

// The object name is the text key, so the note can be found by it.
QLabel* makeSettingsFootnote(const std::string& key, const Locale& locale, QWidget* parent)
{
    auto* note = new QLabel(settingsText(key, locale), parent);
    note->setObjectName(QString::fromStdString(key));
    note->setWordWrap(true);
    note->setFont(tokenFont(TavloFont::meta));
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Secondary while enabled; a disabled note keeps the palette's disabled text, as its row does.
    QPalette palette = note->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, tokenColor(TavloColor::textSecondary(), *note));
    note->setPalette(palette);
    return note;
}

// Takes ownership of the rows, which must not be null. The section itself has no parent yet, so it
// belongs to the caller until makeSettingsForm or another parent takes it. Without a header it is
// named "section".
QWidget* makeSettingsSection(const std::optional<std::string>& headerKey, const std::vector<QWidget*>& rows, const Locale& locale,
                             const std::optional<std::string>& footnoteKey)
{
    auto* section = new QWidget;
    section->setObjectName(QString::fromStdString(headerKey.value_or("section")));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (headerKey) {
        auto* header = new QLabel(settingsText(*headerKey, locale), section);
        header->setFont(tokenFont(TavloFont::bodyEmphasis));
        column->addWidget(header);
    }
    auto* card = new QFrame(section);
    card->setObjectName(QStringLiteral("settingsCard"));
    // The selector names the card because QLabel is a QFrame too: a bare QFrame rule would put a
    // border around the labels inside. HexArgb keeps the alpha of the colours, which the plain
    // name would lose. The first arg call fills %1 and %2, the second %3.
    card->setStyleSheet(QStringLiteral("QFrame#settingsCard { background: %1; border: 1px solid %2; border-radius: %3px; }")
                            .arg(tokenColor(TavloColor::surfaceCard(), *section).name(QColor::HexArgb),
                                 tokenColor(TavloColor::lineCard(), *section).name(QColor::HexArgb))
                            .arg(cardRadius));
    auto* cardRows = new QVBoxLayout(card);
    cardRows->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    cardRows->setSpacing(rowSpacing);
    for (QWidget* row : rows) {
        row->setParent(card);
        cardRows->addWidget(row);
    }
    column->addWidget(card);
    if (footnoteKey)
        column->addWidget(makeSettingsFootnote(*footnoteKey, locale, section));
    return section;
}

// Like a section, the form is returned without a parent and adopts what it is given; null entries
// are not allowed.
QWidget* makeSettingsForm(const std::vector<QWidget*>& sections)
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(18);
    for (QWidget* section : sections) {
        section->setParent(form);
        column->addWidget(section);
    }
    // The stretch takes up spare height, so the sections stay together at the top of a tall
    // window.
    column->addStretch(1);
    return form;
}

} // namespace tavlo::settingsui
