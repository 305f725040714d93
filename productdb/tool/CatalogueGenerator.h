#pragma once
// A synthetic product data set for benchmarks: the products of each database copied Scale times over,
// each copy a set of products, families and code numbers of its own, so the same scale and seed always
// give the same files.
//
// The product IDs, families, house names and code numbers of copy k end in " #k" (k from 2; in a list
// cell every item, in a sensor's "<product>_##_<variant>" the product), so the copies stay apart and
// their links stay within the copy, also across the databases: the parts programs of copy k belong to
// the valves of copy k. What several products share stays as it is: languages, refrigerants, selection
// defaults, function and product types, the valve stations' application codes, connection families,
// the compressors' polynomial sets, limits, envelopes and rating conditions. A predefined valve station
// keeps its type code (the text its product is named by), so its copies are more code numbers of one
// station.
//
// The valve catalogue scales every flow coefficient of a copy by a factor drawn from Seed, the
// compressor catalogue the capacity, mass flow, power and current of a copy (its correction factors),
// so a copy is a product of another size.

#include "platform/Error.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace trellisor {

class ECatalogueGeneratorError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// Makes the unenciphered database File Scale times its size in place, by what the database of the set
// named DatabaseName ("PerformanceDB.db3", ...) holds. False, leaving the file as it is, for a database
// of shared rows only ("SSProductsDB.db3", the sensor types) and one the generator does not know.
// Scale below 1 raises ECatalogueGeneratorError; 1 leaves the file as it is.
// True for the databases ScaleCatalogueDatabase makes larger.
bool ScalesCatalogueDatabase(const std::string& DatabaseName);

// How far a scaling got, told after each copy of a table's rows: the rows made so far, of the rows it
// makes in all.
using TScalingProgress = std::function<void(std::int64_t Made, std::int64_t ToMake)>;

// A failure of the engine raises ESQLiteError; a table the database should hold and does not,
// ECatalogueGeneratorError. Progress, when given, is told as above.
bool ScaleCatalogueDatabase(const std::string& File, const std::string& DatabaseName, int Scale, std::uint32_t Seed,
                            const TScalingProgress& Progress = {});

// About how many bytes the database File of the set named DatabaseName, Size bytes as it is, takes
// once scaled: its size, and for each further copy the bytes of the rows a copy repeats, with room for
// the engine's pages. Between 1 and 2 times what ScaleCatalogueDatabase makes of the sample set.
double ScaledDatabaseBytes(const std::string& File, double Size, const std::string& DatabaseName, int Scale);

// The scaling of one database of the set, whatever its file is called.
void ScalePerformanceDB(const std::string& File, int Scale, std::uint32_t Seed, const TScalingProgress& Progress = {});
void ScaleCCPerformanceDB(const std::string& File, int Scale, std::uint32_t Seed,
                          const TScalingProgress& Progress = {});
// The parts programs ("ACDataDB.db3"): a table per function, its rows naming their products.
void ScalePartsProgramDB(const std::string& File, int Scale, const TScalingProgress& Progress = {});
// The code-number tables of the controls, sensors and gas detectors ("ELDataDB.db3", "SSDataDB.db3",
// "GDDataDB.db3"): a product column and "Code Number".
void ScaleCodeNumberDB(const std::string& File, int Scale, const TScalingProgress& Progress = {});

}  // namespace trellisor
