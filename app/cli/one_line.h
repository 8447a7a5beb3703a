// What the command line prints of names and messages: every name and value
// shown on one line, its control characters escaped, and a message of the
// window (a box, a panel) as its first sentence.
#pragma once

#include <QString>

namespace kalvenrum {

// The text with its control characters (C0, DEL, C1, the line and paragraph
// separators) as \xNN or \uNNNN and its backslashes doubled, so that it
// stays on its line and cannot steer a terminal.
QString OnOneLine(const QString& text);

// The first sentence of a message: the lines of its first paragraph joined
// by blanks, up to the first run of ".", "!" or "?" that ends a word; a
// heading line ("--- Zła ścieżka ---") leads it as "Zła ścieżka:".
QString FirstSentence(const QString& text);

}  // namespace kalvenrum
