/*
 * Checks the loss elements of a relief line and the list that owns them. The list adds up the zeta
 * values of its elements, chooses the reference diameter that change-over valves are converted to,
 * and hands that diameter back through the argument of LossCoeff; WarningCode then tells which
 * kinds of element were lacking. Further tests follow the element numbers and classes through
 * adding, copying, saving and loading, where a stored class name is turned back into an object by
 * the factory map of LossElementClasses.
 */
#include "valves/safety/SVLossElement.h"

#include "foundation/storage/DataStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// zeta of a change-over valve of that Kv at reference diameter d (mm), worked out by hand.
double ChangeoverZeta(double d, double Kv)
{
  // The area is in mm², and zeta grows with the fourth power of d: a Kv of 10 gives 99.930 at 50
  // mm but 6.246 at 25 mm. A valve must therefore be referred to the diameter that the whole line
  // is calculated with.
  const double area = std::numbers::pi / 4 * d * d;
  return 2.592 * (area / Kv) * (area / Kv) / 1000;
}

// Items hands out base references, so ClassName shows which derived class an element really has.
// Collecting the names lets one comparison cover class, order and count.
std::vector<std::string> ClassNames(const TSVLossElementList& AList)
{
  std::vector<std::string> names;
  for (int i = 0; i < AList.Count(); ++i)
    names.push_back(AList.Items(i).ClassName());
  return names;
}

std::vector<int> IDs(const TSVLossElementList& AList)
{
  std::vector<int> ids;
  for (int i = 0; i < AList.Count(); ++i)
    ids.push_back(AList.Items(i).ElementID);
  return ids;
}

TEST(SVLossElement, PipeAndChangeoverValveAtThePipeDiameter)
{
  TSVLossElementList line;
  line.AddPipe(2000, 50, 0);
  line.AddChangeOverValve(25, 10);
  // The impossible start value shows that LossCoeff writes its argument; the value passed in is
  // not used as a diameter.
  double diameter = -5;
  // 0.02 × 2000 / 50 = 0.8, plus 2.592 × (π/4 × 50² / 10)² / 1000 = 99.930.
  EXPECT_NEAR(line.LossCoeff(diameter), 100.730, 0.0005);
  EXPECT_DOUBLE_EQ(diameter, 50);
  EXPECT_EQ(line.WarningCode(), 0);
}

TEST(SVLossElement, EmptyLineLacksBoth)
{
  TSVLossElementList line;
  double diameter = -5;
  EXPECT_EQ(line.LossCoeff(diameter), 0);
  EXPECT_EQ(diameter, 0);
  // The code is a sum: 1 when the line has no pipe and 10 when it has no change-over valve, so an
  // empty line gives 11.
  EXPECT_EQ(line.WarningCode(), 11);
}

TEST(SVLossElement, ReferenceDiameterIsTheLastPipeElseTheFirstValveBore)
{
  struct TCase
  {
    const char* Name;
    std::vector<char> Elements;  // p: pipe, v: change-over valve, c: connection
    double Diameter;
    int Warning;
  };
  // Pipes of diameters 40, 50 in order of their kind; valves of bores 20, 25.
  const TCase cases[] = {
    {"valve then pipe", {'v', 'p'}, 40, 0}, {"pipe then valve", {'p', 'v'}, 40, 0}, {"two pipes", {'p', 'p'}, 50, 10},
    {"two valves", {'v', 'v'}, 20, 1},      {"connection only", {'c'}, 0, 11},
  };
  for (const TCase& c : cases) {
    TSVLossElementList line;
    // The arrays hold two sizes of each kind, so a case may use at most two pipes and two valves.
    double pipes[] = {40, 50}, bores[] = {20, 25};
    int pipe = 0, valve = 0;
    double expected = 0;
    for (char kind : c.Elements) {
      if (kind == 'p')
        line.AddPipe(1000, pipes[pipe++], 0.03);
      else if (kind == 'v')
        line.AddChangeOverValve(bores[valve++], 8);
      else
        line.AddConnection(0.5);
    }
    // The valve losses are added in a second pass because they depend on the final reference
    // diameter, even for a valve placed before the pipe. Valve then pipe gives 0.03 × 1000 / 40 =
    // 0.75 for the pipe and 63.955 for the valve referred to 40 mm, in total 64.705.
    for (char kind : c.Elements) {
      if (kind == 'c')
        expected += 0.5;
      else if (kind == 'v')
        expected += ChangeoverZeta(c.Diameter, 8);
    }
    // A pipe counts with its own diameter, not the reference: two pipes give 30 / 40 + 30 / 50 =
    // 1.35.
    for (int i = 0; i < pipe; ++i)
      expected += 0.03 * 1000 / pipes[i];
    double diameter = 0;
    EXPECT_NEAR(line.LossCoeff(diameter), expected, 1e-9) << c.Name;
    EXPECT_EQ(diameter, c.Diameter) << c.Name;
    EXPECT_EQ(line.WarningCode(), c.Warning) << c.Name;
  }
}

TEST(SVLossElement, PipeWithoutFrictionTakesTwoHundredths)
{
  TSVPipe pipe;
  pipe.Length = 2000;
  pipe.Diameter = 50;
  // A negative argument stands for no reference diameter. The pipe needs none, as 0.02 × 2000 / 50
  // = 0.8 uses its own diameter.
  EXPECT_DOUBLE_EQ(pipe.LossCoeff(-1), 0.8);
  EXPECT_EQ(pipe.FrictionCoefficient, 0.02);
  pipe.Diameter = 0;
  // A diameter of zero gives no loss instead of a division by zero.
  EXPECT_EQ(pipe.LossCoeff(-1), 0);
}

TEST(SVLossElement, AngledFlushConnection)
{
  // The four values fit 0.5 + 0.3 cos(angle) + 0.2 cos²(angle) with the angle in degrees: 60
  // degrees gives 0.5 + 0.15 + 0.05 = 0.7, and 180 degrees gives 0.5 - 0.3 + 0.2 = 0.4.
  const std::pair<double, double> cases[] = {{0, 1.0}, {90, 0.5}, {180, 0.4}, {60, 0.5 + 0.15 + 0.05}};
  for (const auto& [angle, zeta] : cases) {
    TSVAngeledFlushConnection connection;
    connection.Angle = angle;
    EXPECT_NEAR(connection.LossCoeff(-1), zeta, 1e-12) << angle;
  }
}

TEST(SVLossElement, ChangeoverValveUsesItsBoreWithoutAReference)
{
  TSVChangeoverValve valve;
  valve.D_valve = 25;
  valve.Kv_100 = 10;
  EXPECT_NEAR(valve.LossCoeff(-1), ChangeoverZeta(25, 10), 1e-12);
  // Zero counts as a given diameter and yields zero loss; a negative value makes the valve fall
  // back on its bore.
  EXPECT_NEAR(valve.LossCoeff(0), 0, 1e-12);
  // Without a Kv the valve has no loss coefficient.
  valve.Kv_100 = 0;
  EXPECT_TRUE(std::isnan(valve.LossCoeff(25)));
}

TEST(SVLossElement, FixedCoefficientElements)
{
  TSVLossElementList line;
  line.AddConnection(0.5);
  line.AddBend(0.3);
  line.AddCustomLoss(1.25);
  EXPECT_EQ(ClassNames(line), (std::vector<std::string>{"TSVPipeConnection", "TSVPipeBend", "TSVSimpleLossElement"}));
  double diameter = 0;
  EXPECT_DOUBLE_EQ(line.LossCoeff(diameter), 2.05);
  // The base class can be created too and adds nothing to a line.
  TSVLossElement plain;
  EXPECT_EQ(plain.LossCoeff(10), 0);
}

TEST(SVLossElement, NumbersAreGivenInOrderAndFound)
{
  TSVLossElementList line;
  EXPECT_EQ(line.AddConnection(0.5), 1);
  EXPECT_EQ(line.AddPipe(1, 2, 3), 2);
  EXPECT_EQ(line.AddAngledFlushConnection(45), 3);
  // Numbers start at 1 while indices start at 0, so element 2 is found at index 1. An unknown
  // number gives -1.
  EXPECT_EQ(line.IndexOfElementID(2), 1);
  EXPECT_EQ(line.IndexOfElementID(4), -1);
}

TEST(SVLossElement, AssignKeepsNumbersSoLaterElementsDoNotCollide)
{
  TSVLossElementList source;
  source.AddConnection(0.5);
  source.AddPipe(1000, 32, 0.02);
  source.AddChangeOverValve(20, 6);
  TSVLossElementList copy;
  copy.Assign(source);
  EXPECT_EQ(IDs(copy), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ClassNames(copy), ClassNames(source));
  EXPECT_EQ(dynamic_cast<const TSVPipe&>(copy.Items(1)).Diameter, 32);
  // The list must hold elements of its own; sharing them would let a change in one list show up in
  // the other.
  EXPECT_NE(&copy.Items(1), &source.Items(1));
  // Numbering goes on after the highest copied number. Starting again at 1 would give two elements
  // the same number and make IndexOfElementID ambiguous.
  EXPECT_EQ(copy.AddBend(0.2), 4);
  EXPECT_EQ(copy.IndexOfElementID(4), 3);
}

TEST(SVLossElement, StorageRoundTripRestoresClassesDataAndNumbers)
{
  TSVLossElementList line;
  line.AddAngledFlushConnection(30);
  line.AddPipe(1500, 40, 0.025);
  line.AddChangeOverValve(25, 10);
  auto& valve = dynamic_cast<TSVChangeoverValve&>(line.Items(2));
  valve.NS_mm = 25;
  valve.MaxWorkingPressureGauge = 40;
  valve.SetProductID("Change-over 25");

  TDataStorage storage(false, "");
  line.SaveToStorage(storage, "Valve", "Inlet_");
  // Keys are built from the prefix, the field and the index from 0. The pressure limit is stored
  // as MaxOperatingGaugePres although the member is called MaxWorkingPressureGauge, so renaming
  // the member must not change the key.
  EXPECT_EQ(storage.ReadString("Valve", "Inlet_ClassName_1", ""), "TSVPipe");
  EXPECT_EQ(storage.ReadDouble("Valve", "Inlet_Item_2_MaxOperatingGaugePres", 0), 40);

  TSVLossElementList loaded;
  // This element has to vanish, which shows that loading replaces the contents of the list instead
  // of appending to them.
  loaded.AddConnection(9);
  loaded.LoadFromStorage(storage, "Valve", "Inlet_");
  EXPECT_EQ(ClassNames(loaded),
            (std::vector<std::string>{"TSVAngeledFlushConnection", "TSVPipe", "TSVChangeoverValve"}));
  EXPECT_EQ(IDs(loaded), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(dynamic_cast<const TSVAngeledFlushConnection&>(loaded.Items(0)).Angle, 30);
  const auto& pipe = dynamic_cast<const TSVPipe&>(loaded.Items(1));
  EXPECT_EQ(pipe.Length, 1500);
  EXPECT_EQ(pipe.Diameter, 40);
  EXPECT_EQ(pipe.FrictionCoefficient, 0.025);
  const auto& loadedValve = dynamic_cast<const TSVChangeoverValve&>(loaded.Items(2));
  EXPECT_EQ(loadedValve.D_valve, 25);
  EXPECT_EQ(loadedValve.Kv_100, 10);
  EXPECT_EQ(loadedValve.NS_mm, 25);
  EXPECT_EQ(loadedValve.MaxWorkingPressureGauge, 40);
  EXPECT_EQ(loadedValve.ProductID(), "Change-over 25");
  EXPECT_EQ(loaded.AddBend(0.2), 4);
  EXPECT_EQ(storage.LoadErrors().Count(), 0);
}

// Stored lists without element numbers are numbered from 1 in stored order, and later additions
// continue from there. Limits that are not stored get wide defaults, so that such a valve is not
// restricted by them.
TEST(SVLossElement, StorageWithoutNumbersNumbersInOrder)
{
  TDataStorage storage(false, "");
  storage.WriteInteger("S", "Count_", 2);
  storage.WriteString("S", "ClassName_0", "TSVPipeBend");
  storage.WriteDouble("S", "Item_0_LossCoefficient", 0.4);
  storage.WriteString("S", "ClassName_1", "TSVChangeoverValve");
  TSVLossElementList line;
  line.LoadFromStorage(storage, "S", "");
  EXPECT_EQ(IDs(line), (std::vector<int>{1, 2}));
  EXPECT_EQ(dynamic_cast<const TSVPipeBend&>(line.Items(0)).LossCoefficient, 0.4);
  const auto& valve = dynamic_cast<const TSVChangeoverValve&>(line.Items(1));
  EXPECT_EQ(valve.MaxOperatingTemp, 1000);
  EXPECT_EQ(valve.MinOperatingTemp, -273.15);
  EXPECT_EQ(valve.MaxWorkingPressureGauge, 1000);
  EXPECT_EQ(line.AddPipe(1, 1, 1), 3);
}

TEST(SVLossElement, UnknownClassIsReportedAndSkipped)
{
  TDataStorage storage(false, "");
  // The count is 3, so the entry with index 3 is not read although it names a known class. Class
  // names are matched with their letter case, which is why tsvpipebend is reported as unknown.
  storage.WriteInteger("S", "L_Count_", 3);
  storage.WriteString("S", "L_ClassName_0", "TSVPipe");
  storage.WriteString("S", "L_ClassName_1", "TSVSafetyValve");
  storage.WriteString("S", "L_ClassName_2", "tsvpipebend");
  storage.WriteString("S", "L_ClassName_3", "TSVPipeBend");
  TSVLossElementList line;
  line.LoadFromStorage(storage, "S", "L_");
  EXPECT_EQ(ClassNames(line), (std::vector<std::string>{"TSVPipe"}));
  ASSERT_EQ(storage.LoadErrors().Count(), 2);
  EXPECT_EQ(storage.LoadErrors()[0],
            "TSVLossElementList.LoadFromStorage - Key not found \"TSVSafetyValve\" in FLossElements");
  EXPECT_EQ(storage.LoadErrors()[1],
            "TSVLossElementList.LoadFromStorage - Key not found \"tsvpipebend\" in FLossElements");
}

TEST(SVLossElement, TheSevenElementClasses)
{
  const auto& classes = LossElementClasses();
  EXPECT_EQ(classes.size(), 7u);
  for (const char* name : {"TSVLossElement", "TSVSimpleLossElement", "TSVPipeConnection", "TSVAngeledFlushConnection",
                           "TSVPipeBend", "TSVPipe", "TSVChangeoverValve"}) {
    ASSERT_EQ(classes.count(name), 1u) << name;
    // The key of a factory must equal the ClassName of the object it makes, because saving writes
    // ClassName and loading looks that name up here.
    EXPECT_EQ(classes.at(name)()->ClassName(), name);
  }
}

TEST(SVLossElement, CopiesKeepTheirClass)
{
  TSVAngeledFlushConnection connection;
  connection.Angle = 45;
  connection.ElementID = 7;
  // Copying through CloneElement keeps the derived class and its data. The element number is
  // copied as well, which Assign of the list relies on to keep its numbers.
  auto copy = connection.CloneElement();
  EXPECT_EQ(copy->ClassName(), "TSVAngeledFlushConnection");
  EXPECT_EQ(copy->ElementID, 7);
  EXPECT_EQ(dynamic_cast<const TSVAngeledFlushConnection&>(*copy).Angle, 45);
}

}  // namespace

}  // namespace trellisor
