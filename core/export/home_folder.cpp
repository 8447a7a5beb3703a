/*
 * Swaps the prefix by plain text joining, so "~" alone and "~user/x" come back as typed.
 */
#include "core/export/home_folder.h"

namespace kalvenrum {

QString ExpandHomeFolder(const QString& name, const QString& homeFolder) {
    if (!name.startsWith(QLatin1String("~/")) || homeFolder.isEmpty()) return name;
    QString home = homeFolder;
    if (!home.endsWith(u'/')) home += u'/';
    return home + name.mid(2);
}

}  // namespace kalvenrum
