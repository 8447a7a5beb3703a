// The user's folders, where an installed copy of the program keeps its files.
#pragma once

#include <QString>

namespace kalvenrum {

// The configuration folder by the XDG rules: xdgConfigHome when it is an
// absolute path, otherwise home + "/.config"; empty when neither is known.
QString ConfigFolderFrom(const QString& xdgConfigHome, const QString& home);

}  // namespace kalvenrum
