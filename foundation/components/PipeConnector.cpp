/*
 * Defines how pipe connectors are stored, copied and ordered, and finds the connections of a
 * component that belong to a connection family. Families are linked by integer ID: each connector
 * carries a list of IDs, and the look-ups reach it through the reference of a connection's inlet
 * or outlet. The references must therefore be set before a look-up can find anything.
 */
#include "foundation/components/PipeConnector.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/storage/StoredFields.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"

#include <utility>

namespace trellisor {

// --- TConnectionFamilyIDList ---------------------------------------------------------------------

void TConnectionFamilyIDList::SetDelimitedText(const std::string& Value)
{
  // The old IDs go before the new text is parsed, so a failed parse does not bring them back:
  // "3;7;x" raises at "x" and leaves 3 and 7.
  Clear();
  const auto pieces = CreateDelimitedList(';', true);
  pieces->SetDelimitedText(Value);
  for (const std::string& piece : *pieces)
    Add(StrToInt(piece));
}

void TConnectionFamilyIDList::Assign(const TConnectionFamilyIDList& AList)
{
  // The copy goes through the text form. A list assigned to itself is left untouched instead of
  // being cleared and parsed again.
  if (&AList != this)
    SetDelimitedText(AList.DelimitedText());
}

// --- TConnector ----------------------------------------------------------------------------------

std::unique_ptr<TConnector> TConnector::Create() { return std::make_unique<TConnector>(); }

template <class V>
void TConnector::Fields(V&& Field)
{
  // The quoted texts are storage keys: renaming one leaves values saved under the old key unread.
  // A new plain field belongs above ConnFamilyID, so that it is loaded before that text can raise.
  Field("NS_mm", &TConnector::FNS_mm, 0.0);
  Field("NS_inch", &TConnector::FNS_inch, 0.0);
  Field("ID", &TConnector::FID, 0.0);
  Field("OD", &TConnector::FOD, 0.0);
  Field("ConnType", &TConnector::FConnectionType, ctUndefined);
  Field("ConnMethod", &TConnector::FConnectionMethod, cmUndefined);
  // Custom: read into the list itself, so a piece that is not an integer raises with the IDs before
  // it kept and the fields above loaded.
  Field("ConnFamilyID",
        TCustomField{[](const TConnector& Connector, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                       S.WriteString(Sec, Id, Connector.FConnectionFamilyIDs.DelimitedText());
                     },
                     [](TConnector& Connector, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                       Connector.FConnectionFamilyIDs.SetDelimitedText(S.ReadString(Sec, Id, ""));
                     },
                     [](TConnector& Connector, const TConnector& Source) {
                       Connector.FConnectionFamilyIDs.Assign(Source.FConnectionFamilyIDs);
                     }});
}

// The header declares this instantiation extern, so other sources rely on the one made here, after
// the body of Fields.
template class TStored<TConnector, TACComponent>;

int TConnector::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  // A component that is no connector gives null here and goes straight to the base order, as do
  // connectors of equal size.
  if (const auto* other = dynamic_cast<const TConnector*>(&Right))
    if (const int bySize = CompareSize(FNS_mm, other->FNS_mm, AAscending); bySize != 0)
      return bySize;
  return TACComponent::Compare(Right, AAscending);
}

// --- Connection family look-ups of TComponentConnectionList ----------------------------------------
// They read the connectors the catalogue matched to the connection sides, so they live here.

namespace {

bool ConnectorInFamily(const TFrigontaComponent* AReference, int AFamilyID)
{
  // The cast gives null for a side without reference or with another kind of product, which then
  // counts as outside the family.
  const auto* connector = dynamic_cast<const TConnector*>(AReference);
  return connector && connector->ConnectionFamilyIDs().Contains(AFamilyID);
}

}  // namespace

int TComponentConnectionList::IndexOfConnectionFamily(int AFamilyID) const
{
  for (int i = 0; i < Count(); ++i) {
    const TComponentConnection& connection = Items(i);
    // One matching side is enough, and the first such connection answers.
    if (ConnectorInFamily(connection.Inlet().Reference(), AFamilyID) ||
        ConnectorInFamily(connection.Outlet().Reference(), AFamilyID))
      return i;
  }
  return -1;
}

bool TComponentConnectionList::IsInOneOfConnectionFamilies(const TConnectionFamilyList& AFamilyList) const
{
  // With no families asked for, or no connections to test, nothing is ruled out.
  if (AFamilyList.Count() == 0 || Count() == 0)
    return true;
  for (int i = 0; i < AFamilyList.Count(); ++i)
    if (IndexOfConnectionFamily(AFamilyList.Items(i).FamilyID()) >= 0)
      return true;
  // Reached only when both lists have entries and none match, which includes connections whose
  // sides have no connector.
  return false;
}

}  // namespace trellisor
