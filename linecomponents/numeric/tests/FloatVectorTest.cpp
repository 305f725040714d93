/*
 * Exercises the float vector through creation, indexing, resizing, its text, string-list and
 * stream forms, statistics, arithmetic, sorting and filling. Most cases build a vector with
 * MakeVector, act on it and compare the content through Elements, so length and values are checked
 * together. Failures go through ExpectThrowWithMessage or EXPECT_THROW, and several cases then
 * look at what the vector still holds, because that differs between the forms. Each case makes its
 * own vectors; the one that changes the process-wide FormatSettings puts them back.
 */
#include "linecomponents/numeric/FloatVector.h"
#include "linecomponents/numeric/MathErrors.h"

#include "platform/StringList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

namespace trellisor {

namespace {

IQyFloatVector MakeVector(const std::vector<double>& Values)
{
  // An empty list cannot become a vector: size 0 is refused with EQyFloatVector, so callers pass
  // at least one value.
  IQyFloatVector v = CreateFloatVector(static_cast<int>(Values.size()));
  // Elements are numbered from 1, so Values[0] goes to element 1.
  for (std::size_t i = 0; i < Values.size(); ++i)
    v->SetElement(static_cast<int>(i) + 1, Values[i]);
  return v;
}

// Relies on Data() pointing at element 1 with the others contiguous behind it. The result is a
// copy, so it stays valid when v is a temporary such as the result of Sorted().
std::vector<double> Elements(const TQyFloatVector& v) { return {v.Data(), v.Data() + v.GetDim()}; }

// E is named by the caller and F is deduced. An exception that is not an E passes through and
// fails the test in the framework.
template <typename E, typename F>
void ExpectThrowWithMessage(F&& f, const std::string& Message)
{
  try {
    f();
    ADD_FAILURE() << "no exception, expected \"" << Message << "\"";
  } catch (const E& e) {
    EXPECT_EQ(std::string(e.what()), Message);
  }
}

TEST(FloatVector, CreationChecksTheDimension)
{
  ExpectThrowWithMessage<EQyFloatVector>([] { CreateFloatVector(0); }, "Dimension < 1 not allowed");
  // A negative dimension gets the message of the upper bound, unlike 0.
  ExpectThrowWithMessage<EQyFloatVector>([] { CreateFloatVector(-1); }, "Dimension > TQyFloatVectorBounds not allowed");
  // This is 2^28, one more than the count in the stream test below that gets past the dimension
  // check.
  ExpectThrowWithMessage<EQyFloatVector>([] { CreateFloatVector(268435456); },
                                         "Dimension > TQyFloatVectorBounds not allowed");
  IQyFloatVector v = CreateFloatVector(3);
  EXPECT_EQ(v->GetDim(), 3);
  EXPECT_EQ(Elements(*v), std::vector<double>({0, 0, 0}));
}

TEST(FloatVector, ElementAccessIsBoundsChecked)
{
  IQyFloatVector v = MakeVector({1, 2, 3});
  EXPECT_EQ(v->GetElement(3), 3.0);
  // Valid indexes run from 1 to GetDim(), so 0 is refused and 3 is the last one of this vector.
  ExpectThrowWithMessage<EQyFloatVector>([&] { v->GetElement(0); }, "Element 0 out of bounds");
  ExpectThrowWithMessage<EQyFloatVector>([&] { v->GetElement(4); }, "Element 4 out of bounds");
  ExpectThrowWithMessage<EQyFloatVector>([&] { v->SetElement(-2, 1.0); }, "Element -2 out of bounds");
}

TEST(FloatVector, SetDimKeepsTheHeadAndFillsWithZeros)
{
  IQyFloatVector v = MakeVector({1, 2, 3});
  // Growing from 3 to 5 puts zeros in elements 4 and 5; shrinking to 2 then drops all behind
  // element 2.
  v->SetDim(5);
  EXPECT_EQ(Elements(*v), std::vector<double>({1, 2, 3, 0, 0}));
  v->SetDim(2);
  EXPECT_EQ(Elements(*v), std::vector<double>({1, 2}));
  // A dimension the vector cannot have is refused and changes nothing.
  EXPECT_THROW(v->SetDim(0), EQyFloatVector);
  EXPECT_EQ(v->GetDim(), 2);
}

TEST(FloatVector, TextForms)
{
  EXPECT_EQ(MakeVector({1, 2.5, -3})->AsString(), "{ 1, 2.5, -3 }");
  EXPECT_EQ(MakeVector({1})->AsString(), "{ 1 }");
  // Exponents are written without a plus sign or leading zeros.
  EXPECT_EQ(MakeVector({0.1, 1e20, -1.5e-7})->AsString(), "{ 0.1, 1E20, -1.5E-7 }");
  // Elements above zero get a blank in front so that the signs line up.
  EXPECT_EQ(MakeVector({1, -2})->AsStringF(ffFixed, 15, 2), "{  1.00, -2.00 }");
  // Zero is not above zero, so 0.000 gets no blank while 3.142 does.
  EXPECT_EQ(MakeVector({0, 3.14159})->AsStringF(ffFixed, 15, 3), "{ 0.000,  3.142 }");
  EXPECT_EQ(MakeVector({1.5})->AsStringMathematica(3, 2), "{ 1.50*10^+00 }");
  // Four significant digits and two exponent digits. -1234.5 lies halfway between two results and
  // is rounded away from zero, to -1.235.
  EXPECT_EQ(MakeVector({-1234.5, 0.001})->AsStringMathematica(4, 2), "{ -1.235*10^+03, 1.000*10^-03 }");
}

TEST(FloatVector, TextFormsFollowTheProcessWideFormatSettings)
{
  const TFormatSettings saved = FormatSettings();
  FormatSettings().DecimalSeparator = ',';
  IQyFloatVector v = MakeVector({1, 2.5});
  const std::string text = v->AsString();
  // With a comma as decimal separator the text no longer reads back: every comma splits.
  IQyFloatVector w = CreateFloatVector(1);
  w->GetFromString("{ 7,5 }");
  // Later cases expect a decimal point, so the settings must be back before this case ends.
  FormatSettings() = saved;
  EXPECT_EQ(text, "{ 1, 2,5 }");
  EXPECT_EQ(Elements(*w), std::vector<double>({7, 5}));
}

TEST(FloatVector, GetFromString)
{
  IQyFloatVector v = CreateFloatVector(1);
  v->GetFromString("{ 1, 2, 3 }");
  EXPECT_EQ(Elements(*v), std::vector<double>({1, 2, 3}));
  // The braces are optional, and the dimension follows the text, here from 3 down to 1.
  v->GetFromString("7");
  EXPECT_EQ(Elements(*v), std::vector<double>({7}));
  v->GetFromString(MakeVector({1, 2.5, -3})->AsString());
  EXPECT_EQ(Elements(*v), std::vector<double>({1, 2.5, -3}));

  ExpectThrowWithMessage<EQyFloatVector>([&] { v->GetFromString(""); }, "False string format");
  // The new dimension and the elements read so far stay.
  v->SetToUniform(9.0);
  // Reading stops at the second of four parts, yet the dimension is already 4: it is set before
  // that part is converted. The 9s written before make the 4 in element 1 recognisable as newly
  // read.
  ExpectThrowWithMessage<EQyFloatVector>([&] { v->GetFromString("{ 4, x, 6, 7 }"); }, "False string format");
  EXPECT_EQ(v->GetDim(), 4);
  EXPECT_EQ(v->GetElement(1), 4.0);
}

TEST(FloatVector, StringsForm)
{
  TStringList L;
  L.Add("x");
  MakeVector({1, 2.5, -3})->SaveToStrings(L);
  // Saving appends: "x" stays, then come the element count and one line per element.
  EXPECT_EQ(L.Text(), "x\r\n3\r\n1\r\n2.5\r\n-3\r\n");

  IQyFloatVector v = CreateFloatVector(1);
  // The position is the index, from 0, of the count line; 1 skips the "x".
  v->LoadFromStrings(L, 1);
  EXPECT_EQ(Elements(*v), std::vector<double>({1, 2.5, -3}));

  TStringList lines;
  lines.SetText("x\ny\n3\n1\n2\n3");
  v->LoadFromStrings(lines, 2);
  EXPECT_EQ(Elements(*v), std::vector<double>({1, 2, 3}));

  TStringList formatted;
  MakeVector({1, -2})->SaveToStringsF(formatted, ffFixed, 15, 2);
  // Unlike AsStringF, this form puts no blank before positive elements, and the count line is not
  // formatted.
  EXPECT_EQ(formatted.Text(), "2\r\n1.00\r\n-2.00\r\n");
}

TEST(FloatVector, StringsFormErrorsLeaveDimensionOne)
{
  struct Case
  {
    const char* text;
    int position;
  };
  const Case cases[] = {
    {"3\n1\n2", 0},          // a line missing
    {"3\n1\nx\n3", 0},       // not a number
    {"three\n1\n2\n3", 0},   // not an integer
    {"0", 0},                // no elements
    {"268435455\n1\n2", 0},  // a count the list cannot hold
    {"1\n1", 5},             // no such line
  };
  for (const Case& c : cases) {
    TStringList L;
    L.SetText(c.text);
    // Starting with two elements makes the dimension of 1 checked below a result of the failed
    // load.
    IQyFloatVector v = MakeVector({4, 5});
    ExpectThrowWithMessage<EQyFloatVector>([&] { v->LoadFromStrings(L, c.position); },
                                           "Can't get vector from strings.");
    EXPECT_EQ(v->GetDim(), 1) << c.text;
  }
}

TEST(FloatVector, StreamForm)
{
  std::stringstream strm;
  MakeVector({1, 2.5, -3})->SaveToStream(strm);
  const std::string bytes = strm.str();
  // A 4-byte count comes first, then 8 bytes per element: 28 bytes for three. The test stops here
  // on a mismatch because the reads below use fixed offsets.
  ASSERT_EQ(bytes.size(), 4u + 3 * 8);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\x00\x00\x00", 4));
  double second = 0.0;
  // Offset 12 skips the count (4) and the first element (8).
  std::memcpy(&second, bytes.data() + 12, 8);
  EXPECT_EQ(second, 2.5);

  IQyFloatVector v = CreateFloatVector(7);
  v->LoadFromStream(strm);
  EXPECT_EQ(Elements(*v), std::vector<double>({1, 2.5, -3}));

  // KeepSize reads only the elements, into the present storage; what is missing stays.
  std::stringstream elements(bytes.substr(4, 16));
  IQyFloatVector w = MakeVector({9, 9, 9});
  // The 16 bytes hold two elements, so the first two are overwritten and the third keeps its 9.
  w->LoadFromStreamKeepSize(elements);
  EXPECT_EQ(Elements(*w), std::vector<double>({1, 2.5, 9}));
}

TEST(FloatVector, StreamWithADimensionItCannotHoldFailsCleanly)
{
  std::stringstream strm;
  MakeVector({1, 2})->SaveToStream(strm);
  std::string bytes = strm.str();
  bytes[0] = '\xFF';  // claims 255 elements, holds 2
  bytes[1] = '\xFF';
  bytes[2] = '\xFF';
  bytes[3] = '\x0F';  // 2^28 - 1 elements
  IQyFloatVector v = MakeVector({4, 5, 6});
  std::stringstream big(bytes);
  // The lowest byte comes first, so FF FF FF 0F reads as 268435455. That count passes the
  // dimension check, and the load fails because only two elements follow.
  ExpectThrowWithMessage<EQyFloatVector>([&] { v->LoadFromStream(big); },
                                         "Vector stream ends before its 268435455 elements");
  // Unlike a failed load from strings, a failed stream load leaves dimension and elements as they
  // were.
  EXPECT_EQ(Elements(*v), std::vector<double>({4, 5, 6}));

  // The explicit length is needed because a plain literal would end at its first zero byte.
  std::stringstream zero(std::string("\x00\x00\x00\x00", 4));
  ExpectThrowWithMessage<EQyFloatVector>([&] { v->LoadFromStream(zero); }, "Dimension < 1 not allowed");
  std::stringstream empty;
  EXPECT_THROW(v->LoadFromStream(empty), EQyFloatVector);
  EXPECT_EQ(Elements(*v), std::vector<double>({4, 5, 6}));
}

TEST(FloatVector, Statistics)
{
  // Norm is the sum of the squares, 9 + 16, without a root.
  EXPECT_EQ(MakeVector({3, 4})->Norm(), 25.0);
  // Element 1 is the constant term: 1 + 0*2 + 3*4 = 13.
  EXPECT_EQ(MakeVector({1, 0, 3})->AsPolynomeAt(2.0), 13.0);
  EXPECT_EQ(MakeVector({5, 1})->AsPolynomeAt(0.0), 5.0);  // 0^0 = 1
  IQyFloatVector v = MakeVector({1, 2, 3, 4});
  EXPECT_EQ(v->Mean(), 2.5);
  // The squared deviations from 2.5 add up to 5 and are divided by n - 1 = 3.
  EXPECT_DOUBLE_EQ(v->Variance(), 5.0 / 3.0);
  EXPECT_DOUBLE_EQ(v->StdDev(), std::sqrt(5.0 / 3.0));
  EXPECT_EQ(MakeVector({7})->Mean(), 7.0);
  // With one element both the sum of squares and n - 1 are 0, which leaves no defined quotient.
  EXPECT_THROW(MakeVector({7})->Variance(), EInvalidOp);
  EXPECT_THROW(MakeVector({7})->StdDev(), EMathError);
}

TEST(FloatVector, ArithmeticAndCopies)
{
  IQyFloatVector v = MakeVector({1, -2});
  // SumWithFloat and ProdWithFloat return new vectors and leave v alone; AddWithFloat and
  // MultWithFloat below change v itself, giving (1 + 1) * 3 = 6 and (-2 + 1) * 3 = -3.
  EXPECT_EQ(Elements(*v->SumWithFloat(1.5)), std::vector<double>({2.5, -0.5}));
  EXPECT_EQ(Elements(*v->ProdWithFloat(-2)), std::vector<double>({-2, 4}));
  EXPECT_EQ(Elements(*v), std::vector<double>({1, -2}));
  v->AddWithFloat(1);
  v->MultWithFloat(3);
  EXPECT_EQ(Elements(*v), std::vector<double>({6, -3}));

  IQyFloatVector copy = CopyFloatVector(*v);
  copy->SetElement(1, 0);
  EXPECT_EQ(v->GetElement(1), 6.0);
  IQyFloatVector w = CreateFloatVector(5);
  // Copy takes over the dimension too, so w shrinks from 5 to 2.
  w->Copy(*v);
  EXPECT_EQ(Elements(*w), std::vector<double>({6, -3}));

  w->SetToUniform(2);
  EXPECT_EQ(Elements(*w), std::vector<double>({2, 2}));
  w->SetToNull();
  EXPECT_EQ(Elements(*w), std::vector<double>({0, 0}));
}

TEST(FloatVector, Sorting)
{
  IQyFloatVector v = MakeVector({3, -5, 1, 2});
  EXPECT_EQ(Elements(*v->Sorted()), std::vector<double>({-5, 1, 2, 3}));
  // Only the order goes by magnitude; the signs stay, so -5 comes last.
  EXPECT_EQ(Elements(*v->SortedByMag()), std::vector<double>({1, 2, 3, -5}));
  EXPECT_EQ(Elements(*v), std::vector<double>({3, -5, 1, 2}));
  // Equal magnitudes keep the order the exchanges leave.
  for (const std::vector<double>& pair : {std::vector<double>{2, -2}, std::vector<double>{-2, 2}}) {
    IQyFloatVector p = MakeVector(pair);
    p->SortByMag();
    EXPECT_EQ(Elements(*p), pair);
  }
  v->Sort();
  EXPECT_EQ(Elements(*v), std::vector<double>({-5, 1, 2, 3}));
}

double Square(int n) { return double(n) * n; }
// p is the pointer given to SetElementsP, passed on unchanged; it must point to a double.
double Scaled(int n, void* p) { return n * *static_cast<double*>(p); }

TEST(FloatVector, Fills)
{
  IQyFloatVector v = CreateFloatVector(3);
  // The callback receives the element number from 1, hence 1, 4, 9.
  v->SetElements(Square);
  EXPECT_EQ(Elements(*v), std::vector<double>({1, 4, 9}));
  double factor = 0.5;
  v->SetElementsP(Scaled, &factor);
  EXPECT_EQ(Elements(*v), std::vector<double>({0.5, 1, 1.5}));

  // With 40000 samples the mean scatters by about 2 / sqrt(40000) = 0.01, so the tolerance of 0.05
  // leaves five times that.
  IQyFloatVector g = CreateFloatVector(40000);
  g->SetToGaussian(5.0, 2.0);
  EXPECT_NEAR(g->Mean(), 5.0, 0.05);
  EXPECT_NEAR(g->StdDev(), 2.0, 0.05);
}

}  // namespace

}  // namespace trellisor
