/*
 * Adds up the pressure loss coefficients of the parts in a line: connections, bends, pipes,
 * changeover valves and free values. Each part is an element that knows its own coefficient; the
 * list owns the elements, numbers them and sums them for one common reference diameter. That
 * diameter is found in a first pass over the list, because a changeover valve needs it to convert
 * its Kv. Storage writes a class name beside each element, and the map of creators turns the name
 * back into an object on loading.
 */
#include "valves/safety/SVLossElement.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace trellisor {

// ---- TSVLossElement ---------------------------------------------------------------------------

std::unique_ptr<TSVLossElement> TSVLossElement::Create() { return std::make_unique<TSVLossElement>(); }

// The list stores the element number beside the element, not in its items.
template <class V>
void TSVLossElement::Fields(V&& Field)
{
  Field(NotStored, &TSVLossElement::ElementID);
}

// The body of Fields exists only in this source file, so the storage template is instantiated
// explicitly here, after it. The other element classes follow the same pattern.
template class TStored<TSVLossElement, TACComponent>;

// The base element has no resistance and leaves a sum unchanged.
double TSVLossElement::LossCoeff(double CoeffDiameter) { return 0; }

// Ownership passes from the copy to a pointer of the element type; release and the new owner stand
// in one expression, so nothing is left unowned. The static_cast is not checked at run time and
// relies on CreateCopy returning a TSVLossElement.
std::unique_ptr<TSVLossElement> TSVLossElement::CloneElement() const
{
  return std::unique_ptr<TSVLossElement>(static_cast<TSVLossElement*>(CreateCopy().release()));
}

// ---- TSVSimpleLossElement ---------------------------------------------------------------------

std::unique_ptr<TSVSimpleLossElement> TSVSimpleLossElement::Create()
{
  return std::make_unique<TSVSimpleLossElement>();
}

template <class V>
void TSVSimpleLossElement::Fields(V&& Field)
{
  Field("LossCoefficient", &TSVSimpleLossElement::LossCoefficient, 0.0);
  Field("FrictionCoefficient", &TSVSimpleLossElement::FrictionCoefficient, 0.0);
}

template class TStored<TSVSimpleLossElement, TSVLossElement>;

// The entered value counts as it is, without conversion to the common diameter.
double TSVSimpleLossElement::LossCoeff(double CoeffDiameter) { return LossCoefficient; }

// ---- connections and bends --------------------------------------------------------------------

std::unique_ptr<TSVPipeConnection> TSVPipeConnection::Create() { return std::make_unique<TSVPipeConnection>(); }

template class TStored<TSVPipeConnection, TSVSimpleLossElement>;

std::unique_ptr<TSVAngeledFlushConnection> TSVAngeledFlushConnection::Create()
{
  return std::make_unique<TSVAngeledFlushConnection>();
}

template <class V>
void TSVAngeledFlushConnection::Fields(V&& Field)
{
  Field("Angle", &TSVAngeledFlushConnection::Angle, 0.0);
}

template class TStored<TSVAngeledFlushConnection, TSVPipeConnection>;

// Angle is in degrees and the inherited LossCoefficient is not used. A perpendicular connection at
// 90 gives 0.5, one at 45 gives 0.5 + 0.212 + 0.1 = 0.812, and 0 gives 1.
double TSVAngeledFlushConnection::LossCoeff(double CoeffDiameter)
{
  const double c = std::cos(Angle * std::numbers::pi / 180);
  return 0.5 + 0.3 * c + 0.2 * c * c;
}

std::unique_ptr<TSVPipeBend> TSVPipeBend::Create() { return std::make_unique<TSVPipeBend>(); }

template class TStored<TSVPipeBend, TSVPipeConnection>;

// ---- TSVPipe ----------------------------------------------------------------------------------

std::unique_ptr<TSVPipe> TSVPipe::Create() { return std::make_unique<TSVPipe>(); }

template <class V>
void TSVPipe::Fields(V&& Field)
{
  Field("Length", &TSVPipe::Length, 0.0);
  Field("Diameter", &TSVPipe::Diameter, 0.0);
}

template class TStored<TSVPipe, TSVSimpleLossElement>;

// The coefficient is friction factor times length over diameter, so both lengths must share a
// unit: 0.02 * 1000 / 20 = 1. The call can change the element, because the assumed friction factor
// is kept in FrictionCoefficient and is saved with it afterwards.
double TSVPipe::LossCoeff(double CoeffDiameter)
{
  // A pipe without a friction factor is taken as a commercial steel pipe in turbulent flow.
  if (!(FrictionCoefficient > 0))
    FrictionCoefficient = 0.02;
  // Without a diameter the pipe adds nothing, which avoids a division by zero.
  if (IsZero(Diameter))
    return 0;
  return FrictionCoefficient * Length / Diameter;
}

// ---- TSVChangeoverValve -----------------------------------------------------------------------

std::unique_ptr<TSVChangeoverValve> TSVChangeoverValve::Create() { return std::make_unique<TSVChangeoverValve>(); }

template <class V>
void TSVChangeoverValve::Fields(V&& Field)
{
  Field("MaxOpeningDP", &TSVChangeoverValve::MaxOpeningDP, 0.0);
  // Key and member names differ here; changing the key would make values already stored read as
  // the default.
  Field("MaxOperatingGaugePres", &TSVChangeoverValve::MaxWorkingPressureGauge, 1000.0);
  Field("MaxOperatingTemp", &TSVChangeoverValve::MaxOperatingTemp, 1000.0);
  Field("MinOperatingTemp", &TSVChangeoverValve::MinOperatingTemp, -273.15);
  Field("D_valve", &TSVChangeoverValve::D_valve, 0.0);
  // A missing key leaves Kv at 0, for which LossCoeff has no result.
  Field("Kv_100", &TSVChangeoverValve::Kv_100, 0.0);
  Field("NS_mm", &TSVChangeoverValve::NS_mm, 0.0);
  Field("NS_inch", &TSVChangeoverValve::NS_inch, 0.0);
}

template class TStored<TSVChangeoverValve, TSVLossElement>;

double TSVChangeoverValve::LossCoeff(double CoeffDiameter)
{
  // No Kv means no defined resistance. The NaN passes through the addition, so the total of the
  // whole list becomes NaN as well.
  if (IsZero(Kv_100))
    return std::numeric_limits<double>::quiet_NaN();
  // A negative diameter means that none is given, and the valve's own is used. For 20 mm and Kv
  // 10: area 314.16, ratio 31.416, squared 986.96, so the coefficient is 2.558.
  const double d = CoeffDiameter >= 0 ? CoeffDiameter : D_valve;
  const double area = std::numbers::pi / 4 * d * d;
  // The loss coefficient of a Kv in m3/h for a flow area in mm2.
  const double ratio = area / Kv_100;
  return 2.592 * ratio * ratio / 1000;
}

// ---- the element classes ----------------------------------------------------------------------

const std::map<std::string, TSVLossElementCreator>& LossElementClasses()
{
  // The names must equal what ClassName returns, since SaveToStorage writes that and
  // LoadFromStorage looks it up here. An element class missing from this map can be saved but is
  // dropped on loading.
  static const std::map<std::string, TSVLossElementCreator> classes = {
    {"TSVLossElement", [] { return TSVLossElement::Create(); }},
    {"TSVSimpleLossElement", [] { return std::unique_ptr<TSVLossElement>(TSVSimpleLossElement::Create()); }},
    {"TSVPipeConnection", [] { return std::unique_ptr<TSVLossElement>(TSVPipeConnection::Create()); }},
    {"TSVAngeledFlushConnection", [] { return std::unique_ptr<TSVLossElement>(TSVAngeledFlushConnection::Create()); }},
    {"TSVPipeBend", [] { return std::unique_ptr<TSVLossElement>(TSVPipeBend::Create()); }},
    {"TSVPipe", [] { return std::unique_ptr<TSVLossElement>(TSVPipe::Create()); }},
    {"TSVChangeoverValve", [] { return std::unique_ptr<TSVLossElement>(TSVChangeoverValve::Create()); }},
  };
  return classes;
}

// ---- TSVLossElementList -----------------------------------------------------------------------

void TSVLossElementList::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  // With the key "E_" the first element is spread over E_ClassName_0, E_ElementID_0 and entries
  // starting with E_Item_0_.
  AStorage.WriteInteger(Section, Key + "Count_", Count());
  for (int i = 0; i < Count(); ++i) {
    const std::string index = IntToStr(i);
    AStorage.WriteString(Section, Key + "ClassName_" + index, FItems[i]->ClassName());
    AStorage.WriteInteger(Section, Key + "ElementID_" + index, FItems[i]->ElementID);
    FItems[i]->SaveToStorage(AStorage, Section, Key + "Item_" + index + "_");
  }
  AStorage.WriteInteger(Section, Key + "NextCompID_", FNextCompID);
}

void TSVLossElementList::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                         const std::string& Key)
{
  // Loading replaces the content; nothing is merged with elements already present.
  Clear();
  const int count = AStorage.ReadListCount(Section, Key + "Count_");
  // Highest number met so far. If one element is stored with 5 and the next has none, that one
  // gets 6, and the counter continues at 7 or later.
  int highestID = 0;
  for (int i = 0; i < count; ++i) {
    const std::string index = IntToStr(i);
    const std::string name = AStorage.ReadString(Section, Key + "ClassName_" + index, "");
    const auto found = LossElementClasses().find(name);
    if (found == LossElementClasses().end()) {
      // An unknown class is reported and skipped while the rest still loads, so later elements can
      // end up at a lower position than in the storage.
      AStorage.LoadErrors().Add("TSVLossElementList.LoadFromStorage - Key not found \"" + name + "\" in FLossElements");
      continue;
    }
    std::unique_ptr<TSVLossElement> element = found->second();
    element->LoadFromStorage(AStorage, Section, Key + "Item_" + index + "_");
    // Storages written without element numbers get them in order.
    element->ElementID = AStorage.ReadInteger(Section, Key + "ElementID_" + index, highestID + 1);
    highestID = std::max(highestID, element->ElementID);
    FItems.push_back(std::move(element));
  }
  // The next number never repeats one in the list, whatever the storage says.
  FNextCompID = std::max(AStorage.ReadInteger(Section, Key + "NextCompID_", 1), highestID + 1);
}

void TSVLossElementList::Assign(const TSVLossElementList& AList)
{
  // Without this test, assigning a list to itself would clear the source before it is copied.
  if (&AList == this)
    return;
  Clear();
  for (const auto& element : AList.FItems)
    FItems.push_back(element->CloneElement());
  // The counter is taken over, so the next Append hands out the same number it would in the source
  // list.
  FNextCompID = AList.FNextCompID;
}

// Takes ownership and overwrites the element's number with the next free one. AElement must not be
// null. The number is returned from the stored element because AElement is empty after the move.
int TSVLossElementList::Append(std::unique_ptr<TSVLossElement> AElement)
{
  AElement->ElementID = FNextCompID++;
  FItems.push_back(std::move(AElement));
  return FItems.back()->ElementID;
}

int TSVLossElementList::AddConnection(double ALossCoeff)
{
  auto element = TSVPipeConnection::Create();
  element->LossCoefficient = ALossCoeff;
  return Append(std::move(element));
}

// Angle is expected in degrees, as LossCoeff converts it to radians.
int TSVLossElementList::AddAngledFlushConnection(double Angle)
{
  auto element = TSVAngeledFlushConnection::Create();
  element->Angle = Angle;
  return Append(std::move(element));
}

// L and D need the same unit. A Lambda of zero or less is accepted and replaced by 0.02 when the
// loss is first calculated.
int TSVLossElementList::AddPipe(double L, double D, double Lambda)
{
  auto element = TSVPipe::Create();
  element->Length = L;
  element->Diameter = D;
  element->FrictionCoefficient = Lambda;
  return Append(std::move(element));
}

int TSVLossElementList::AddBend(double ALossCoeff)
{
  auto element = TSVPipeBend::Create();
  element->LossCoefficient = ALossCoeff;
  return Append(std::move(element));
}

// Same coefficient as a connection or bend, but the plain class keeps it recognisable as a free
// value after saving and loading.
int TSVLossElementList::AddCustomLoss(double ALossCoeff)
{
  auto element = TSVSimpleLossElement::Create();
  element->LossCoefficient = ALossCoeff;
  return Append(std::move(element));
}

// A Kv_100 of 0 is accepted here but turns the total loss into NaN.
int TSVLossElementList::AddChangeOverValve(double D_valve, double Kv_100)
{
  auto element = TSVChangeoverValve::Create();
  element->D_valve = D_valve;
  element->Kv_100 = Kv_100;
  return Append(std::move(element));
}

// Returns the sum and hands the diameter it refers to back through Diameter, whose value on entry
// is ignored. It also renews FWarningCode and may fill in a pipe's missing friction factor, so it
// is more than a query.
double TSVLossElementList::LossCoeff(double& Diameter)
{
  // Negative marks that no diameter has been found yet.
  Diameter = -1;
  bool hasPipe = false;
  bool hasChangeover = false;
  for (const auto& element : FItems) {
    if (const auto* pipe = dynamic_cast<const TSVPipe*>(element.get())) {
      // Each pipe overwrites the diameter, so the last pipe in the list wins, even over a
      // changeover valve before it. A valve's own diameter counts only while nothing else has set
      // one.
      Diameter = pipe->Diameter;
      hasPipe = true;
    } else if (const auto* valve = dynamic_cast<const TSVChangeoverValve*>(element.get())) {
      if (Diameter < 0)
        Diameter = valve->D_valve;
      hasChangeover = true;
    }
  }
  // Needs its own pass: a changeover valve ahead of the pipe must already be converted with the
  // pipe's diameter.
  double sum = 0;
  for (const auto& element : FItems)
    sum += element->LossCoeff(Diameter);
  // The digits tell what is absent: 0 when both are there, 1 without a pipe, 10 without a
  // changeover valve, 11 without either.
  FWarningCode = (hasPipe ? 0 : 1) + (hasChangeover ? 0 : 10);
  // The marker is for internal use; callers get 0 when no element supplied a diameter.
  if (Diameter < 0)
    Diameter = 0;
  return sum;
}

// Translates a number returned by the Add methods into the current position, or -1 when no element
// has it.
int TSVLossElementList::IndexOfElementID(int AElementID) const
{
  for (int i = 0; i < Count(); ++i)
    if (FItems[i]->ElementID == AElementID)
      return i;
  return -1;
}

}  // namespace trellisor
