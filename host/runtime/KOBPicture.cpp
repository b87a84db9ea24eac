/*
 * Holds a picture as its decoded image together with the encoded bytes and format name it came
 * from. Files, raw data and form data all end in Load, which decodes first and then replaces the
 * three fields together. For the form, StoredData puts a graphic class name before the bytes and
 * ReadStoredData strips it again, both guided by the same table.
 */
#include "host/runtime/KOBPicture.h"

#include "host/rtl/FileChecks.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

ZYRPLAN_IMPLEMENT_CLASS(TIPicture, TPersistent, nullptr)

namespace {

// A picture is stored in the form as hexadecimal text, twice its size: past
// this the form could no longer be opened.
constexpr qint64 MaxPictureFileSize = qint64(64) << 20;

struct Decoded {
    QImage Image;
    QByteArray Format;
    String Error;
};

// The format is asked for before read(), as the reader's answer afterwards depends on its state.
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
    if (const String problem = FileReadProblem(fileName, MaxPictureFileSize); !problem.isEmpty())
        throw EInvalidGraphic(failure + QStringLiteral(": ") + problem);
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
    // The bytes are kept as they came, so storing a JPEG again costs no quality.
    FData = data;
    FFormat = d.Format;
}

namespace {

// The platform's graphic classes by the formats they hold; bitmaps and JPEG
// images store their size in four bytes before their file's bytes.
struct TGraphicClass {
    const char* Name;
    const char* Format;
    bool SizeFirst;
};
constexpr TGraphicClass GraphicClasses[] = {
    {"TBitmap", "bmp", true}, {"TJPEGImage", "jpeg", true}, {"TGIFImage", "gif", false}, {"TPngImage", "png", false}};

// Null means no class holds the format; "jpg" counts as "jpeg".
const TGraphicClass* GraphicOfFormat(const QByteArray& format)
{
    for (const TGraphicClass& g : GraphicClasses)
        if (format == g.Format || (format == "jpg" && QByteArray(g.Format) == "jpeg")) return &g;
    return nullptr;
}

} // namespace

void TIPicture::DefineProperties(TFiler& filer)
{
    filer.DefineBinaryProperty(
        QStringLiteral("Data"), [this](const QByteArray& stored) { ReadStoredData(stored); },
        [this] { return StoredData(); }, !Empty());
}

// Layout: one byte for the name's length, the name, for some classes a four-byte size, then the
// picture. A 300-byte bitmap gives 7, "TBitmap", 2C 01 00 00 and its bytes, 312 in all.
QByteArray TIPicture::StoredData() const
{
    const TGraphicClass* graphic = GraphicOfFormat(FFormat);
    // A format without a class of its own is stored as the portable one.
    const QByteArray name = graphic ? graphic->Name : "TPngImage";
    QByteArray bytes = FData;
    if (!graphic) {
        // The buffer writes straight into bytes, so save() replaces the original encoding with
        // PNG.
        QBuffer buffer(&bytes);
        bytes.clear();
        buffer.open(QIODevice::WriteOnly);
        FImage.save(&buffer, "png");
    }
    QByteArray stored(1, char(name.size()));
    stored += name;
    if (graphic && graphic->SizeFirst) {
        const auto size = uint32_t(bytes.size());
        // Lowest byte first, whatever the machine's byte order, as ReadStoredData expects.
        for (int shift = 0; shift < 32; shift += 8) stored += char((size >> shift) & 0xFF);
    }
    return stored + bytes;
}

void TIPicture::ReadStoredData(const QByteArray& stored)
{
    // Through uchar, since a plain char could make lengths above 127 negative.
    const int nameLength = stored.isEmpty() ? 0 : uchar(stored[0]);
    if (nameLength == 0 || stored.size() < 1 + nameLength) throw EReadError(QStringLiteral("Invalid picture data"));
    const QByteArray name = stored.mid(1, nameLength);
    const TGraphicClass* graphic = nullptr;
    for (const TGraphicClass& g : GraphicClasses)
        if (name == g.Name) graphic = &g;
    if (!graphic) throw EReadError(QStringLiteral("Unknown picture class %1").arg(QString::fromLatin1(name)));
    QByteArray bytes = stored.mid(1 + nameLength);
    if (graphic->SizeFirst) {
        uint32_t size = 0;
        // Stops early on a short array; the next test then refuses it.
        for (int i = 0; i < 4 && i < bytes.size(); ++i) size |= uint32_t(uchar(bytes[i])) << (8 * i);
        if (bytes.size() < 4 || size != uint32_t(bytes.size() - 4)) throw EReadError(QStringLiteral("Invalid picture data"));
        bytes.remove(0, 4);
    }
    // Load finds the format from the bytes themselves; the class name only decided whether a size
    // was to be removed.
    Load(bytes, QStringLiteral("Invalid picture data"));
}

void TIPicture::Assign(const TPersistent* source)
{
    // Null empties the picture.
    if (!source) {
        FImage = QImage();
        FData.clear();
        FFormat.clear();
        return;
    }
    // Copies without decoding again, since the other picture's three fields already agree.
    if (const auto* other = dynamic_cast<const TIPicture*>(source)) {
        FImage = other->FImage;
        FData = other->FData;
        FFormat = other->FFormat;
        return;
    }
    TPersistent::Assign(source);
}
