/*
 * Stores the refused refrigerants per product and answers queries by product ID and family.
 * AddValue records an entry in the owning vector, the hash table and the bit field; the queries go
 * through Find, which asks the bits before the table. Clear must empty all three together, as the
 * table points into the entries.
 */
#include "productdb/catalogue/RefrigerantException.h"

#include "foundation/components/ACComponent.h"
#include "platform/TextCase.h"

namespace trellisor {

TRefrigerantException::TRefrigerantException()
{
  Exceptions.SetDuplicates(dupIgnore);
  Exceptions.SetSorted(true);
  Exceptions.SetDelimiter(';');
  Exceptions.SetStrictDelimiter(true);
}

int TRefrigerantExceptionList::AddValue(const std::string& AProductID, const std::string& AProductFamily,
                                        const std::string& ARNumberList)
{
  TStringList Parts;
  Parts.SetDelimiter(';');
  Parts.SetStrictDelimiter(true);
  Parts.SetDelimitedText(ARNumberList);
  std::string Trimmed;
  // Trimming comes before the sorted list drops repeats, so "R22; R134a;R22" ends as R134a and
  // R22.
  for (int I = 0; I < Parts.Count(); ++I)
    Trimmed += (I > 0 ? ";" : "") + Trim(Parts[I]);

  auto Entry = std::make_unique<TRefrigerantException>();
  Entry->Exceptions.SetDelimitedText(Trimmed);
  Entry->ProductID = AProductID;
  Entry->ProductFamily = AProductFamily;
  // The key must view the entry's own strings, not the parameters, which may be gone after the
  // call.
  const TKey Key(Entry->ProductID, Entry->ProductFamily);
  const std::size_t Bit = TKeyHash()(Key) % SeenBits;
  FSeen[Bit / 64] |= std::uint64_t{1} << (Bit % 64);
  // emplace leaves an existing key alone, which keeps the first entry in charge.
  FFirstEntries.emplace(Key, Entry.get());
  FItems.push_back(std::move(Entry));
  return Count() - 1;
}

const TRefrigerantException* TRefrigerantExceptionList::Find(const std::string& AProductID,
                                                             const std::string& AProductFamily) const
{
  const TKey Key(AProductID, AProductFamily);
  const std::size_t Bit = TKeyHash()(Key) % SeenBits;
  // A clear bit proves there is no entry; a set one may stem from another key, so the table
  // decides.
  if ((FSeen[Bit / 64] >> (Bit % 64) & 1) == 0)
    return nullptr;
  const auto Found = FFirstEntries.find(Key);
  return Found == FFirstEntries.end() ? nullptr : Found->second;
}

std::size_t TRefrigerantExceptionList::TKeyHash::operator()(const TKey& AKey) const
{
  return CaseInsensitiveHash(AKey.second, CaseInsensitiveHash(AKey.first) * 31);
}

// Keys equal here must also hash equally, so both ignore letter case.
bool TRefrigerantExceptionList::TKeyEqual::operator()(const TKey& A, const TKey& B) const
{
  return SameText(A.first, B.first) && SameText(A.second, B.second);
}

void TRefrigerantExceptionList::CopyExceptionsToComponent(TACComponent& AComponent) const
{
  if (const TRefrigerantException* Entry = Find(AComponent.ProductID(), AComponent.ProductFamily()))
    AComponent.RefrigExceptions().SetDelimitedText(Entry->Exceptions.DelimitedText());
}

bool TRefrigerantExceptionList::RefrigerantAllowed(const std::string& AProductID, const std::string& AProductFamily,
                                                   const std::string& ARNumber) const
{
  const TRefrigerantException* Entry = Find(AProductID, AProductFamily);
  return Entry == nullptr || Entry->Exceptions.IndexOf(ARNumber) < 0;
}

}  // namespace trellisor
