// The chart picture's file: whole or not at all, never waited for, never
// through another user's link.
#include "app/view/chart_png.h"
#include "tests/app/application.h"
#include "tests/support/fifo.h"
#include "tests/support/full_device.h"

#include "core/chart/chart.h"
#include "core/io/posix_file.h"
#include "tests/support/planted_link.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace kalvenrum {
namespace {

// Each test puts something at a path in a temporary folder (an old picture, a FIFO, another user's
// link), calls WriteChartPng through the fixture, then checks both the returned result and what is
// left on disk. The form and strokes stay fixed within a test, so the expected picture can be
// drawn again from the same input.
class ChartPngFile : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureApplication();
        ASSERT_TRUE(dir.isValid());
        form.DataWyl.caption = QStringLiteral("21-06-97");
    }
    bool Write(const QString& path) { return WriteChartPng(form, strokes, 1, path); }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from an empty one when bytes are
        // compared.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void Put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QStringList Entries() const {
        // System is needed to list a FIFO and Hidden to list a dot file, so a temporary file left
        // beside the picture shows up.
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    Okienko form = MakeOkienko();
    chart::StrokeList strokes = chart::DrawChart(8145, 7640, 2555);
};

TEST_F(ChartPngFile, WrittenWholeOverTheOldPicture) {
    const QString path = Path("wykres.png");
    Put(path, "old picture");
    ASSERT_TRUE(Write(path));
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), ChartImage(form, strokes, 1));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("wykres.png")});
}

TEST_F(ChartPngFile, FailedWriteIsAFailureAndKeepsTheOldPicture) {
    const QString path = Path("wykres.png");
    Put(path, "old picture");
    posix::FileCalls full = posix::SystemFileCalls();
    full.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    {
        // The block bounds the life of the failing calls; the write to the full device below comes
        // after it.
        posix::ScopedFileCalls calls(full);
        EXPECT_FALSE(Write(path));
    }
    EXPECT_EQ(Read(path), "old picture");
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("wykres.png")});
    // A disk that is always full takes nothing either.
    EXPECT_FALSE(Write(testing::FullDevice(dir)));
}

TEST_F(ChartPngFile, FifoWithoutAReaderFailsAtOnce) {
    const QString fifo = Path("wykres.png");
    ASSERT_TRUE(testing::MakeFifo(fifo));
    // Opening a FIFO for writing blocks by default until a reader comes, so a plain open would
    // hang here instead of returning.
    EXPECT_FALSE(Write(fifo));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("wykres.png")});
}

TEST_F(ChartPngFile, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    testing::PlantedLink planted;
    if (!planted.Plant(QStringLiteral("wykres.png"))) GTEST_SKIP() << "needs root";
    EXPECT_FALSE(Write(planted.link));
    EXPECT_EQ(planted.VictimBytes(), testing::PlantedLink::kVictimBytes);
}

}  // namespace
}  // namespace kalvenrum
