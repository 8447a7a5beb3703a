// Where an output of the command line goes: "-" is standard output, any
// other name a file, written whole or not at all.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QTextStream>

namespace kalvenrum {

// Writes bytes to standard output: to out's device as they are, or into its
// string, read as UTF-8, when it has none (a test's stream). False when
// they did not all go.
bool WriteToStandardOutput(QTextStream& out, QByteArrayView bytes);

// Writes bytes to the file `name` through the file module, as every file of
// the program is written: a device or FIFO directly, any other file whole or
// not at all (a file that was there stays when the write fails); a stream
// such as /dev/stdout in place. False when they could not be written.
bool WriteWholeFile(const QString& name, QByteArrayView bytes);

// Writes bytes to standard output for "-", otherwise to the file `name`
// (what out holds goes first, as /dev/stdout may be that file).
bool WriteOutput(const QString& name, QByteArrayView bytes, QTextStream& out);

}  // namespace kalvenrum
