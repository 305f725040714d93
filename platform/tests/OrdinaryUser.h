#pragma once
// For the child of a death test: a process of root reads every file whatever its permissions, so the
// child gives up root's rights before it meets a file its user may not read. Test files of every
// folder may include it as "platform/tests/OrdinaryUser.h".

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include <grp.h>
#include <unistd.h>

namespace trellisor {

// The user "nobody" where the process runs as root; else the process's own user, who is no root.
inline void BecomeAnOrdinaryUser()
{
  constexpr uid_t Nobody = 65534;
  if (::geteuid() != 0)
    return;
  if (::setgroups(0, nullptr) != 0 || ::setresgid(Nobody, Nobody, Nobody) != 0 ||
      ::setresuid(Nobody, Nobody, Nobody) != 0)
    std::abort();
}

// The statement of a death test: as an ordinary user, says what Told returns on the error stream
// and ends with exit code 1, for EXPECT_EXIT to match.
[[noreturn]] inline void TellAnOrdinaryUser(const std::function<std::string()>& Told)
{
  BecomeAnOrdinaryUser();
  std::cerr << Told();
  std::exit(1);
}

}  // namespace trellisor
