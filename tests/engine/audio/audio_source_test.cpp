// Sources and the recording backend: one clip per source, what was cut off and when, the ends
// of plays (finished, stopped, source gone), and a record that stays bounded in a long session.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/runtime.h"

namespace pw {
namespace {

// A clip of `seconds` at 4 samples a second: with quarter-second frames every time is exact.
AudioClipRef Clip(std::string name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = 4;
    c->samples.assign(static_cast<size_t>(seconds * 4), 0.0f);
    return c;
}

// One line per recorded play: clip, source, start frame, and how and in which frame it ended.
std::vector<std::string> Story(const RecordingAudioBackend& rec) {
    std::vector<std::string> out;
    for (const AudioRecord& r : rec.records()) {
        std::string line = r.clipName + " on " + r.play.sourceName + " from " + std::to_string(r.play.frame);
        line += r.end ? std::string(", ") + AudioEndName(*r.end) + " in " + std::to_string(r.endFrame) : ", playing";
        out.push_back(line);
    }
    return out;
}

// A runtime with two sources, A and B, and quarter-second frames.
struct AudioScene {
    AudioScene() {
        rt.set_headlessFrameTime(0.25);
        a = &GameObject::Create("A").AddComponent<AudioSource>();
        b = &GameObject::Create("B").AddComponent<AudioSource>();
    }
    RecordingAudioBackend& rec() { return *rt.Module<AudioSystem>().recording(); }

    Runtime rt;
    AudioSource* a = nullptr;
    AudioSource* b = nullptr;
    AudioClipRef longClip = Clip("long", 1.0);  // four frames
    AudioClipRef shortClip = Clip("short", 0.5);
};

TEST(AudioSources, OneClipPerSourceAndHowPlaysEnd) {
    using Lines = std::vector<std::string>;
    // Each step runs after the frame of that number.
    struct Step {
        int frame;
        std::function<void(AudioScene&)> act;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Lines story;
    } cases[] = {
        {"a new play cuts the sounding one",
         {{1, [](auto& f) { f.a->clip = f.longClip; f.a->Play(); }},
          {2, [](auto& f) { f.a->clip = f.shortClip; f.a->Play(); }}},
         {"long on A from 1, cut off in 2", "short on A from 2, finished in 4"}},
        {"a play after the last one ran out cuts nothing",
         {{1, [](auto& f) { f.a->clip = f.shortClip; f.a->Play(); }}, {5, [](auto& f) { f.a->Play(); }}},
         {"short on A from 1, finished in 3", "short on A from 5, finished in 7"}},
        {"the same clip again restarts it",
         {{1, [](auto& f) { f.a->clip = f.longClip; f.a->Play(); }}, {3, [](auto& f) { f.a->Play(); }}},
         {"long on A from 1, cut off in 3", "long on A from 3, finished in 7"}},
        {"two sources do not cut each other",
         {{1, [](auto& f) { f.a->clip = f.longClip; f.a->Play(); }},
          {2, [](auto& f) { f.b->clip = f.shortClip; f.b->Play(); }}},
         {"long on A from 1, finished in 5", "short on B from 2, finished in 4"}},
        {"stop, then play (the pop cue's way)",
         {{1, [](auto& f) { f.a->clip = f.longClip; f.a->Play(); }},
          {2, [](auto& f) { f.a->Stop(); f.a->Play(); }}},
         {"long on A from 1, stopped in 2", "long on A from 2, finished in 6"}},
        {"deactivating the object silences it",
         {{1, [](auto& f) { f.a->clip = f.longClip; f.a->Play(); }},
          {2, [](auto& f) { f.a->gameObject().SetActive(false); }},
          {3, [](auto& f) { f.a->Play(); }}},  // ignored: not active
         {"long on A from 1, source gone in 2"}},
        {"destroying the object silences it",
         {{1, [](auto& f) { f.a->clip = f.longClip; f.a->Play(); }}, {2, [](auto& f) { Destroy(f.a->gameObject()); }}},
         {"long on A from 1, source gone in 3"}},  // destruction happens at the end of frame 3
        {"a loop plays until stopped",
         {{1, [](auto& f) { f.a->clip = f.shortClip; f.a->loop = true; f.a->Play(); }}, {9, [](auto& f) { f.a->Stop(); }}},
         {"short on A from 1, stopped in 9"}},
        {"no clip, no play", {{1, [](auto& f) { f.a->Play(); }}}, {}},
    };
    for (const Case& c : cases) {
        AudioScene f;  // a fresh runtime per case
        for (int frame = 1; frame <= 10; ++frame) {
            f.rt.RunFrames(1);
            for (const Step& s : c.steps)
                if (s.frame == frame) s.act(f);
        }
        EXPECT_EQ(Story(f.rec()), c.story) << c.name;
    }
}

TEST(AudioSources, IsPlayingFollowsTheClipOnTheUnscaledClock) {
    AudioScene f;
    Runtime& rt = f.rt;
    AudioSource* a = f.a;
    AudioSource* b = f.b;
    auto& longClip = f.longClip;
    auto& shortClip = f.shortClip;
    auto rec = [&f]() -> RecordingAudioBackend& { return f.rec(); };
    rt.RunFrames(1);
    a->clip = longClip;
    rt.set_timeScale(0.5f);  // game time runs at half speed; sounds do not
    a->Play();
    rt.RunFrames(3);
    EXPECT_TRUE(a->isPlaying());
    rt.RunFrames(1);
    EXPECT_FALSE(a->isPlaying()) << "one second of real time has passed";
    EXPECT_FALSE(b->isPlaying());

    b->clip = shortClip;
    b->Play();
    const AudioRecord& r = rec().records().back();
    EXPECT_EQ(r.play.frame, 5);
    EXPECT_DOUBLE_EQ(r.play.gameTime, 0.25 + 4 * 0.125);
    b->set_volume(2.0f);
    EXPECT_FLOAT_EQ(b->volume(), 1.0f);
    b->Play();
    EXPECT_EQ(rec().CutOffPlays().size(), 1u);
    EXPECT_EQ(rec().CutOffPlays()[0].endFrame, 5);
}

// A headless game plays a pop for every kernel, so a day of it makes hundreds of thousands of
// plays: the backend keeps only the newest and still ends the one sounding.
TEST(AudioSources, ALongSessionKeepsABoundedRecordOfItsPlays) {
    AudioScene f;
    f.rt.RunFrames(1);
    f.a->clip = f.shortClip;
    const size_t capacity = f.rec().records().capacity();
    const size_t plays = 3 * capacity + 5;
    for (size_t i = 0; i < plays; ++i) f.a->Play();  // each cuts off the one before
    const auto& records = f.rec().records();
    EXPECT_EQ(records.size(), capacity);
    EXPECT_EQ(records.dropped(), plays - capacity);
    EXPECT_TRUE(records[records.size() - 2].cutOff());
    EXPECT_FALSE(records.back().end) << "the newest play still sounds";
    f.rt.RunFrames(3);
    ASSERT_TRUE(records.back().end);
    EXPECT_EQ(*records.back().end, AudioEnd::Finished);
    EXPECT_EQ(f.rec().CutOffPlays().size(), capacity - 1);
}

TEST(Synth, ClipsAreShortBoundedAndRepeatable) {
    struct Case {
        AudioClipRef clip, again, other;
        double minLength, maxLength;
    } cases[] = {
        {synth::Pop("pop", 1.0f, 7), synth::Pop("pop", 1.0f, 7), synth::Pop("pop", 1.0f, 8), 0.05, 0.15},
        {synth::Pour("pour", 0.8f, 7), synth::Pour("pour", 0.8f, 7), synth::Pour("pour", 0.8f, 8), 0.79, 0.81},
        {synth::Click("click"), synth::Click("click"), synth::Click("click", 900.0f), 0.005, 0.02},
        {synth::Tone("tone", 440, 0.25f), synth::Tone("tone", 440, 0.25f), synth::Tone("tone", 660, 0.25f), 0.249, 0.251},
    };
    for (const Case& c : cases) {
        const std::string& name = c.clip->name;
        EXPECT_GE(c.clip->length(), c.minLength) << name;
        EXPECT_LE(c.clip->length(), c.maxLength) << name;
        float peak = 0.0f;
        for (float s : c.clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << name << " is audible";
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_EQ(c.clip->samples, c.again->samples) << name << " is the same for the same inputs";
        EXPECT_NE(c.clip->samples, c.other->samples) << name << " changes with its seed or pitch";
    }
}

}  // namespace
}  // namespace pw
