#include <base/parallel.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

namespace base {
namespace {

constexpr unsigned kMaxThreads = 256;

thread_local unsigned currentWorker = 0;

unsigned defaultThreadCount() {
  const char* setting = std::getenv("DUCT_THREADS");
  const int count = setting ? std::atoi(setting) : 0;
  return std::clamp(count > 0 ? unsigned(count) : std::thread::hardware_concurrency(), 1u, kMaxThreads);
}

// One running loop. It lives on its caller's stack, and the caller waits until no worker is inside it.
struct Loop {
  std::size_t count;
  std::size_t grain;
  const std::function<void(std::size_t, std::size_t)>& body;
  std::atomic<std::size_t> next = 0;
  std::atomic<bool> failed = false;
  std::exception_ptr error = nullptr;
  unsigned workersInside = 0;

  bool hasWork() const { return next < count && !failed; }

  void work() {
    while (!failed) {
      const std::size_t begin = next.fetch_add(grain);
      if (begin >= count) return;
      try {
        body(begin, std::min(begin + grain, count));
      } catch (...) {
        if (!failed.exchange(true)) error = std::current_exception();
      }
    }
  }
};

// A caller never waits for a range that nobody has started: it runs those itself. So nested loops cannot deadlock.
class Pool {
 public:
  static Pool& instance() {
    static Pool pool;
    return pool;
  }

  ~Pool() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    workArrived_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  void run(Loop& loop) {
    std::unique_lock lock(mutex_);
    while (workers_.size() + 1 < threadCount) workers_.emplace_back(&Pool::serve, this, workers_.size() + 1);
    loops_.push_back(&loop);
    lock.unlock();
    workArrived_.notify_all();

    loop.work();

    lock.lock();
    std::erase(loops_, &loop);
    workerLeft_.wait(lock, [&] { return loop.workersInside == 0; });
  }

  std::atomic<unsigned> threadCount = defaultThreadCount();

 private:
  void serve(unsigned index) {
    currentWorker = index;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      const auto open = std::ranges::find_if(loops_, &Loop::hasWork);
      if (open == loops_.end() || index >= threadCount) {
        workArrived_.wait(lock);
        continue;
      }
      Loop& loop = **open;
      ++loop.workersInside;
      lock.unlock();
      loop.work();
      lock.lock();
      if (--loop.workersInside == 0) workerLeft_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable workArrived_;
  std::condition_variable workerLeft_;
  std::vector<Loop*> loops_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace

void setThreadCount(unsigned count) {
  Pool::instance().threadCount = count == 0 ? defaultThreadCount() : std::min(count, kMaxThreads);
}

unsigned threadCount() { return Pool::instance().threadCount; }

void parallelRanges(std::size_t count, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& body) {
  Loop loop{count, std::max<std::size_t>(grain, 1), body};
  if (count <= loop.grain || threadCount() == 1) {
    loop.work();
  } else {
    Pool::instance().run(loop);
  }
  if (loop.error) std::rethrow_exception(loop.error);
}

}  // namespace base
