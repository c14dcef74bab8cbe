// What the game checks of a sound file before MCI opens it: that it is a regular file, which can
// be read without waiting for a writer, and that a WAV header gives what playing it divides by
// and what the Linux edition plays (channels, a rate and samples a second within its limits, a
// block size and a byte rate). MCI would open such a file and fail only when it plays; what MCI
// itself refuses is left to MCI and its own message.
#pragma once

#include <cstddef>
#include <string>

namespace porune {

// Why the file that MCI would open for `name` cannot be a sound (UTF-8, without the file's name),
// or nothing when it may be handed to MCI.
std::string SoundFileProblem(const std::wstring& name);

// What is wrong with a WAV file's first bytes, or nothing when they are not a WAV header this
// check reads (MCI decides then) or give all that playing needs.
std::string WaveHeaderProblem(const unsigned char* data, std::size_t size);

}  // namespace porune
