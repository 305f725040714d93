#include "productdb/RefrigerantException.h"

#include "foundation/ACComponent.h"
#include "platform/TextCase.h"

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
  for (int I = 0; I < Parts.Count(); ++I)
    Trimmed += (I > 0 ? ";" : "") + Trim(Parts[I]);

  auto Entry = std::make_unique<TRefrigerantException>();
  Entry->Exceptions.SetDelimitedText(Trimmed);
  Entry->ProductID = AProductID;
  Entry->ProductFamily = AProductFamily;
  FItems.push_back(std::move(Entry));
  return Count() - 1;
}

const TRefrigerantException* TRefrigerantExceptionList::Find(const std::string& AProductID,
                                                             const std::string& AProductFamily) const
{
  for (const auto& Entry : FItems)
    if (SameText(Entry->ProductID, AProductID) && SameText(Entry->ProductFamily, AProductFamily))
      return Entry.get();
  return nullptr;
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
