#pragma once
// The one base of the errors this program raises on its own. Callers that report a failure of the
// program's work catch it; what else arrives (a library's or the system's error) is a fault.

#include <stdexcept>

namespace trellisor {

class ETrellisorError : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

}  // namespace trellisor
