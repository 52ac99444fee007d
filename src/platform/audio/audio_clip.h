#pragma once
// A sound clip: PCM float samples (mono, or interleaved stereo) at a sample rate, with the name
// the game knows it by. Clips are immutable once made and shared between the voices that play
// them.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tl {

class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          samples_(std::move(samples)) {}

    // ---- identity -------------------------------------------------------------------------
    const std::string& name() const { return name_; }

    // ---- format ---------------------------------------------------------------------------
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }

    // ---- samples --------------------------------------------------------------------------
    const std::vector<float>& samples() const { return samples_; }
    float sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) +
                        static_cast<std::size_t>(channel)];
    }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace tl
