#pragma once
// A higher room includes a lower one.
#include "lib/low/Lower.h"

inline int Upper() { return Lower() + 1; }
