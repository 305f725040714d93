// Tests exercise the whole library: an include of a higher room is fine here.
#include "lib/high/Upper.h"
#include "lib/low/Lower.h"
