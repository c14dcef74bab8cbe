#include "sound_thread.h"

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "bounded_wait.h"

namespace porune {
namespace {

struct SoundThread {
  std::mutex mutex;
  std::condition_variable work;
  std::deque<std::function<void()>> queue;

  void Run() {
    for (;;) {
      std::function<void()> next;
      {
        std::unique_lock lock(mutex);
        work.wait(lock, [this] { return !queue.empty(); });
        next = std::move(queue.front());
        queue.pop_front();
      }
      next();
    }
  }
};

// Made once and never taken down: a thread held by a stalled sound system must not hold up the
// program's end, so nothing at the end waits for it or destroys what it uses.
SoundThread& TheSoundThread() {
  static SoundThread* const thread = [] {
    auto* made = new SoundThread();
    std::thread([made] { made->Run(); }).detach();
    return made;
  }();
  return *thread;
}

}  // namespace

void PostToSoundThread(std::function<void()> work) {
  SoundThread& thread = TheSoundThread();
  {
    const std::lock_guard lock(thread.mutex);
    thread.queue.push_back(std::move(work));
  }
  thread.work.notify_one();
}

bool RunOnSoundThread(std::function<void()> work, unsigned ms) {
  return RunWithin(PostToSoundThread, std::move(work), ms);
}

bool SoundThreadDone(unsigned ms) {
  return RunOnSoundThread([] {}, ms);
}

}  // namespace porune
