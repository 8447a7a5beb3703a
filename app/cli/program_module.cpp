#include "app/cli/program_module.h"

#include <QByteArray>

#include <cerrno>
#include <climits>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvenrum {
namespace {

// The text of a link in bytes, whatever its length; empty when it is none.
QByteArray LinkText(const char* name) {
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(name, buffer.data(), static_cast<size_t>(buffer.size()));
        if (n < 0) return {};
        if (n < buffer.size()) return buffer.left(n);
        buffer.resize(buffer.size() * 2);
    }
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The folder of the program file itself, in bytes as the file system has
// them (a name need not be UTF-8). The kernel's own name for it first; when
// that is longer than it can give (past PATH_MAX), the name the program was
// started by, which is relative to the folder it was started in and short
// enough for the system, its links followed.
QByteArray ProgramFolder() {
    const QByteArray real = LinkText("/proc/self/exe");
    if (real.startsWith('/') && !real.endsWith(" (deleted)")) return FolderOf(real);
    // getauxval gives the address of the name as a number.
    const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));  // NOLINT(performance-no-int-to-ptr)
    if (started == nullptr) return {};
    QByteArray name(started);
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray text = LinkText(name.constData());
        if (text.isEmpty()) break;
        name = text.startsWith('/') ? text : FolderOf(name) + '/' + text;
    }
    return FolderOf(name);
}

}  // namespace

ModuleEntry LoadModuleEntry(const QString& programPath, const char* file, const char* entry) {
    const QByteArray folder = ProgramFolder();
    // Opened once and named through its descriptor: a folder of any length
    // and any bytes is a short name to the loader.
    const int folderFd = folder.isEmpty() ? -1 : ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const QByteArray base = "/proc/self/fd/" + QByteArray::number(folderFd) + '/';
    const QByteArray candidates[] = {
        QByteArray(file),
        QByteArrayLiteral("../" KALVENRUM_MODULE_DIR "/") + file,
    };
    for (const QByteArray& candidate : candidates) {
        if (folderFd < 0 || ::faccessat(folderFd, candidate.constData(), F_OK, 0) != 0) continue;
        // The descriptor stays open: the loader may name the module by it.
        void* handle = dlopen((base + candidate).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return {nullptr, QString::fromLocal8Bit(dlerror())};
        void* function = dlsym(handle, entry);
        if (function == nullptr) return {nullptr, QString::fromLocal8Bit(dlerror())};
        return {function, QString()};
    }
    if (folderFd >= 0) ::close(folderFd);
    return {nullptr, QStringLiteral("Brak pliku %1 obok programu %2").arg(QLatin1String(file), programPath)};
}

}  // namespace kalvenrum
