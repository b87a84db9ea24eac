/*
 * Swaps a dialog face that is not installed for the family of the system's general font; other
 * names come back unchanged.
 */
#include "host/vcl/FontFaces.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

namespace {

bool IsDialogFace(const QString& name)
{
    for (const char16_t* face : {u"MS Sans Serif", u"MS Shell Dlg", u"MS Shell Dlg 2"})
        if (name.compare(QStringView(face), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Whether the system has a family, asked once per name until fonts are
// added or removed.
bool IsInstalled(const QString& name)
{
    static QHash<QString, bool> installed;
    static const QMetaObject::Connection forget =
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { installed.clear(); });
    // Folded, so that "ms sans serif" and "MS Sans Serif" share one entry, as the search below
    // ignores case too.
    const QString key = name.toCaseFolded();
    const auto found = installed.constFind(key);
    if (found != installed.cend()) return *found;
    return *installed.insert(key, QFontDatabase::families().contains(name, Qt::CaseInsensitive));
}

} // namespace

QString DrawnFamily(const QString& name)
{
    // The face is tested first, so other names never cost a look at the font list.
    if (!IsDialogFace(name) || IsInstalled(name)) return name;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}
