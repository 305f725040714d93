#pragma once
// Ejector module files for the multi-ejector and cycle tests: a model whose basis kind (0) leaves every
// basis value at 0, so each output is U_MIN + U_MEAN whatever the operating point. Outputs 1 to 9 each
// carry a ninth of the motive flow, output 10 the suction flow: one module passes exactly the flows
// written, and the entrainment ratio of a block is known in advance.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace trellisor {

// Motive and suction flow of one module in kg/s.
inline void WriteConstantEjectorModule(const std::string& FileName, double Motive, double Suction)
{
  const std::int32_t n = 10, m = 1, p = 5, k = 1, rbf = 0;
  std::string bytes;
  auto putInt = [&](std::int32_t v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); };
  auto putDoubles = [&](const std::vector<double>& values) {
    bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
  };
  for (std::int32_t v : {n, m, p, k, rbf})
    putInt(v);
  std::vector<double> uMin(n, Motive / 9);
  uMin[9] = Suction;
  putDoubles(std::vector<double>(k * n, 0.0));  // PHI
  putDoubles(std::vector<double>(m * p, 0.0));  // UN
  putDoubles(std::vector<double>(m * k, 0.0));  // B
  putDoubles(uMin);                             // U_MIN
  putDoubles(uMin);                             // U_MAX
  putDoubles(std::vector<double>(p, 0.0));      // UN_MIN
  putDoubles(std::vector<double>(p, 1.0));      // UN_MAX: a range of 1, no division by zero
  putDoubles({1.0});                            // SMP
  putDoubles(std::vector<double>(n, 0.0));      // U_MEAN
  putDoubles(std::vector<double>(p, 0.0));      // UN_MEAN
  std::ofstream(FileName, std::ios::binary) << bytes;
}

}  // namespace trellisor
