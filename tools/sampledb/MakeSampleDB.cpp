// make_sample_db SCRIPT OUT.db3: the build step that turns one SQL script of the sample data set
// into its database.

#include "sampledb/SampleDatabase.h"

#include <exception>
#include <iostream>

using namespace trellisor;

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::cerr << "Usage: make_sample_db SCRIPT OUT.db3\n";
    return 2;
  }
  try {
    MakeSampleDatabaseFromFile(argv[1], argv[2]);
  } catch (const std::exception& E) {
    std::cerr << "make_sample_db: " << E.what() << '\n';
    return 1;
  }
  return 0;
}
