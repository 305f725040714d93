/*
 * Files versions and their credentials under product ranges and answers which versions a caller
 * may see. Adding by text goes down the levels: the range is found or created, then the version
 * within it, then the credential is put on that version. Repeated calls with the same names
 * therefore gather credentials on one entry. Sorting rearranges the items in place, so indexes
 * handed out earlier may name another item afterwards.
 */
#include "compressors/products/ProductRange.h"

#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <stdexcept>

namespace trellisor {

namespace {

// Characters, not bytes: names are UTF-8.
std::size_t CharacterCount(const std::string& AText)
{
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: "é" takes two bytes and
  // counts as one.
  return static_cast<std::size_t>(
    std::count_if(AText.begin(), AText.end(), [](char C) { return (static_cast<unsigned char>(C) & 0xC0) != 0x80; }));
}

}  // namespace

// ---- TProductVersion ------------------------------------------------------------------------------

void TProductVersion::AddUserID(const std::string& AUserName, const std::string& APassword)
{
  // The password is dropped here, and credentials added earlier stay in the map although they no
  // longer decide anything.
  if (AUserName.empty())
    FNoIDRequired = true;
  else
    FUserID.emplace(AUserName, APassword);
}

bool TProductVersion::ValidVersion(const TProductValidationFunc& ValidationFunc) const
{
  if (FNoIDRequired)
    return true;
  // Calling an empty std::function throws, so a version that needs a credential is refused when
  // there is nothing to check it with.
  if (!ValidationFunc)
    return false;
  for (const auto& [UserName, Password] : FUserID)
    if (ValidationFunc(UserName, Password))
      return true;
  return false;
}

// ---- TProductVersionList --------------------------------------------------------------------------

TProductVersion& TProductVersionList::Items(int Index) const
{
  // The range is tested on the signed index, since a negative one would turn into a huge value in
  // the cast.
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Product version index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TProductVersionList::IndexOfVersion(const std::string& AVersion) const
{
  for (int I = 0; I < Count(); ++I)
    if (SameText(FItems[static_cast<std::size_t>(I)]->Version(), AVersion))
      return I;
  return -1;
}

int TProductVersionList::Add(const std::string& AVersion, const std::string& AUserName, const std::string& APassword)
{
  // "v1" and "V1" share one entry, which keeps the spelling it was first given.
  int Index = IndexOfVersion(AVersion);
  if (Index < 0) {
    auto Version = std::make_unique<TProductVersion>();
    Version->SetVersion(AVersion);
    FItems.push_back(std::move(Version));
    Index = Count() - 1;
  }
  // This runs for a version found as well as for a new one, which is how one version collects
  // several users.
  Items(Index).AddUserID(AUserName, APassword);
  return Index;
}

void TProductVersionList::SortVersions()
{
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& A, const auto& B) { return CompareText(A->Version(), B->Version()) < 0; });
}

// ---- TProductRange --------------------------------------------------------------------------------

void TProductRange::FillValidVersions(TStringList& AList, const TProductValidationFunc& ValidationFunc) const
{
  // The target list is not cleared first, so several ranges can be gathered into it.
  for (int I = 0; I < FVersions.Count(); ++I)
    if (FVersions.Items(I).ValidVersion(ValidationFunc))
      AList.Add(FVersions.Items(I).Version());
}

// ---- TProductRangeList ----------------------------------------------------------------------------

TProductRange& TProductRangeList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Product range index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TProductRangeList::Add(std::unique_ptr<TProductRange> ARange)
{
  FItems.push_back(std::move(ARange));
  return Count() - 1;
}

int TProductRangeList::IndexOfRange(const std::string& ARange) const
{
  for (int I = 0; I < Count(); ++I)
    if (SameText(FItems[static_cast<std::size_t>(I)]->Range(), ARange))
      return I;
  return -1;
}

int TProductRangeList::Add(const std::string& ARange, const std::string& AVersion, const std::string& AUserName,
                           const std::string& APassword)
{
  int Index = IndexOfRange(ARange);
  if (Index < 0) {
    auto Range = std::make_unique<TProductRange>();
    Range->SetRange(ARange);
    // This picks the overload that takes ownership and answers the new index.
    Index = Add(std::move(Range));
  }
  Items(Index).Versions().Add(AVersion, AUserName, APassword);
  return Index;
}

void TProductRangeList::SortRange()
{
  // Orders 1 "ABCD", 1 "AB" and 0 "ABCDEF" come out as "ABCDEF", "AB", "ABCD". Ranges equal in
  // both respects keep the order in which they were added.
  std::stable_sort(FItems.begin(), FItems.end(), [](const auto& A, const auto& B) {
    if (A->SortOrder() != B->SortOrder())
      return A->SortOrder() < B->SortOrder();
    return CharacterCount(A->Range()) < CharacterCount(B->Range());
  });
  for (const auto& Range : FItems)
    Range->Versions().SortVersions();
}

}  // namespace trellisor
