#pragma once
// Rating conditions: the named operating points compressor and condensing-unit data are rated at
// (EN 12900 points and the like), grouped in categories. Temperatures in K, temperature differences
// in K; for condensing units Tc holds the ambient temperature.

#include "foundation/storage/StoredFields.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TDataStorage;

class TRating : public TStored<TRating>
{
public:
  TRating() = default;
  TRating(const TRating&) = delete;
  TRating& operator=(const TRating&) = delete;
  virtual ~TRating() = default;

  // SaveToStorage and LoadFromStorage (TStored) write and read the temperatures only for a rating the
  // user defined: the catalogue's ratings are read from the database again at every start, and a
  // rating stored as not user-defined keeps the temperatures this object has.

  const std::string& Category() const { return FCategory; }
  void SetCategory(const std::string& Value) { FCategory = Value; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  double Te() const { return FPoint.Te; }
  void SetTe(double Value) { FPoint.Te = Value; }
  double DTsh_evap() const { return FPoint.DTsh_evep; }
  void SetDTsh_evap(double Value) { FPoint.DTsh_evep = Value; }
  double Trgt() const { return FPoint.Trgt; }
  void SetTrgt(double Value) { FPoint.Trgt = Value; }
  double Tc() const { return FPoint.Tc; }
  void SetTc(double Value) { FPoint.Tc = Value; }
  double DTsc_cond() const { return FPoint.DTsc_cond; }
  void SetDTsc_cond(double Value) { FPoint.DTsc_cond = Value; }
  // Defined by the return-gas temperature rather than by the superheat.
  bool TrgtDefined() const { return FPoint.TrgtDefined; }
  void SetTrgtDefined(bool Value) { FPoint.TrgtDefined = Value; }
  bool UserRating() const { return FUserRating; }
  void SetUserRating(bool Value) { FUserRating = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }

private:
  // The operating point: stored only for a rating the user defined.
  struct TPoint
  {
    double Te = 263.15;
    double DTsh_evep = 10;
    double Trgt = 273.15;
    double Tc = 303.15;
    double DTsc_cond = 0;
    bool TrgtDefined = false;

    template <class V>
    static void Fields(V&& Field);
  };

  std::string FCategory;
  std::string FName;
  TPoint FPoint;
  bool FUserRating = true;
  bool FEnabled = true;

  friend class TFieldList;
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TCopied<TRating>;
extern template class TStored<TRating>;

// Owns its ratings.
class TRatingList
{
public:
  TRatingList() = default;
  TRatingList(const TRatingList&) = delete;
  TRatingList& operator=(const TRatingList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TRating& Items(int Index) const;
  int Add(std::unique_ptr<TRating> ARating);
  void Clear() { FItems.clear(); }

  // The first rating of that name, letter case ignored; -1 when none.
  int IndexOfRating(const std::string& AName) const;
  bool HasEnabled() const;
  // "Count", then rating i under the prefix "Rating_" + i + "_".
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section) const;
  // Replaces the list by the stored ratings.
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section);

private:
  std::vector<std::unique_ptr<TRating>> FItems;
};

// The rating lists by category name (exact keys), in the order of the names; owns its lists.
class TRatingCategories
{
public:
  using TMap = std::map<std::string, std::unique_ptr<TRatingList>>;

  TRatingCategories() = default;
  TRatingCategories(const TRatingCategories&) = delete;
  TRatingCategories& operator=(const TRatingCategories&) = delete;

  void Clear() { FCategories.clear(); }
  // Appends the rating to the list of its category, made when the category is new.
  void AddRating(std::unique_ptr<TRating> ARating);
  const TMap& Categories() const { return FCategories; }
  // The list of a category, null when the category is absent.
  TRatingList* List(const std::string& ACategory) const;
  // Every rating of every category.
  int RatingCount() const;

  // -1 when the category is absent, else the index of the name in the category's list.
  int IndexOfRating(const std::string& ACategory, const std::string& AName) const;
  TRating* GetRating(const std::string& ACategory, const std::string& AName) const;
  // The first rating of that name in any category; the old name "ARI | MT | RGT 65 °F" finds
  // "ARI 540 | MT | RGT 65 °F".
  TRating* GetRatingByName(const std::string& AName) const;
  // Every rating of this set, by category and name, is in ARatings (one direction only).
  bool EqualRatings(const TRatingCategories& ARatings) const;
  // Replaces the content by copies of ACategories' ratings.
  void Assign(const TRatingCategories& ACategories);

  // All ratings as one rating list.
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section) const;
  // A stored rating that exists here gives only its Enabled flag; any other is added.
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section);

private:
  TMap FCategories;
};

}  // namespace trellisor
