// The profile file: a Windows initialisation file in Windows-1250 with CR LF
// line ends, "[section]" lines and "key=value" lines below them.
//
// Reading follows the private-profile rules: section and key names match
// without regard to case and the first match counts; a value is trimmed of
// blanks and loses one pair of surrounding double quotes; a value longer than
// kProfileValueMaxLength characters reads back cut to that length; a missing
// file, section or key gives the caller's default.
//
// Writing changes only the keys written (or adds them, and the section when
// it is missing) and keeps every other byte of the file as it was: other
// sections and keys, comments, blank lines, line ends, bytes that are no text
// at all, a UTF-8 byte-order mark at its start included (skipped when
// reading). The file is replaced in one step (a temporary file beside it, then
// a rename), so a crash or a full disk leaves the old file or the new one,
// never half of one; the new file keeps the old one's owner, group and mode,
// and a file the user may not write is not written.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kalvenrum {

// The reader's buffer holds 255 characters with the closing zero.
inline constexpr int kProfileValueMaxLength = 254;
// A profile holds a few lines. Of a larger file only this much is read, and
// it is not rewritten.
inline constexpr qsizetype kProfileMaxBytes = 16 * 1024 * 1024;

// The text of a profile file, as bytes. No file access.
class ProfileText {
public:
    explicit ProfileText(QByteArray bytes = {}) : bytes_(std::move(bytes)) {}

    // The value of the first key of that name in the first sections of that
    // name; nullopt when there is none.
    std::optional<QString> Value(QStringView section, QStringView key) const;
    // Sets the value: the first matching key's line keeps everything up to its
    // "=" and gets the new value; a missing key is added after the last line
    // of its section, a missing section at the end. Line breaks in the value
    // become blanks (a value is one line), and characters Windows-1250 has no
    // byte for become "?".
    void SetValue(QStringView section, const QString& key, const QString& value);

    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Reads one value from the file at path (see above); defaultValue when the
// file, the section or the key is missing.
QString ReadProfileString(const QString& path, QStringView section, QStringView key, const QString& defaultValue);

// Reads a whole number: the leading digits with an optional sign, 0 when the
// value has none, defaultValue when the key is missing or its value empty.
// Numbers beyond the range of an int saturate.
int ReadProfileInt(const QString& path, QStringView section, QStringView key, int defaultValue);

using ProfileEntries = std::vector<std::pair<QString, QString>>;  // key, value

// Writes the keys in this order into the section, in one replacement of the
// file. Creates the file when it is missing, not its folder. False when the
// file could not be written; it is then as it was.
bool WriteProfileStrings(const QString& path, QStringView section, const ProfileEntries& entries);

}  // namespace kalvenrum
