/*
 * Checks loading and copying of pictures. Test images are written through ImageFiles, loaded, and
 * judged by their size and kept data. A load that fails must raise an error that names the file
 * and must leave the earlier picture in place.
 */
#include "host/runtime/KOBPicture.h"

#include "tests/support/ImageFiles.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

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

TEST(TIPicture, AFailedLoadNamesTheFileAndItsFaultAndKeepsThePicture)
{
    ImageFiles files;
    TIPicture picture;
    picture.LoadFromFile(files.Write("good.bmp", 7, 5));
    // Opening a pipe that has no writer can block forever, so the loader has to look at the kind
    // of file before it reads.
    const QString pipe = files.Path("pipe.bmp");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QFile huge(files.Path("huge.bmp"));
    // Setting the length is enough to pass the limit, 65 MB against 64, without writing that much
    // data.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(65) << 20));
    huge.close();
    const std::pair<QString, const char*> cases[] = {
        {files.WriteCorrupt("bad.bmp"), ""},
        {files.Path("missing.jpg"), "the file does not exist"},
        {pipe, "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {files.Path(""), "it is not a regular file"},
        {huge.fileName(), "the file is larger than 64 MB"},
    };
    for (const auto& [bad, reason] : cases) {
        try {
            picture.LoadFromFile(bad);
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const EInvalidGraphic& e) {
            EXPECT_TRUE(e.Message().contains(bad) && e.Message().contains(reason)) << e.Message().toStdString();
        }
        // Checked after every failure, so the good picture has to survive all of them in turn.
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
    // Emptying the copy leaves its source untouched.
    EXPECT_FALSE(source.Empty());
}

} // namespace
