#pragma once
// The planner's picture: an image loaded from a file, kept with the file's
// bytes so that it can be stored with the form.

#include "host/vcl/Components.h"

#include <QByteArray>
#include <QImage>

ZYRPLAN_DECLARE_EXCEPTION(EInvalidGraphic, Exception);

class TIPicture : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TIPicture)

public:
    bool Empty() const { return FImage.isNull(); }
    const QImage& Image() const { return FImage; }
    // The encoded bytes as read, and their format ("jpeg", "gif", "bmp", ...).
    const QByteArray& Data() const { return FData; }
    const QByteArray& Format() const { return FFormat; }

    // Raises EInvalidGraphic naming the file when it cannot be read or
    // decoded; the picture then stays as it was.
    void LoadFromFile(const String& fileName);
    // Raises EInvalidGraphic when the bytes are no image; the picture stays.
    void LoadFromData(const QByteArray& data);
    // No source empties the picture; another picture is copied.
    void Assign(const TPersistent* source) override;
    // Stored as "Data": the graphic class's name, then the file's bytes, as
    // the platform stores pictures; an empty picture stores nothing.
    void DefineProperties(TFiler& filer) override;

private:
    void Load(const QByteArray& data, const String& failure);
    QByteArray StoredData() const;
    void ReadStoredData(const QByteArray& stored);

    QImage FImage;
    QByteArray FData;
    QByteArray FFormat;
};
