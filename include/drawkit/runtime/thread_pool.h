#pragma once

#include <base/export.h>
#include <drawkit/runtime/module.h>
#include <drawkit/runtime/object.h>

#include <cstddef>
#include <functional>
#include <vector>

/// A piece of work that a queue runs once for each context it was added with.
class DUCT_API OdRxAtom : public OdRxObject {
 public:
  virtual void run(void* context, std::size_t bucket) = 0;
};
using OdRxAtomPtr = OdSmartPtr<OdRxAtom>;

/// Jobs to be run side by side. Each is told a bucket, below numBuckets(), that no other thread uses meanwhile, so it
/// can store its results without a lock. A bucket gets consecutive jobs, in order: results joined bucket by bucket
/// come in the order of the jobs, whatever the thread count.
class DUCT_API OdRxJobQueue {
 public:
  using Job = std::function<void(std::size_t bucket)>;

  explicit OdRxJobQueue(std::size_t numBuckets);

  std::size_t numBuckets() const { return numBuckets_; }

  void add(Job job);
  void add(OdRxAtomPtr atom, void* context);

  /// Runs the jobs added so far and leaves the queue empty, ready for more. When a job throws, others may be skipped,
  /// and the exception is thrown here once no job is running.
  void wait();

 private:
  std::size_t numBuckets_;
  std::vector<Job> jobs_;
};

/// The module "ThreadPool". It runs on the parallel loop of the kit (base/parallel.h).
class DUCT_API OdRxThreadPoolService : public OdRxModule {
  DRAWKIT_DECLARE_CLASS(OdRxThreadPoolService, OdRxModule);

  std::size_t numThreads() const;
  /// 0 restores the default.
  void setNumThreads(std::size_t count);

  /// A queue with one bucket for each thread.
  OdRxJobQueue newQueue() const { return OdRxJobQueue(numThreads()); }
};
using OdRxThreadPoolServicePtr = OdSmartPtr<OdRxThreadPoolService>;

/// The thread pool service, loaded if need be.
DUCT_API OdRxThreadPoolServicePtr odThreadsCounter();
