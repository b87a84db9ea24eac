#pragma once
// Small image files of the formats the background picture reads, written
// into a test's temporary directory.

#include <QString>
#include <QTemporaryDir>

class ImageFiles {
public:
    ImageFiles();
    // A width x height picture in "bmp" or "jpg", or the 1x1 "gif".
    QString Write(const QString& name, int width, int height);
    // A file with the name of an image and bytes that are none.
    QString WriteCorrupt(const QString& name);
    QString Path(const QString& name) const { return FDir.filePath(name); }

private:
    QTemporaryDir FDir;
};
