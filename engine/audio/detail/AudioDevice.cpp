/*
 * Drives OpenAL from a per-frame list of voices. Mirror compares that list with the map of voice
 * ids to OpenAL sources, then starts, updates or releases sources until the two agree. Samples are
 * uploaded on a clip's first use, and released sources wait in a pool for the next voice.
 * SetListener and Mirror each select their own context before touching OpenAL, and engine vectors
 * pass through ToAl on the way out.
 */
#include "engine/audio/detail/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioClip.h"
#include "engine/core/log/Log.h"

namespace eng::detail {
namespace {

// OpenAL is right-handed with -Z ahead; the engine is left-handed with +Z ahead.
void ToAl(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Flipping one axis is enough to change handedness: engine forward (0, 0, 1) becomes (0, 0,
    // -1), which OpenAL treats as ahead.
    out[2] = -v.z;
}

}  // namespace

// Owns the OpenAL handles. Between calls to Mirror a source name sits in either `playing` or
// `idle`, so the destructor can delete each one once by walking both.
struct AudioDevice::Backend {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    struct Buffer {
        std::shared_ptr<AudioClip> clip;  // kept so the key cannot be reused by another clip
        ALuint name = 0;
    };
    // Entries are not evicted: a clip that has been played stays alive, with its buffer, until the
    // device closes.
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::unordered_map<std::uint64_t, ALuint> playing;  // voice id -> source
    std::vector<ALuint> idle;
    bool reportedNoSource = false;

    // Also cleans up after a half-finished Open, so either handle may be null. Deletion needs the
    // context current, sources go before the buffers they may still hold, and the context goes
    // before its device.
    ~Backend() {
        if (context) {
            alcMakeContextCurrent(context);
            for (const auto& [id, source] : playing) alDeleteSources(1, &source);
            if (!idle.empty())
                alDeleteSources(static_cast<ALsizei>(idle.size()), idle.data());
            for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }

    // Several worlds may each hold a device; OpenAL calls go to the current context.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context)
            alcMakeContextCurrent(context);
    }

    // Looks clips up by address, so two clip objects with equal samples get a buffer each.
    ALuint BufferOf(const std::shared_ptr<AudioClip>& clip) {
        auto found = buffers.find(clip.get());
        if (found != buffers.end())
            return found->second.name;
        ALuint name = 0;
        alGenBuffers(1, &name);
        const auto& samples = clip->samples();
        // The size is in bytes, not samples. OpenAL plays stereo buffers without 3D placement, so
        // the position set in Apply matters only for mono clips.
        alBufferData(name, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->frequency());
        buffers.emplace(clip.get(), Buffer{clip, name});
        return name;
    }

    bool TakeSource(ALuint& source) {
        if (!idle.empty()) {
            source = idle.back();
            idle.pop_back();
            return true;
        }
        // Clears any earlier error, so the check below reports on alGenSources alone.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR)
            return true;
        // A voice that got no source is not entered in `playing`, so Mirror tries it again each
        // frame; the flag keeps that from repeating the warning.
        if (!reportedNoSource) {
            Log::Warning("audio: the device has no free source left; further sounds stay silent");
            reportedNoSource = true;
        }
        return false;
    }

    // Sets only what may change while a voice plays. The offset is left out, since setting it each
    // frame would make the sound jump.
    static void Apply(ALuint source, const VoiceMix& voice) {
        ALfloat at[3];
        ToAl(voice.at, at);
        alSourcefv(source, AL_POSITION, at);
        alSourcef(source, AL_GAIN, voice.gain);
        alSourcef(source, AL_PITCH, voice.pitch);
        alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    }

    void Start(const VoiceMix& voice) {
        ALuint source = 0;
        if (!TakeSource(source))
            return;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(voice.clip)));
        Apply(source, voice);
        // The offset refers to the attached buffer, so it follows AL_BUFFER. A voice that had to
        // wait for a source joins at its current position, not at the beginning.
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(voice.position));
        alSourcePlay(source);
        playing.emplace(voice.id, source);
    }

    // Stops first because OpenAL refuses to change the buffer of a playing source. The caller must
    // still drop the voice's entry from `playing`.
    void Release(ALuint source) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        idle.push_back(source);
    }
};

AudioDevice::AudioDevice(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

// Defaulted here because unique_ptr needs the complete Backend to delete it.
AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
    // Holding the handles in a Backend from the start means each early return below closes
    // whatever was already opened.
    auto backend = std::make_unique<Backend>();
    backend->device = alcOpenDevice(nullptr);
    if (!backend->device) {
        error = "no audio output device could be opened";
        return nullptr;
    }
    backend->context = alcCreateContext(backend->device, nullptr);
    if (!backend->context || !alcMakeContextCurrent(backend->context)) {
        error = "the audio output device refused a playback context";
        return nullptr;
    }
    // Distance attenuation and the Doppler-free mix are computed by the engine for both the device
    // and the silent path alike; OpenAL only places the sound.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(backend)));
}

void AudioDevice::SetListener(const ListenerPose& pose) {
    backend_->MakeCurrent();
    ALfloat position[3];
    ToAl(pose.position, position);
    // OpenAL expects six floats: the forward vector, then the up vector.
    ALfloat orientation[6];
    ToAl(pose.rotation * Vector3::forward, orientation);
    ToAl(pose.rotation * Vector3::up, orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioDevice::Mirror(const std::vector<VoiceMix>& voices) {
    Backend& b = *backend_;
    b.MakeCurrent();
    std::unordered_set<std::uint64_t> listed;
    for (const VoiceMix& voice : voices) {
        listed.insert(voice.id);
        if (auto found = b.playing.find(voice.id); found != b.playing.end()) {
            Backend::Apply(found->second, voice);
        } else {
            b.Start(voice);
        }
    }
    // Whatever is playing but was not listed this frame has ended. The source is released before
    // erase invalidates the iterator that leads to it.
    for (auto it = b.playing.begin(); it != b.playing.end();) {
        if (listed.contains(it->first)) {
            ++it;
        } else {
            b.Release(it->second);
            it = b.playing.erase(it);
        }
    }
}

}  // namespace eng::detail
