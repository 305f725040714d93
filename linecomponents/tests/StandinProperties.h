#pragma once
// The property library of the linecomponents tests: the ASEREP stand-in without its version 4 set,
// so that "R744" is computed by the built-in CO2 equations and "R134a", "R407C" and the other
// refrigerants by the stand-in. Call before the first wrapper is created (in every fixture's SetUp).

#include "refrigerant/AserepEquations.h"

inline void UseStandinProperties() { AserepLibPath = ASEREP_STANDIN_ILK_DIR; }
