// The surface finds what lies in an area through its index: the index gives
// exactly what a look at every component gives, through moves, resizes,
// deletes, reordering and undo, and a surface painted a tile at a time
// shows what it shows painted whole.

#include "designer/DesignRoot.h"
#include "designer/Document.h"
#include "designer/FormSurface.h"
#include "designer/Placement.h"
#include "designer/SpatialIndex.h"
#include "host/runtime/KOBWebPlanner.h"

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// This is the plain answer the index is measured against. It goes by rising index, so its result
// can be compared with Meeting element by element.
std::vector<int> Scanned(const TComponent& root, const QRect& area)
{
    std::vector<int> found;
    for (int i = 0; i < root.ComponentCount(); ++i)
        if (DesignBounds(root.Components(i), i).intersects(area)) found.push_back(i);
    return found;
}

// An icon may draw this far outside its bounds: 28 to each side, nothing above and 18 below.
// Bounds at (100, 50) of 20 by 20 thus become (72, 50) of 76 by 38.
const QMargins IconReach(28, 0, 28, 18);

// The components some of whose drawing in the area no later planner covers.
std::vector<int> Visible(const TComponent& root, const QRect& area)
{
    // The walk goes from the topmost component down, so `covered` already holds each later planner
    // when a component is judged. Inserting at the front keeps the result in rising order.
    std::vector<int> visible;
    QRegion covered;
    for (int i = root.ComponentCount() - 1; i >= 0; --i) {
        const TComponent* c = root.Components(i);
        const QRect bounds = DesignBounds(c, i);
        const QRect drawing = IsVisual(c) ? bounds : bounds.marginsAdded(IconReach);
        if (!(QRegion(drawing & area) - covered).isEmpty()) visible.insert(visible.begin(), i);
        // Only planners hide what lies under them. Of two planners with the same bounds the lower
        // one is not visible, while an icon hides nothing.
        if (dynamic_cast<const TKOBCustomWebPlanner*>(c)) covered += bounds;
    }
    return visible;
}

struct SpatialIndexFixture : ::testing::Test {
    SpatialIndexFixture() { RegisterDesignClasses(); }
    // Planners and icons, at random within the extent or past its corner;
    // some planners stacked exactly on an earlier one.
    void Generate(int count, int extent)
    {
        Extent = extent;
        Document.Change([&] {
            std::vector<QRect> planners;
            for (int i = 0; i < count; ++i) {
                // Every third component is an icon: 300 give 100 icons and 200 planners. The icons
                // at multiples of 6, 50 of them, get no bounds of their own.
                TComponent* c = i % 3 ? static_cast<TComponent*>(new TKOBWebPlanner(Document.Root()))
                                      : new TKOBDBItemSource(Document.Root());
                c->SetName(QStringLiteral("C%1").arg(i));
                // Some icons keep their slot along the bottom.
                if (i % 6 == 0) continue;
                // The test for an empty list comes before any pick from it. About one planner in
                // three then repeats an earlier rectangle exactly, where only the order decides
                // which is on top.
                const bool stacked = i % 3 && !planners.empty() && Random.bounded(3) == 0;
                const QRect r = stacked ? planners[size_t(Random.bounded(int(planners.size())))] : RandomRect();
                SetDesignBounds(c, r);
                if (i % 3) planners.push_back(r);
            }
            Document.Modified();
        });
    }
    QRect RandomRect()
    {
        // About a third of the rectangles may reach nearly half the extent, up to 749 for 1500,
        // and the others stay below 200. The upper limit is exclusive and the lower is 1, so none
        // is empty.
        const int size = Random.bounded(3) == 0 ? Extent / 2 : 200;
        return QRect(Random.bounded(-500, Extent), Random.bounded(-500, Extent), Random.bounded(1, size),
                     Random.bounded(1, size));
    }
    TComponent* AnyComponent()
    {
        // This needs a root that has components. The 40 rounds delete at most 16 of the 300, so
        // they never run out.
        return Document.Root()->Components(Random.bounded(Document.Root()->ComponentCount()));
    }
    void ExpectSameAsAScan()
    {
        // The index has to catch up with the document before it is asked anything; the checks
        // below compare it with the components as they are now.
        Index.Refresh(*Document.Root());
        const TComponent& root = *Document.Root();
        for (int q = 0; q < 30; ++q) {
            // The first area takes in the whole form, and the others are random and may miss
            // everything.
            const QRect area = q == 0 ? QRect(-100000, -100000, 200000, 200000) : RandomRect();
            ASSERT_EQ(Index.Meeting(area), Scanned(root, area)) << q;
            // What shows is among what it offers to paint, which all meets the area.
            const std::vector<int> showing = Index.Showing(area);
            // Showing may offer more than is visible but must not leave anything out. The binary
            // search relies on the rising order that is asserted just below.
            for (int i : Visible(root, area))
                ASSERT_TRUE(std::binary_search(showing.begin(), showing.end(), i)) << q << ": " << i;
            for (int i : showing) ASSERT_TRUE(DesignBounds(root.Components(i), i).marginsAdded(IconReach).intersects(area));
            ASSERT_TRUE(std::is_sorted(showing.begin(), showing.end()));
            const QPoint point = area.center();
            // An area of one pixel makes the scan a hit test. Later components lie on top, so the
            // last one found is the topmost, and -1 stands for none.
            const std::vector<int> under = Scanned(root, QRect(point, QSize(1, 1)));
            ASSERT_EQ(Index.TopmostAt(point), under.empty() ? -1 : under.back());
        }
        for (int i = 0; i < root.ComponentCount(); ++i) ASSERT_EQ(Index.IndexOf(root.Components(i)), i);
    }

    // The fixed seed lets a failing run be repeated.
    QRandomGenerator Random{20261223};
    int Extent = 0;
    TDesignDocument Document;
    TSpatialIndex Index{IconReach};
};

TEST_F(SpatialIndexFixture, FindsWhatAScanFindsThroughEveryKindOfChange)
{
    Generate(300, 1500);
    ExpectSameAsAScan();
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        switch (round % 5) {
        // Both picks may be the same component, so a list that names one twice is tried here and
        // in the deletion too.
        case 0: Document.SetBounds({{AnyComponent(), RandomRect()}, {AnyComponent(), RandomRect()}}); break;
        case 1: {
            TComponent* c = AnyComponent();
            QRect r = DesignBounds(c, c->ComponentIndex());
            // The component grows only to the right and downwards, by up to 3999 in width, which
            // takes it far past the extent used for the others.
            Document.SetBounds({{c, r.adjusted(0, 0, Random.bounded(4000), Random.bounded(400))}});
            break;
        }
        case 2: Document.DeleteComponents({AnyComponent(), AnyComponent()}); break;
        case 3: Document.BringToFront({AnyComponent()}); break;
        case 4: Document.Undo(); break;
        }
        ExpectSameAsAScan();
    }
    while (Document.CanUndo()) Document.Undo();
    ExpectSameAsAScan();
    // A new form is indexed anew.
    Document.New();
    ExpectSameAsAScan();
}

QImage Painted(TFormSurface& surface, int tile)
{
    QImage image(surface.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels. Filling it gives those that no painting reaches the
    // same value in both images.
    image.fill(Qt::black);
    // Tiles at the right and bottom may hang over the edge: a width of 200 with tiles of 97 starts
    // them at 0, 97 and 194.
    for (int y = 0; y < surface.height(); y += tile)
        for (int x = 0; x < surface.width(); x += tile) {
            const QRect part(x, y, tile, tile);
            surface.render(&image, part.topLeft(), QRegion(part));
        }
    return image;
}

TEST_F(SpatialIndexFixture, TheSurfacePaintedInTilesShowsWhatItShowsPaintedWhole)
{
    Generate(200, 1100);
    TDesignerSession session{QString()};
    for (const bool demo : {true, false}) {
        SCOPED_TRACE(demo ? "demo" : "generated");
        if (demo) {
            session.Document().Open(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.dfm"));
        } else {
            // The generated form is handed over as text, since the surface works on the session's
            // document and not on the fixture's.
            session.Document().Recover(Document.StateText(), QString());
        }
        TFormSurface surface(session);
        surface.FitToForm();
        ASSERT_GT(surface.width() * surface.height(), 0);
        // A tile as large as the longer side makes both loops run once, which paints the surface
        // whole.
        const QImage whole = Painted(surface, std::max(surface.width(), surface.height()));
        EXPECT_EQ(Painted(surface, 97), whole);
    }
}

} // namespace
