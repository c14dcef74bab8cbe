// The error that opening a sound throws: its message names the file and says what is wrong.
#pragma once

#include <stdexcept>

namespace porune {

class SoundError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace porune
