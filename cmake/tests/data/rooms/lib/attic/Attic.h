#pragma once
// A room the fixture's order leaves out.
#include "lib/high/Upper.h"
