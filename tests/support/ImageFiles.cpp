/*
 * Writes the test images into the temporary directory: bitmaps and JPEGs are drawn and saved by
 * Qt, while GIFs and corrupt files are written as raw bytes. The files live as long as the
 * ImageFiles object.
 */
#include "tests/support/ImageFiles.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// Qt reads GIF but does not write it: the smallest GIF89a, one white pixel.
const unsigned char OnePixelGif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF,
                                     0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};

// Returns void because ASSERT_TRUE needs it. A failed open ends only this helper, so the caller
// still returns the path.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}
} // namespace

ImageFiles::ImageFiles() { EXPECT_TRUE(FDir.isValid()); }

QString ImageFiles::Write(const QString& name, int width, int height)
{
    const QString path = Path(name);
    // The comparison is case-sensitive, so only a lower-case suffix takes this branch.
    if (name.endsWith(QLatin1String(".gif"))) {
        WriteBytes(path, QByteArray(reinterpret_cast<const char*>(OnePixelGif), sizeof OnePixelGif));
        return path;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    // Qt picks the format from the suffix.
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
}

QString ImageFiles::WriteCorrupt(const QString& name)
{
    const QString path = Path(name);
    // Starts with the bitmap signature, but no valid header follows.
    WriteBytes(path, QByteArray("BM this is not a bitmap at all"));
    return path;
}
