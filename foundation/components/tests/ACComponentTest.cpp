/*
 * Tests the catalogue component: how its code texts become function codes, connections and
 * exceptions, and what survives a copy, a storage load or a failed parse. The tests set texts
 * through the setters or a storage and then read the parsed lists. Function codes that do not
 * parse throw, while connection texts that do not parse are kept and give fewer connections.
 * Several tests compare addresses instead of values, because products given the same text have to
 * share one parsed object. FillCatalogueComponent supplies the filled source for the copy and
 * storage tests.
 */
#include "foundation/components/ACComponent.h"

#include "foundation/storage/DataStorage.h"
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <vector>

namespace trellisor {

namespace {

// Copies the codes into a plain vector, so that one comparison covers both values and order, and a
// failure prints them.
std::vector<int> Codes(const TComponentFunctionList& AList) { return std::vector<int>(AList.begin(), AList.end()); }

TEST(ACComponent, CreatedEmpty)
{
  const auto component = TACComponent::Create();
  EXPECT_EQ(component->Manufacturer(), "Norvelt");
  EXPECT_EQ(component->FunctionCode(), "");
  EXPECT_FALSE(component->MultiFunction());
  EXPECT_EQ(component->ComponentFunctions().Count(), 0);
  EXPECT_EQ(component->ComponentConnections().Count(), 0);
  // A new component starts at 0, whereas a load from a storage without the key gives -1.
  EXPECT_EQ(component->CurrentConnection(), 0);
  EXPECT_EQ(component->ComponentFunction(), 0);
  EXPECT_EQ(component->InfoCode().InfoCodeStr(), "");
  EXPECT_EQ(component->RefrigExceptions().Count(), 0);
}

TEST(ACComponent, FunctionCodeSetsTheListAndMultiFunction)
{
  TACComponent component;
  component.SetFunctionCode("0500;0502");
  // 0500 stays in the text but does not enter the list: only 502 is listed, and the multi-function
  // flag is set. The next call replaces both list and flag instead of adding to them.
  EXPECT_EQ(Codes(component.ComponentFunctions()), (std::vector<int>{502}));
  EXPECT_TRUE(component.MultiFunction());
  component.SetFunctionCode("0100");
  EXPECT_EQ(Codes(component.ComponentFunctions()), (std::vector<int>{100}));
  EXPECT_FALSE(component.MultiFunction());
  EXPECT_EQ(component.FunctionCode(), "0100");
  EXPECT_THROW(component.SetFunctionCode("01x0"), EConvertError);
}

// One row of the support table: the text to set, the code to ask for and the expected answer.
struct TSupportCase
{
  const char* FunctionCode;
  int Function;
  bool Supported;
};

TEST(ACComponent, SupportsAListedCodeAndItsMainCode)
{
  // A code is supported when it is listed or is the main code of a listed one. 0402 answers to 402
  // and to its main code 400, but not to its neighbour 401; 1701 belongs to 1700 and so not to
  // 1600. An empty text supports nothing, not even code 0.
  const TSupportCase cases[] = {
    {"0402", 402, true},   {"0402", 400, true},      {"0402", 401, false}, {"1601", 1600, true},
    {"1701", 1600, false}, {"0100;0402", 400, true}, {"", 0, false},
  };
  for (const TSupportCase& c : cases) {
    TACComponent component;
    component.SetFunctionCode(c.FunctionCode);
    EXPECT_EQ(component.SupportsFunction(c.Function), c.Supported) << c.FunctionCode << " " << c.Function;
    // The overload taking the enumeration has to agree with the one taking an int.
    EXPECT_EQ(component.SupportsFunction(static_cast<TACComponentFunction>(c.Function)), c.Supported);
  }
  TACComponent expansion;
  expansion.SetFunctionCode("1601");
  EXPECT_TRUE(expansion.SupportsExpansion());
  expansion.SetFunctionCode("1701");
  EXPECT_FALSE(expansion.SupportsExpansion());
  // One match is enough: 1701 answers to its main code 1700. In the next call neither 100 nor 1702
  // matches, as 1702 is only a neighbour.
  EXPECT_TRUE(expansion.SupportsOneOfFunction({100, 1700}));
  EXPECT_FALSE(expansion.SupportsOneOfFunction({100, 1702}));
}

TEST(ACComponent, RefrigerantExceptionsIgnoreCase)
{
  TACComponent component;
  // The list names what the component must not be used with, so a refrigerant missing from it is
  // supported. The lower-case entry must still rule out the upper-case query.
  component.RefrigExceptions().Add("r404a");
  EXPECT_FALSE(component.SupportsRefrigerant("R404A"));
  EXPECT_TRUE(component.SupportsRefrigerant("R134a"));
}

TEST(ACComponent, ConnectorSupportFollowsTheConnections)
{
  TACComponent component;
  // Inside the parentheses the semicolon parts the two sides: 2001 is the inlet and 3001 the
  // outlet. A code found on the other side does not count, hence the false answer for 3001 as an
  // inlet.
  component.SetConnectionCode("(2001::25;3001::22)");
  EXPECT_TRUE(component.SupportsInletConnector(2001));
  EXPECT_FALSE(component.SupportsInletConnector(3001));
  EXPECT_TRUE(component.SupportsOutletConnector(static_cast<TACComponentFunction>(3001)));
  EXPECT_FALSE(component.SupportsConnectionFamily(1));  // no connectors matched
}

TEST(ACComponent, StoredCommasCountAsSemicolons)
{
  TDataStorage storage(false, "test");
  // Commas stand here both between codes and between the two sides of a connection. They have to
  // be turned into semicolons before parsing, or "(2001::25,2001::32)" would not yield an outlet
  // of size 32.
  storage.WriteString("S", "FunctionCode", "0100,0200");
  storage.WriteString("S", "ConnectionCode", "(2001::25,2001::32)");
  storage.WriteString("S", "Exceptions", "R22,R404A");
  TACComponent component;
  component.LoadFromStorage(storage, "S", "");
  EXPECT_EQ(Codes(component.ComponentFunctions()), (std::vector<int>{100, 200}));
  EXPECT_EQ(component.FunctionCode(), "0100;0200");
  ASSERT_EQ(component.ComponentConnections().Count(), 1);
  EXPECT_EQ(component.ComponentConnections().Items(0).Outlet().NS(), 32);
  EXPECT_EQ(component.RefrigExceptions().Count(), 2);
  EXPECT_EQ(component.CurrentConnection(), -1);  // the read default
}

TEST(ACComponent, AConnectionTextThatIsNoNumberLoadsUnchanged)
{
  TDataStorage storage(false, "test");
  // Unlike a bad function code, a bad connection text does not stop the load. The text is kept
  // whole, so saving the component again does not lose it, and the list stays empty.
  storage.WriteString("S", "ConnectionCode", "(x::25)");
  TACComponent component;
  component.LoadFromStorage(storage, "S", "");
  EXPECT_EQ(component.ConnectionCode(), "(x::25)");
  EXPECT_EQ(component.ComponentConnections().ConnectionCode(), "(x::25)");
  EXPECT_EQ(component.ComponentConnections().Count(), 0);
}

TEST(ACComponent, AFunctionCodeThatIsNoNumberFailsTheLoadAndChangesNothing)
{
  TACComponent component;
  component.SetProductID("NV 10");
  component.SetFunctionCode("0100");
  component.SetConnectionCode("(2001::25)");
  component.SelectedCodeNumbers().AddCodenumber("NV-1001");
  // The comma form has to fail like the semicolon form. Both passes use the same component, so the
  // second also relies on the first having left it untouched.
  for (const char* stored : {"0301;x", "0301,x"}) {
    TDataStorage storage(false, "test");
    // The stored values differ from those the component holds, so a field written before the
    // function code fails would show in the checks below. The function code therefore has to be
    // parsed before anything is changed.
    storage.WriteString("S", "ProductID", "NV 20");
    storage.WriteString("S", "FunctionCode", stored);
    storage.WriteString("S", "ConnectionCode", "(3001::22)");
    storage.WriteInteger("S", "SelectedCN_Cnt", 0);
    EXPECT_THROW(component.LoadFromStorage(storage, "S", ""), EConvertError) << stored;
    EXPECT_EQ(component.ProductID(), "NV 10");
    EXPECT_EQ(component.FunctionCode(), "0100");
    EXPECT_EQ(Codes(component.ComponentFunctions()), (std::vector<int>{100}));
    EXPECT_EQ(component.ConnectionCode(), "(2001::25)");
    EXPECT_EQ(component.SelectedCodeNumbers().Count(), 1);
  }
}

TEST(ACComponent, TheStoredMultiFunctionFlagWins)
{
  TDataStorage storage(false, "test");
  storage.WriteString("S", "FunctionCode", "0501");
  // The flag has a key of its own, and the stored value decides, whatever the text alone would
  // give.
  storage.WriteBool("S", "MultiFunction", false);
  TACComponent component;
  component.LoadFromStorage(storage, "S", "");
  EXPECT_EQ(Codes(component.ComponentFunctions()), (std::vector<int>{501}));
  EXPECT_FALSE(component.MultiFunction());
}

TEST(ACComponent, AssignFromAPlainProductCopiesOnlyTheBase)
{
  TACComponent component;
  component.SetFunctionCode("0100");
  component.SetConnectionCode("(2001::25)");
  component.RefrigExceptions().Add("R22");
  component.SetCurrentConnection(3);
  // The source is of the base class and has no catalogue fields to give. Assign has to accept it,
  // take the base data and leave the function codes, connections, exceptions and current
  // connection as they were.
  TFrigontaComponent plain;
  plain.SetProductID("PLAIN");
  plain.SelectedCodeNumbers().AddCodenumber("A");
  component.Assign(plain);
  EXPECT_EQ(component.ProductID(), "PLAIN");
  EXPECT_EQ(component.SelectedCodeNumbers().Count(), 1);
  EXPECT_EQ(component.FunctionCode(), "0100");
  EXPECT_EQ(component.ConnectionCode(), "(2001::25)");
  EXPECT_EQ(component.RefrigExceptions().Count(), 1);
  EXPECT_EQ(component.CurrentConnection(), 3);
}

// A catalogue component set up as the catalogue loader would.
void FillCatalogueComponent(TACComponent& AComponent)
{
  // The values differ from those of a new component, so a copy or save that leaves a field out is
  // noticed. The custom name, current connection, component function and warning matter to the
  // AssignDB test too, as they must not be carried over there.
  AComponent.SetProductID("NSV 25");
  AComponent.SetProductFamily("NSV");
  AComponent.SetCustomName("my valve");
  AComponent.SetFunctionCode("0500;0502");
  AComponent.SetConnectionCode("(2001::25;2001::32);(3001::22)");
  AComponent.InfoCode().SetInfoCodeStr("99 - \"acme:Secret1\" - 3 - \"\" - 2 - 1 - \"DK;SE\"");
  AComponent.RefrigExceptions().Add("R404A");
  AComponent.RefrigExceptions().Add("R507");
  AComponent.SetComponentFunction(502);
  AComponent.SetCurrentConnection(1);
  AComponent.SelectedCodeNumbers().AddCodenumber("032F1234");
  AComponent.SelectedCodeNumbers().AddCodenumber("032F1235");
  AComponent.SelectedCodeNumbers().Items(1).SetQuantity(3);
  AComponent.AddWarning(12, 1, 2);
}

TEST(ACComponent, AssignAndCreateCopyCopyTheCatalogueFields)
{
  TACComponent source;
  FillCatalogueComponent(source);
  int connector = 0;
  source.ComponentConnections().Items(1).Inlet().SetReference(reinterpret_cast<TFrigontaComponent*>(&connector));

  const auto copy = source.CreateCopy();
  // CreateCopy returns the base type; the cast proves that the copy is a catalogue component and
  // was not cut down to its base.
  const auto* catalogueCopy = dynamic_cast<const TACComponent*>(copy.get());
  ASSERT_NE(catalogueCopy, nullptr);
  EXPECT_EQ(catalogueCopy->FunctionCode(), "0500;0502");
  EXPECT_TRUE(catalogueCopy->MultiFunction());
  EXPECT_EQ(catalogueCopy->ComponentConnections().ConnectionCode(), "(2001::25;2001::32);(3001::22)");
  // The copied side has to hold the same address: the reference is passed on, and what it points
  // to is not cloned.
  EXPECT_EQ(catalogueCopy->ComponentConnections().Items(1).Inlet().Reference(),
            reinterpret_cast<TFrigontaComponent*>(&connector));
  EXPECT_EQ(catalogueCopy->InfoCode().ProductStatus(), psSample);
  EXPECT_EQ(catalogueCopy->ComponentFunction(), 502);
  EXPECT_EQ(catalogueCopy->CurrentConnection(), 1);
  // The source lists "R507"; asking in lower case shows that the copied list still ignores case.
  EXPECT_FALSE(catalogueCopy->SupportsRefrigerant("r507"));
  EXPECT_EQ(catalogueCopy->WarnValue().AsString(), "12");
}

TEST(ACComponent, AssignDBCopiesTheDatabaseDataOnly)
{
  TACComponent source;
  FillCatalogueComponent(source);
  // Added only here, to show that chosen spare parts stay behind although the code numbers are
  // copied.
  source.SelectedSpareParts().AddSparePart("SP", "h", "d", 1);
  TACComponent target;
  // These two belong to the user's selection and not to the database. They are set to values other
  // than the source's "my valve" and 1, so an overwrite would show.
  target.SetCustomName("kept");
  target.SetCurrentConnection(5);
  target.AssignDB(source);
  EXPECT_EQ(target.ProductID(), "NSV 25");
  EXPECT_EQ(target.ProductFamily(), "NSV");
  EXPECT_EQ(target.SelectedCodeNumbers().Count(), 2);
  EXPECT_EQ(target.FunctionCode(), "0500;0502");
  EXPECT_EQ(target.ComponentConnections().Count(), 2);
  EXPECT_EQ(target.InfoCode().InfoCodeStr(), source.InfoCode().InfoCodeStr());
  EXPECT_FALSE(target.SupportsRefrigerant("R404A"));
  EXPECT_EQ(target.CustomName(), "kept");
  EXPECT_EQ(target.CurrentConnection(), 5);
  EXPECT_EQ(target.ComponentFunction(), 0);
  EXPECT_EQ(target.SelectedSpareParts().Count(), 0);
  EXPECT_EQ(target.WarnValue().Count(), 0);
}

TEST(ACComponent, StorageKeys)
{
  TACComponent source;
  FillCatalogueComponent(source);
  TDataStorage storage(false, "test");
  source.SaveToStorage(storage, "S", "V_");
  // The prefix is put directly before the key, so "V_" gives "V_FunctionCode". These names are the
  // stored format: renaming one would make the value in existing files unreadable. The defaults
  // passed here differ from the expected values, so a missing key fails the test.
  EXPECT_EQ(storage.ReadString("S", "V_FunctionCode", ""), "0500;0502");
  EXPECT_EQ(storage.ReadString("S", "V_ConnectionCode", ""), "(2001::25;2001::32);(3001::22)");
  EXPECT_EQ(storage.ReadInteger("S", "V_ComponentFunction", 0), 502);
  // The current connection is stored under the key ComponentConnection, not under the name of its
  // accessor.
  EXPECT_EQ(storage.ReadInteger("S", "V_ComponentConnection", -1), 1);
  EXPECT_TRUE(storage.ReadBool("S", "V_MultiFunction", false));
  EXPECT_EQ(storage.ReadString("S", "V_InfoCode", ""), source.InfoCode().InfoCodeStr());
  EXPECT_EQ(storage.ReadString("S", "V_Exceptions", ""), "R404A;R507");
  EXPECT_EQ(storage.ReadString("S", "V_ProductID", ""), "NSV 25");
}

// The products of a catalogue hold the texts they share once: family, maker, function codes with
// what they parse to, connection and info-code texts.
TEST(ACComponent, ProductsOfOneRowTextShareIt)
{
  TACComponent first;
  TACComponent second;
  for (TACComponent* product : {&first, &second}) {
    product->SetProductFamily("Solo");
    product->SetFunctionCode("0101;0102");
    product->SetConnectionCode("(3001::10)");
    product->InfoCode().SetInfoCodeStr("99 - \"VOQ:secret\" - 0 - \"\" - 0 - 0 - \"\"");
  }
  // These checks compare addresses, not contents: two equal but separate copies would fail. A
  // setter that changed a shared object in place would therefore alter the other product as well.
  EXPECT_EQ(&first.ProductFamily(), &second.ProductFamily());
  EXPECT_EQ(&first.Manufacturer(), &second.Manufacturer());
  EXPECT_EQ(&first.FunctionCode(), &second.FunctionCode());
  EXPECT_EQ(&first.ComponentFunctions(), &second.ComponentFunctions());
  EXPECT_EQ(&first.ConnectionCode(), &second.ConnectionCode());
  EXPECT_EQ(&first.InfoCode().UserAccessLevels(), &second.InfoCode().UserAccessLevels());
  EXPECT_EQ(&first.InfoCode().SpecificCustomers(), &second.InfoCode().SpecificCustomers());
  EXPECT_EQ(second.InfoCode().SpecificCustomers().Count(), 1);

  // Each keeps connections of its own: the catalogue points their sides at its connectors.
  EXPECT_NE(&first.ComponentConnections().Items(0), &second.ComponentConnections().Items(0));
  first.ComponentConnections().Items(0).Inlet().SetReference(&first);
  // Setting the reference on the first product must not reach the second, although both were
  // parsed from one text.
  EXPECT_EQ(second.ComponentConnections().Items(0).Inlet().Reference(), nullptr);
  EXPECT_EQ(second.ComponentConnections().Items(0).Inlet().Code(), 3001);
}

TEST(ACComponent, CodesLookedUpBeforeTheProductIsMadeAreTheOnesItGets)
{
  // A loader chooses the class by the codes, then gives the product the same text.
  const TShared<TACComponent::TFunctionCodes> Chosen = TACComponent::FunctionCodesOf("0502;1000");
  EXPECT_EQ(Codes(Chosen.Get()->Functions), (std::vector<int>{502, 1000}));
  EXPECT_TRUE(Chosen.Get()->MultiFunction);
  TACComponent product;
  product.SetFunctionCode("0502;1000");
  // Same address again: the product takes the codes already looked up for this text instead of
  // parsing it a second time.
  EXPECT_EQ(&product.ComponentFunctions(), &Chosen.Get()->Functions);
  EXPECT_TRUE(product.MultiFunction());

  TACComponent given;
  // The other way round: handing over looked-up codes also sets the text and the flag, without a
  // call to SetFunctionCode.
  given.SetFunctionCodes(TACComponent::FunctionCodesOf("0100"));
  EXPECT_EQ(given.FunctionCode(), "0100");
  EXPECT_FALSE(given.MultiFunction());
  EXPECT_THROW(TACComponent::FunctionCodesOf("01x0"), EConvertError);
}

TEST(ACComponent, ATextThatDoesNotParseFailsForEveryProduct)
{
  // Parse results are shared by text, so the second product meets a text that has failed before.
  // It has to throw again and be left in the same state, not receive the partial result as if it
  // were good.
  for (int product = 0; product < 2; ++product) {
    TACComponent component;
    EXPECT_THROW(component.SetFunctionCode("0100;0x02;0200"), EConvertError);
    // As a list parsed in place: the text, and the codes before the piece that failed.
    EXPECT_EQ(component.FunctionCode(), "0100;0x02;0200");
    // Parsing stops at "0x02": 100 comes before it and is kept, 200 comes after it and is not
    // reached.
    EXPECT_EQ(component.ComponentFunctions().Count(), 1);
    EXPECT_EQ(component.ComponentFunctions().GetCompFunc(0), 100);

    // No exception here: the connection before the failing piece is kept, so the count is 1, and
    // the text stays whole in the component and in its list.
    component.SetConnectionCode("(3001::10);(x::25)");
    EXPECT_EQ(component.ConnectionCode(), "(3001::10);(x::25)");
    EXPECT_EQ(component.ComponentConnections().ConnectionCode(), "(3001::10);(x::25)");
    EXPECT_EQ(component.ComponentConnections().Count(), 1);
  }
}

}  // namespace

}  // namespace trellisor
