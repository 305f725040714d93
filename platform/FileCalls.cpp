#include "platform/FileCalls.h"

#include <cstdio>

#include <unistd.h>

namespace trellisor {

TFileCalls& FileCalls()
{
  static TFileCalls Calls{&::write, &::fsync, &::close, &::rename, &::link};
  return Calls;
}

}  // namespace trellisor
