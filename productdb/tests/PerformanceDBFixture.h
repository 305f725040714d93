#pragma once
// The test catalogue of "PerformanceDB.db3": the tables made by the catalogue's creation script, the
// rows of tests/data/PerformanceDBFixture.sql, built into a database file with or without a key; its
// manifests; and a fresh catalogue of its own for each test.

#include "foundation/storage/DataStorage.h"
#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"
#include "platform/StringList.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"
#include "productdb/database/PerformanceDBSchema.h"
#include "productdb/database/RecordHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace trellisor {

// The refrigerant columns of the test catalogue's ProductLineRefrig, and its motive-envelope points.
inline TStringList FixtureRefrigerants()
{
  TStringList Names;
  for (const char* Name : {"R134a", "R404A", "R744", "R1234ze(E)"})
    Names.Add(Name);
  return Names;
}
inline constexpr int FixtureMotivePoints = 3;

// Raw 256-bit keys in the engine's "x'...'" form. They skip the key derivation, which takes a good
// part of a second at every open with a pass phrase, so they keep the keyed tests fast.
inline const std::string RawKeyA = "x'6E6F7276656C7420666978747572652061000000000000000000000000000001'";
inline const std::string RawKeyB = "x'6E6F7276656C7420666978747572652062000000000000000000000000000002'";

inline std::string FixtureScript()
{
  TStringList Lines;
  AddPerformanceDBScript(Lines, FixtureRefrigerants(), FixtureMotivePoints);
  return Lines.Text() + "\nbegin transaction;\n" + ReadFileBytes(TEST_DATA_DIR "PerformanceDBFixture.sql");
}

// Builds the test catalogue into File, then runs ExtraSQL on it (a variant of the catalogue).
inline void BuildFixture(const std::string& File, const std::string& Key = "", const std::string& ExtraSQL = "")
{
  TSQLiteConnectionHandler Db(File, true, Key);
  ASSERT_TRUE(Db.Initialized()) << Db.OpenError();
  Db.SetSQLText(FixtureScript() + "\n" + ExtraSQL + "\ncommit;");
  Db.ExecSQL();
}

// Runs a script of its own on a new database File: the whole database is the script's.
inline void BuildDatabase(const std::string& File, const std::string& Script, const std::string& Key = "")
{
  TSQLiteConnectionHandler Db(File, true, Key);
  ASSERT_TRUE(Db.Initialized()) << Db.OpenError();
  Db.SetSQLText(Script);
  Db.ExecSQL();
}

// The lines of a CSV file of the tests' data folder after its header, split at the commas.
inline std::vector<std::vector<std::string>> ReadCSV(const std::string& File)
{
  std::vector<std::vector<std::string>> Rows;
  std::istringstream Text(ReadFileBytes(File));
  std::string Line;
  std::getline(Text, Line);
  while (std::getline(Text, Line)) {
    if (!Line.empty() && Line.back() == '\r')
      Line.pop_back();
    if (Line.empty())
      continue;
    std::vector<std::string> Cells;
    std::istringstream Cut(Line);
    for (std::string Cell; std::getline(Cut, Cell, ',');)
      Cells.push_back(Cell);
    Rows.push_back(std::move(Cells));
  }
  return Rows;
}

// Table name to row count, from tests/data/PerformanceDBFixture.csv.
inline std::map<std::string, int> FixtureTableRows()
{
  std::map<std::string, int> Rows;
  for (const auto& Cells : ReadCSV(TEST_DATA_DIR "PerformanceDBFixture.csv"))
    Rows[Cells.at(0)] = std::stoi(Cells.at(1));
  return Rows;
}

// A fresh, empty catalogue of one test's own, freed when the test ends; the test hands it to the
// loaders and handlers it runs.
class TFreshCatalogue
{
public:
  TFreshCatalogue() : FCatalogue(std::make_unique<TPerformanceDB>()) {}
  TFreshCatalogue(const TFreshCatalogue&) = delete;
  TFreshCatalogue& operator=(const TFreshCatalogue&) = delete;

  TPerformanceDB& operator*() const { return *FCatalogue; }
  TPerformanceDB* operator->() const { return FCatalogue.get(); }

private:
  std::unique_ptr<TPerformanceDB> FCatalogue;
};

// Adds to ACatalogue a filter drier "Dry 16" (k1 41, k2 1700, Kv 0.1 and 2.5, DP_0
// 0.011, DP_min 0.022, DP_100 0.33, mesh 70, which a drier has not) and a filter "Sift 16" (Kv_100 12,
// mesh 150): every value apart, so one in the wrong column shows.
inline void AddFilterAndDrier(TPerformanceDB& ACatalogue)
{
  TRecordHandler Handler(ACatalogue);
  TFilterRow Drier;
  Drier.StdFields = {"Dry 16", "Dry", "1200", "", ""};
  Drier.ValveParam = {0.1, 2.5, 0.011, 0.022, 0.33};
  Drier.Mesh = 70;
  Drier.k1 = 41;
  Drier.k2 = 1700;
  Drier.CoreWeight = 0.2;
  ASSERT_EQ(Handler.PerformanceDBAddFilter(Drier), rhTaken);
  TFilterRow Filter;
  Filter.StdFields = {"Sift 16", "Sift", "1400", "", ""};
  Filter.ValveParam = {0, 12, 0, 0, 0};
  Filter.Mesh = 150;
  ASSERT_EQ(Handler.PerformanceDBAddFilter(Filter), rhTaken);
}

// Loads File into Catalogue and links and prepares it as start-up does.
inline void LoadLinked(TPerformanceDB& Catalogue, const std::string& File, const std::string& Key = "")
{
  TPerformanceDBSQLiteLoader Loader;
  Loader.SetPasswordSource([Key] { return Key; });
  ASSERT_TRUE(Loader.LoadPerformanceDB(Catalogue, File));
  Catalogue.Link();
  Catalogue.PrepareEjectorData(false);
}

// Every product of ACatalogue by ID, as its model stores it.
inline std::map<std::string, std::vector<std::uint8_t>> ProductsStored(const TPerformanceDB& ACatalogue)
{
  std::map<std::string, std::vector<std::uint8_t>> Products;
  const TACProductList& All = ACatalogue.AllComponents();
  for (int I = 0; I < All.Count(); ++I) {
    TDataStorage Storage(false, "test");
    All.Items(I).SaveToStorage(Storage, "Product", "P");
    Storage.SaveToStream(Products[All.Items(I).ProductID()]);
  }
  return Products;
}

}  // namespace trellisor
