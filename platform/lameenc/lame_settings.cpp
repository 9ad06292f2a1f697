#include "platform/lameenc/lame_settings.h"

#include <algorithm>

namespace lameenc {
namespace {

// LAME's setters report a refused value with a negative result; the first refusal is kept.
class Settings {
 public:
  explicit Settings(lame_t lame) : lame_(lame) {}

  template <typename Setter, typename... Values>
  void set(Setter setter, Values... values) {
    if (setter(lame_, values...) < 0) refuse();
  }
  void refuse() { accepted_ = false; }
  bool accepted() const { return accepted_; }
  lame_t lame() const { return lame_; }

 private:
  lame_t lame_;
  bool accepted_ = true;
};

int asInt(std::uint64_t value) { return static_cast<int>(std::min<std::uint64_t>(value, 0x7FFFFFFF)); }

void setMode(Settings& settings, std::int32_t mode) {
  switch (mode) {
    case BE_MP3_MODE_STEREO: return settings.set(lame_set_mode, STEREO);
    case BE_MP3_MODE_JSTEREO: return settings.set(lame_set_mode, JOINT_STEREO);
    case BE_MP3_MODE_DUALCHANNEL: return settings.set(lame_set_mode, DUAL_CHANNEL);
    case BE_MP3_MODE_MONO: return settings.set(lame_set_mode, MONO);
    default: return settings.refuse();
  }
}

void setVbrMethod(Settings& settings, std::int32_t method) {
  switch (method) {
    case VBR_METHOD_NONE: return settings.set(lame_set_VBR, vbr_off);
    case VBR_METHOD_DEFAULT: return settings.set(lame_set_VBR, vbr_default);
    case VBR_METHOD_OLD: return settings.set(lame_set_VBR, vbr_rh);
    case VBR_METHOD_NEW:
    case VBR_METHOD_MTRH: return settings.set(lame_set_VBR, vbr_mtrh);
    case VBR_METHOD_ABR: return settings.set(lame_set_VBR, vbr_abr);
    default: return settings.refuse();
  }
}

// Mode, bit rate and VBR choice as the record gives them.
void applyRecordChoices(Settings& settings, const BE_CONFIG_LHV1& config) {
  setMode(settings, config.nMode);
  if (config.bEnableVBR != 0) {
    settings.set(lame_set_VBR_q, config.nVBRQuality);
    setVbrMethod(settings, config.nVbrMethod);
  } else {
    settings.set(lame_set_VBR, vbr_off);
  }
  settings.set(lame_set_brate, asInt(config.dwBitrate));
  if (config.dwVbrAbr_bps > 0) {
    settings.set(lame_set_VBR, vbr_abr);
    const int kbps = std::clamp(asInt((std::uint64_t{config.dwVbrAbr_bps} + 500) / 1000), 8, 320);
    settings.set(lame_set_VBR_mean_bitrate_kbps, kbps);
  }
}

// The codes below LQP_STANDARD adjust the record's own choices.
void applyAdjustment(Settings& settings, std::int32_t preset) {
  switch (preset) {
    case LQP_NOPRESET:
    case LQP_NORMAL_QUALITY: return;
    case LQP_LOW_QUALITY: return settings.set(lame_set_quality, 9);
    case LQP_HIGH_QUALITY: return settings.set(lame_set_quality, 2);
    case LQP_VOICE_QUALITY:
      settings.set(lame_set_mode, MONO);
      return settings.set(lame_set_preset, 56);
    case LQP_R3MIX: return settings.set(lame_set_preset, R3MIX);
    case LQP_VERYHIGH_QUALITY: return settings.set(lame_set_quality, 0);
    default: return settings.refuse();
  }
}

// LAME applies a bit-rate preset only from 8 to 320 kbit/s.
void setBitRatePreset(Settings& settings, int kbps) {
  if (kbps < 8 || kbps > 320) return settings.refuse();
  settings.set(lame_set_preset, kbps);
}

// The codes from LQP_STANDARD on are LAME presets that decide the encoding themselves.
void applyLamePreset(Settings& settings, const BE_CONFIG_LHV1& config) {
  switch (config.nPreset) {
    case LQP_STANDARD: return settings.set(lame_set_preset, STANDARD);
    case LQP_FAST_STANDARD: return settings.set(lame_set_preset, STANDARD_FAST);
    case LQP_EXTREME: return settings.set(lame_set_preset, EXTREME);
    case LQP_FAST_EXTREME: return settings.set(lame_set_preset, EXTREME_FAST);
    case LQP_INSANE: return settings.set(lame_set_preset, INSANE);
    case LQP_MEDIUM: return settings.set(lame_set_preset, MEDIUM);
    case LQP_FAST_MEDIUM: return settings.set(lame_set_preset, MEDIUM_FAST);
    case LQP_ABR:
      return setBitRatePreset(settings, asInt(config.dwVbrAbr_bps > 0 ? config.dwVbrAbr_bps / 1000 : config.dwBitrate));
    case LQP_CBR:
      // LAME's bit-rate presets are ABR; the caption of this code promises a constant rate.
      setBitRatePreset(settings, asInt(config.dwBitrate));
      settings.set(lame_set_VBR, vbr_off);
      return settings.set(lame_set_brate, asInt(config.dwBitrate));
    default: return settings.refuse();
  }
}

void applyHeaderFlags(Settings& settings, const BE_CONFIG_LHV1& config) {
  settings.set(lame_set_extension, config.bPrivate != 0);
  settings.set(lame_set_error_protection, config.bCRC != 0);
  settings.set(lame_set_copyright, config.bCopyright != 0);
  settings.set(lame_set_original, config.bOriginal != 0);
  settings.set(lame_set_emphasis, asInt(config.dwEmphasis));
  settings.set(lame_set_strict_ISO, config.bStrictIso != 0);
  settings.set(lame_set_bWriteVbrTag, config.bWriteVBRHeader != 0);
  // The stream is the audio alone: no ID3 tag from LAME.
  lame_set_write_id3tag_automatic(settings.lame(), 0);
}

}  // namespace

bool applyConfig(lame_t lame, const BE_CONFIG_LHV1& config) {
  Settings settings(lame);
  settings.set(lame_set_num_channels, 2);
  settings.set(lame_set_in_samplerate, asInt(config.dwSampleRate));
  if (config.dwReSampleRate != 0) settings.set(lame_set_out_samplerate, asInt(config.dwReSampleRate));

  if (config.nPreset < LQP_STANDARD) {
    applyRecordChoices(settings, config);
    applyAdjustment(settings, config.nPreset);
  } else {
    applyLamePreset(settings, config);
  }

  settings.set(lame_set_VBR_min_bitrate_kbps, asInt(config.dwBitrate));
  if (config.dwMaxBitrate != 0) settings.set(lame_set_VBR_max_bitrate_kbps, asInt(config.dwMaxBitrate));
  settings.set(lame_set_disable_reservoir, config.bNoRes != 0);
  applyHeaderFlags(settings, config);
  return settings.accepted();
}

}  // namespace lameenc
