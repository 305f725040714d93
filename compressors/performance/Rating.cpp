/*
 * Keeps compressor ratings either in one ordered list or grouped by category, and moves both forms
 * to and from a storage. Both write a total count followed by ratings under numbered key prefixes,
 * so the grouped form loads through a temporary flat list and sorts the result into its
 * categories. The containers own their ratings, and lookups hand out plain references or pointers
 * that end with the rating. Loading a flat list replaces its content, while loading the grouped
 * form merges into what is already there.
 */
#include "compressors/performance/Rating.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <stdexcept>

namespace trellisor {

// ---- TRating --------------------------------------------------------------------------------------

template <class V>
void TRating::TPoint::Fields(V&& Field)
{
  Field("Te", &TPoint::Te, 0.0);
  Field("DTsh_evep", &TPoint::DTsh_evep, 0.0);
  Field("Trgt", &TPoint::Trgt, 0.0);
  Field("Tc", &TPoint::Tc, 0.0);
  Field("DTsc_cond", &TPoint::DTsc_cond, 0.0);
  Field("TrgtDefined", &TPoint::TrgtDefined, false);
}

// The point follows the flags in the storage, and only for a user rating.
template <class V>
void TRating::Fields(V&& Field)
{
  Field("Category", &TRating::FCategory, "");
  Field("Name", &TRating::FName, "");
  // Has to stay ahead of the point entry below, whose load step reads this flag to decide whether
  // there is a point to load.
  Field("UserRating", &TRating::FUserRating, true);
  Field("Enabled", &TRating::FEnabled, true);
  // Save and load skip the point of a rating that is not a user rating, so loading leaves that
  // point as it was. Assigning copies the point whatever the flag says.
  Field("", TCustomField{[](const TRating& R, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                           if (R.FUserRating)
                             TFieldList::Save(R.FPoint, S, Sec, Id);
                         },
                         [](TRating& R, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                           if (R.FUserRating)
                             TFieldList::Load(R.FPoint, S, Sec, Id);
                         },
                         [](TRating& R, const TRating& Source) { TFieldList::Assign(R.FPoint, Source.FPoint); }});
}

template class TCopied<TRating>;
template class TStored<TRating>;

// ---- TRatingList ----------------------------------------------------------------------------------

namespace {

// Index 3 gives "Rating_3_"; the trailing underscore separates the index from the field name that
// follows.
std::string RatingKey(int Index) { return "Rating_" + IntToStr(Index) + "_"; }

}  // namespace

TRating& TRatingList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Rating list index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TRatingList::Add(std::unique_ptr<TRating> ARating)
{
  FItems.push_back(std::move(ARating));
  return Count() - 1;
}

// Letter case is ignored, and the first match wins when a name occurs twice.
int TRatingList::IndexOfRating(const std::string& AName) const
{
  for (int I = 0; I < Count(); ++I)
    if (SameText(FItems[static_cast<std::size_t>(I)]->Name(), AName))
      return I;
  return -1;
}

bool TRatingList::HasEnabled() const
{
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& R) { return R->Enabled(); });
}

void TRatingList::SaveToStorage(TDataStorage& AStorage, const std::string& Section) const
{
  AStorage.WriteInteger(Section, "Count", Count());
  for (int I = 0; I < Count(); ++I)
    Items(I).SaveToStorage(AStorage, Section, RatingKey(I));
}

void TRatingList::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section)
{
  // Loading replaces: a list loaded twice must not hold every rating twice.
  Clear();
  const int N = AStorage.ReadListCount(Section, "Count");
  for (int I = 0; I < N; ++I) {
    auto Rating = std::make_unique<TRating>();
    Rating->LoadFromStorage(AStorage, Section, RatingKey(I));
    Add(std::move(Rating));
  }
}

// ---- TRatingCategories ----------------------------------------------------------------------------

void TRatingCategories::AddRating(std::unique_ptr<TRating> ARating)
{
  // The lookup creates an empty slot for a new category, which is filled at once. The other
  // methods rely on this and use each list without a null check.
  auto& List = FCategories[ARating->Category()];
  if (!List)
    List = std::make_unique<TRatingList>();
  List->Add(std::move(ARating));
}

TRatingList* TRatingCategories::List(const std::string& ACategory) const
{
  const auto Found = FCategories.find(ACategory);
  return Found == FCategories.end() ? nullptr : Found->second.get();
}

int TRatingCategories::RatingCount() const
{
  int N = 0;
  for (const auto& [Name, List] : FCategories)
    N += List->Count();
  return N;
}

int TRatingCategories::IndexOfRating(const std::string& ACategory, const std::string& AName) const
{
  const TRatingList* Ratings = List(ACategory);
  return Ratings == nullptr ? -1 : Ratings->IndexOfRating(AName);
}

TRating* TRatingCategories::GetRating(const std::string& ACategory, const std::string& AName) const
{
  const int Index = IndexOfRating(ACategory, AName);
  // An index of 0 or more proves that the category exists, so the second lookup cannot give null.
  return Index < 0 ? nullptr : &List(ACategory)->Items(Index);
}

TRating* TRatingCategories::GetRatingByName(const std::string& AName) const
{
  // Catalogues before the standard's revision named the ARI point without its number.
  const std::string Name = SameText(AName, "ARI | MT | RGT 65 °F") ? std::string("ARI 540 | MT | RGT 65 °F") : AName;
  // A name held in several categories gives the rating of the first one in map order.
  for (const auto& [Category, Ratings] : FCategories) {
    const int Index = Ratings->IndexOfRating(Name);
    if (Index >= 0)
      return &Ratings->Items(Index);
  }
  return nullptr;
}

bool TRatingCategories::EqualRatings(const TRatingCategories& ARatings) const
{
  // Ratings are matched by category and name alone; their points and flags are not compared.
  for (const auto& [Category, Ratings] : FCategories)
    for (int I = 0; I < Ratings->Count(); ++I)
      if (ARatings.IndexOfRating(Category, Ratings->Items(I).Name()) < 0)
        return false;
  return true;
}

void TRatingCategories::Assign(const TRatingCategories& ACategories)
{
  // Clearing first would destroy the source when a set is assigned to itself.
  if (&ACategories == this)
    return;
  Clear();
  for (const auto& [Category, Ratings] : ACategories.FCategories)
    for (int I = 0; I < Ratings->Count(); ++I)
      AddRating(Ratings->Items(I).CreateCopy());
}

void TRatingCategories::SaveToStorage(TDataStorage& AStorage, const std::string& Section) const
{
  AStorage.WriteInteger(Section, "Count", RatingCount());
  // The index runs on across categories: two categories with 2 and 3 ratings fill Rating_0_ to
  // Rating_4_. The grouping itself is not written, as each rating stores its own category.
  int Index = 0;
  for (const auto& [Category, Ratings] : FCategories)
    for (int I = 0; I < Ratings->Count(); ++I)
      Ratings->Items(I).SaveToStorage(AStorage, Section, RatingKey(Index++));
}

void TRatingCategories::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section)
{
  TRatingList Loaded;
  Loaded.LoadFromStorage(AStorage, Section);
  for (int I = 0; I < Loaded.Count(); ++I) {
    const TRating& Rating = Loaded.Items(I);
    // A rating already present takes over only the stored enabled flag and keeps its own point; an
    // unknown one is added as a copy, because the temporary list destroys its ratings on return.
    // Ratings absent from the storage stay unchanged.
    if (TRating* Existing = GetRating(Rating.Category(), Rating.Name()))
      Existing->SetEnabled(Rating.Enabled());
    else
      AddRating(Rating.CreateCopy());
  }
}

}  // namespace trellisor
