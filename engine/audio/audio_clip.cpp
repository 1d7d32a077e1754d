/*
 * Keeps a clip's description together with its decoded data, and cuts a path down to the clip's
 * name.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>

namespace qe {

AudioClip::AudioClip(AudioClipInfo info, std::unique_ptr<AudioClipHandle> handle)
    : m_info(std::move(info)), m_handle(std::move(handle)) {}

std::string ClipNameFromPath(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace qe
