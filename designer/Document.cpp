#include "designer/Document.h"

#include "designer/DesignRoot.h"
#include "host/data/SQLiteDataSet.h"
#include "host/vcl/Collections.h"
#include "host/vcl/FormReader.h"
#include "host/vcl/FormWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

TDesignDocument::TDesignDocument() { New(); }

TDesignDocument::~TDesignDocument() = default;

void TDesignDocument::Replace(TOwned<TComponent> root, const String& fileName)
{
    // Whoever shows the old form lets go of it before it is freed.
    TOwned<TComponent> old = std::move(FRoot);
    FRoot = std::move(root);
    FFileName = fileName;
    FModified = false;
    if (OnFormReplaced) OnFormReplaced();
}

void TDesignDocument::New()
{
    TOwned<TComponent> root(new TIWAppForm(nullptr));
    root->SetName(QStringLiteral("IWForm1"));
    Replace(std::move(root), String());
}

void TDesignDocument::Open(const String& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    TOwned<TComponent> root = ReadRootComponent(file.readAll(), fileName);
    // Database files named relative to the form are found next to it.
    for (int i = 0; i < root->ComponentCount(); ++i)
        if (auto* dataSet = dynamic_cast<TSQLiteDataSet*>(root->Components(i)))
            dataSet->BaseDirectory = QFileInfo(fileName).absolutePath();
    Replace(std::move(root), fileName);
}

void TDesignDocument::Save(const String& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(QStringLiteral("Cannot save %1: %2").arg(fileName, file.errorString()));
    file.write(WriteComponent(FRoot.get()));
    if (!file.commit()) throw EWriteError(QStringLiteral("Cannot save %1: %2").arg(fileName, file.errorString()));
    FFileName = fileName;
    FModified = false;
    if (OnModified) OnModified();
}

void TDesignDocument::Modified()
{
    FModified = true;
    if (OnModified) OnModified();
}

void TDesignDocument::SelectComponent(TPersistent* instance)
{
    if (OnSelect) OnSelect(instance);
}

void ForEachPart(TObject* object, const String& path, const std::function<void(const String&, TObject*)>& visit)
{
    for (const TPropInfo* prop : object->ClassType()->Properties()) {
        if (prop->PropType->Kind != TTypeKind::tkClass || !prop->GetObj || prop->SetObj) continue;
        TObject* part = prop->GetObj(*object);
        if (!part) continue;
        const String partPath = path + QLatin1Char('.') + prop->Name;
        visit(partPath, part);
        if (auto* collection = dynamic_cast<TCollection*>(part)) {
            for (int i = 0; i < collection->Count(); ++i) {
                const String itemPath = QStringLiteral("%1[%2]").arg(partPath).arg(i);
                visit(itemPath, collection->Items(i));
                ForEachPart(collection->Items(i), itemPath, visit);
            }
        } else {
            ForEachPart(part, partPath, visit);
        }
    }
}

QStringList TDesignDocument::Outline() const
{
    QStringList lines;
    const auto add = [&lines](const String& path, TObject* object) { lines << path + QStringLiteral(": ") + object->ClassName(); };
    add(FRoot->Name(), FRoot.get());
    for (int i = 0; i < FRoot->ComponentCount(); ++i) {
        TComponent* c = FRoot->Components(i);
        add(c->Name(), c);
        ForEachPart(c, c->Name(), add);
    }
    return lines;
}

TPersistent* TDesignDocument::Find(const String& path) const
{
    static const QRegularExpression segment(QStringLiteral("^(\\w+)(?:\\[(\\d+)\\])?$"));
    const QStringList parts = path.split(QLatin1Char('.'));
    TObject* current = nullptr;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QRegularExpressionMatch m = segment.match(parts[i]);
        if (!m.hasMatch()) return nullptr;
        const String name = m.captured(1);
        if (i == 0) {
            current = SameText(FRoot->Name(), name) ? FRoot.get() : FRoot->FindComponent(name);
        } else {
            const TPropInfo* prop = current->ClassType()->FindProperty(name);
            current = prop && prop->GetObj && !prop->SetObj ? prop->GetObj(*current) : nullptr;
        }
        if (current && m.hasCaptured(2)) {
            auto* collection = dynamic_cast<TCollection*>(current);
            const int index = m.captured(2).toInt();
            current = collection && index < collection->Count() ? collection->Items(index) : nullptr;
        }
        if (!current) return nullptr;
    }
    return dynamic_cast<TPersistent*>(current);
}
