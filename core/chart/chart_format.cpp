#include "core/chart/chart_format.h"

namespace kalvenrum::chart {

std::optional<FileFormat> FileFormatOf(QStringView path) {
    if (path == u"-") return FileFormat::Png;
    // A suffix needs a name in front of it: ".png" alone is no file of the chart.
    const auto hasSuffix = [path](QStringView suffix) {
        return path.size() > suffix.size() && path.endsWith(suffix, Qt::CaseInsensitive) &&
               path[path.size() - suffix.size() - 1] != u'/';
    };
    if (hasSuffix(u".png")) return FileFormat::Png;
    if (hasSuffix(u".svg")) return FileFormat::Svg;
    return std::nullopt;
}

}  // namespace kalvenrum::chart
