/*
 * Publishes the fixture's fields by name, which is how BindEditor looks them up through
 * FindProperty.
 */
#include "tests/support/TestComponents.h"

#include "host/vcl/Published.h"

namespace {
void PublishTestColorComponent(TMetaClass& meta)
{
    meta.Publish(PublishedOrd("Color", TypeInfoTIWColor(), &TTestColorComponent::Color));
    meta.Publish(PublishedOrd("FontColor", TypeInfoTIWColor(), &TTestColorComponent::FontColor));
    // Typed as TColor, unlike the two above, so editors registered for TIWColor can be told apart.
    meta.Publish(PublishedOrd("HostColor", TypeInfoTColor(), &TTestColorComponent::HostColor));
    meta.Publish(PublishedOrd("Count", TypeInfoInteger(), &TTestColorComponent::Count));
    meta.Publish(PublishedStr("Caption", &TTestColorComponent::Caption));
}
} // namespace

// The child class passes no publishing function of its own.
ZYRPLAN_IMPLEMENT_CLASS(TTestColorComponent, TComponent, &PublishTestColorComponent)
ZYRPLAN_IMPLEMENT_CLASS(TTestColorComponentChild, TTestColorComponent, nullptr)
