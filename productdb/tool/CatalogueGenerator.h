#pragma once
// A synthetic valve catalogue for benchmarks: the products of a catalogue database copied Scale times
// over, each copy a set of products, families, houses, modules and stations of its own, and every
// flow coefficient of a copy scaled by a factor drawn from Seed, so the same scale and seed always
// give the same file.
//
// Copied are the product tables and the tables that belong to products or families (usages,
// refrigerant exceptions, safety-valve tables, family sorting, the valve-station houses, modules,
// stations and quick selections). The product IDs, families, house names and code numbers of copy k
// end in " #k" (k from 2), so the copies stay apart and their links stay within the copy. Languages,
// refrigerants, selection defaults, application codes, the refrigerant pairs of the expansion valves
// and the connection families are shared and stay as they are.

#include <cstdint>
#include <stdexcept>
#include <string>

class ECatalogueGeneratorError : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

// Makes the unenciphered catalogue database File Scale times its size in place. Scale below 1
// raises ECatalogueGeneratorError; 1 leaves the file as it is.
void ScalePerformanceDB(const std::string& File, int Scale, std::uint32_t Seed);
