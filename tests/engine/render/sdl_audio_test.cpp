// SDL audio opens on any machine (the dummy driver stands in for a missing sound card) and its
// mixer keeps one voice per source, as the audio system's rules expect.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/runtime.h"
#include "engine/render/sdl_audio_backend.h"

namespace pw::test {
namespace {

TEST(SdlAudio, SourcesPlayThroughTheMixerOneVoiceEach) {
    Runtime rt;
    auto backend = SdlAudioBackend::Open();
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->driver().empty());
    SdlAudioBackend& mixer = *backend;
    rt.Module<AudioSystem>().SetBackend(std::move(backend));

    auto& a = GameObject::Create("A").AddComponent<AudioSource>(synth::Tone("hum", 220.0f, 30.0f));
    auto& b = GameObject::Create("B").AddComponent<AudioSource>(synth::Tone("hum", 330.0f, 30.0f));
    a.Play();
    a.Play();  // cuts off its own sound: still one voice
    b.Play();
    EXPECT_EQ(mixer.voiceCount(), 2);
    a.Stop();
    EXPECT_EQ(mixer.voiceCount(), 1);
    b.gameObject().SetActive(false);  // a source that goes inactive falls silent
    EXPECT_EQ(mixer.voiceCount(), 0);
}

}  // namespace
}  // namespace pw::test
