// The filter-graph player as its windows use it: loading, state, positions, the end of the file,
// volume, and a file that is closed the moment the graph is released.

#include "platform/audio/device_choice.h"
#include "platform/media/filter_graph.h"
#include "platform/media/volume_gain.h"
#include "tests/media/media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using media::FilgraphManager;

// The silent device plays this many times faster than real time.
constexpr double kDeviceSpeed = 40.0;

// Waits (really) until ready() holds; false after a generous time.
template <typename Predicate>
bool eventually(Predicate ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The files this process holds open.
QStringList openFiles() {
  QStringList files;
  for (const QFileInfo& link : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
    files << QFileInfo(link.symLinkTarget()).canonicalFilePath();
  }
  return files;
}

class FilterGraphTest : public testing::Test {
 protected:
  FilterGraphTest() { audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent, kDeviceSpeed); }
  ~FilterGraphTest() override { audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent); }

  std::shared_ptr<FilgraphManager> graphOf(const QString& path) {
    auto graph = std::make_shared<FilgraphManager>();
    EXPECT_TRUE(graph->RenderFile(path));
    return graph;
  }

  QTemporaryDir folder_;
};

TEST_F(FilterGraphTest, FilesThatCannotBeDecodedAreRefusedCleanly) {
  const QString empty = folder_.filePath(QStringLiteral("empty.mp3"));
  const QString text = folder_.filePath(QStringLiteral("text.mp3"));
  QFile(empty).open(QIODevice::WriteOnly);
  QFile textFile(text);
  ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
  textFile.write(QByteArray("These are the words of a song, not its sound.\n").repeated(200));
  textFile.close();
  for (const QString& path : {empty, text, folder_.filePath(QStringLiteral("missing.mp3"))}) {
    SCOPED_TRACE(path.toStdString());
    FilgraphManager graph;
    EXPECT_FALSE(graph.RenderFile(path));
    EXPECT_EQ(graph.Duration(), 0.0);
    EXPECT_FALSE(graph.Run());
    EXPECT_EQ(graph.GetState(0), media::State_Stopped);
  }
  EXPECT_FALSE(openFiles().contains(QFileInfo(text).canonicalFilePath()));
}

TEST_F(FilterGraphTest, AGraphPlaysOneFile) {
  const auto graph = graphOf(media_test::sweepMp3(QStringLiteral("-b 128")));
  EXPECT_FALSE(graph->RenderFile(media_test::sweepWave()));
}

TEST_F(FilterGraphTest, PositionIsSetWithinTheFileAndReadBackAtOnce) {
  const auto graph = graphOf(media_test::sweepMp3(QStringLiteral("-V 4")));
  EXPECT_DOUBLE_EQ(graph->Duration(), 3.0);
  const struct {
    double set;
    double read;
  } cases[] = {{1.5, 1.5}, {0.25, 0.25}, {-1.0, 0.0}, {99.0, 3.0}, {2.0, 2.0}};
  for (const auto& each : cases) {
    ASSERT_TRUE(graph->CurrentPosition(each.set));
    EXPECT_DOUBLE_EQ(graph->CurrentPosition(), each.read) << each.set;
  }
}

TEST_F(FilterGraphTest, PlaysOnFromASeekAndStaysRunningSilentAtTheEnd) {
  const auto graph = graphOf(media_test::sweepMp3(QStringLiteral("-b 128")));
  ASSERT_TRUE(graph->CurrentPosition(2.0));
  ASSERT_TRUE(graph->Run());
  EXPECT_EQ(graph->GetState(0), media::State_Running);
  ASSERT_TRUE(eventually([&] { return graph->CurrentPosition() > 2.0; }));
  ASSERT_TRUE(eventually([&] { return graph->CurrentPosition() == graph->Duration(); }));
  EXPECT_EQ(graph->GetState(0), media::State_Running);
  // Seeking back plays again.
  ASSERT_TRUE(graph->CurrentPosition(1.0));
  ASSERT_TRUE(eventually([&] { return graph->CurrentPosition() > 1.0; }));
}

TEST_F(FilterGraphTest, PauseAndStopHoldThePosition) {
  const auto graph = graphOf(media_test::sweepWave());
  ASSERT_TRUE(graph->Run());
  ASSERT_TRUE(eventually([&] { return graph->CurrentPosition() > 0.2; }));
  ASSERT_TRUE(graph->Pause());
  EXPECT_EQ(graph->GetState(0), media::State_Paused);
  const double paused = graph->CurrentPosition();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(graph->CurrentPosition(), paused);
  graph->Stop();
  EXPECT_EQ(graph->GetState(0), media::State_Stopped);
  EXPECT_EQ(graph->CurrentPosition(), paused);
  ASSERT_TRUE(graph->Run());
  ASSERT_TRUE(eventually([&] { return graph->CurrentPosition() > paused; }));
}

TEST_F(FilterGraphTest, RunFailsWithoutAnOutputDevice) {
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Unavailable);
  const auto graph = graphOf(media_test::sweepWave());
  EXPECT_FALSE(graph->Run());
  EXPECT_EQ(graph->GetState(0), media::State_Stopped);
}

TEST_F(FilterGraphTest, VolumeIsKeptInHundredthsOfADecibelAndRefusedOutOfRange) {
  const auto graph = graphOf(media_test::sweepWave());
  EXPECT_EQ(graph->Volume(), 0);
  for (const long volume : {-2450L, -10000L, 0L}) {
    ASSERT_TRUE(graph->Volume(volume));
    EXPECT_EQ(graph->Volume(), volume);
  }
  EXPECT_FALSE(graph->Volume(1));
  EXPECT_FALSE(graph->Volume(-10001));
  EXPECT_EQ(graph->Volume(), 0);
}

TEST(VolumeGainTest, HundredthsOfADecibelToASampleFactor) {
  const struct {
    long volume;
    float gain;
  } cases[] = {{0, 1.0F}, {-600, 0.501187F}, {-2000, 0.1F}, {-5000, 0.00316228F}, {-10000, 0.0F}, {-20000, 0.0F}};
  for (const auto& each : cases) EXPECT_NEAR(media::volumeGain(each.volume), each.gain, 1e-6F) << each.volume;
}

TEST_F(FilterGraphTest, ReleasingTheGraphClosesTheFileSoItCanBeReplaced) {
  const QString path = folder_.filePath(QStringLiteral("song.mp3"));
  ASSERT_TRUE(QFile::copy(media_test::sweepMp3(QStringLiteral("-b 128")), path));
  const QString canonical = QFileInfo(path).canonicalFilePath();
  {
    std::shared_ptr<media::IMediaControl> control = graphOf(path);
    std::shared_ptr<media::IMediaPosition> position = std::dynamic_pointer_cast<FilgraphManager>(control);
    ASSERT_TRUE(control->Run());
    EXPECT_TRUE(openFiles().contains(canonical));
    control.reset();
    EXPECT_TRUE(openFiles().contains(canonical));  // the position interface still holds the graph
    position.reset();
    EXPECT_FALSE(openFiles().contains(canonical));
  }
  const QString moved = folder_.filePath(QStringLiteral("moved.mp3"));
  ASSERT_TRUE(QFile::rename(path, moved));
  ASSERT_TRUE(QFile::copy(media_test::sweepWave(), path));
  const auto graph = graphOf(path);
  EXPECT_DOUBLE_EQ(graph->Duration(), 3.0);
}

}  // namespace
