#include "sound_file.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace porune {
namespace {

// The rates the game plays, as the Linux edition's sound library is asked to accept them.
constexpr std::uint32_t kMinRate = 8000;
constexpr std::uint32_t kMaxRate = 192000;
// At most eight channels at the highest rate, counted in samples a second over all channels.
constexpr std::uint64_t kMaxSamplesPerSecond = std::uint64_t{kMaxRate} * 8;
// How much of the file's start is read for its header: the format chunk comes first in any WAV
// a program writes, after at most a few small chunks.
constexpr DWORD kHeadBytes = 64 * 1024;

std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

}  // namespace

std::string WaveHeaderProblem(const unsigned char* data, std::size_t size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return {};
  }
  std::size_t at = 12;
  while (at + 8 <= size) {
    const std::uint32_t length = Le32(data + at + 4);
    if (std::memcmp(data + at, "fmt ", 4) == 0) {
      if (length < 16 || at + 8 + 16 > size) return {};
      const unsigned char* fmt = data + at + 8;
      const std::uint16_t channels = Le16(fmt + 2);
      const std::uint32_t rate = Le32(fmt + 4);
      const std::uint32_t byteRate = Le32(fmt + 8);
      const std::uint16_t blockAlign = Le16(fmt + 12);
      if (channels == 0) return "Channel count is zero.";  // as the Linux edition's library says it
      if (rate < kMinRate || rate > kMaxRate) {
        return "unsupported sample rate of " + std::to_string(rate) + " Hz";
      }
      if (std::uint64_t{rate} * channels > kMaxSamplesPerSecond) {
        return "the sound holds more than " + std::to_string(kMaxSamplesPerSecond) +
               " samples a second";
      }
      if (blockAlign == 0) return "the sound's header gives no block size";
      if (byteRate == 0) return "the sound's header gives no byte rate";
      return {};
    }
    at += 8 + static_cast<std::size_t>(length) + (length & 1u);  // chunks are padded to even
  }
  return {};
}

std::string SoundFileProblem(const std::wstring& name) {
  // The file MCI would open: a bare name is looked for the way MCI looks for it.
  std::vector<wchar_t> path(MAX_PATH);
  DWORD length = SearchPathW(nullptr, name.c_str(), nullptr, static_cast<DWORD>(path.size()),
                             path.data(), nullptr);
  if (length >= path.size()) {
    path.resize(length + 1);
    length = SearchPathW(nullptr, name.c_str(), nullptr, static_cast<DWORD>(path.size()),
                         path.data(), nullptr);
  }
  if (length == 0 || length >= path.size()) return {};  // not there: MCI says so
  const DWORD attributes = GetFileAttributesW(path.data());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {};  // MCI refuses a folder with its own message
  }
  const Handle file{CreateFileW(path.data(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE) return {};  // unreadable: MCI says so
  if (GetFileType(file.h) != FILE_TYPE_DISK) return "not a regular file";
  std::vector<unsigned char> head(kHeadBytes);
  DWORD read = 0;
  if (!ReadFile(file.h, head.data(), kHeadBytes, &read, nullptr)) return {};
  return WaveHeaderProblem(head.data(), read);
}

}  // namespace porune
