// The sample compressor catalogue read by the program's own loader: every table of the manifest
// arrives in the catalogue with its row count (products of other makers kept for the count), and
// every product is placed (none is put aside for a step that does not resolve).

#include "SampleData.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "compressors/products/CompressorModel.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace trellisor {

namespace {

// Table name to row count of one database in manifest.csv.
std::map<std::string, int> ManifestCounts(const std::string& Database)
{
  TStringList Lines;
  Lines.SetText(ReadFileBytes(std::string(SAMPLE_DATA_DIR) + "manifest.csv"));
  std::map<std::string, int> Counts;
  TStringList Fields;
  for (const std::string& Line : Lines) {
    Fields.SetCommaText(Line);
    if (Fields.Count() == 3 && Fields[0] == Database)
      Counts[Fields[1]] = StrToInt(Fields[2]);
  }
  return Counts;
}

void Load(TCCPerformanceDB& DB, bool AllowNonNorvelt)
{
  DB.SetPasswordSource([] { return std::string(); });
  DB.SetAllowNonNorvelt(AllowNonNorvelt);
  ASSERT_TRUE(DB.LoadCCPerformanceDB(SampleFile("CCPerformanceDB")));
  ASSERT_TRUE(DB.CompressorsLoaded());
}

TEST(SampleCompressorCatalogue, LoadsWithTheManifestsCounts)
{
  TCCPerformanceDB DB;
  Load(DB, true);

  const std::map<std::string, int> Expected = ManifestCounts("CCPerformanceDB.db3");
  ASSERT_EQ(Expected.size(), 13u);
  EXPECT_EQ(DB.CompNoCoef().Count(), 0) << DB.CompNoCoef().ProductList();
  const std::map<std::string, int> Loaded = {
    {"PowerCodes", DB.AllPowerCodes().Count()},
    {"Coefficients", DB.Polynomials().Count()},
    {"CompRatings", DB.CompressorRatings().RatingCount()},
    {"Compressors", DB.AllCompressors().Count()},
    {"CUFamilies", DB.CondUnitRangeAndVersion().Count()},
    {"CondensingUnits", DB.AllCondunits().Count() + DB.AllCO2Condunits().Count()},
    {"CondRatings", DB.CondUnitRatings().RatingCount()},
    {"FamilyCodes", DB.FamilyCodes().Count()},
    {"Envelopes", DB.NewEnvelopes().Count()},
    {"Limits", DB.Envelopes().Count()},
    {"RefrigerantCodes", DB.RefrigerantCodes().Count()},
    {"DLLPValues", DB.DLLPValues().Count()},
  };
  for (const auto& [Table, Count] : Loaded)
    EXPECT_EQ(Count, Expected.at(Table)) << Table;

  // Every placed product is filed: compressors and non-CO2 units by their supply.
  int Filed = 0;
  for (TPowerSupply Supply : {psUndefined, psVSD, ps50Hz, ps60Hz, psDC})
    Filed += DB.GetCompressors(Supply).Count() + DB.GetCondUnits(Supply).Count();
  EXPECT_EQ(Filed, DB.AllCompressors().Count() + DB.AllCondunits().Count());
  for (int I = 0; I < DB.AllCompressors().Count(); ++I) {
    const TCCComponent& P = DB.AllCompressors().Items(I);
    EXPECT_NE(P.PowerCode(), nullptr) << P.ProductID();
    EXPECT_GT(P.MainCoeffLimitsCount(), 0) << P.ProductID();
    EXPECT_GT(P.CodeNumbers().Count(), 0) << P.ProductID();
  }
}

// What the program places from the sample at start-up (Norvelt products only): eighteen
// compressors, four condensing units and the one CO2 unit, none put aside.
TEST(SampleCompressorCatalogue, StartUpLoadPlacesEveryNorveltProduct)
{
  TCCPerformanceDB DB;
  Load(DB, false);
  EXPECT_FALSE(DB.Loading());
  EXPECT_EQ(DB.AllCompressors().Count(), 18);
  EXPECT_EQ(DB.AllCondunits().Count(), 4);
  ASSERT_EQ(DB.AllCO2Condunits().Count(), 1);
  EXPECT_EQ(DB.AllCO2Condunits().Items(0).Refrigerant(), "R744");
  EXPECT_EQ(DB.AllCO2Condunits().Items(0).CapacityControl(), ccSelectableSpeed);
  EXPECT_EQ(DB.CompNoCoef().Count(), 0) << DB.CompNoCoef().ProductList();
  EXPECT_EQ(DB.CURefrigerants().IndexOf("R744"), -1);
}

TEST(SampleCompressorCatalogue, ProductsOfOtherMakersAreLeftOut)
{
  TCCPerformanceDB All;
  Load(All, true);
  TCCPerformanceDB Norvelt;
  Load(Norvelt, false);
  const int Foreign =
    StrToInt(QueryRows("CCPerformanceDB", "select count(*) from Compressors where Manufacturer is not null and "
                                          "upper(Manufacturer) <> 'NORVELT'")[0][0]);
  EXPECT_GT(Foreign, 0);
  EXPECT_EQ(Norvelt.AllCompressors().Count(), All.AllCompressors().Count() - Foreign);
  for (int I = 0; I < Norvelt.AllCompressors().Count(); ++I)
    EXPECT_EQ(UpperCase(Norvelt.AllCompressors().Items(I).Manufacturer()), "NORVELT");
}

}  // namespace

}  // namespace trellisor
