// The files the chart can be written to, told by their names.
#pragma once

#include <QStringView>

#include <optional>

namespace kalvenrum::chart {

enum class FileFormat { Png, Svg };

// "-" (standard output) and a name ending in ".png" are PNG, a name ending
// in ".svg" is SVG, in any case of letters; nullopt for any other name.
std::optional<FileFormat> FileFormatOf(QStringView path);

}  // namespace kalvenrum::chart
