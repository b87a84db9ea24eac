#include "host/runtime/KOBPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

ZYRPLAN_IMPLEMENT_CLASS(TIPicture, TPersistent, nullptr)

namespace {

struct Decoded {
    QImage Image;
    QByteArray Format;
    String Error;
};

Decoded Decode(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    Decoded d;
    d.Format = reader.format();
    if (!reader.read(&d.Image)) d.Error = reader.errorString();
    return d;
}

} // namespace

void TIPicture::LoadFromFile(const String& fileName)
{
    const String failure = QStringLiteral("Cannot load picture from '%1'").arg(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw EInvalidGraphic(failure + QStringLiteral(": ") + file.errorString());
    Load(file.readAll(), failure);
}

void TIPicture::LoadFromData(const QByteArray& data) { Load(data, QStringLiteral("Cannot read picture data")); }

void TIPicture::Load(const QByteArray& data, const String& failure)
{
    // Decoded aside and taken over only when whole: a failed load keeps the old picture.
    Decoded d = Decode(data);
    if (d.Image.isNull()) throw EInvalidGraphic(failure + QStringLiteral(": ") + d.Error);
    FImage = std::move(d.Image);
    FData = data;
    FFormat = d.Format;
}

void TIPicture::Assign(const TPersistent* source)
{
    if (!source) {
        FImage = QImage();
        FData.clear();
        FFormat.clear();
        return;
    }
    if (const auto* other = dynamic_cast<const TIPicture*>(source)) {
        FImage = other->FImage;
        FData = other->FData;
        FFormat = other->FFormat;
        return;
    }
    TPersistent::Assign(source);
}
