// A leading "~/" in a file name the user typed stands for the home folder,
// in the report's name and in the converted copy's destination alike.
#pragma once

#include <QString>

namespace kalvenrum {

// name with a leading "~/" replaced by homeFolder and a "/"; as typed when it
// does not start with "~/" or when there is no home folder.
QString ExpandHomeFolder(const QString& name, const QString& homeFolder);

}  // namespace kalvenrum
