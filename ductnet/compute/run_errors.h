#pragma once

// The two ways a compute step ends a run early. Both are caught by the driver, which undoes the run's drawing changes.

#include <exception>
#include <stdexcept>
#include <string>

namespace compute {

// A warning that the user was shown stops the run: result 3, no text.
class UserAbortException : public std::exception {
 public:
  const char* what() const noexcept override { return "The calculation was stopped"; }
};

// The run cannot go on, for a reason the user can read: result 2 with "Compute: " and the text.
class ComputeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace compute
