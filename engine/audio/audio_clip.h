// A sound: mono samples in [-1, 1] at a sample rate, under a name. Clips are shared, immutable
// data: sources and scenes hold them by shared pointer.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pw {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// In component descriptions (engine/core/field_writer.h) a clip is its name, or null.
class FieldSink;
void WriteField(FieldSink& sink, const AudioClipRef& clip);

}  // namespace pw
