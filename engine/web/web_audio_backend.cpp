// See web_audio_backend.h. The page side lives in Module.pwAudio.
#include "engine/web/web_audio_backend.h"

#include <emscripten/emscripten.h>

// Plays engine sources through Web Audio, with the page's state in Module.pwAudio and small
// JavaScript functions that C++ calls to change it. The constructor creates that state, which the
// other calls read, so it must run first. Play uploads a clip under a number on first use and then
// starts a voice that names the number; ending and volume changes address the voice by source id.
// While no audio context exists, looping plays wait in pendingLoops until a.start creates one from
// a user gesture.
EM_JS(void, pw_audio_init, (), {
    var a = Module.pwAudio = {ctx: null, buffers: {}, voices: {}, pendingLoops: {}, paused: false, started: 0};
    a.start = function() {
        if (!a.ctx) {
            var Ctx = window.AudioContext || window.webkitAudioContext;
            if (!Ctx) return;
            a.ctx = new Ctx();
            // Object keys are strings, so the unary plus turns the source id back into a number.
            for (var id in a.pendingLoops) a.startVoice(+id, a.pendingLoops[id]);
            a.pendingLoops = {};
        }
        // Later gestures try again whenever the context is not running, but do not override a
        // pause set by the engine.
        if (!a.paused && a.ctx.state !== 'running') a.ctx.resume();
    };
    a.startVoice = function(source, p) {
        var b = a.buffers[p.clip];
        if (!b) return;
        var node = a.ctx.createBufferSource();
        node.buffer = b;
        node.loop = p.loop;
        var gain = a.ctx.createGain();
        gain.gain.value = p.volume;
        node.connect(gain).connect(a.ctx.destination);
        // The ended event arrives after stop() has returned, when a new voice may already hold the
        // same source id. Comparing nodes keeps the old voice from deleting its replacement.
        node.onended = function() { if (a.voices[source] && a.voices[source].node === node) delete a.voices[source]; };
        a.voices[source] = {node: node, gain: gain};
        node.start();
        a.started++;  // plays heard, for the page's test
    };
    ['pointerdown', 'touchend', 'keydown'].forEach(function(type) {
        window.addEventListener(type, a.start, {capture: true});
    });
});

// The pointer is a byte address, so shifting it by 2 gives the index into HEAPF32: byte 4096 is
// element 1024. The samples are copied into a single-channel buffer, which does not depend on the
// engine's memory afterwards.
EM_JS(void, pw_audio_clip, (int id, const float* samples, int count, int rate), {
    var a = Module.pwAudio;
    // Buffers need a context; an offline one of the same rate makes them before the page's first tap.
    var maker = a.ctx || (a.maker = a.maker || new OfflineAudioContext(1, 1, 44100));
    var b = maker.createBuffer(1, Math.max(1, count), rate);
    b.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    a.buffers[id] = b;
});

// A source has one voice at most, so a new play stops the old voice and forgets a waiting loop
// first. The id travels as a double, which holds whole numbers exactly up to 2^53.
EM_JS(void, pw_audio_play, (double source, int clip, float volume, int loop), {
    var a = Module.pwAudio;
    var old = a.voices[source];
    if (old) { try { old.node.stop(); } catch (e) {} delete a.voices[source]; }
    delete a.pendingLoops[source];
    var p = {clip: clip, volume: volume, loop: !!loop};
    if (!a.ctx) { if (p.loop) a.pendingLoops[source] = p; return; }
    a.startVoice(source, p);
});

// Removing the waiting entry as well keeps a loop that ended before the first gesture from
// starting later.
EM_JS(void, pw_audio_end, (double source), {
    var a = Module.pwAudio;
    delete a.pendingLoops[source];
    var v = a.voices[source];
    if (v) { try { v.node.stop(); } catch (e) {} delete a.voices[source]; }
});

// A waiting loop takes the new volume too, so it starts at the latest level.
EM_JS(void, pw_audio_volume, (double source, float volume), {
    var a = Module.pwAudio;
    if (a.voices[source]) a.voices[source].gain.gain.value = volume;
    if (a.pendingLoops[source]) a.pendingLoops[source].volume = volume;
});

// The flag is stored even without a context, because a.start reads it before resuming.
EM_JS(void, pw_audio_pause, (int paused), {
    var a = Module.pwAudio;
    a.paused = !!paused;
    if (!a.ctx) return;
    if (paused) a.ctx.suspend(); else a.ctx.resume();
});

EM_JS(void, pw_audio_close, (), {
    var a = Module.pwAudio;
    if (a && a.ctx) a.ctx.close();
    Module.pwAudio = null;
});

namespace pw {

WebAudioBackend::WebAudioBackend() { pw_audio_init(); }

WebAudioBackend::~WebAudioBackend() { pw_audio_close(); }

void WebAudioBackend::Play(const AudioPlay& play) {
    if (!play.clip || play.clip->samples.empty() || play.clip->sampleRate <= 0) return;
    auto it = clips_.find(play.clip.get());
    if (it == clips_.end()) {
        const int id = nextClipId_++;
        pw_audio_clip(id, play.clip->samples.data(), static_cast<int>(play.clip->samples.size()), play.clip->sampleRate);
        // The stored reference keeps the clip alive, so its address, used as the key, cannot be
        // reused by another clip and find the wrong buffer.
        it = clips_.emplace(play.clip.get(), std::make_pair(play.clip, id)).first;
    }
    pw_audio_play(static_cast<double>(play.source), it->second.second, play.volume, play.loop ? 1 : 0);
}

// The reason, frame and game time are ignored: the voice stops as soon as the call arrives.
void WebAudioBackend::End(AudioSourceId source, AudioEnd, int64_t, double) { pw_audio_end(static_cast<double>(source)); }

void WebAudioBackend::SetVolume(AudioSourceId source, float volume) { pw_audio_volume(static_cast<double>(source), volume); }

void WebAudioBackend::SetPaused(bool paused) { pw_audio_pause(paused ? 1 : 0); }

}  // namespace pw
