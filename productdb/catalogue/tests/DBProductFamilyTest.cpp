#include "productdb/catalogue/DBProductFamily.h"

#include "platform/NumberText.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

TEST(DBProductFamily, FamiliesKeepTheFirstSpellingAndIgnoreLetterCase)
{
  TDBProductFamilyList Families;
  EXPECT_EQ(Families.IndexOfFamily("Solo"), -1);
  EXPECT_EQ(Families.FamilyList(), "");
  EXPECT_EQ(Families.AddUnique("Tara"), 0);
  EXPECT_EQ(Families.AddUnique("solo"), 1);
  EXPECT_EQ(Families.AddUnique("SOLO"), 1);
  EXPECT_EQ(Families.Items(1).FamilyName(), "solo");
  EXPECT_EQ(Families.IndexOfFamily("TARA"), 0);
  EXPECT_EQ(Families.IndexOfFamily("Kerno"), -1);
  EXPECT_EQ(Families.AddUnique("Kerno, large"), 2);
  // Sorted without regard to case; a name holding the separator is quoted.
  EXPECT_EQ(Families.FamilyList(), "\"Kerno, large\",solo,Tara");
}

// AddUnique answers what IndexOfFamily finds, also after families were renamed in place.
TEST(DBProductFamily, AddUniqueFollowsRenamedFamilies)
{
  TDBProductFamilyList Families;
  Families.AddUnique("Tara");
  Families.AddUnique("Solo");
  Families.Items(0).SetFamilyName("Kerno");
  EXPECT_EQ(Families.IndexOfFamily("kerno"), 0);
  EXPECT_EQ(Families.IndexOfFamily("Tara"), -1);
  EXPECT_EQ(Families.AddUnique("KERNO"), 0);
  EXPECT_EQ(Families.AddUnique("tara"), 2) << "the old name is gone";
  Families.Items(2).SetFamilyName("solo");
  EXPECT_EQ(Families.AddUnique("Solo"), 1) << "the first of two equal names";
  Families.Items(1).SetFamilyName("Vanto");
  EXPECT_EQ(Families.IndexOfFamily("SOLO"), 2);
  EXPECT_EQ(Families.AddUnique("SOLO"), 2);
  EXPECT_EQ(Families.AddUnique("vanto"), 1);
  EXPECT_EQ(Families.Count(), 3);
}

// A family asked for by the very text the catalogue's products share answers as one asked for by
// name: also when the family answered last was renamed, or another family took its name.
TEST(DBProductFamily, SharedTextsFindTheFamiliesNamesFind)
{
  TDBProductFamilyList Families;
  const TSharedText Tara("Tara");
  const TSharedText Solo("Solo");
  EXPECT_EQ(Families.AddUnique(Tara), 0);
  EXPECT_EQ(Families.AddUnique(Solo), 1);
  EXPECT_EQ(Families.AddUnique(Solo), 1);
  Families.Items(0).SetFamilyName("solo");
  EXPECT_EQ(Families.AddUnique(Solo), 0) << "the first of two equal names";
  Families.Items(0).SetFamilyName("Kerno");
  EXPECT_EQ(Families.AddUnique(Solo), 1);
  EXPECT_EQ(Families.AddUnique(Tara), 2) << "the old name is gone";
  EXPECT_EQ(Families.AddUnique(TSharedText("TARA")), 2);
}

// A catalogue files thousands of families under one code: each is found again in any letter case,
// at the position it was first added, however often the list grew.
TEST(DBProductFamily, ManyFamiliesAreEachFoundAtTheirPosition)
{
  TDBProductFamilyList Families;
  for (int I = 0; I < 1000; ++I)
    EXPECT_EQ(Families.AddUnique("Family " + IntToStr(I)), I);
  for (int I = 0; I < 1000; I += 7) {
    EXPECT_EQ(Families.AddUnique("FAMILY " + IntToStr(I)), I);
    EXPECT_EQ(Families.IndexOfFamily("family " + IntToStr(I)), I);
  }
  EXPECT_EQ(Families.Count(), 1000);
  Families.Items(998).SetFamilyName("Family 3");
  EXPECT_EQ(Families.AddUnique("family 3"), 3) << "the first of two equal names";
  EXPECT_EQ(Families.AddUnique("Family 998"), 1000) << "the old name is gone";
}

TEST(DBProductFamily, TheRelevantCodeComesFromTheFirstProduct)
{
  TACComponent First;
  First.SetFunctionCode("0203;0102;0101");
  TACComponent Second;
  Second.SetFunctionCode("0100");
  TDBProductFamily Family("Solo");
  EXPECT_EQ(Family.GetRelevantFunctionCode(100), 100) << "no products";
  Family.AddProduct(&First);
  Family.AddProduct(&Second);
  Family.AddProduct(&First);
  EXPECT_EQ(Family.DBProducts().Count(), 3) << "no duplicate check";
  EXPECT_EQ(Family.GetRelevantFunctionCode(100), 102);
  EXPECT_EQ(Family.GetRelevantFunctionCode(200), 203);
  EXPECT_EQ(Family.GetRelevantFunctionCode(300), 300);
}

TEST(DBProductFamily, CodeEntriesAreFoundByExactCode)
{
  TDBMainFunctionCodeList Index;
  EXPECT_EQ(Index.AddUnique(300), 0);
  EXPECT_EQ(Index.AddUnique(100), 1);
  EXPECT_EQ(Index.AddUnique(300), 0);
  EXPECT_EQ(Index.IndexOfMainFunction(100), 1);
  EXPECT_EQ(Index.IndexOfMainFunction(101), -1);
  TDBFunctionCodeList& Subs = Index.Items(0).SubFunctionCodes();
  EXPECT_EQ(Subs.AddUnique(304), 0);
  EXPECT_EQ(Subs.AddUnique(300), 1);
  EXPECT_EQ(Subs.Items(1).FunctionCode(), 300);
}

}  // namespace

}  // namespace trellisor
