#pragma once
// The colour dialog under the offscreen platform, shown on its custom page,
// with an exact picture of what its picker field must look like.

#include "colour/IWZYRPLANColorModel.h"
#include "colour/IWZYRPLANDsnColorDialog.h"
#include "host/vcl/Application.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using IWZYRPLANDsnColorDialog::TIWZYRPLANColorForm;

// The field as the per-pixel computation gives it, in its white frame, with
// one inverted cross centred at (x, y) when x is not -1.
inline QImage ExpectedPicker(int crossX, int crossY)
{
    using namespace IWZYRPLANColorModel;
    QImage image(HueRange + 2, SatRange + 2, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    for (int n = 0; n < SatRange; ++n)
        for (int i = 0; i < HueRange; ++i)
            image.setPixel(i + 1, SatRange - n,
                           TCanvas::ToRgb32(HSBtoRGB((long double)i / HueRange, (long double)n / SatRange, 0.75L)));
    const auto invert = [&image](int x, int y) {
        if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) image.setPixel(x, y, image.pixel(x, y) ^ 0xFFFFFF);
    };
    if (crossX != -1) {
        for (int y = crossY - 10; y < crossY + 10; ++y) invert(crossX, y);
        for (int x = crossX - 10; x < crossX + 10; ++x) invert(x, crossY);
    }
    return image;
}

struct ColorDialog : ::testing::Test {
    ColorDialog() { Application->OnException = [this](const String& m) { Errors.push_back(m); }; }
    ~ColorDialog() override
    {
        Application->OnException = nullptr;
        ClearModalScripts();
    }
    void Open(TStringList* custom = nullptr)
    {
        Form = NewForm<TIWZYRPLANColorForm>(Application, custom);
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
        QApplication::processEvents();
    }
    const QImage& Picker() const { return Form->PaintBoxColor->Picture(); }
    QStringList Channels() const
    {
        return {Form->EditHue->Text(), Form->EditSat->Text(), Form->EditBright->Text(),
                Form->editRed->Text(), Form->editGreen->Text(), Form->editBlue->Text()};
    }
    TColor Swatch() const { return Form->PaintBoxPickedColor->Canvas()->Pixels(0, 0); }
    TColor Preview() const { return Form->PaintBoxSelection->Canvas()->Pixels(0, 0); }
    // A left press at a point of the picker, as the user makes it.
    void PressPicker(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(Form->PaintBoxColor->Handle(), button, {}, QPoint(x, y));
        QTest::mouseRelease(Form->PaintBoxColor->Handle(), button, {}, QPoint(x, y));
    }
    TOwned<TIWZYRPLANColorForm> Form;
    std::vector<String> Errors;
};
