// Windows-1250, the code page of the report and of the profile: one byte per
// character, no state.
//
// The five bytes the code page leaves unassigned (81, 83, 88, 90 and 98 hex)
// stand for the control characters of the same numbers. So every byte decodes
// to one character and that character encodes back to the same byte: the
// profile keeps, byte for byte, the lines it reads but does not own, and a
// line decodes to as many characters as it has bytes. The report's own texts
// hold no such character.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kalvenrum {

// The character a byte stands for.
char16_t Windows1250Char(unsigned char byte);
// The byte of a character; "?" for a character the code page lacks.
char Windows1250Byte(char16_t c);

QString FromWindows1250(QByteArrayView bytes);
QByteArray ToWindows1250(QStringView text);
void AppendWindows1250(QByteArray& out, QStringView text);
// Writes the text's bytes at out, one a character; returns their end.
char* PutWindows1250(char* out, QStringView text);

}  // namespace kalvenrum
