// Any bytes as a profile file, read and then a key written, through the real
// file functions in a temporary folder: no crash, the write succeeds, the key
// reads back as written, a second equal write changes nothing, and the write
// changes at most its own line or adds its key (and its section): every other
// line comes back byte for byte.
#include "fuzz/fuzz_input.h"

#include "core/persons/profile_file.h"
#include "tests/support/profile_write.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <memory>

using namespace kalvenrum;
using fuzz::ReadAll;
using fuzz::WriteAll;

namespace {

// Text from Windows-1250 bytes, as the file would hold it; a byte the code
// page leaves unassigned becomes "?", which is what the writer puts for it.
QString FromWindows1250(const QByteArray& bytes) {
    static QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    text.replace(QChar(QChar::ReplacementCharacter), u'?');
    return text;
}

QByteArray ToWindows1250(const QString& text) {
    static QStringEncoder encoder("windows-1250", QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

// Section and key names: mostly the profile's own, sometimes any bytes.
QString Name(fuzz::Input& in, const char* const* own, int count) {
    const std::uint8_t pick = in.Take<std::uint8_t>();
    if (pick % 4 != 0) return QString::fromUtf8(own[(pick / 4) % count]);
    return FromWindows1250(in.Bytes(12));
}

bool NoLineBreak(const QString& s) { return !s.contains(u'\r') && !s.contains(u'\n'); }

// A name the file's lines can hold as themselves: a section name for
// "[name]", a key name for "name=value".
bool ProperSection(const QString& s) { return !s.isEmpty() && s.trimmed() == s && NoLineBreak(s) && !s.contains(u']'); }
bool ProperKey(const QString& s) {
    return !s.isEmpty() && s.trimmed() == s && NoLineBreak(s) && !s.contains(u'=') && !s.startsWith(u'[') &&
           !s.startsWith(u';');
}

// The value as the reader gives it back.
QString ReadBack(QString value) {
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) value = value.mid(1, value.size() - 2);
    return value.left(kProfileValueMaxLength);
}

const QString& Folder() {
    // Below /dev/shm when there is one: the writer flushes every file to
    // the disk, which is slow on a real one.
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        return std::make_unique<QTemporaryDir>(base + QStringLiteral("/kalvenrum-fuzz-profile-XXXXXX"));
    }();
    FUZZ_CHECK(dir->isValid());
    static const QString path = dir->path();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const sections[] = {"Kalvo", "kalvo", "KALVO", "Inne", "Kalvo2"};
    static const char* const keys[] = {"Data", "Osoba", "Left", "Top", "DzieńTygodnia", "Osoba1", "data"};

    fuzz::Input in(data, size);
    const std::uint8_t mode = in.Take<std::uint8_t>();
    const QString section = Name(in, sections, 5);
    const QString key = Name(in, keys, 7);
    const QString value = FromWindows1250(in.Bytes(255)) + (mode & 2 ? QStringLiteral("\r\n x") : QString());
    const bool missing = (mode & 0x1c) == 0x1c;  // no file at all, one run in eight
    const QByteArray before = missing ? QByteArray() : in.RestBytes();

    const QString path = Folder() + QStringLiteral("/kalvenrum.INI");
    QFile::remove(path);
    if (!missing) FUZZ_CHECK(WriteAll(path, before));

    // Reading anything gives the default or a value of the reader's length.
    const QString read = ReadProfileString(path, section, key, QStringLiteral("-"));
    FUZZ_CHECK(read.size() <= kProfileValueMaxLength);
    (void)ReadProfileInt(path, section, key, 7);
    const bool proper = ProperSection(section) && ProperKey(key);
    const bool present = ProfileText(before).Value(section, key).has_value();

    FUZZ_CHECK(WriteProfileString(path, section, key, value));
    const QByteArray after = ReadAll(path);

    // A missing file becomes the section with the key.
    if (missing) {
        QString oneLine = value;
        oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
        FUZZ_CHECK(after ==
                   "[" + ToWindows1250(section) + "]\r\n" + ToWindows1250(key) + "=" + ToWindows1250(oneLine) + "\r\n");
    }

    // The part of the old file the write changed lies inside one line; the
    // new part holds the key's line and at most a blank line, the section's
    // line and the line end the last line lacked.
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    const QByteArray oldPart = before.mid(prefix, before.size() - suffix - prefix);
    const QByteArray newPart = after.mid(prefix, after.size() - suffix - prefix);
    FUZZ_CHECK(!oldPart.contains('\n'));
    // (A name with a line break in it is more than one line.)
    if (NoLineBreak(section) && NoLineBreak(key)) FUZZ_CHECK(newPart.count('\n') <= 4);
    if (present) FUZZ_CHECK(!newPart.contains('\n') && !newPart.contains('\r'));

    if (!proper) return 0;
    FUZZ_CHECK(ReadProfileString(path, section, key, QStringLiteral("-")) == ReadBack(value));
    // A new key adds its line (and its section with a blank line before it).
    if (!present) FUZZ_CHECK(after.count('\n') > before.count('\n'));
    // Writing the same again changes nothing.
    FUZZ_CHECK(WriteProfileString(path, section, key, value));
    FUZZ_CHECK(ReadAll(path) == after);
    return 0;
}
