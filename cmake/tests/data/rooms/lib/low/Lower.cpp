#include "lib/low/Lower.h"

#include "lib/high/Upper.h"

int Lower() { return 1; }
