/*
 * Hands the process arguments to ProgramMain and returns its exit code.
 */
#include "hierarchy/ui/ProgramMain.h"

using namespace trellisor;

int main(int argc, char** argv) { return ProgramMain(argc, argv); }
