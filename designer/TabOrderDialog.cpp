/*
 * Lets the user reorder the components that have a Tab order in a modal list, then numbers them by
 * their place in it. Up and Down change only a local vector of component pointers, and the list is
 * refilled from it after each move. The components keep their old values until OK, so Cancel has
 * nothing to take back.
 */
#include "designer/TabOrderDialog.h"

#include "host/vcl/Application.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Null also when the property cannot be both read and written, so whatever passes this test can
// have GetOrd and SetOrd called without another check.
const TPropInfo* TabOrderOf(const TComponent* component)
{
    const TPropInfo* prop = component->ClassType()->FindProperty(QStringLiteral("TabOrder"));
    return prop && prop->GetOrd && prop->SetOrd ? prop : nullptr;
}

// The components that have a Tab order, in it; equal places in the form's order.
std::vector<TComponent*> TabbedComponents(const TComponent* root)
{
    std::vector<TComponent*> tabbed;
    for (int i = 0; i < root->ComponentCount(); ++i)
        if (TabOrderOf(root->Components(i))) tabbed.push_back(root->Components(i));
    std::stable_sort(tabbed.begin(), tabbed.end(), [](const TComponent* a, const TComponent* b) {
        return TabOrderOf(a)->GetOrd(*a) < TabOrderOf(b)->GetOrd(*b);
    });
    return tabbed;
}

} // namespace

void EditTabOrder(TDesignDocument& document, QWidget* parent)
{
    std::vector<TComponent*> order = TabbedComponents(document.Root());
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TabOrderDialog"));
    dialog.setWindowTitle(QStringLiteral("Edit Tab Order"));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("TabOrderList"));
    list->setAccessibleName(QStringLiteral("Controls in Tab order"));
    // Clearing the list loses its current row, so the row is given again after each refill; -1,
    // for an empty order, selects nothing.
    const auto show = [&order, list](int current) {
        list->clear();
        for (const TComponent* c : order) list->addItem(QStringLiteral("%1: %2").arg(c->Name(), c->ClassName()));
        list->setCurrentRow(current);
    };
    show(order.empty() ? -1 : 0);
    // The button handlers keep copies of this lambda but share order by reference. That holds
    // because order is declared before the dialog and so outlives it.
    const auto move = [&order, list, show](int by) {
        const int row = list->currentRow();
        // The row is -1 when nothing is selected. Up on the first row or Down on the last would
        // leave the vector, so the click does nothing.
        if (row < 0 || row + by < 0 || row + by >= int(order.size())) return;
        std::swap(order[size_t(row)], order[size_t(row + by)]);
        show(row + by);
    };
    auto* up = new QPushButton(QStringLiteral("&Up"), &dialog);
    up->setObjectName(QStringLiteral("UpButton"));
    auto* down = new QPushButton(QStringLiteral("&Down"), &dialog);
    down->setObjectName(QStringLiteral("DownButton"));
    QObject::connect(up, &QPushButton::clicked, &dialog, [move] { move(-1); });
    QObject::connect(down, &QPushButton::clicked, &dialog, [move] { move(1); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* side = new QVBoxLayout;
    side->addWidget(up);
    side->addWidget(down);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(list);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return;
    Dispatch([&] {
        document.Change([&] {
            // Places become the values, which removes ties and gaps: B 0, A 3, C 3 are stored as
            // 0, 1, 2.
            for (size_t i = 0; i < order.size(); ++i) TabOrderOf(order[i])->SetOrd(*order[i], int32_t(i));
            document.Modified();
        });
    });
}
