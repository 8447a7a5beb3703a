// The chart's file format told by the file's name.
#include "core/chart/chart_format.h"

#include <QString>

#include <gtest/gtest.h>

namespace kalvenrum::chart {
namespace {

TEST(ChartFileFormat, ByTheNamesSuffix) {
    // Letter case is ignored and the last dot of the file name decides, so the dot in the folder
    // a.b does no harm. A lone hyphen means Png. A name that is nothing but a suffix, such as .png
    // or dir/.svg, has no format, nor has svgz.
    struct Case {
        const char* path;
        std::optional<FileFormat> format;
    };
    const Case cases[] = {
        {"-", FileFormat::Png},
        {"wykres.png", FileFormat::Png},
        {"WYKRES.PNG", FileFormat::Png},
        {"/tmp/a.b/wykres.Svg", FileFormat::Svg},
        {"wykres.svg", FileFormat::Svg},
        {"wykres.svgz", std::nullopt},
        {"wykres.jpg", std::nullopt},
        {"wykres", std::nullopt},
        {"png", std::nullopt},
        {".png", std::nullopt},
        {"dir/.svg", std::nullopt},
        {"--", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FileFormatOf(QString::fromUtf8(c.path)), c.format) << c.path;
}

}  // namespace
}  // namespace kalvenrum::chart
