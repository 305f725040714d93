/*
 * Checks pipe connectors: parsing their family IDs, ordering, copying, look-up through a
 * component's connections, and storage. Parsing matters beyond its own test, because a bad ID text
 * raises with the IDs read so far kept in the list, and loading a connector passes that behaviour
 * on. A bad function code, by contrast, stops the load before anything changes. Most storage tests
 * use a storage without a file; the last one writes a fully filled connector to a file and
 * compares what a second storage reads back.
 */
#include "foundation/components/PipeConnector.h"

#include "foundation/storage/DataStorage.h"
#include "platform/NumberText.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace trellisor {

namespace {

// A plain vector lets one check compare the whole list, length and order included.
std::vector<int> Numbers(const TIntegerList& AList) { return std::vector<int>(AList.begin(), AList.end()); }

// Sets just the two values that the ordering tests depend on, the product ID and the size in
// millimetres.
std::unique_ptr<TConnector> Connector(const std::string& AProductID, double ANS_mm)
{
  auto result = TConnector::Create();
  result->SetProductID(AProductID);
  result->SetNS_mm(ANS_mm);
  return result;
}

TEST(ConnectionFamilyIDList, DelimitedText)
{
  TConnectionFamilyIDList ids;
  ids.SetDelimitedText("3;7");
  EXPECT_EQ(Numbers(ids), (std::vector<int>{3, 7}));
  EXPECT_EQ(ids.DelimitedText(), "3;7");
  ids.SetDelimitedText("");
  EXPECT_EQ(ids.Count(), 0);
  // The separator at the end leaves an empty piece, which is not an integer. The 3 before it has
  // already been stored and stays.
  EXPECT_THROW(ids.SetDelimitedText("3;"), EConvertError);
  EXPECT_EQ(Numbers(ids), (std::vector<int>{3}));
  EXPECT_THROW(ids.SetDelimitedText("4;x;5"), EConvertError);
  // The 3 from the failed call before is gone: the old IDs are cleared before the first piece is
  // read, and reading stops at "x", so 5 is not reached.
  EXPECT_EQ(Numbers(ids), (std::vector<int>{4}));

  TConnectionFamilyIDList copy;
  ids.SetDelimitedText("1;2");
  copy.Assign(ids);
  EXPECT_EQ(Numbers(copy), (std::vector<int>{1, 2}));
}

TEST(Connector, CompareBySizeThenProductID)
{
  const auto small = Connector("B", 25);
  const auto large = Connector("a", 32);
  // By product ID "a" would come before "B", so this result shows that the size is compared first.
  // The flag gives the direction for sizes: true puts the smaller first, false the larger.
  EXPECT_LT(small->Compare(*large, true), 0);
  EXPECT_GT(large->Compare(*small, true), 0);
  EXPECT_GT(small->Compare(*large, false), 0);
  const auto sameSize = Connector("b", 25);
  // With equal sizes the product ID decides, and its case is ignored.
  EXPECT_EQ(small->Compare(*sameSize), 0);
  const auto other = Connector("C", 25);
  EXPECT_LT(small->Compare(*other), 0);

  TACComponent notAConnector;
  notAConnector.SetProductID("A");
  EXPECT_GT(small->Compare(notAConnector), 0);  // "B" after "A", the sizes are not looked at
}

TEST(Connector, SortingPutsTheSmallerSizeFirst)
{
  std::vector<std::unique_ptr<TConnector>> connectors;
  connectors.push_back(Connector("X", 32));
  connectors.push_back(Connector("b", 25));
  connectors.push_back(Connector("A", 25));
  // The strict "less than 0" makes equal connectors compare as false both ways, which std::sort
  // requires of its comparer.
  std::sort(connectors.begin(), connectors.end(),
            [](const auto& L, const auto& R) { return L->Compare(*R, true) < 0; });
  EXPECT_EQ(connectors[0]->ProductID(), "A");
  EXPECT_EQ(connectors[1]->ProductID(), "b");
  EXPECT_EQ(connectors[2]->ProductID(), "X");
}

TEST(Connector, AssignCopiesTheConnectorFields)
{
  auto source = Connector("C 25", 25);
  source->SetNS_inch(1);
  source->SetID(0.0263);
  source->SetOD(0.0337);
  source->SetConnectionType(ctExternal);
  source->SetConnectionMethod(cmFlange);
  source->ConnectionFamilyIDs().SetDelimitedText("3;7");
  source->SetFunctionCode("2001");
  const auto copy = source->CreateCopy();
  // The cast shows that the copy is a complete connector and not just its component part. A null
  // result has to stop the test, as the checks below dereference it.
  const auto* connector = dynamic_cast<const TConnector*>(copy.get());
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->NS_mm(), 25);
  EXPECT_EQ(connector->NS_inch(), 1);
  EXPECT_EQ(connector->ID(), 0.0263);
  EXPECT_EQ(connector->OD(), 0.0337);
  EXPECT_EQ(connector->ConnectionType(), ctExternal);
  EXPECT_EQ(connector->ConnectionMethod(), cmFlange);
  EXPECT_EQ(connector->ConnectionFamilyIDs().DelimitedText(), "3;7");
  EXPECT_EQ(connector->FunctionCode(), "2001");

  TConnector target;
  target.SetNS_mm(40);
  TACComponent plain;
  plain.SetFunctionCode("0100");
  // A plain component has no connector fields to give, so the shared function code is taken over
  // and the size of 40 stays.
  target.Assign(plain);
  EXPECT_EQ(target.NS_mm(), 40);
  EXPECT_EQ(target.FunctionCode(), "0100");
}

TEST(Connector, FamilyLookUpsReadTheMatchedConnectors)
{
  // The connections get raw pointers to these components while the test keeps ownership. Declared
  // before the valve, they outlive it.
  auto weld = Connector("W", 25);
  weld->ConnectionFamilyIDs().SetDelimitedText("3;7");
  auto solder = Connector("S", 22);
  solder->ConnectionFamilyIDs().SetDelimitedText("9");
  TACComponent plainReference;

  TACComponent valve;
  // Gives two connections, and the look-ups below return their positions, 0 and 1. The references
  // are set by hand, since the code text alone names no connector.
  valve.SetConnectionCode("(2001::25);(3001::22;2001::25)");
  TComponentConnectionList& connections = valve.ComponentConnections();
  connections.Items(0).Inlet().SetReference(&plainReference);  // not a connector: skipped
  connections.Items(1).Outlet().SetReference(solder.get());
  EXPECT_EQ(connections.IndexOfConnectionFamily(9), 1);
  // The weld connector has family 3, but no connection refers to it yet.
  EXPECT_EQ(connections.IndexOfConnectionFamily(3), -1);
  // A match at one end is enough: the inlet of this connection still refers to the plain
  // component.
  connections.Items(0).Outlet().SetReference(weld.get());
  EXPECT_EQ(connections.IndexOfConnectionFamily(7), 0);
  EXPECT_TRUE(valve.SupportsConnectionFamily(3));

  TConnectionFamilyList families;
  // An empty family list sets no restriction, so it accepts everything.
  EXPECT_TRUE(connections.IsInOneOfConnectionFamilies(families));
  families.AddToList(5, "Flare", 1, "3003");
  // The matched connectors have families 3, 7 and 9. Family 5 is not among them; once 9 is added,
  // one common family is enough.
  EXPECT_FALSE(connections.IsInOneOfConnectionFamilies(families));
  families.AddToList(9, "Solder", 2, "3001");
  EXPECT_TRUE(connections.IsInOneOfConnectionFamilies(families));
  // A component without connections passes too, even with families 5 and 9 asked for.
  EXPECT_TRUE(TComponentConnectionList().IsInOneOfConnectionFamilies(families));
}

TEST(Connector, StorageKeys)
{
  auto connector = Connector("C", 25);
  connector->SetConnectionType(ctInternal);
  connector->SetConnectionMethod(cmSolder);
  connector->ConnectionFamilyIDs().SetDelimitedText("3;7");
  TDataStorage storage(false, "test");
  connector->SaveToStorage(storage, "S", "K_");
  // The prefix goes in front of each key, and the two enum values are stored by name under keys
  // ending in "_str".
  EXPECT_EQ(storage.ReadDouble("S", "K_NS_mm", 0), 25);
  EXPECT_EQ(storage.ReadString("S", "K_ConnType_str", ""), "ctInternal");
  EXPECT_EQ(storage.ReadString("S", "K_ConnMethod_str", ""), "cmSolder");
  EXPECT_EQ(storage.ReadString("S", "K_ConnFamilyID", ""), "3;7");

  TDataStorage older(false, "test");
  // Only the integer key is present, without the "_str" one, so the type is taken from the number.
  // The keys that are absent leave the method undefined and the family list empty.
  older.WriteInteger("S", "ConnType", 2);
  TConnector loaded;
  loaded.LoadFromStorage(older, "S", "");
  EXPECT_EQ(loaded.ConnectionType(), ctExternal);
  EXPECT_EQ(loaded.ConnectionMethod(), cmUndefined);
  EXPECT_EQ(loaded.ConnectionFamilyIDs().Count(), 0);
}

// A function code that fails the catalogue component's load leaves the connector as it was.
TEST(Connector, AFunctionCodeThatFailsTheLoadChangesNothing)
{
  auto connector = Connector("C 25", 25);
  connector->SetFunctionCode("2001");
  connector->ConnectionFamilyIDs().SetDelimitedText("3;7");
  TDataStorage storage(false, "test");
  // Each stored value differs from the connector's own, so a field loaded before the error would
  // show up below.
  storage.WriteString("S", "ProductID", "C 32");
  storage.WriteString("S", "FunctionCode", "2002;x");
  storage.WriteDouble("S", "NS_mm", 32);
  storage.WriteString("S", "ConnFamilyID", "4;5");
  EXPECT_THROW(connector->LoadFromStorage(storage, "S", ""), EConvertError);
  EXPECT_EQ(connector->ProductID(), "C 25");
  EXPECT_EQ(connector->FunctionCode(), "2001");
  EXPECT_EQ(connector->NS_mm(), 25);
  EXPECT_EQ(Numbers(connector->ConnectionFamilyIDs()), (std::vector<int>{3, 7}));
}

// A family-ID text with a piece that is not an integer raises after the other fields are loaded,
// with the IDs before that piece in the list.
TEST(Connector, AFamilyIDThatFailsTheLoadKeepsTheIDsBeforeIt)
{
  // Each text is paired with the IDs that remain. In "4,5" the comma is no separator, so the whole
  // text is one bad piece and nothing is kept; in "4;5;6x" the first two are stored before "6x"
  // fails.
  const std::pair<const char*, std::vector<int>> cases[] = {
    {"4;x;5", {4}}, {"x;4", {}}, {"4;;5", {4}}, {"4,5", {}}, {"4;5;6x", {4, 5}},
  };
  for (const auto& [familyIDs, kept] : cases) {
    auto connector = Connector("C 25", 25);
    connector->SetFunctionCode("2001");
    // Neither 3 nor 7 appears in an expected result, so the old IDs must be gone even when the
    // very first piece fails, as in "x;4".
    connector->ConnectionFamilyIDs().SetDelimitedText("3;7");
    TDataStorage storage(false, "test");
    storage.WriteString("S", "ProductID", "C 32");
    storage.WriteString("S", "FunctionCode", "2002");
    storage.WriteDouble("S", "NS_mm", 32);
    storage.WriteString("S", "ConnMethod_str", "cmFlare");
    storage.WriteString("S", "ConnFamilyID", familyIDs);
    EXPECT_THROW(connector->LoadFromStorage(storage, "S", ""), EConvertError) << familyIDs;
    EXPECT_EQ(connector->ProductID(), "C 32") << familyIDs;
    EXPECT_EQ(connector->FunctionCode(), "2002") << familyIDs;
    EXPECT_EQ(connector->NS_mm(), 32) << familyIDs;
    EXPECT_EQ(connector->ConnectionMethod(), cmFlare) << familyIDs;
    EXPECT_EQ(Numbers(connector->ConnectionFamilyIDs()), kept) << familyIDs;
  }
}

// A catalogue component with function codes, connections, a named-customer info code, refrigerant
// exceptions, family IDs and two chosen code numbers goes through a storage file and comes back equal.
TEST(Connector, RoundTripThroughAStorageFile)
{
  // Declared first and so destroyed last, after the storage that has a file in this folder open.
  const TTempFolder folder;
  const std::string fileName = folder.File("connector.bin");
  TConnector source;
  source.SetProductID("NSV 25");
  source.SetProductFamily("NSV");
  source.SetManufacturer("Norvelt");
  source.SetCustomName("my valve");
  source.SetFunctionCode("0500;0502");
  source.SetConnectionCode("(2001::25;2001::32);(3001::22)");
  source.InfoCode().SetInfoCodeStr("99 - \"acme:Secret1\" - 3 - \"\" - 2 - 1 - \"DK;SE\"");
  source.RefrigExceptions().Add("R404A");
  source.RefrigExceptions().Add("R507");
  source.SetComponentFunction(502);
  // Index 1 is the second of the two connections given above, so a load that fell back to the
  // first one would be noticed.
  source.SetCurrentConnection(1);
  source.ConnectionFamilyIDs().SetDelimitedText("3;7");
  source.SetNS_mm(25);
  source.SetNS_inch(1);
  source.SetConnectionType(ctDirect);
  source.SetConnectionMethod(cmWeld);
  source.SelectedCodeNumbers().AddCodenumber("032F1234");
  source.SelectedCodeNumbers().AddCodenumber("032F1235");
  // Only the second code number gets its own quantity. The first keeps 1, as the last checks show.
  source.SelectedCodeNumbers().Items(1).SetQuantity(3);
  {
    // The inner block ends the life of the writing storage before the same file is opened again
    // for reading.
    TDataStorage storage(fileName, true, "test");
    source.SaveToStorage(storage, "Product", "P_");
    storage.UpdateFile();
  }

  TDataStorage storage(fileName, false, "test");
  TConnector loaded;
  loaded.LoadFromStorage(storage, "Product", "P_");

  EXPECT_EQ(loaded.ProductID(), "NSV 25");
  EXPECT_EQ(loaded.ProductFamily(), "NSV");
  EXPECT_EQ(loaded.CustomName(), "my valve");
  EXPECT_EQ(loaded.FunctionCode(), "0500;0502");
  // The code text keeps both codes, but the function list holds 502 alone while MultiFunction is
  // true, so that flag cannot be derived from the length of this list.
  EXPECT_EQ(std::vector<int>(loaded.ComponentFunctions().begin(), loaded.ComponentFunctions().end()),
            (std::vector<int>{502}));
  EXPECT_TRUE(loaded.MultiFunction());
  ASSERT_EQ(loaded.ComponentConnections().Count(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(loaded.ComponentConnections().Items(i).EqualConnection(source.ComponentConnections().Items(i)));
  // Compared with the source's own text and not with the literal set above, so the test does not
  // depend on how the code is spelled when it is written out again.
  EXPECT_EQ(loaded.ConnectionCode(), source.ConnectionCode());
  EXPECT_EQ(loaded.CurrentConnection(), 1);
  EXPECT_EQ(loaded.ComponentFunction(), 502);
  EXPECT_EQ(loaded.InfoCode().InfoCodeStr(), source.InfoCode().InfoCodeStr());
  EXPECT_EQ(loaded.InfoCode().ProductStatus(), psSample);
  EXPECT_EQ(loaded.InfoCode().BuildInDesign(), bidStraightWay);
  EXPECT_EQ(loaded.InfoCode().SpecificCustomers().Count(), 1);
  EXPECT_FALSE(loaded.SupportsRefrigerant("R404A"));
  // Added as "R507" and still matched, so exceptions ignore case after loading too.
  EXPECT_FALSE(loaded.SupportsRefrigerant("r507"));
  EXPECT_TRUE(loaded.SupportsRefrigerant("R134a"));
  EXPECT_EQ(loaded.ConnectionFamilyIDs().DelimitedText(), "3;7");
  EXPECT_EQ(loaded.NS_mm(), 25);
  EXPECT_EQ(loaded.NS_inch(), 1);
  EXPECT_EQ(loaded.ConnectionType(), ctDirect);
  EXPECT_EQ(loaded.ConnectionMethod(), cmWeld);
  ASSERT_EQ(loaded.SelectedCodeNumbers().Count(), 2);
  EXPECT_TRUE(loaded.SelectedCodeNumbers().EqualTo(source.SelectedCodeNumbers()));
  // The literal quantities check the stored values without relying on EqualTo.
  EXPECT_EQ(loaded.SelectedCodeNumbers().GetCodeNumQuantity("032F1234"), 1);
  EXPECT_EQ(loaded.SelectedCodeNumbers().GetCodeNumQuantity("032F1235"), 3);
}

}  // namespace

}  // namespace trellisor
