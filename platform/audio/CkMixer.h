#pragma once

#include <string>

namespace engine {
class AudioKitState;
}

// A volume stage in a tree under the master mixer. A sound's loudness is its own volume
// times the volume of its mixer and of every mixer above it.
//
// Mixers are owned by the kit: create them with newMixer, free them with destroy (or let
// CkShutdown do it). Main thread only.
class CkMixer {
public:
    // The root of the tree, created by CkInit; null while the kit is not initialised.
    static CkMixer* getMaster();
    // A new mixer at volume 1 under parent (null means the master). Null while the kit is
    // not initialised. A null name is taken as empty; names need not be unique.
    static CkMixer* newMixer(const char* name, CkMixer* parent = nullptr);

    const char* getName() const { return _name.c_str(); }
    // Null for the master.
    CkMixer* getParent() const { return _parent; }

    // Volumes are clamped to 0..1 (1 is full volume); NaN is taken as 0. Logged.
    void setVolume(float volume);
    float getVolume() const { return _volume; }
    // This mixer's volume times that of every mixer above it.
    float getMixedVolume() const;

    // Frees the mixer; its child mixers and its sounds move to its parent. The master
    // cannot be destroyed this way (the call is ignored): CkShutdown frees it.
    void destroy();

private:
    friend class engine::AudioKitState;
    CkMixer(const char* name, CkMixer* parent) : _name(name ? name : ""), _parent(parent) {}
    ~CkMixer() = default;
    CkMixer(const CkMixer&) = delete;
    CkMixer& operator=(const CkMixer&) = delete;

    std::string _name;
    CkMixer* _parent;
    float _volume = 1.0f;
};
