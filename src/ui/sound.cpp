/*
 * Loads one QSoundEffect for each TSound from the built-in resources and plays it by its index;
 * the factory gives the silent object when nothing could be heard.
 */
#include "ui/sound.h"

#include <QAudioDevice>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "ui/about.h"

namespace {

// In the order of TSound, whose value is the index: Draw is 4 and plays draw.wav.
constexpr const char* SoundFiles[] = {"move", "computer", "win", "loss", "draw"};

}  // namespace

TEffectSound::TEffectSound() {
  InitResources();
  for (size_t i = 0; i < FEffects.size(); ++i) {
    FEffects[i] = std::make_unique<QSoundEffect>();
    FEffects[i]->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(QLatin1String(SoundFiles[i]))));
    FEffects[i]->setVolume(0.6f);
  }
}

// Defined here, where QSoundEffect is complete, as unique_ptr needs.
TEffectSound::~TEffectSound() = default;

void TEffectSound::Play(TSound Sound) {
  const size_t i = size_t(Sound);
  if (i < FEffects.size() && FEffects[i]) FEffects[i]->play();
}

bool AudioDeviceExists() { return !QMediaDevices::audioOutputs().isEmpty(); }

std::unique_ptr<ISound> MakeSound() {
  if (QGuiApplication::platformName() == QLatin1String("offscreen") || !AudioDeviceExists())
    return std::make_unique<TSilentSound>();
  return std::make_unique<TEffectSound>();
}
