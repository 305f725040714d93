#include "CatalogueGenerator.h"

#include "PerformanceDBFixture.h"

#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"
#include "productdb/PerformanceDBSQLiteLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string Query(const std::string& File, const std::string& Sql)
{
  TSQLiteDatabase Db(File, SQLITE_OPEN_READONLY);
  TSQLiteStatement Select(Db.Handle(), Sql);
  std::string Text;
  while (Select.Step())
    Text += std::string(Select.ColumnText(0)) + "\n";
  return Text;
}

std::string SampleCopy(const TTempFolder& Folder, const std::string& Name)
{
  const std::string File = Folder.File(Name);
  BuildDatabase(File, ReadFileBytes(SAMPLE_DATA_DIR "PerformanceDB.sql"));
  return File;
}

} // namespace

TEST(CatalogueGenerator, TenTimesTheSampleLoadsAndLinks)
{
  TTempFolder Folder;
  const std::string File = SampleCopy(Folder, "Ten.db3");
  int Products = 0;
  {
    TFreshCatalogue Catalogue;
    TPerformanceDBSQLiteLoader Loader;
    ASSERT_TRUE(Loader.LoadPerformanceDB(File));
    Products = Catalogue->AllComponents().Count();
  }
  ScalePerformanceDB(File, 10, 7);

  TFreshCatalogue Catalogue;
  TPerformanceDBSQLiteLoader Loader;
  ASSERT_TRUE(Loader.LoadPerformanceDB(File));
  EXPECT_EQ(Loader.Notes().Count(), 0) << Loader.Notes().Text();
  Catalogue->ConnectVOQ();
  Catalogue->ConnectSafety();
  Catalogue->SortOutConnections();
  Catalogue->PrepareEjectorData(false);
  EXPECT_EQ(Catalogue->AllComponents().Count(), 10 * Products);
  EXPECT_EQ(Loader.RowCount(pdbProductLineRefrig), 400);
  // Shared tables stay as they are.
  EXPECT_EQ(Loader.RowCount(pdbRefrigerants), 12);
  EXPECT_EQ(Loader.RowCount(pdbDefault_DTSat_EU), 8);
  // A copy links within itself: each copied house finds its own house product.
  for (int I = 0; I < Catalogue->VOQHouses().Count(); ++I)
    EXPECT_NE(Catalogue->VOQHouses().Items(I).Component(), nullptr) << Catalogue->VOQHouses().Items(I).HouseName();
}

TEST(CatalogueGenerator, TheSeedAloneDecidesTheValues)
{
  TTempFolder Folder;
  const std::string A = SampleCopy(Folder, "A.db3");
  const std::string B = SampleCopy(Folder, "B.db3");
  const std::string C = SampleCopy(Folder, "C.db3");
  ScalePerformanceDB(A, 3, 11);
  ScalePerformanceDB(B, 3, 11);
  ScalePerformanceDB(C, 3, 12);
  const std::string Select = "select ProductId || ' ' || Kv100 from TableValves order by rowid";
  EXPECT_EQ(Query(A, Select), Query(B, Select));
  EXPECT_NE(Query(A, Select), Query(C, Select));
  // Copy k of a product is named by its ID with " #k" appended; the source row keeps its ID.
  EXPECT_EQ(Query(A, "select count(*) from TableValves where ProductId like '% #3'"),
            Query(A, "select count(*) / 3 from TableValves"));
  EXPECT_THROW(ScalePerformanceDB(A, 0, 1), ECatalogueGeneratorError);
}
