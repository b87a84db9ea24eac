// The planner's page in a real browser: headless Chromium shows every part
// where the layout puts it, in its exact colour, at 1x and 2x, and the design
// surface shows the same. Texts are left out of the comparison.

#include "designer/FormSurface.h"
#include "designer/Preview.h"
#include "designer/Session.h"
#include "designer/DesignRoot.h"
#include "host/runtime/PlannerLayout.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Chromium as the user has it: a setting names it, else it is on the PATH.
QString Chromium()
{
    // The setting is used as it stands, without a look at the disk; a wrong path shows up in
    // Screenshot as a browser that failed to run.
    const QString set = qEnvironmentVariable("ZYRPLAN_CHROMIUM");
    if (!set.isEmpty()) return set;
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) return found;
    }
    return QString();
}

// The page's screenshot at the size of the form, at a device pixel ratio.
QImage Screenshot(const QString& page, QSize size, int scale, const QTemporaryDir& work)
{
    const QString chromium = Chromium();
    // ADD_FAILURE records the failure but does not leave the function, so the null image is what
    // tells the caller to stop.
    if (chromium.isEmpty()) {
        ADD_FAILURE() << "no Chromium: install Debian's chromium (make test does) or set ZYRPLAN_CHROMIUM";
        return QImage();
    }
    const QString shot = work.filePath(QStringLiteral("shot-%1x.png").arg(scale));
    // The profile lies in the temporary directory, which keeps the user's own browser profile out
    // of the test. The window size is in page pixels, and the scale factor multiplies it in the
    // screenshot.
    QStringList arguments = {QStringLiteral("--headless=new"), QStringLiteral("--disable-gpu"),
                             QStringLiteral("--hide-scrollbars"), QStringLiteral("--disable-quic"),
                             QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                             QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                             QStringLiteral("--user-data-dir=") + work.filePath(QStringLiteral("profile")),
                             QStringLiteral("--force-device-scale-factor=%1").arg(scale),
                             QStringLiteral("--window-size=%1,%2").arg(size.width()).arg(size.height()),
                             QStringLiteral("--screenshot=") + shot, QUrl::fromLocalFile(page).toString()};
    // Chromium refuses to start as root inside its sandbox.
    if (geteuid() == 0) arguments.prepend(QStringLiteral("--no-sandbox"));
    QProcess browser;
    // Joins the error stream to the output, so that readAll() below has the browser's messages for
    // the failure text.
    browser.setProcessChannelMode(QProcess::MergedChannels);
    browser.start(chromium, arguments);
    // The limit is two minutes, in milliseconds; running out of time and failing to start both
    // return false here.
    if (!browser.waitForFinished(120000) || browser.exitCode() != 0) {
        ADD_FAILURE() << "Chromium failed: " << browser.readAll().toStdString();
        return QImage();
    }
    QImage image(shot);
    // A form of 1220 x 1000 must give 2440 x 2000 at 2x. A screenshot that was not written loads
    // as a null image: it fails here and is returned as null.
    EXPECT_EQ(image.size(), size * scale) << "the screenshot is not the window's size";
    return image.convertToFormat(QImage::Format_RGB32);
}

// A TColor holds red in its lowest byte and blue in its third, the reverse of a QRgb.
QRgb FromRGB(TColor rgb) { return qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// What each pixel of the form must be: the colour of the topmost block over
// it, how far a channel may be off (gradient rows between the first and the
// last are the browser's own arithmetic), or nothing where text may be.
struct TExpected {
    // Every pixel starts as not compared, so the places no block covers are skipped; the image's
    // own pixels are not set until a block is drawn there.
    explicit TExpected(QSize size)
        : Colour(size, QImage::Format_RGB32), Slacks(size_t(size.width() * size.height()), NotCompared)
    {
    }
    static constexpr int NotCompared = -1;
    // Row by row, as the vector was sized: in a form 1220 wide, pixel (3, 2) is entry 2443.
    int& Slack(int x, int y) { return Slacks[size_t(y * Colour.width() + x)]; }
    int Slack(int x, int y) const { return Slacks[size_t(y * Colour.width() + x)]; }
    QImage Colour;
    std::vector<int> Slacks;
};

// Where a block's text may draw: its line, from the indent to the right.
QRect TextArea(const TPlannerBlock& block)
{
    if (block.Text.isEmpty()) return QRect();
    const QRect r = block.Rect;
    // Starts a pixel before the indent, and for a text at the top a pixel above it and six taller
    // than the font, to leave room for glyph edges. Centred text may lie at any height, so its
    // whole height is left out. The final intersection trims what sticks out of the block.
    const QRect line = block.TextCentred ? QRect(r.left() + PlannerTextIndent - 1, r.top(), r.width(), r.height())
                                         : QRect(r.left() + PlannerTextIndent - 1, r.top() + PlannerTextTop - 1,
                                                 r.width(), PlannerFontPixels + 6);
    return line & r;
}

TExpected ExpectedForm(const TComponent& form, QSize size)
{
    TExpected expected(size);
    const QRect page(QPoint(0, 0), size);
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto* planner = dynamic_cast<const TKOBCustomWebPlanner*>(form.Components(i));
        if (!planner) continue;
        const QPoint at(planner->Left, planner->Top);
        const QImage& picture = planner->Background()->Image();
        // Blocks are taken in the layout's order and a later one overwrites an earlier one, which
        // leaves the topmost block's colour in each pixel.
        for (const TPlannerBlock& block : LayOutPlanner(*planner).Blocks) {
            const QRect r = block.Rect.translated(at) & page;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                // Counted from the block's own top, not from the clipped one, so a gradient or
                // picture cut off by the page's edge keeps its phase.
                const int row = y - block.Rect.top() - at.y();
                for (int x = r.left(); x <= r.right(); ++x) {
                    QRgb colour = 0;
                    int slack = 0;
                    switch (block.Fill) {
                    case TPlannerBlock::TFill::Solid: colour = FromRGB(block.Color); break;
                    case TPlannerBlock::TFill::Gradient:
                        colour = FromRGB(GradientRow(block.Color, block.ColorTo, row, block.Rect.height()));
                        // The first row must be the start colour exactly; each row after it may be
                        // off by 2 in a channel.
                        slack = row == 0 ? 0 : 2;
                        break;
                    case TPlannerBlock::TFill::Picture:
                        // The picture repeats from the block's corner: with a tile of 7 x 5,
                        // column 9 and row 12 of the block show tile pixel (2, 2). A picture fill
                        // needs a picture that is not empty, as its size is the divisor.
                        colour = picture.pixel((x - block.Rect.left() - at.x()) % picture.width(),
                                               row % picture.height());
                        break;
                    // Goes on to the next x, so a text block keeps the colour and slack of what
                    // lies beneath it; only its text area is taken out below.
                    case TPlannerBlock::TFill::Text: continue;
                    }
                    expected.Colour.setPixel(x, y, colour);
                    expected.Slack(x, y) = slack;
                }
            }
            // Comes after the block's own fill, which would otherwise make these pixels count
            // again. A later block painted over the text does just that, since it hides the text.
            const QRect text = TextArea(block).translated(at) & page;
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x) expected.Slack(x, y) = TExpected::NotCompared;
        }
    }
    return expected;
}

// The pixels that differ from the expected ones beyond their slack, each
// form pixel seen as a scale x scale square of the picture; the first few
// are described.
int Differences(const TExpected& expected, const QImage& shown, int scale, QPoint offset, std::string& first)
{
    int count = 0;
    for (int y = 0; y < expected.Colour.height(); ++y)
        for (int x = 0; x < expected.Colour.width(); ++x) {
            const int slack = expected.Slack(x, y);
            if (slack == TExpected::NotCompared) continue;
            const QRgb want = expected.Colour.pixel(x, y);
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    // At 2x with no offset, form pixel (3, 2) is checked at the four picture
                    // pixels from (6, 4) to (7, 5).
                    const QPoint at((x + offset.x()) * scale + dx, (y + offset.y()) * scale + dy);
                    // A place outside the picture reads as black, so a picture that is too small
                    // gives differences instead of an invalid read.
                    const QRgb got = shown.valid(at) ? shown.pixel(at) : 0;
                    const bool near = std::abs(qRed(got) - qRed(want)) <= slack &&
                                      std::abs(qGreen(got) - qGreen(want)) <= slack &&
                                      std::abs(qBlue(got) - qBlue(want)) <= slack;
                    if (near) continue;
                    // Counting goes on after the fifth description, so the result is the full
                    // number. It counts picture pixels: one wrong form pixel at 2x can add four.
                    if (++count <= 5)
                        first += QStringLiteral("(%1,%2) wants #%3 shows #%4; ")
                                     .arg(x)
                                     .arg(y)
                                     .arg(want & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                     .arg(got & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                     .toStdString();
                }
        }
    return count;
}

struct PlannerInBrowser : ::testing::Test {
    // Runs once the members below are built and before the test's body, so the classes are
    // registered before a form is opened.
    PlannerInBrowser() { RegisterDesignClasses(); }

    TKOBWebPlanner* AddPlanner(QRect bounds)
    {
        auto* planner = new TKOBWebPlanner(Session.Document().Root());
        // The new planner is already among its owner's components when they are counted, so names
        // stay distinct as long as planners are only added.
        planner->SetName(QStringLiteral("WebPlanner%1").arg(Session.Document().Root()->ComponentCount()));
        planner->Left = bounds.left();
        planner->Top = bounds.top();
        planner->Width = bounds.width();
        planner->Height = bounds.height();
        return planner;
    }
    static void AddItem(TKOBWebPlanner* planner, int start, int end, TIWColor color, const char* caption = "")
    {
        TPlannerItem* item = planner->Items()->Add();
        item->StartTime = start;
        item->EndTime = end;
        item->Color = color;
        item->Caption = QString::fromUtf8(caption);
    }
    QSize FormSize()
    {
        const auto* form = dynamic_cast<const TIWAppForm*>(Session.Document().Root());
        return QSize(form->Width, form->Height);
    }

    // The page in the browser at 1x and 2x, and the design surface, each
    // against the layout.
    void ExpectTheLayoutEverywhere()
    {
        const TComponent& form = *Session.Document().Root();
        const QString page = Work.filePath(QStringLiteral("page.html"));
        WritePreview(Session.Document(), page);
        // One expectation serves all three pictures; the browser at both scales and the surface
        // are held to the same layout, not to each other.
        const TExpected expected = ExpectedForm(form, FormSize());
        for (int scale : {1, 2}) {
            const QImage shot = Screenshot(page, FormSize(), scale, Work);
            // The failure is already recorded in Screenshot; without a picture the other scale and
            // the surface are not tried.
            if (shot.isNull()) return;
            std::string first;
            EXPECT_EQ(Differences(expected, shot, scale, QPoint(0, 0), first), 0) << scale << "x: " << first;
        }
        // The tests set the components' fields directly, so the document is told of the change
        // before the surface is made.
        Session.Document().Modified();
        TFormSurface surface(Session);
        // Room for the form and a margin on both sides: a smaller surface would cut off the form's
        // right and bottom edge, and those pixels would read as black.
        surface.resize(surface.sizeHint().expandedTo(FormSize() + QSize(2, 2) * TFormSurface::Margin));
        const QImage drawn = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::string first;
        EXPECT_EQ(Differences(expected, drawn, 1, QPoint(TFormSurface::Margin, TFormSurface::Margin), first), 0)
            << "the surface: " << first;
    }

    // Declared before the session and so destroyed after it; its destruction removes the page, the
    // screenshots and the browser profile.
    QTemporaryDir Work;
    TDesignerSession Session{QString()};
};

TEST_F(PlannerInBrowser, TheDemoFormShowsWhatTheLayoutSays)
{
    Session.Document().Open(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.dfm"));
    ExpectTheLayoutEverywhere();
}

TEST_F(PlannerInBrowser, PlannersOfEveryShapeShowWhatTheLayoutSays)
{
    auto* form = dynamic_cast<TIWAppForm*>(Session.Document().Root());
    form->Width = 1220;
    form->Height = 1000;

    // At 30 pixels there is no width left for items, only for a clipped side bar.
    AddPlanner({0, 0, 30, 200});  // narrower than its side bar

    // The active hours and the items are chosen against the view's limits: one item starts before
    // it, one runs past the day, and 3 to 8 overlaps 7 to 9.
    TKOBWebPlanner* tall = AddPlanner({40, 0, 200, 700});
    tall->Display()->DisplayUnit = 60;
    tall->Display()->ActiveStart = 6;
    tall->Display()->ActiveEnd = 10;
    tall->Bands()->Interval = 1;
    AddItem(tall, 7, 9, StringToIWColor("clWebOrchid"), "Active");
    AddItem(tall, 12, 14, StringToIWColor("clWebTomato"), "After hours");
    AddItem(tall, 3, 8, StringToIWColor("clWebTeal"), "Started before the view");
    AddItem(tall, 20, 40, StringToIWColor("clWebGold"), "Past the day");

    // The overlaps form a chain: 21 to 23 meets 18 to 22 but not 16 to 20, so not all of the items
    // share a moment.
    TKOBWebPlanner* overlapping = AddPlanner({260, 0, 400, 300});
    AddItem(overlapping, 16, 20, clBtnFace, "Host colour");
    AddItem(overlapping, 17, 19, clHighlight);
    // Red is the low byte, so this value must show as #123456.
    AddItem(overlapping, 18, 22, TIWColor(0x00563412), "Plain value");
    AddItem(overlapping, 21, 23, StringToIWColor("clWebNavy"));

    TKOBWebPlanner* pictured = AddPlanner({680, 0, 300, 200});
    // No two pixels of the tile are alike, so a tiling shifted by even one pixel is noticed; the
    // channels peak at 180, 160 and 200.
    QImage tile(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) tile.setPixel(x, y, qRgb(30 * x, 40 * y, 200 - 20 * x));
    // PNG keeps the colours exactly, as the comparison of picture fills allows no slack.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    pictured->Background()->LoadFromData(png);
    AddItem(pictured, 17, 19, StringToIWColor("clWebLime"), "Over the picture");

    TKOBWebPlanner* scripted = AddPlanner({680, 220, 300, 150});
    scripted->Header()->Height = 40;
    scripted->Header()->Color = clBtnFace;
    scripted->Header()->ColorTo = clHighlight;
    // If the page ran this caption as a script, the body would go and the planners' colours would
    // be missing from the screenshot; as plain text it falls in the area left out.
    scripted->Header()->Caption = QStringLiteral("<script>document.body.remove()</script>");
    scripted->SideBar()->Color = StringToIWColor("clWebBlack");
    scripted->SideBar()->ColorTo = StringToIWColor("clWebWhite");

    // Every web colour on an item: twelve rows of twelve side by side.
    TKOBWebPlanner* colours = AddPlanner({0, 720, 1210, 24 + 12 * PlannerSlotHeight});
    colours->Display()->DisplayUnit = 60;
    colours->Display()->ActiveStart = 0;
    // The whole division picks the row: items 0 to 11 share 0 to 1 and so stand side by side, and
    // item 25 goes to 2 to 3.
    for (int i = 0; i < int(IWColors.size()); ++i) AddItem(colours, i / 12, i / 12 + 1, IWColors[size_t(i)].Value);

    ExpectTheLayoutEverywhere();
}

} // namespace
