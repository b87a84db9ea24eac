#include "host/runtime/KOBPicture.h"

#include "tests/support/ImageFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(TIPicture, LoadsEachFormatOfTheDialog)
{
    ImageFiles files;
    for (const char* name : {"a.bmp", "a.jpg", "a.jpeg", "a.gif"}) {
        TIPicture picture;
        EXPECT_TRUE(picture.Empty());
        picture.LoadFromFile(files.Write(name, 7, 5));
        EXPECT_FALSE(picture.Empty()) << name;
        EXPECT_FALSE(picture.Data().isEmpty());
    }
}

TEST(TIPicture, AFailedLoadNamesTheFileAndKeepsThePicture)
{
    ImageFiles files;
    TIPicture picture;
    picture.LoadFromFile(files.Write("good.bmp", 7, 5));
    for (const QString& bad : {files.WriteCorrupt("bad.bmp"), files.Path("missing.jpg")}) {
        try {
            picture.LoadFromFile(bad);
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const EInvalidGraphic& e) {
            EXPECT_TRUE(e.Message().contains(bad)) << e.Message().toStdString();
        }
        EXPECT_EQ(picture.Image().size(), QSize(7, 5));
    }
}

TEST(TIPicture, AssignFromNothingEmptiesAndFromAPictureCopies)
{
    ImageFiles files;
    TIPicture source, copy;
    source.LoadFromFile(files.Write("p.bmp", 3, 4));
    copy.Assign(&source);
    EXPECT_EQ(copy.Image().size(), QSize(3, 4));
    EXPECT_EQ(copy.Data(), source.Data());
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_TRUE(copy.Data().isEmpty());
    EXPECT_FALSE(source.Empty());
}

} // namespace
