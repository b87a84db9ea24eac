#pragma once
// The family a form's font is drawn in. Windows draws the faces its dialogs
// name ('MS Sans Serif', 'MS Shell Dlg', 'MS Shell Dlg 2') in its dialog
// font when they are not installed; so does the platform, in the system's.
// fontconfig would send them to the same sans serif, but only after sorting
// every installed font on the first use of each name. Any other family is
// drawn as named, and what the system lacks is fontconfig's to choose.

#include <QString>

QString DrawnFamily(const QString& name);
