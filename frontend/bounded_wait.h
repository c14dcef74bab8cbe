// Handing work to another thread and waiting for it a bounded time: what the desktop editions'
// sound threads offer the window, so that no wait on the sound system can last.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace porune {

// Hands `work` on through `post` (which runs what it is given on the other thread, after what it
// was given before) and waits until it has run or `ms` milliseconds have passed; false when it
// had not run by then. It still runs later, so it must not refer to the caller's locals.
template <typename Post>
bool RunWithin(Post&& post, std::function<void()> work, long long ms) {
  struct Done {
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
  };
  auto done = std::make_shared<Done>();
  post([done, work = std::move(work)] {
    work();
    const std::lock_guard lock(done->mutex);
    done->done = true;
    done->ran.notify_all();
  });
  std::unique_lock lock(done->mutex);
  return done->ran.wait_for(lock, std::chrono::milliseconds(ms), [&] { return done->done; });
}

}  // namespace porune
