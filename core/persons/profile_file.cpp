#include "core/persons/profile_file.h"

#include "core/io/posix_file.h"
#include "core/text/text.h"
#include "core/text/windows1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kalvenrum {
namespace {

// ===== Lines ================================================================

struct Line {
    qsizetype start = 0;
    qsizetype contentEnd = 0;  // before the line end (LF, or CR LF)
    qsizetype end = 0;         // after the line end
};

// A UTF-8 byte-order mark some editors put first: no part of the first line,
// and kept where it is.
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

qsizetype TextStart(const QByteArray& bytes) { return bytes.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0; }

std::vector<Line> SplitLines(const QByteArray& bytes) {
    std::vector<Line> lines;
    qsizetype start = TextStart(bytes);
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        Line line;
        line.start = start;
        if (lf < 0) {
            line.contentEnd = line.end = bytes.size();
        } else {
            line.end = lf + 1;
            line.contentEnd = lf > start && bytes[lf - 1] == '\r' ? lf - 1 : lf;
        }
        lines.push_back(line);
        start = line.end;
    }
    return lines;
}

enum class LineKind { Blank, Section, Comment, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    QString name;           // section or key name, trimmed
    QString value;          // key: the text after the first "=", trimmed
    qsizetype equals = -1;  // key: position of the "=" in the line
};

ParsedLine Parse(const QByteArray& bytes, const Line& line) {
    const QString text = FromWindows1250(QByteArrayView(bytes).sliced(line.start, line.contentEnd - line.start));
    const QString trimmed = text.trimmed();
    ParsedLine p;
    if (trimmed.isEmpty()) return p;
    if (trimmed.startsWith(u'[')) {
        p.kind = LineKind::Section;
        const qsizetype close = trimmed.indexOf(u']');
        p.name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
        return p;
    }
    if (trimmed.startsWith(u';')) {
        p.kind = LineKind::Comment;
        return p;
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0) {
        p.kind = LineKind::Other;
        return p;
    }
    p.kind = LineKind::Key;
    p.name = text.left(equals).trimmed();
    p.value = text.mid(equals + 1).trimmed();
    p.equals = equals;
    return p;
}

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The value as the reader's buffer gives it back.
QString ReadBack(QString value) {
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) {
        value = value.mid(1, value.size() - 2);
    }
    if (value.size() > kProfileValueMaxLength) value.truncate(kProfileValueMaxLength);
    return value;
}

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// ===== Files ================================================================

// The bytes of the profile, nullopt when there is no regular file to read.
std::optional<QByteArray> ReadBytes(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return std::nullopt;  // missing, a folder or a device
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // A buffer of the file's own size, not of the largest one read.
    if (file.size() <= kProfileMaxBytes) return file.readAll();
    return file.read(kProfileMaxBytes);
}

}  // namespace

std::optional<QString> ProfileText::Value(QStringView section, QStringView key) const {
    bool inSection = false;
    for (const Line& line : SplitLines(bytes_)) {
        const ParsedLine p = Parse(bytes_, line);
        if (p.kind == LineKind::Section) {
            inSection = SameName(p.name, section);
        } else if (inSection && p.kind == LineKind::Key && SameName(p.name, key)) {
            return ReadBack(p.value);
        }
    }
    return std::nullopt;
}

void ProfileText::SetValue(QStringView section, const QString& key, const QString& value) {
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray encodedValue = ToWindows1250(oneLine);

    bool inSection = false;
    bool inFirstSection = false;
    bool sectionFound = false;
    qsizetype insertAt = -1;  // after the last own line of the first matching section
    bool insertNeedsLineEnd = false;
    const auto insertAfter = [&](const Line& line) {
        insertAt = line.end;
        insertNeedsLineEnd = line.end == line.contentEnd;
    };
    for (const Line& line : SplitLines(bytes_)) {
        const ParsedLine p = Parse(bytes_, line);
        if (p.kind == LineKind::Section) {
            inSection = SameName(p.name, section);
            inFirstSection = inSection && !sectionFound;
            if (inFirstSection) {
                sectionFound = true;
                insertAfter(line);
            }
            continue;
        }
        if (!inSection) continue;
        if (p.kind == LineKind::Key && SameName(p.name, key)) {
            const qsizetype from = line.start + p.equals + 1;
            bytes_.replace(from, line.contentEnd - from, encodedValue);
            return;
        }
        // A new key goes below the section's own lines, before the blank
        // lines and comments that lead to the next section.
        if (inFirstSection && (p.kind == LineKind::Key || p.kind == LineKind::Other)) insertAfter(line);
    }

    QByteArray keyLine = ToWindows1250(key) + '=' + encodedValue + kCrLf;
    if (insertAt >= 0) {
        if (insertNeedsLineEnd) keyLine.prepend(kCrLf);
        bytes_.insert(insertAt, keyLine);
        return;
    }
    if (bytes_.size() > TextStart(bytes_)) {
        if (!bytes_.endsWith('\n')) bytes_.append(kCrLf);
        bytes_.append(kCrLf);  // a blank line before the new section
    }
    bytes_.append('[' + ToWindows1250(section) + ']' + kCrLf + keyLine);
}

QString ReadProfileString(const QString& path, QStringView section, QStringView key, const QString& defaultValue) {
    const std::optional<QByteArray> bytes = ReadBytes(path);
    if (!bytes) return ReadBack(defaultValue);
    return ProfileText(*bytes).Value(section, key).value_or(ReadBack(defaultValue));
}

int ReadProfileInt(const QString& path, QStringView section, QStringView key, int defaultValue) {
    const std::optional<QByteArray> bytes = ReadBytes(path);
    if (!bytes) return defaultValue;
    const std::optional<QString> value = ProfileText(*bytes).Value(section, key);
    if (!value || value->trimmed().isEmpty()) return defaultValue;
    return static_cast<int>(LeadingNumber(value->trimmed()));
}

bool WriteProfileStrings(const QString& path, QStringView section, const ProfileEntries& entries) {
    const QFileInfo info(path);
    QByteArray before;
    if (info.exists()) {
        // What cannot be read whole cannot be kept: such a file is left alone.
        if (!info.isFile() || info.size() > kProfileMaxBytes) return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        before = file.readAll();
        if (file.error() != QFileDevice::NoError) return false;
    }
    ProfileText text(before);
    for (const auto& [key, value] : entries) text.SetValue(section, key, value);
    if (info.exists() && text.bytes() == before) return true;

    // Replaced whole, keeping the owner, group and mode of the old file; a
    // file the user may not write is left alone.
    return posix::ReplaceFile(path, text.bytes()) == FileErrorKind::None;
}

}  // namespace kalvenrum
