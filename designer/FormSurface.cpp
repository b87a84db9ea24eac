#include "designer/FormSurface.h"

#include "host/design/EditorRegistry.h"
#include "host/runtime/KOBWebPlanner.h"
#include "host/vcl/Application.h"
#include "host/vcl/Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QSet>
#include <QPainter>

namespace {
QColor ToQColor(TColor color) { return QColor::fromRgb(TCanvas::ToRgb32(color)); }
constexpr int IconSize = 28;
} // namespace

TFormSurface::TFormSurface(TDesignerSession& session, QWidget* parent) : QWidget(parent), FSession(session)
{
    setMinimumSize(520, 420);
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));
}

QRect TFormSurface::BoundsOf(int index, TComponent* component) const
{
    if (auto* planner = dynamic_cast<TKOBCustomWebPlanner*>(component))
        return QRect(planner->Left + 8, planner->Top + 8, planner->Width, planner->Height);
    return QRect(8 + index * (IconSize + 60), height() - IconSize - 24, IconSize, IconSize);
}

TComponent* TFormSurface::ComponentAt(QPoint at) const
{
    TComponent* root = FSession.Document().Root();
    for (int i = root->ComponentCount() - 1; i >= 0; --i)
        if (BoundsOf(i, root->Components(i)).contains(at)) return root->Components(i);
    return nullptr;
}

void TFormSurface::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    TComponent* root = FSession.Document().Root();
    const std::vector<TPersistent*>& selection = FSession.Inspector().Selection();
    const QSet<const TPersistent*> selected(selection.begin(), selection.end());
    // Only what shows: in the exposed area and not hidden under planners
    // drawn later, which are opaque.
    const QRegion exposed = event->region();
    QRegion covered;
    std::vector<int> shown;
    for (int i = root->ComponentCount() - 1; i >= 0; --i) {
        TComponent* c = root->Components(i);
        const QRect r = BoundsOf(i, c).adjusted(-2, -2, 2, 2);
        if (!exposed.intersects(r) || (QRegion(r) - covered).isEmpty()) continue;
        shown.push_back(i);
        if (dynamic_cast<TKOBCustomWebPlanner*>(c)) covered += BoundsOf(i, c).adjusted(2, 2, -2, -2);
    }
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        const int i = *it;
        TComponent* c = root->Components(i);
        const QRect r = BoundsOf(i, c);
        if (auto* planner = dynamic_cast<TKOBCustomWebPlanner*>(c)) {
            p.fillRect(r, ToQColor(planner->Display()->ColorActive));
            if (!planner->Background()->Empty()) p.drawImage(r, planner->Background()->Image());
            const QRect header(r.left(), r.top(), r.width(), planner->Header()->Height);
            p.fillRect(header, ToQColor(planner->Header()->Color));
            p.setPen(ToQColor(planner->Header()->TextColor));
            p.drawText(header.adjusted(6, 0, 0, 0), Qt::AlignVCenter, planner->Header()->Caption.isEmpty()
                                                                          ? planner->Name()
                                                                          : planner->Header()->Caption);
            const QRect side(r.left(), header.bottom() + 1, planner->SideBar()->Width, r.height() - header.height());
            p.fillRect(side, ToQColor(planner->SideBar()->Color));
            for (int n = 0; n < planner->Items()->Count(); ++n) {
                const TPlannerItem* item = planner->Items()->Items(n);
                const QRect box(side.right() + 8, side.top() + 8 + n * 26, r.width() - side.width() - 16, 22);
                p.fillRect(box, ToQColor(item->Color));
                p.setPen(ToQColor(item->TextColor));
                p.drawText(box.adjusted(4, 0, 0, 0), Qt::AlignVCenter, item->GetDisplayName());
            }
        } else {
            p.fillRect(r, QColor(255, 255, 255));
            p.setPen(QColor(80, 80, 80));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.drawText(QRect(r.left() - 30, r.bottom() + 2, r.width() + 60, 16), Qt::AlignHCenter, c->Name());
        }
        if (selected.contains(c)) {
            p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DashLine));
            p.drawRect(r.adjusted(-2, -2, 1, 1));
        }
    }
}

void TFormSurface::mousePressEvent(QMouseEvent* event)
{
    if (OnSelect) OnSelect(ComponentAt(event->position().toPoint()));
}

void TFormSurface::mouseDoubleClickEvent(QMouseEvent* event)
{
    TComponent* component = ComponentAt(event->position().toPoint());
    if (!component) return;
    Dispatch([&] {
        const std::unique_ptr<TComponentEditor> editor = CreateComponentEditor(component, &FSession.Document());
        const TDesignerSession::TEditorCall call(FSession);
        editor->Edit();
    });
}
