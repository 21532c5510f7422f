// The game's sounds: a short one for a move, the computer's move, a win, a
// loss and a draw, behind a small interface so that tests and a computer
// without an audio device run with a silent one. The sounds are the
// program's own (data/sounds, made by scripts/make-sounds), built into it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class QSoundEffect;

enum class TSound : uint8_t { Move, ComputerMove, Win, Loss, Draw };

class ISound {
public:
  virtual ~ISound() = default;
  // Starts the sound; returns at once, whatever the device does.
  virtual void Play(TSound Sound) = 0;
  // Whether there is anything to hear: false for the silent one.
  virtual bool Audible() const = 0;
};

class TSilentSound : public ISound {
public:
  void Play(TSound) override {}
  bool Audible() const override { return false; }
};

// The sounds played through Qt Multimedia's QSoundEffect. Without an audio
// device a sound simply goes unheard: no error, no message.
class TEffectSound : public ISound {
public:
  TEffectSound();
  ~TEffectSound() override;
  void Play(TSound Sound) override;
  bool Audible() const override { return true; }

private:
  std::array<std::unique_ptr<QSoundEffect>, 5> FEffects;
};

// Whether the computer has an audio output device.
bool AudioDeviceExists();
// The sounds where an audio device exists and the window is shown on a
// screen (not the offscreen platform of the tests); otherwise the silent one.
std::unique_ptr<ISound> MakeSound();
