/*
 * Registers the planner classes' properties with the host's metaclasses and manages the life of
 * the planner's parts. The Publish functions pair property names with member pointers, and the
 * class macros further down hand each function to its class. Plain values are published as fields,
 * parts through a getter alone, and the item source through a getter and a setter. The constructor
 * makes the parts, which the planner owns until it is destroyed; the item source is a separate
 * component that it merely points to.
 */
#include "host/runtime/KOBWebPlanner.h"

#include "host/vcl/Published.h"

namespace {

// C is deduced from the member pointer, so a caller gives just the property's name and its field.
// The type information added here is what marks the field as a colour.
template <class C> void PublishColor(TMetaClass& meta, const char* name, TIWColor C::*field)
{
    meta.Publish(PublishedOrd(name, TypeInfoTIWColor(), field));
}

template <class C> void PublishInteger(TMetaClass& meta, const char* name, int32_t C::*field)
{
    meta.Publish(PublishedOrd(name, TypeInfoInteger(), field));
}

void PublishItem(TMetaClass& meta)
{
    using C = TPlannerItem;
    // The quoted names are what the property system knows; they are not tied to the C++
    // identifiers, so renaming a field leaves its published name as it was, and the two must be
    // kept in step by hand.
    meta.Publish(PublishedStr("Caption", &C::Caption));
    meta.Publish(PublishedStr("Notes", &C::Notes));
    PublishInteger(meta, "StartTime", &C::StartTime);
    PublishInteger(meta, "EndTime", &C::EndTime);
    PublishColor(meta, "Color", &C::Color);
    PublishColor(meta, "SelectColor", &C::SelectColor);
    PublishColor(meta, "TextColor", &C::TextColor);
}

void PublishBands(TMetaClass& meta)
{
    using C = TBands;
    PublishInteger(meta, "Interval", &C::Interval);
    PublishColor(meta, "ActivePrimary", &C::ActivePrimary);
    PublishColor(meta, "ActiveSecondary", &C::ActiveSecondary);
    PublishColor(meta, "NonActivePrimary", &C::NonActivePrimary);
    PublishColor(meta, "NonActiveSecondary", &C::NonActiveSecondary);
}

void PublishHeader(TMetaClass& meta)
{
    using C = TPlannerHeader;
    meta.Publish(PublishedStr("Caption", &C::Caption));
    PublishInteger(meta, "Height", &C::Height);
    PublishColor(meta, "Color", &C::Color);
    PublishColor(meta, "ColorTo", &C::ColorTo);
    PublishColor(meta, "TextColor", &C::TextColor);
}

void PublishDisplay(TMetaClass& meta)
{
    using C = TPlannerDisplay;
    PublishInteger(meta, "ActiveStart", &C::ActiveStart);
    PublishInteger(meta, "ActiveEnd", &C::ActiveEnd);
    PublishInteger(meta, "DisplayUnit", &C::DisplayUnit);
    PublishColor(meta, "ColorActive", &C::ColorActive);
    PublishColor(meta, "ColorNonActive", &C::ColorNonActive);
    PublishColor(meta, "ColorCurrent", &C::ColorCurrent);
}

void PublishSideBar(TMetaClass& meta)
{
    using C = TPlannerSideBar;
    PublishInteger(meta, "Width", &C::Width);
    PublishColor(meta, "Color", &C::Color);
    PublishColor(meta, "ColorTo", &C::ColorTo);
    PublishColor(meta, "TextColor", &C::TextColor);
}

void PublishPopupEdit(TMetaClass& meta)
{
    using C = TPopupEdit;
    PublishInteger(meta, "Width", &C::Width);
    PublishInteger(meta, "Height", &C::Height);
    PublishColor(meta, "Color", &C::Color);
    PublishColor(meta, "BorderColor", &C::BorderColor);
    PublishColor(meta, "TextColor", &C::TextColor);
}

void PublishPositions(TMetaClass& meta)
{
    using C = TPositionProp;
    PublishInteger(meta, "Width", &C::Width);
    PublishColor(meta, "Color", &C::Color);
    PublishColor(meta, "ActiveColor", &C::ActiveColor);
}

void PublishPlanner(TMetaClass& meta)
{
    using C = TKOBCustomWebPlanner;
    PublishInteger(meta, "Left", &C::Left);
    PublishInteger(meta, "Top", &C::Top);
    PublishInteger(meta, "Width", &C::Width);
    PublishInteger(meta, "Height", &C::Height);
    PublishInteger(meta, "TabOrder", &C::TabOrder);
    // The parts are published without a setter: a property can be reached inside a part, but the
    // part object itself cannot be exchanged, so the planner's unique_ptr stays its owner.
    meta.Publish(PublishedObj("Background", &C::Background));
    meta.Publish(PublishedObj("Bands", &C::Bands));
    meta.Publish(PublishedObj("Display", &C::Display));
    meta.Publish(PublishedObj("Header", &C::Header));
    // This reference goes through SetItemSource and not straight to the field, so a source set by
    // way of the property takes the same path as one set from code.
    meta.Publish(PublishedRef("ItemSource", &C::ItemSource, &C::SetItemSource));
    meta.Publish(PublishedObj("Items", &C::Items));
    meta.Publish(PublishedObj("PopupEdit", &C::PopupEdit));
    meta.Publish(PublishedObj("Positions", &C::Positions));
    meta.Publish(PublishedObj("SideBar", &C::SideBar));
}

} // namespace

// These lines must follow the Publish functions they name. A class given nullptr has no published
// properties of its own to register.
ZYRPLAN_IMPLEMENT_CLASS(TPlannerItem, TCollectionItem, &PublishItem)
ZYRPLAN_IMPLEMENT_CLASS(TPlannerItems, TCollection, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TBands, TPersistent, &PublishBands)
ZYRPLAN_IMPLEMENT_CLASS(TPlannerHeader, TPersistent, &PublishHeader)
ZYRPLAN_IMPLEMENT_CLASS(TPlannerDisplay, TPersistent, &PublishDisplay)
ZYRPLAN_IMPLEMENT_CLASS(TPlannerSideBar, TPersistent, &PublishSideBar)
ZYRPLAN_IMPLEMENT_CLASS(TPopupEdit, TPersistent, &PublishPopupEdit)
ZYRPLAN_IMPLEMENT_CLASS(TPositionProp, TPersistent, &PublishPositions)
ZYRPLAN_IMPLEMENT_CLASS(TKOBCustomWebPlanner, TComponent, &PublishPlanner)
ZYRPLAN_IMPLEMENT_CLASS(TKOBWebPlanner, TKOBCustomWebPlanner, nullptr)

String TPlannerItem::GetDisplayName() const
{
    // An item captioned "Lunch" is listed as "Lunch"; one without a caption falls back to the name
    // the collection item base gives it.
    return Caption.isEmpty() ? TCollectionItem::GetDisplayName() : Caption;
}

// The parts exist as soon as the constructor ends, so their accessors need no null check. The item
// collection receives the planner while that is still being built.
TKOBCustomWebPlanner::TKOBCustomWebPlanner(TComponent* owner)
    : TComponent(owner), FItems(std::make_unique<TPlannerItems>(this)), FBands(std::make_unique<TBands>()),
      FHeader(std::make_unique<TPlannerHeader>()), FDisplay(std::make_unique<TPlannerDisplay>()),
      FSideBar(std::make_unique<TPlannerSideBar>()), FPopupEdit(std::make_unique<TPopupEdit>()),
      FPositions(std::make_unique<TPositionProp>()), FBackground(std::make_unique<TIPicture>())
{
}

// The unique_ptr members free the parts before the TComponent base is destroyed. The item source
// is left alone.
TKOBCustomWebPlanner::~TKOBCustomWebPlanner() = default;

// Null is the field's state when there is no source.
void TKOBCustomWebPlanner::SetItemSource(TKOBDBItemSource* source)
{
    SetReference(FItemSource, source);
}

// A source may be destroyed before the planner, and a raw pointer would not notice; this call is
// where the field can be matched against the component concerned.
void TKOBCustomWebPlanner::Notification(TComponent* component, TOperation operation)
{
    ForgetReference(FItemSource, component, operation);
}
