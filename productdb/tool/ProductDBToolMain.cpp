#include "ProductDBTool.h"

#include <iostream>
#include <string>
#include <vector>

using namespace trellisor;

int main(int argc, char** argv)
{
  std::vector<std::string> Args(argv + 1, argv + argc);
  return RunProductDBTool(Args, std::cin, std::cout, std::cerr);
}
