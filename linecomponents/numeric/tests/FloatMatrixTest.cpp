/*
 * Pins down the matrix behaviour through small matrices written as nested lists: element access,
 * arithmetic, inversion, text and stream forms, and grid display. MakeMatrix and MakeVector turn
 * literals into objects, and RowsOf and Elements turn results back into plain vectors that can be
 * compared whole. Results that doubles hold exactly are compared for equality, while inverses go
 * through ExpectNear with a tolerance. Failures go through ExpectThrowWithMessage, which makes the
 * message text part of the tested behaviour. Many tests change one matrix step by step, so the
 * order of their statements matters.
 */
#include "linecomponents/numeric/FloatMatrix.h"

#include "platform/StringList.h"

#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

namespace trellisor {

namespace {

using TRows = std::vector<std::vector<double>>;

// Rows must hold at least one row, because the first one sets the column count. A shorter later
// row leaves zeros at its end, and a longer one fails in SetValue.
IQyFloatMatrix MakeMatrix(const TRows& Rows)
{
  IQyFloatMatrix A = CreateFloatMatrix(static_cast<int>(Rows.size()), static_cast<int>(Rows[0].size()));
  for (std::size_t r = 0; r < Rows.size(); ++r)
    for (std::size_t c = 0; c < Rows[r].size(); ++c)
      A->SetValue(static_cast<int>(r) + 1, static_cast<int>(c) + 1, Rows[r][c]);
  return A;
}

// Reading through GetValue keeps the comparison independent of how the matrix stores its elements.
TRows RowsOf(const TMatrix& A)
{
  TRows rows(static_cast<std::size_t>(A.GetRowCount()));
  for (int r = 1; r <= A.GetRowCount(); ++r)
    for (int c = 1; c <= A.GetColCount(); ++c)
      rows[static_cast<std::size_t>(r - 1)].push_back(A.GetValue(r, c));
  return rows;
}

IQyFloatVector MakeVector(const std::vector<double>& Values)
{
  IQyFloatVector v = CreateFloatVector(static_cast<int>(Values.size()));
  // The vector already has its full size here, so the raw copy stays within its storage.
  std::copy(Values.begin(), Values.end(), v->Data());
  return v;
}

std::vector<double> Elements(const TQyFloatVector& v) { return {v.Data(), v.Data() + v.GetDim()}; }

void ExpectNear(const TMatrix& A, const TRows& Expected, double Tolerance)
{
  // The sizes are asserted first because the loops index Expected by the dimensions of A. A failed
  // ASSERT leaves this helper but not the calling test.
  ASSERT_EQ(A.GetRowCount(), static_cast<int>(Expected.size()));
  ASSERT_EQ(A.GetColCount(), static_cast<int>(Expected[0].size()));
  for (int r = 1; r <= A.GetRowCount(); ++r)
    for (int c = 1; c <= A.GetColCount(); ++c)
      EXPECT_NEAR(A.GetValue(r, c), Expected[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)],
                  Tolerance)
        << "(" << r << ", " << c << ")";
}

// Checks the message and that the error is of class E and, where Exact, of no class derived from it
// (the base-exception cases must not be matrix errors).
template <typename E, typename F>
void ExpectThrowWithMessage(F&& f, const std::string& Message, bool Exact = false)
{
  // An exception that is not an E passes through this helper and is reported by the test framework
  // as a failure of the test.
  try {
    f();
    ADD_FAILURE() << "no exception, expected \"" << Message << "\"";
  } catch (const E& e) {
    EXPECT_EQ(std::string(e.what()), Message);
    if (Exact) {
      // The typeid of a reference to a polymorphic class gives the class actually thrown, so a
      // derived error that the handler accepted is still found here.
      EXPECT_EQ(typeid(e), typeid(E)) << Message;
    }
  }
}

TEST(FloatMatrix, MachineEpsilonIsTwoToTheMinus52)
{
  // Powers of two are exact in a double, so equality is the right test.
  EXPECT_EQ(MachineEpsilon, std::ldexp(1.0, -52));
  EXPECT_EQ(MachineEpsilon3, 3.0 * std::ldexp(1.0, -52));
}

TEST(FloatMatrix, CreationChecksTheCounts)
{
  struct Case
  {
    int r, c;
    const char* message;
  };
  // 268435456 is 2^28, one above the largest count. Negative counts get the same message as counts
  // that are too large, and {0, 0} shows that the rows are checked before the columns.
  const Case cases[] = {
    {0, 3, "RowCount < 1 not allowed"},
    {268435456, 3, "RowCount > TQyFloatMatrixBounds not allowed"},
    {-1, 3, "RowCount > TQyFloatMatrixBounds not allowed"},
    {2, 0, "ColCount < 1 not allowed"},
    {2, -4, "ColCount > TQyFloatMatrixBounds not allowed"},
    {0, 0, "RowCount < 1 not allowed"},
  };
  for (const Case& c : cases)
    ExpectThrowWithMessage<EQyFloatMatrix>([&] { CreateFloatMatrix(c.r, c.c); }, c.message);
  EXPECT_EQ(RowsOf(*CreateFloatMatrix(2, 3)), TRows({{0, 0, 0}, {0, 0, 0}}));
}

TEST(FloatMatrix, ElementAccessChecksHighIndexesFirst)
{
  IQyFloatMatrix A = MakeMatrix({{1, 2}, {3, 4}});
  struct Case
  {
    int r, c;
    const char* message;
  };
  // In {0, 5} both indexes are wrong, and the column is the one reported: the upper limits of both
  // are tested before the lower ones.
  const Case cases[] = {
    {3, 1, "Row 3 out of bounds"},    {0, 5, "Column 5 out of bounds"}, {0, 1, "Row 0 out of bounds"},
    {1, 0, "Column 0 out of bounds"}, {-1, 1, "Row -1 out of bounds"},  {1, 3, "Column 3 out of bounds"},
  };
  for (const Case& c : cases) {
    ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->GetValue(c.r, c.c); }, c.message);
    ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->SetValue(c.r, c.c, 1.0); }, c.message);
    ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->AddToElement(c.r, c.c, 1.0); }, c.message);
  }
  EXPECT_EQ(A->GetValue(2, 1), 3.0);
  // The row number is 1-based, but the pointer is indexed from 0, so [1] is column 2.
  EXPECT_EQ(A->GetRowPtr(2)[1], 4.0);
}

TEST(FloatMatrix, RowsAndColumns)
{
  IQyFloatMatrix A = MakeMatrix({{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(Elements(*A->GetRow(2)), std::vector<double>({4, 5, 6}));
  EXPECT_EQ(Elements(*A->GetCol(3)), std::vector<double>({3, 6}));
  // Both calls write element (1, 2); the later SetCol wins, so the 8 becomes 0.
  A->SetRow(1, *MakeVector({7, 8, 9}));
  A->SetCol(2, *MakeVector({0, -1}));
  EXPECT_EQ(RowsOf(*A), TRows({{7, 0, 9}, {4, -1, 6}}));

  ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->GetRow(3); }, "Row 3 out of bounds");
  ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->GetCol(0); }, "Col 0 out of bounds");
  ExpectThrowWithMessage<EQyFloatMatrix>(
    [&] {
      A->SetRow(1, *MakeVector({1, 2}));
    },
    "SetRow failed: Dimension of v must be 3");
  // The vector has the right dimension here, which leaves the row number as the only error to
  // report.
  ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->SetRow(5, *MakeVector({1, 2, 3})); }, "Row 5 out of bounds");
  ExpectThrowWithMessage<EQyFloatMatrix>(
    [&] {
      A->SetCol(1, *MakeVector({1, 2, 3}));
    },
    "SetCol failed: Dimension of v must be 2");
  ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->SetCol(4, *MakeVector({1, 2})); }, "Col 4 out of bounds");
}

TEST(FloatMatrix, RowAndColumnOperations)
{
  IQyFloatMatrix A = MakeMatrix({{1, 2}, {3, 4}});
  // These four calls leave A unchanged, as the steps below rely on. Row 2 gives {3 + 10, 4 + 20},
  // and column 1 gives {1 + 10, 3 + 20}.
  EXPECT_EQ(Elements(*A->SumWithRow(2, *MakeVector({10, 20}))), std::vector<double>({13, 24}));
  EXPECT_EQ(Elements(*A->SumWithCol(1, *MakeVector({10, 20}))), std::vector<double>({11, 23}));
  EXPECT_EQ(A->ProdWithRow(1, *MakeVector({1, 1})), 3.0);
  // Column 2 is {2, 4}, so the product is 2*1 + 4*2 = 10.
  EXPECT_EQ(A->ProdWithCol(2, *MakeVector({1, 2})), 10.0);
  // The element (1, 2) lies in both the row and the column, so it is raised twice, from 2 to 4.
  A->AddToRow(1, *MakeVector({1, 1}));
  A->AddToCol(2, *MakeVector({1, 1}));
  EXPECT_EQ(RowsOf(*A), TRows({{2, 4}, {3, 5}}));
  A->SwapRows(1, 2);
  A->SwapCols(1, 2);
  EXPECT_EQ(RowsOf(*A), TRows({{5, 3}, {4, 2}}));
  // Twice row 1 is {10, 6}, which makes row 2 {14, 8}. Subtracting column 2 from column 1 then
  // gives 5 - 3 = 2 and 14 - 8 = 6.
  A->AddProdOfRow1ToRow2(1, 2.0, 2);
  A->AddProdOfCol1ToCol2(2, -1.0, 1);
  EXPECT_EQ(RowsOf(*A), TRows({{2, 3}, {6, 8}}));
  // The element (1, 1) becomes 2*5 = 10 and then changes places with the 8 at (2, 2).
  A->MultWithElement(1, 1, 5.0);
  A->SwapElements(1, 1, 2, 2);
  EXPECT_EQ(RowsOf(*A), TRows({{8, 3}, {6, 10}}));

  // These report through the plain base error, not the matrix's own class.
  using B = ETrellisorError;
  ExpectThrowWithMessage<B>([&] { A->SumWithRow(1, *MakeVector({1})); }, "Dimension of v does not match ColCount",
                            true);
  ExpectThrowWithMessage<B>([&] { A->ProdWithCol(1, *MakeVector({1})); }, "Dimension of v does not match RowCount",
                            true);
  ExpectThrowWithMessage<B>([&] { A->SwapRows(0, 1); }, "r1 is out of bounds", true);
  ExpectThrowWithMessage<B>([&] { A->SwapRows(1, 3); }, "r2 is out of bounds", true);
  ExpectThrowWithMessage<B>([&] { A->SwapCols(3, 1); }, "c1 is out of bounds", true);
  ExpectThrowWithMessage<B>([&] { A->AddProdOfCol1ToCol2(1, 1.0, 0); }, "c2 is out of bounds", true);
  // After the dimension check the element check speaks.
  ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->AddToRow(3, *MakeVector({1, 1})); }, "Row 3 out of bounds");
}

TEST(FloatMatrix, Resizing)
{
  IQyFloatMatrix A = MakeMatrix({{1, 2, 3}, {4, 5, 6}});
  // Shrinking discards the third column for good: growing back to three columns brings zeros, not
  // the old 3 and 6.
  A->SetColCount(2);
  EXPECT_EQ(RowsOf(*A), TRows({{1, 2}, {4, 5}}));
  A->SetColCount(3);
  EXPECT_EQ(RowsOf(*A), TRows({{1, 2, 0}, {4, 5, 0}}));
  A->SetRowCount(3);
  EXPECT_EQ(RowsOf(*A), TRows({{1, 2, 0}, {4, 5, 0}, {0, 0, 0}}));
  A->Redim(1, 1);
  EXPECT_EQ(RowsOf(*A), TRows({{1}}));
  // Resizing words its errors differently from creation, quoting the rejected count.
  ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->SetRowCount(0); }, "Cannot create matrix with 0 rows");
  ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->SetColCount(268435456); },
                                         "Cannot create matrix with 268435456 columns");
}

TEST(FloatMatrix, Products)
{
  IQyFloatMatrix A = MakeMatrix({{1, 2}, {3, 4}});
  IQyFloatMatrix B = MakeMatrix({{5, 6}, {7, 8}});
  // The first element is 1*5 + 2*7 = 19; the method and the free function must agree.
  EXPECT_EQ(RowsOf(*MultiplyMatrices(*A, *B)), TRows({{19, 22}, {43, 50}}));
  EXPECT_EQ(RowsOf(*A->ProdWithMatrix(*B)), TRows({{19, 22}, {43, 50}}));
  IQyFloatMatrix C = MakeMatrix({{1, 0, 2}, {0, 1, 3}});
  EXPECT_EQ(RowsOf(*MultiplyMatrices(*A, *C)), TRows({{1, 2, 8}, {3, 4, 18}}));
  // C has three columns and A two rows, so this order cannot be multiplied. The free function and
  // the method use different messages for it.
  ExpectThrowWithMessage<EQyFloatMatrix>([&] { MultiplyMatrices(*C, *A); },
                                         "ColCount of M1 must be equal to RowCount of M2");
  ExpectThrowWithMessage<EQyFloatMatrix>([&] { C->ProdWithMatrix(*A); },
                                         "Dimension of matrices does not match for multiplication");
  // This replaces A by the product and so changes it from 2 x 2 to 2 x 3.
  A->MultWithMatrix(*C);
  EXPECT_EQ(RowsOf(*A), TRows({{1, 2, 8}, {3, 4, 18}}));

  EXPECT_EQ(Elements(*C->ProdWithVector(*MakeVector({1, 1, 1}))), std::vector<double>({3, 4}));
  IQyFloatVector result = CreateFloatVector(2);
  // This overload fills a vector supplied by the caller, which must have one element per row: 1 +
  // 2*3 = 7 and 2 + 3*3 = 11.
  C->ProdWithVector(*MakeVector({1, 2, 3}), *result);
  EXPECT_EQ(Elements(*result), std::vector<double>({7, 11}));
  ExpectThrowWithMessage<ETrellisorError>(
    [&] {
      C->ProdWithVector(*MakeVector({1, 2, 3}), *MakeVector({0}));
    },
    "Dimension of result does not match RowCount", true);
  // C itself becomes the product, a single column, so the checks that need its 2 x 3 shape have to
  // come before this.
  C->MultWithVector(*MakeVector({1, 2, 3}));
  EXPECT_EQ(RowsOf(*C), TRows({{7}, {11}}));

  IQyFloatMatrix D = MakeMatrix({{1, -2}});
  EXPECT_EQ(RowsOf(*D->ProdWithFloat(3)), TRows({{3, -6}}));
  // As with the vector, the norm is the sum of squares, 1 + 4, without a root.
  EXPECT_EQ(D->Norm(), 5.0);
  EXPECT_EQ(RowsOf(*D->SumWithMatrix(*MakeMatrix({{1, 1}}))), TRows({{2, -1}}));
  // The expected {0, -3} also shows that the sum and the scaling before it left D at {1, -2}.
  D->SubMatrix(*MakeMatrix({{1, 1}}));
  EXPECT_EQ(RowsOf(*D), TRows({{0, -3}}));
  ExpectThrowWithMessage<EQyFloatMatrix>(
    [&] {
      D->AddMatrix(*MakeMatrix({{1}, {1}}));
    },
    "Cannot add matrices of different sizes");
}

TEST(FloatMatrix, Transposition)
{
  IQyFloatMatrix A = MakeMatrix({{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(RowsOf(*A->Transposed()), TRows({{1, 4}, {2, 5}, {3, 6}}));
  EXPECT_EQ(RowsOf(*A), TRows({{1, 2, 3}, {4, 5, 6}}));
  // Unlike Transposed, this changes A itself, including its shape from 2 x 3 to 3 x 2.
  A->Transpose();
  EXPECT_EQ(RowsOf(*A), TRows({{1, 4}, {2, 5}, {3, 6}}));
}

TEST(FloatMatrix, Inversion)
{
  struct Case
  {
    TRows A, inverse;
  };
  const Case cases[] = {
    {{{4, 7}, {2, 6}}, {{0.6, -0.7}, {-0.2, 0.4}}},
    {{{0, 1}, {1, 0}}, {{0, 1}, {1, 0}}},  // needs a row exchange
    {{{1, 2, 3}, {0, 1, 4}, {5, 6, 0}}, {{-24, 18, 5}, {20, -15, -4}, {-5, 4, 1}}},
    {{{1e-15}}, {{1e15}}},  // above the singularity threshold
  };
  for (const Case& c : cases) {
    IQyFloatMatrix A = MakeMatrix(c.A);
    // The tolerance scales with the first element of the inverse: for 1e15 it is about 1000, while
    // the added 1e-12 keeps it above zero when that element is 0.
    ExpectNear(*A->Inverted(), c.inverse, 1e-12 * std::fabs(c.inverse[0][0]) + 1e-12);
    EXPECT_EQ(RowsOf(*A), c.A);  // Inverted leaves the matrix alone
    A->Invert();
    ExpectNear(*A, c.inverse, 1e-12 * std::fabs(c.inverse[0][0]) + 1e-12);
  }
}

TEST(FloatMatrix, SingularMatrices)
{
  // The rows of the first matrix are multiples of each other. 1e-16 counts as singular although
  // 1e-15 above is still inverted, and a NaN must end in the same error rather than spread through
  // the result.
  for (const TRows& rows : {TRows{{1, 2}, {2, 4}}, TRows{{1e-16}}, TRows{{0, 0}, {0, 0}}, TRows{{NAN, 1}, {1, 1}}})
    ExpectThrowWithMessage<EQyFloatMatrix>([&] { MakeMatrix(rows)->Invert(); }, "Invert: Singular matrix");
  ExpectThrowWithMessage<EQyFloatMatrix>([&] { MakeMatrix({{1, 2}})->Invert(); }, "Invert called on non square matrix");
}

TEST(FloatMatrix, Determinant)
{
  struct Case
  {
    TRows A;
    double det;
  };
  // The last case needs a row exchange, which flips the sign and gives -1.
  const Case cases[] = {
    {{{1, 2}, {3, 4}}, -2},
    {{{5}}, 5},
    {{{1, 2, 3}, {0, 1, 4}, {5, 6, 0}}, 1},
    {{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 5}}, 120},
    {{{0, 1}, {1, 0}}, -1},
  };
  // EXPECT_DOUBLE_EQ allows a few units in the last place, leaving room for rounding during the
  // calculation.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(MakeMatrix(c.A)->Det(), c.det);
  ExpectThrowWithMessage<EQyFloatMatrix>([&] { MakeMatrix({{1, 2}})->Det(); }, "Det called on non square matrix");
}

TEST(FloatMatrix, Fills)
{
  IQyFloatMatrix A = CreateFloatMatrix(2, 3);
  // Filling with 7 first proves that SetToOne also clears the elements off the diagonal. The
  // matrix is not square, so the third column stays zero.
  A->SetToUniformMatrix(7);
  A->SetToOne();
  EXPECT_EQ(RowsOf(*A), TRows({{1, 0, 0}, {0, 1, 0}}));
  // The value spells out its own position, so exchanged row and column arguments would show at
  // once.
  A->SetElements([](int r, int c) { return 10.0 * r + c; });
  EXPECT_EQ(RowsOf(*A), TRows({{11, 12, 13}, {21, 22, 23}}));
  double offset = 0.5;
  // The pointer carries the caller's data into the function: at (2, 3) the result is 2*3 + 0.5 =
  // 6.5.
  A->SetElementsP([](int r, int c, void* p) { return r * c + *static_cast<double*>(p); }, &offset);
  EXPECT_EQ(RowsOf(*A), TRows({{1.5, 2.5, 3.5}, {2.5, 4.5, 6.5}}));
  A->SetToZero();
  EXPECT_EQ(A->Norm(), 0.0);

  IQyFloatMatrix G = CreateFloatMatrix(200, 200);
  G->SetToGaussian(-1.0, 0.5);
  double sum = 0.0;
  for (int i = 0; i < 200 * 200; ++i)
    sum += G->Data()[i];
  // The mean of 40000 values with deviation 0.5 has a standard error of 0.5 / 200 = 0.0025, so the
  // tolerance is eight times that.
  EXPECT_NEAR(sum / 40000.0, -1.0, 0.02);
}

TEST(FloatMatrix, NoOperations)
{
  IQyFloatMatrix A = MakeMatrix({{1, 2}, {3, 4}});
  IQyFloatMatrix T = MakeMatrix({{5}});
  // These calls are expected to have no effect: one returns null, and neither the matrix nor the
  // argument changes.
  EXPECT_EQ(A->GetToRowEschelonForm(T), nullptr);
  A->SetToRowEschelonForm(T);
  A->GetFromString("{ { 9, 9 }, { 9, 9 } }");
  EXPECT_EQ(RowsOf(*A), TRows({{1, 2}, {3, 4}}));
  EXPECT_EQ(RowsOf(*T), TRows({{5}}));
}

TEST(FloatMatrix, TextForms)
{
  IQyFloatMatrix A = MakeMatrix({{1, 2}, {3, 4}});
  EXPECT_EQ(A->AsString(), "{ { 1, 2 }, { 3, 4 } }");
  // Of the two blanks before 0.5, one belongs to the frame and one stands in for the sign.
  EXPECT_EQ(MakeMatrix({{0.5, -1}})->AsStringF(ffFixed, 15, 1), "{ {  0.5, -1.0 } }");

  TStringList L;
  MakeMatrix({{1.5, 2}, {3, -4}})->SaveToStrings(L);
  // The row count comes first, then the column count, then the elements row by row on lines of
  // their own.
  EXPECT_EQ(L.Text(), "2\r\n2\r\n1.5\r\n2\r\n3\r\n-4\r\n");
  TStringList F;
  MakeMatrix({{1.5, 2}})->SaveToStringsF(F, ffExponent, 3, 2);
  EXPECT_EQ(F.Text(), "1\r\n2\r\n1.50E+00\r\n2.00E+00\r\n");
}

TEST(FloatMatrix, TextFiles)
{
  TTempFolder folder;
  IQyFloatMatrix A = MakeMatrix({{1, 2.5}, {-3, 4}});
  A->SaveToFile(folder.File("a.txt"));
  // Unlike SaveToStrings, the file holds one line per row, after the same two count lines.
  EXPECT_EQ(ReadFileBytes(folder.File("a.txt")), "2\r\n2\r\n{ 1, 2.5 }\r\n{ -3, 4 }\r\n");
  A->SaveToFileF(folder.File("f.txt"), ffFixed, 15, 1);
  EXPECT_EQ(ReadFileBytes(folder.File("f.txt")), "2\r\n2\r\n{  1.0,  2.5 }\r\n{ -3.0,  4.0 }\r\n");
  A->SaveToFileMathematica(folder.File("m.txt"), 3, 2, "A");
  // The name and the outer braces have lines of their own, and a comma follows each row except the
  // last.
  EXPECT_EQ(ReadFileBytes(folder.File("m.txt")),
            "A=\r\n{\r\n{ 1.00*10^+00, 2.50*10^+00 },\r\n{ -3.00*10^+00, 4.00*10^+00 }\r\n}\r\n");
}

TEST(FloatMatrix, LoadFromStrings)
{
  TStringList L;
  L.Add("header");
  MakeMatrix({{1, 2, 3}, {4, 5, 6}})->SaveToStrings(L);
  IQyFloatMatrix A = CreateFloatMatrix(1, 1);
  A->LoadFromStrings(L, 1);
  EXPECT_EQ(RowsOf(*A), TRows({{1, 2, 3}, {4, 5, 6}}));
  // Same element count, other shape.
  TStringList M;
  M.SetText("3\n2\n1\n2\n3\n4\n5\n6");
  A->LoadFromStrings(M, 0);
  EXPECT_EQ(RowsOf(*A), TRows({{1, 2}, {3, 4}, {5, 6}}));
}

// The rejected texts are, in order, one element short, far too large, without a column count, not
// a number, and a zero row count. The product of the two large counts is about 7.2e16, which does
// not fit 32 bits.
TEST(FloatMatrix, LoadFromStringsReportsErrorsToTheCaller)
{
  // Counts the list cannot hold change nothing.
  for (const char* text : {"2\n2\n1\n2\n3", "268435455\n268435455\n1", "2", "x\n2\n1\n2\n3\n4", "0\n2"}) {
    TStringList L;
    L.SetText(text);
    IQyFloatMatrix A = MakeMatrix({{9}});
    ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->LoadFromStrings(L, 0); }, "Can't get matrix from strings.");
    EXPECT_EQ(RowsOf(*A), TRows({{9}})) << text;
  }
  // A bad element: the new shape and the elements before it stay.
  TStringList L;
  L.SetText("2\n2\n1\n2\nx\n4");
  IQyFloatMatrix A = MakeMatrix({{9}});
  ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->LoadFromStrings(L, 0); }, "Can't get matrix from strings.");
  // The load stops at "x", element (2, 1). The first row has been read by then, and the second
  // still holds zeros.
  EXPECT_EQ(RowsOf(*A), TRows({{1, 2}, {0, 0}}));
}

TEST(FloatMatrix, StreamForm)
{
  std::stringstream strm;
  MakeMatrix({{1, 2, 3}, {4, 5, 6}})->SaveToStream(strm);
  const std::string bytes = strm.str();
  ASSERT_EQ(bytes.size(), 8u + 6 * 8);
  // The length is given because the literal contains zero bytes; without it the string would end
  // after the first byte.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x02\x00\x00\x00\x03\x00\x00\x00", 8));
  double element = 0.0;
  std::memcpy(&element, bytes.data() + 8 + 3 * 8, 8);  // row by row: (2, 1) is the fourth
  EXPECT_EQ(element, 4.0);

  // Starting from 4 x 4 shows that the load takes its shape from the stream.
  IQyFloatMatrix A = CreateFloatMatrix(4, 4);
  A->LoadFromStream(strm);
  EXPECT_EQ(RowsOf(*A), TRows({{1, 2, 3}, {4, 5, 6}}));

  // The header is skipped and one of the six elements is left out, so the last element of B must
  // keep its 9.
  std::stringstream elements(bytes.substr(8, 5 * 8));
  IQyFloatMatrix B = MakeMatrix({{9, 9}, {9, 9}, {9, 9}});
  B->LoadFromStreamKeepSize(elements);
  EXPECT_EQ(RowsOf(*B), TRows({{1, 2}, {3, 4}, {5, 9}}));
}

TEST(FloatMatrix, StreamWithCountsItCannotHoldFailsCleanly)
{
  struct Case
  {
    std::string header;
    const char* message;
  };
  // FF FF FF 0F is 268435455 in little-endian order, a permitted count, so that case fails on the
  // missing data and not on the range check. FF FF FF FF reads as -1, and the last header breaks
  // off inside the column count.
  const Case cases[] = {
    {std::string("\xFF\xFF\xFF\x0F\xFF\xFF\xFF\x0F", 8),
     "Matrix stream ends before its 268435455 x 268435455 elements"},
    {std::string("\x02\x00\x00\x00\x02\x00\x00\x00", 8), "Matrix stream ends before its 2 x 2 elements"},
    {std::string("\x00\x00\x00\x00\x02\x00\x00\x00", 8), "RowCount < 1 not allowed"},
    {std::string("\x02\x00\x00\x00\xFF\xFF\xFF\xFF", 8), "ColCount > TQyFloatMatrixBounds not allowed"},
    {std::string("\x02\x00\x00\x00\x02\x00", 6), "Matrix stream holds no row and column counts"},
  };
  for (const Case& c : cases) {
    const bool headerComplete = c.header.size() == 8;
    // Three zero doubles follow a complete header, one fewer than 2 x 2 needs. The short header
    // gets nothing after it, since more bytes would complete it.
    std::stringstream strm(c.header + std::string(headerComplete ? 3 * 8 : 0, '\0'));
    IQyFloatMatrix A = MakeMatrix({{7, 8}});
    ExpectThrowWithMessage<EQyFloatMatrix>([&] { A->LoadFromStream(strm); }, c.message);
    // Whatever the reason for the failure, the matrix keeps both its shape and its values.
    EXPECT_EQ(RowsOf(*A), TRows({{7, 8}}));
  }
}

// A grid that records what it is given; every character is 7 pixels wide.
class TRecordingGrid : public IStringGrid
{
public:
  void SetColCount(int Value) override { Cols = Value; }
  void SetRowCount(int Value) override { Rows = Value; }
  void SetCell(int ACol, int ARow, const std::string& Text) override { Cells[{ACol, ARow}] = Text; }
  int TextWidth(const std::string& Text) const override { return 7 * static_cast<int>(Text.size()); }
  void SetColWidth(int ACol, int Width) override { Widths[ACol] = Width; }
  int Cols = 0, Rows = 0;
  // The key is (column, row), the argument order of SetCell and the reverse of the matrix's own.
  std::map<std::pair<int, int>, std::string> Cells;
  std::map<int, int> Widths;
};

TEST(FloatMatrix, ShowInStringGrid)
{
  TRecordingGrid grid;
  MakeMatrix({{1.5, -2}, {3, 100000}})->ShowInStringGrid(grid);
  // A 2 x 2 matrix needs three columns and rows, because row 0 and column 0 carry the numbering.
  EXPECT_EQ(grid.Cols, 3);
  EXPECT_EQ(grid.Rows, 3);
  EXPECT_EQ(grid.Cells[std::make_pair(0, 2)], "2");
  EXPECT_EQ(grid.Cells[std::make_pair(2, 0)], "2");
  EXPECT_EQ(grid.Cells[std::make_pair(1, 1)], "1.5");
  EXPECT_EQ(grid.Cells[std::make_pair(2, 2)], "100000");
  // A column is as wide as its widest text plus 30: one digit gives 37, and the six characters of
  // "100000" give 72.
  EXPECT_EQ(grid.Widths[0], 7 + 30);
  EXPECT_EQ(grid.Widths[2], 6 * 7 + 30);

  TRecordingGrid big;
  // 100 rows and columns are still accepted, while 101 rows raise the error even with a single
  // column.
  CreateFloatMatrix(100, 100)->ShowInStringGrid(big);
  EXPECT_EQ(big.Cols, 101);
  ExpectThrowWithMessage<ETrellisorError>(
    [] {
      TRecordingGrid g;
      CreateFloatMatrix(101, 1)->ShowInStringGrid(g);
    },
    "Matrix too large to display in Stringgrid", true);
}

TEST(FloatMatrix, CopiesAreIndependent)
{
  IQyFloatMatrix A = MakeMatrix({{1, 2}});
  IQyFloatMatrix B = CopyFloatMatrix(*A);
  B->SetValue(1, 1, 5);
  EXPECT_EQ(A->GetValue(1, 1), 1.0);
  IQyFloatMatrix C = CreateFloatMatrix(3, 3);
  // The target starts as 3 x 3 and must take over the 1 x 2 shape along with the values.
  C->Copy(*B);
  EXPECT_EQ(RowsOf(*C), TRows({{5, 2}}));
}

}  // namespace

}  // namespace trellisor
