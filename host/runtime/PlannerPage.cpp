/*
 * Writes a form's planners as one HTML page by turning each layout block into an absolutely placed
 * div. WritePlannerPage emits the head and the form area, then lays out each planner afresh and
 * passes its blocks to WriteBlock, which asks Fill for the background and adds the text. The divs
 * have no z-index, so their order in the page is the painting order and must remain that of the
 * layout. Coordinates nest: blocks count from their planner's corner, planners from the form's.
 */
#include "host/runtime/PlannerPage.h"

#include "host/runtime/PlannerLayout.h"

#include <QBuffer>
#include <QImage>

namespace {

// Block colours are already plain red, green and blue, so the lookup inside CssColor leaves them
// as they are.
String CssRGB(TColor rgb) { return CssColor(TIWColor(rgb)); }

// The picture as the designer decoded it, so the page shows the same pixels.
QByteArray PngDataUri(const QImage& image)
{
    // The buffer writes into this array, which is declared first so that it outlives the buffer.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64();
}

// Returns declarations that end in a semicolon, or nothing, so the caller can simply join them to
// others. A gradient one pixel high is no special case, as GradientRow then returns the first
// colour.
String Fill(const TPlannerBlock& block, const QImage& picture)
{
    using TFill = TPlannerBlock::TFill;
    switch (block.Fill) {
    case TFill::Solid: return QStringLiteral("background:%1;").arg(CssRGB(block.Color));
    case TFill::Gradient:
        // From the second row's centre to the last row's; the first row is a
        // block of its own, out of reach of the browser's dithering.
        return QStringLiteral("background:linear-gradient(to bottom,%1 1.5px,%2 calc(100% - 0.5px));")
            .arg(CssRGB(GradientRow(block.Color, block.ColorTo, 1, block.Rect.height())), CssRGB(block.ColorTo));
    case TFill::Picture:
        // CSS repeats a background by default, which tiles the picture from the block's corner at
        // its own pixel size. Base64 text holds no percent sign, so the later arg calls cannot
        // mistake part of it for a placeholder.
        return QStringLiteral("background-image:url(%1);background-size:%2px %3px;image-rendering:pixelated;")
            .arg(QString::fromLatin1(PngDataUri(picture)))
            .arg(picture.width())
            .arg(picture.height());
    // No background, so the side bar shows through behind the times.
    case TFill::Text: break;
    }
    return String();
}

void WriteBlock(QByteArray& page, const TPlannerBlock& block, const QImage& picture)
{
    String style = QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px;")
                       .arg(block.Rect.left())
                       .arg(block.Rect.top())
                       .arg(block.Rect.width())
                       .arg(block.Rect.height()) +
                   Fill(block, picture);
    // The style sheet's border-box sizing counts the padding within the width and height, so
    // indenting the text does not enlarge the block.
    if (!block.Text.isEmpty()) {
        style += QStringLiteral("color:%1;padding-left:%2px;").arg(CssRGB(block.TextColor)).arg(PlannerTextIndent);
        // A line as high as the block centres its single line of text.
        style += block.TextCentred ? QStringLiteral("line-height:%1px;").arg(block.Rect.height())
                                   : QStringLiteral("padding-top:%1px;").arg(PlannerTextTop);
    }
    // A strip one pixel high across the top of the gradient, in its exact first colour.
    const QByteArray firstRow = block.Fill == TPlannerBlock::TFill::Gradient
                                    ? "<div class=\"b\" style=\"left:0;top:0;width:100%;height:1px;background:" +
                                          CssRGB(block.Color).toUtf8() + "\"></div>"
                                    : QByteArray();
    page += "<div class=\"b\" style=\"" + style.toUtf8() + "\">" + firstRow + HtmlEscaped(block.Text).toUtf8() +
            "</div>\n";
}

} // namespace

String HtmlEscaped(const String& text)
{
    // Qt escapes the angle brackets, the ampersand and the double quote, but not the apostrophe.
    // That is replaced afterwards, as otherwise the ampersand of its entity would be escaped in
    // turn.
    String escaped = text.toHtmlEscaped();
    return escaped.replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QByteArray WritePlannerPage(const TComponent& form, const String& title, QSize size)
{
    QByteArray page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                      HtmlEscaped(title).toUtf8() +
                      "</title>\n<style>\n"
                      "html,body{margin:0;padding:0;background:#FFFFFF}\n"
                      ".form{position:relative;overflow:hidden}\n"
                      ".planner{position:absolute;overflow:hidden}\n"
                      ".b{position:absolute;box-sizing:border-box;margin:0;overflow:hidden;white-space:nowrap;"
                      "font-family:sans-serif;font-size:" +
                      QByteArray::number(PlannerFontPixels) + "px}\n</style>\n</head>\n<body>\n";
    page += "<div class=\"form\" style=\"width:" + QByteArray::number(size.width()) +
            "px;height:" + QByteArray::number(size.height()) + "px\">\n";
    for (int i = 0; i < form.ComponentCount(); ++i) {
        // Looks at the form's own list of components; the cast also accepts derived planners and
        // passes over everything else.
        const auto* planner = dynamic_cast<const TKOBCustomWebPlanner*>(form.Components(i));
        if (!planner) continue;
        // The div below takes its size from the layout, where negative values have become 0, and
        // not from the planner.
        const TPlannerLayout layout = LayOutPlanner(*planner);
        page += QStringLiteral("<div class=\"planner\" id=\"%1\" "
                               "style=\"left:%2px;top:%3px;width:%4px;height:%5px\">\n")
                    .arg(HtmlEscaped(planner->Name()))
                    .arg(planner->Left)
                    .arg(planner->Top)
                    .arg(layout.Size.width())
                    .arg(layout.Size.height())
                    .toUtf8();
        for (const TPlannerBlock& block : layout.Blocks) WriteBlock(page, block, planner->Background()->Image());
        page += "</div>\n";
    }
    return page + "</div>\n</body>\n</html>\n";
}
