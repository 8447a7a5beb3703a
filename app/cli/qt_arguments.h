// Arguments that belong to Qt rather than to the program: a session manager
// restores the desktop with "-session ID", a user may start the window with
// "-platform xcb", "-style fusion", "-display :1" and the like.
#pragma once

#include <QStringList>

namespace kalvenrum {

// True when every argument is one of Qt's own options (with its value): the
// window starts and Qt reads them. An empty list counts too.
bool OnlyQtArguments(const QStringList& args);

}  // namespace kalvenrum
