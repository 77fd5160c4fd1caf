// See sdl_audio_backend.h.
#include "engine/render/sdl_audio_backend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/log.h"

namespace pw {

namespace {
// Mixes playing clips into one mono float stream that SDL pulls from its audio thread. Open picks
// a device and starts it; after that Play, End and SetVolume edit the voice map while Callback and
// Mix read and advance it. Both sides share that map, so game-side access takes the device lock,
// which SDL itself holds around the callback. A voice leaves the map when it is ended or when a
// clip that does not loop runs out.
SDL_AudioDeviceID OpenDevice(SDL_AudioSpec& have, void* self, void (*callback)(void*, Uint8*, int)) {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = self;
    // No changes allowed: SDL converts to whatever the device takes.
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    SDL_AudioSpec have{};
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // SDL keeps this raw pointer for the callback, so the backend must stay at one address
        // while the device is open.
        b->device_ = OpenDevice(have, b.get(), &Callback);
        if (!b->device_) {
            why = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    } else {
        why = SDL_GetError();
    }
    if (!b->device_) {
        // The hint takes effect at the next audio initialization, which is why the failed attempt
        // shut the subsystem down first.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) b->device_ = OpenDevice(have, b.get(), &Callback);
        if (!b->device_) {
            Log::Error(std::string("audio: cannot open any audio device, not even SDL's dummy driver: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Log::Info("audio: no sound device (" + why + "); sounds go to SDL's dummy driver");
    }
    b->rate_ = have.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    b->driver_ = driver ? driver : "";
    // SDL opens devices paused. Starting last means the callback cannot run before the fields
    // above are set.
    SDL_PauseAudioDevice(b->device_, 0);
    return b;
}

// Closing the device first ends the callbacks, so none can touch the voices while they are
// destroyed.
SdlAudioBackend::~SdlAudioBackend() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// With one channel a float is a whole frame: 4096 bytes are 1024 frames.
void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
    static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SdlAudioBackend::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const std::vector<float>& s = v.clip->samples;
        const double n = static_cast<double>(s.size());
        bool done = s.empty();
        for (int i = 0; i < frames && !done; ++i) {
            if (v.position >= n) {
                if (!v.loop) {
                    done = true;
                    break;
                }
                // Subtracting the length keeps the fraction, so a loop stays in time: 100.5 in a
                // clip of 100 samples continues at 0.5.
                v.position -= n;
            }
            // The position is cut down to a whole sample, without interpolation. At step 0.5 each
            // clip sample is heard twice.
            out[i] += s[static_cast<size_t>(v.position)] * v.volume;
            v.position += v.step;
        }
        it = done ? voices_.erase(it) : std::next(it);
    }
    // Voices simply add up, so 0.8 and 0.7 make 1.5, which is cut to 1.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// A source has one voice, so playing again replaces the old one and starts at the beginning.
void SdlAudioBackend::Play(const AudioPlay& play) {
    if (!play.clip) return;
    Voice v;
    v.clip = play.clip;
    // A 22050 Hz clip on a 44100 Hz device advances 0.5 samples per output frame.
    v.step = play.clip->sampleRate > 0 ? static_cast<double>(play.clip->sampleRate) / rate_ : 1.0;
    v.volume = play.volume;
    v.loop = play.loop;
    SDL_LockAudioDevice(device_);
    voices_[play.source] = std::move(v);
    SDL_UnlockAudioDevice(device_);
}

// Ending a source whose voice has already run out does nothing.
void SdlAudioBackend::End(AudioSourceId source, AudioEnd, int64_t, double) {
    SDL_LockAudioDevice(device_);
    voices_.erase(source);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetVolume(AudioSourceId source, float volume) {
    SDL_LockAudioDevice(device_);
    if (auto it = voices_.find(source); it != voices_.end()) it->second.volume = volume;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

int SdlAudioBackend::voiceCount() const {
    SDL_LockAudioDevice(device_);
    const int n = static_cast<int>(voices_.size());
    SDL_UnlockAudioDevice(device_);
    return n;
}

}  // namespace pw
