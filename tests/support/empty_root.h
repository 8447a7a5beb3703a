// Program paths that see nothing of the machine's own files.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kalvenrum::testing {

// A path below a folder of this process's own that holds nothing: a program
// named there finds no profile, help file or installed tree beside it or
// under its prefix, whatever is installed on the machine.
inline QString InEmptyRoot(const QString& relative) {
    static const QTemporaryDir root;
    return root.filePath(relative);
}

}  // namespace kalvenrum::testing
