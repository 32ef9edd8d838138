#include "Platform/UI/Text/HTMLTextImporter.h"

#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QVariant>

namespace tavlo::ui::HTMLTextImporter {

namespace {

// A document that loads no resource: images, style sheets and frames stay empty.
class ResourcelessDocument final : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

ImportedRichText::Style styleOf(const QTextCharFormat& format)
{
    const QFont font = format.font();
    ImportedRichText::Style style;
    if (font.pointSizeF() > 0)
        style.pointSize = font.pointSizeF();
    style.bold = font.bold();
    style.italic = font.italic();
    style.underline = font.underline();
    style.strikethrough = font.strikeOut();
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        style.link = format.anchorHref().toStdString();
    return style;
}

// A tab after a table cell with another to its right, else a line feed.
std::string_view separatorAfter(const QTextBlock& block)
{
    const QTextCursor cursor(block);
    QTextTable* table = cursor.currentTable();
    if (!table)
        return "\n";
    const QTextTableCell cell = table->cellAt(cursor);
    const bool endsCell = cell.lastCursorPosition().block() == block;
    const bool hasCellToTheRight = cell.column() + cell.columnSpan() < table->columns();
    return endsCell && hasCellToTheRight ? "\t" : "\n";
}

// A list item's marker and a tab, as the item's text shows it: "1." for numbered lists, a bullet
// for the others (Qt draws those markers itself and keeps no text for them).
std::string listMarker(const QTextBlock& block)
{
    QTextList* list = block.textList();
    if (!list)
        return {};
    const QTextListFormat::Style style = list->format().style();
    const bool isBulleted =
        style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle || style == QTextListFormat::ListSquare;
    return (isBulleted ? std::string("\u2022") : list->itemText(block).toStdString()) + "\t";
}

} // namespace

ImportedRichText read(std::string_view html)
{
    ResourcelessDocument document;
    QFont font = document.defaultFont();
    font.setPointSizeF(defaultPointSize);
    document.setDefaultFont(font);
    document.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));

    ImportedRichText text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        text.append(listMarker(block), styleOf(block.charFormat()));
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const std::string piece = fragment.fragment().text().toStdString();
            text.append(piece, styleOf(fragment.fragment().charFormat()));
        }
        text.append(separatorAfter(block), styleOf(block.charFormat()));
    }
    return text;
}

} // namespace tavlo::ui::HTMLTextImporter
