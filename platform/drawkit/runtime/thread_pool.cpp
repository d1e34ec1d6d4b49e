/*
 * Collects jobs and runs them in parallel, split into buckets; `wait` does all the running, and
 * `add` merely stores.
 */
#include <base/parallel.h>
#include <drawkit/runtime/thread_pool.h>

#include <algorithm>
#include <utility>

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdRxThreadPoolService);

namespace {

constexpr const char16_t* kModuleName = u"ThreadPool";
const drawkit::BuiltInModule<OdRxThreadPoolService> kModule{kModuleName};

}  // namespace

// At least one bucket, since `wait` divides by the number.
OdRxJobQueue::OdRxJobQueue(std::size_t numBuckets) : numBuckets_(std::max<std::size_t>(numBuckets, 1)) {}

void OdRxJobQueue::add(Job job) { jobs_.push_back(std::move(job)); }

void OdRxJobQueue::add(OdRxAtomPtr atom, void* context) {
  if (!atom) throw OdError(OdResult::kInvalidInput);
  // The atom is kept alive by the job, but `context` is a bare pointer and must stay valid until
  // `wait` returns.
  add([atom = std::move(atom), context](std::size_t bucket) { atom->run(context, bucket); });
}

void OdRxJobQueue::wait() {
  const std::vector<Job> jobs = std::exchange(jobs_, {});
  // Spreads the jobs evenly: 10 jobs in 4 buckets start at 0, 2, 5 and 7. Jobs within a bucket run
  // one after another, in order.
  const auto firstJobOf = [&](std::size_t bucket) { return jobs.size() * bucket / numBuckets_; };
  const auto runBucket = [&](std::size_t bucket) {
    for (std::size_t job = firstJobOf(bucket); job < firstJobOf(bucket + 1); ++job) jobs[job](bucket);
  };
  base::parallelFor(numBuckets_, runBucket, /*grain=*/1);
}

std::size_t OdRxThreadPoolService::numThreads() const { return base::threadCount(); }

void OdRxThreadPoolService::setNumThreads(std::size_t count) { base::setThreadCount(static_cast<unsigned>(count)); }

OdRxThreadPoolServicePtr odThreadsCounter() { return odrxDynamicLinker()->loadModule(kModuleName); }
