// The command line run in the test's process, as the program runs it: on a
// fixed today, standard output on a device, the chart drawn by the view.
#pragma once

#include "app/cli/command_line.h"
#include "tests/app/application.h"
#include "tests/support/empty_root.h"

#include "app/view/chart_picture.h"
#include "tests/support/fixed_clock.h"

#include <QBuffer>
#include <QFile>
#include <QTextStream>

namespace kalvenrum::testing {

struct CliRun {
    int status;
    QString out, err;
    QByteArray outBytes;  // standard output as bytes (out is them read as UTF-8)
};

inline CliRun Call(const QStringList& args, const QString& programPath = InEmptyRoot(QStringLiteral("opt/k/kalvenrum")),
                   Notifier notify = {}) {
    FixedClock clock(DayNumberOf(2026, 12, 22));
    QByteArray outBytes;
    QBuffer outDevice(&outBytes);
    outDevice.open(QIODevice::WriteOnly);
    QString err;
    QTextStream outStream(&outDevice), errStream(&err);
    const CommandLineContext context{
        clock,
        programPath,
        outStream,
        errStream,
        [](const Okienko& form, const chart::StrokeList& strokes, int scale, chart::FileFormat format) {
            EnsureApplication();
            return ChartPicture(form, strokes, scale, format);
        },
        {},
        {},
        std::move(notify)};
    const int status = static_cast<int>(RunCommandLine(args, context));
    outStream.flush();
    return {status, QString::fromUtf8(outBytes), err, outBytes};
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace kalvenrum::testing
