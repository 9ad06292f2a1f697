#pragma once
// The filter-graph player of the Windows design: one graph plays one file. IMediaControl loads
// the file and runs, pauses and stops it; IMediaPosition gives its exact duration and reads and
// sets the play position in seconds; IBasicAudio sets the volume in hundredths of a decibel.
//
// A graph is created with std::make_shared<FilgraphManager>() and its three interfaces are held
// as shared pointers to it; releasing the last of them closes the file at once. State changes
// take effect before the call returns. At the end of the file the graph stays running, silent,
// with the position equal to the duration. All calls belong to one thread (the window thread);
// decoding and output run on threads of their own and never make that thread wait.

#include <QString>

#include <memory>

namespace media {

enum FilterState : long { State_Stopped = 0, State_Paused = 1, State_Running = 2 };

// Volume, hundredths of a decibel.
inline constexpr long kFullVolume = 0;
inline constexpr long kSilentVolume = -10000;

class IMediaControl {
 public:
  virtual ~IMediaControl() = default;
  // False when the file cannot be opened or decoded, or the graph already holds a file.
  [[nodiscard]] virtual bool RenderFile(const QString& fileName) = 0;
  // False without a file, or when no output device can open.
  [[nodiscard]] virtual bool Run() = 0;
  [[nodiscard]] virtual bool Pause() = 0;
  // Stops playing; the position stays where it is.
  virtual void Stop() = 0;
  virtual FilterState GetState(long timeoutMs) const = 0;
};

class IMediaPosition {
 public:
  virtual ~IMediaPosition() = default;
  // Seconds; 0 without a file.
  virtual double Duration() const = 0;
  virtual double CurrentPosition() const = 0;
  // Kept within 0 .. Duration; false without a file.
  [[nodiscard]] virtual bool CurrentPosition(double seconds) = 0;
};

class IBasicAudio {
 public:
  virtual ~IBasicAudio() = default;
  virtual long Volume() const = 0;
  // False, and nothing changes, outside kSilentVolume .. kFullVolume.
  [[nodiscard]] virtual bool Volume(long hundredthsOfDecibel) = 0;
};

class FilgraphManager final : public IMediaControl, public IMediaPosition, public IBasicAudio {
 public:
  FilgraphManager();
  ~FilgraphManager() override;
  FilgraphManager(const FilgraphManager&) = delete;
  FilgraphManager& operator=(const FilgraphManager&) = delete;

  bool RenderFile(const QString& fileName) override;
  bool Run() override;
  bool Pause() override;
  void Stop() override;
  FilterState GetState(long timeoutMs) const override;

  double Duration() const override;
  double CurrentPosition() const override;
  bool CurrentPosition(double seconds) override;

  long Volume() const override;
  bool Volume(long hundredthsOfDecibel) override;

 private:
  struct Playback;
  std::unique_ptr<Playback> playback_;
};

}  // namespace media
