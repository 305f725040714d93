/*
 * Checks the defaults of a rating, how single ratings and lists of them are stored and loaded, and
 * how ratings are looked up by category and name. The storage tests write to a storage object and
 * load from that same object, so they cover both directions at once. User ratings carry their
 * temperatures through storage, while catalogue ratings keep the ones already in memory and take
 * other stored data such as the enabled flag.
 */
#include "compressors/performance/Rating.h"

#include "foundation/storage/DataStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace trellisor {

namespace {

// UserRating is false here unless asked for, the reverse of a new TRating, so these are catalogue
// ratings by default.
std::unique_ptr<TRating> MakeRating(const std::string& Category, const std::string& Name, bool UserRating = false)
{
  auto R = std::make_unique<TRating>();
  R->SetCategory(Category);
  R->SetName(Name);
  R->SetUserRating(UserRating);
  return R;
}

TEST(Rating, Defaults)
{
  const TRating R;
  // Temperatures are absolute: 263.15 K is -10 °C, 273.15 K is 0 °C and 303.15 K is 30 °C. The DT
  // values are differences.
  EXPECT_EQ(R.Te(), 263.15);
  EXPECT_EQ(R.DTsh_evap(), 10);
  EXPECT_EQ(R.Trgt(), 273.15);
  EXPECT_EQ(R.Tc(), 303.15);
  EXPECT_EQ(R.DTsc_cond(), 0);
  EXPECT_FALSE(R.TrgtDefined());
  EXPECT_TRUE(R.UserRating());
  EXPECT_TRUE(R.Enabled());
}

TEST(Rating, TemperaturesAreStoredForUserRatingsOnly)
{
  TDataStorage Storage(false, "test");
  auto User = MakeRating("Own", "Cold room", true);
  User->SetTe(250);
  User->SetTrgtDefined(true);
  // The prefixes keep the two ratings apart within one section.
  User->SaveToStorage(Storage, "Ratings", "U_");
  auto Catalogue = MakeRating("EN 12900", "EN 12900 | MT | SH 10 K");
  Catalogue->SetTe(240);
  Catalogue->SetEnabled(false);
  Catalogue->SaveToStorage(Storage, "Ratings", "C_");
  EXPECT_FALSE(Storage.ValueExists("Ratings", "C_Te"));
  EXPECT_EQ(Storage.ReadDouble("Ratings", "U_Te", 0), 250);

  TRating Loaded;
  Loaded.LoadFromStorage(Storage, "Ratings", "U_");
  EXPECT_EQ(Loaded.Te(), 250);
  EXPECT_TRUE(Loaded.TrgtDefined());
  EXPECT_EQ(Loaded.Category(), "Own");

  TRating Kept;
  // 255 differs from the default 263.15 and from the catalogue's 240, so finding it after loading
  // proves that the temperature was left alone.
  Kept.SetTe(255);
  Kept.LoadFromStorage(Storage, "Ratings", "C_");
  EXPECT_EQ(Kept.Te(), 255);
  EXPECT_FALSE(Kept.UserRating());
  EXPECT_FALSE(Kept.Enabled());
  EXPECT_EQ(Kept.Name(), "EN 12900 | MT | SH 10 K");
}

TEST(RatingList, LoadingReplacesTheList)
{
  TRatingList List;
  List.Add(MakeRating("A", "One"));
  List.Add(MakeRating("A", "Two"));
  TDataStorage Storage(false, "test");
  List.SaveToStorage(Storage, "Ratings");
  TRatingList Loaded;
  Loaded.LoadFromStorage(Storage, "Ratings");
  // The second load must replace the two ratings and not append to them, which would give four.
  Loaded.LoadFromStorage(Storage, "Ratings");
  ASSERT_EQ(Loaded.Count(), 2);
  EXPECT_EQ(Loaded.Items(1).Name(), "Two");
  // Names are compared without regard to case; -1 means not found.
  EXPECT_EQ(Loaded.IndexOfRating("two"), 1);
  EXPECT_EQ(Loaded.IndexOfRating("three"), -1);
  EXPECT_TRUE(Loaded.HasEnabled());
  Loaded.Items(0).SetEnabled(false);
  Loaded.Items(1).SetEnabled(false);
  EXPECT_FALSE(Loaded.HasEnabled());
}

TEST(RatingCategories, LookUps)
{
  TRatingCategories Categories;
  Categories.AddRating(MakeRating("EN 12900", "EN 12900 | MT | SH 10 K"));
  Categories.AddRating(MakeRating("ARI 540", "ARI 540 | MT | RGT 65 °F"));
  Categories.AddRating(MakeRating("EN 12900", "EN 12900 | LT | SH 10 K"));
  EXPECT_EQ(Categories.RatingCount(), 3);
  // The index counts within the category: this rating was added third but is the second one under
  // its category, hence 1.
  EXPECT_EQ(Categories.IndexOfRating("EN 12900", "en 12900 | lt | sh 10 k"), 1);
  EXPECT_EQ(Categories.IndexOfRating("EN 13215", "EN 12900 | LT | SH 10 K"), -1);
  // Category names are exact keys.
  EXPECT_EQ(Categories.GetRating("en 12900", "EN 12900 | LT | SH 10 K"), nullptr);
  // This look-up needs no category. It ignores case and accepts the first part without its number.
  const TRating* ARI = Categories.GetRatingByName("ari | MT | rgt 65 °f");
  ASSERT_NE(ARI, nullptr);
  EXPECT_EQ(ARI->Name(), "ARI 540 | MT | RGT 65 °F");
  EXPECT_EQ(Categories.GetRatingByName("EN 12900 | HT | SH 10 K"), nullptr);
}

TEST(RatingCategories, EqualRatingsLooksOneWay)
{
  TRatingCategories Small;
  Small.AddRating(MakeRating("EN 12900", "MT"));
  TRatingCategories Large;
  Large.Assign(Small);
  Large.AddRating(MakeRating("EN 12900", "LT"));
  // The question is whether the other side has the ratings of this one, so a larger set on the
  // other side still passes.
  EXPECT_TRUE(Small.EqualRatings(Large));
  EXPECT_FALSE(Large.EqualRatings(Small));
  EXPECT_NE(Large.GetRating("EN 12900", "MT"), Small.GetRating("EN 12900", "MT"));
}

TEST(RatingCategories, LoadingTakesOnlyTheEnabledFlagOfKnownRatings)
{
  TRatingCategories Stored;
  auto Known = MakeRating("EN 12900", "MT");
  Known->SetEnabled(false);
  // This 200 is there to be ignored: a known catalogue rating keeps the temperature it has in
  // Current.
  Known->SetTe(200);
  Stored.AddRating(std::move(Known));
  auto Own = MakeRating("Own", "Cold room", true);
  Own->SetTe(250);
  Stored.AddRating(std::move(Own));
  TDataStorage Storage(false, "test");
  Stored.SaveToStorage(Storage, "Ratings");

  TRatingCategories Current;
  auto Catalogue = MakeRating("EN 12900", "MT");
  Catalogue->SetTe(263.15);
  Current.AddRating(std::move(Catalogue));
  Current.LoadFromStorage(Storage, "Ratings");
  // The known rating is matched and not added again; the user's rating is new to Current and is
  // added, which makes two.
  EXPECT_EQ(Current.RatingCount(), 2);
  const TRating* MT = Current.GetRating("EN 12900", "MT");
  EXPECT_FALSE(MT->Enabled());
  EXPECT_EQ(MT->Te(), 263.15);
  EXPECT_EQ(Current.GetRating("Own", "Cold room")->Te(), 250);
}

}  // namespace

}  // namespace trellisor
