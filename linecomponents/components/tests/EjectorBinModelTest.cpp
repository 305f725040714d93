#include "linecomponents/components/EjectorBinModel.h"
#include "linecomponents/numeric/MathErrors.h"

#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// The parameters of a module file, blocks as they are stored (row by row).
struct TModuleFile
{
  std::int32_t N = 10, M = 2, P = 5, K = 2, RBF = 1;
  std::vector<double> PHI, UN, B, U_MIN, U_MAX, UN_MIN, UN_MAX;
  double SMP = 1.0;
  std::vector<double> U_MEAN, UN_MEAN;

  std::string Bytes() const
  {
    std::string bytes;
    auto putInt = [&](std::int32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    auto putDoubles = [&](const std::vector<double>& values) {
      bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * 8);
    };
    for (std::int32_t v : {N, M, P, K, RBF})
      putInt(v);
    for (const auto* block : {&PHI, &UN, &B, &U_MIN, &U_MAX, &UN_MIN, &UN_MAX})
      putDoubles(*block);
    putDoubles({SMP});
    putDoubles(U_MEAN);
    putDoubles(UN_MEAN);
    return bytes;
  }
};

// A model worked by hand. Inputs 100 bar, 300 kJ/kg, 30 bar, 430 kJ/kg, 40 bar scale to u = (1, 1, 1, 1, 1)
// and so lie on centre 1; centre 2 at (0, 0, 1, 1, 0) is at r^2 = 3. With basis values a (centre 1) and
// b (centre 2) the weights give y = (2a + 4b, a + 2b), the modes z_n = 0.025 a + 0.05 b for n <= 9 and
// z_10 = 0.15 a + 0.3 b, and the outputs z_n + 0.1 (+ 0.2 for n = 10):
// motive 9 (0.025 a + 0.05 b + 0.1), suction 0.15 a + 0.3 b + 0.3, for one module.
TModuleFile HandModel()
{
  TModuleFile f;
  f.PHI.assign(20, 0.0);
  for (int n = 0; n < 9; ++n) {
    f.PHI[static_cast<std::size_t>(n)] = 0.01;        // mode 1
    f.PHI[static_cast<std::size_t>(10 + n)] = 0.005;  // mode 2
  }
  f.PHI[9] = 0.1;
  f.PHI[19] = -0.05;
  f.UN = {1, 1, 1, 1, 1, 0, 0, 1, 1, 0};
  f.B = {2, 1, 4, 2};
  f.U_MIN.assign(10, 0.1);
  f.U_MAX.assign(10, 1.1);
  f.UN_MIN = {-10, -20, -4, -10, -4};
  f.UN_MAX = {10, 20, 4, 10, 4};
  f.U_MEAN.assign(10, 0.0);
  f.U_MEAN[9] = 0.2;
  f.UN_MEAN = {90, 280, 26, 420, 36};
  return f;
}

double HandMotive(double a, double b) { return 9.0 * (0.025 * a + 0.05 * b + 0.1); }
double HandSuction(double a, double b) { return 0.15 * a + 0.3 * b + 0.3; }

class EjectorBinModel : public ::testing::Test
{
protected:
  std::string Write(const std::string& Name, const std::string& Bytes)
  {
    const std::string path = FFolder.File(Name);
    std::ofstream(path, std::ios::binary) << Bytes;
    return path;
  }

  static void Flows(const TEjectorBinModel& Model, double& Motive, double& Suction)
  {
    Model.CalcMassFlows(100e5, 300e3, 30e5, 430e3, 40e5, Motive, Suction);
  }

  TTempFolder FFolder;
};

TEST_F(EjectorBinModel, WrittenFileIsReadBackAndGivesTheModelsMassFlows)
{
  const std::string path = Write("EJ-HP-1875", HandModel().Bytes());
  TEjectorBinModel model;
  model.LoadParameters(path);
  EXPECT_EQ(model.FileName(), path);
  EXPECT_EQ(model.im_N(), 10);
  EXPECT_EQ(model.im_M(), 2);
  EXPECT_EQ(model.im_P(), 5);
  EXPECT_EQ(model.im_K(), 2);
  EXPECT_EQ(model.im_RBF(), 1);
  // The matrices are kept as the transposes of the file's blocks.
  ASSERT_EQ(model.Fre_PHI_K->GetRowCount(), 10);
  ASSERT_EQ(model.Fre_PHI_K->GetColCount(), 2);
  EXPECT_EQ(model.Fre_PHI_K->GetValue(10, 2), -0.05);
  EXPECT_EQ(model.Fre_UN->GetRowCount(), 5);
  EXPECT_EQ(model.Fre_UN->GetValue(5, 1), 1.0);
  EXPECT_EQ(model.Fre_UN->GetValue(3, 2), 1.0);
  EXPECT_EQ(model.Fre_B->GetValue(1, 2), 4.0);
  EXPECT_EQ(model.Fre_U_MEAN->GetElement(10), 0.2);
  EXPECT_EQ(model.Fre_UN_MEAN->GetElement(2), 280.0);
  EXPECT_EQ(model.Fre_SMP, 1.0);

  double motive = 0.0, suction = 0.0;
  model.SetCount(1);
  Flows(model, motive, suction);
  // Inverse multiquadric with c = 1: a = 1, b = 1/2.
  EXPECT_NEAR(motive, 1.35, 1e-14);
  EXPECT_NEAR(suction, 0.6, 1e-14);
  EXPECT_NEAR(motive, HandMotive(1.0, 0.5), 1e-14);
  EXPECT_NEAR(suction, HandSuction(1.0, 0.5), 1e-14);

  model.SetCount(3);
  Flows(model, motive, suction);
  EXPECT_NEAR(motive, 4.05, 1e-13);
  EXPECT_NEAR(suction, 1.8, 1e-13);
  model.SetCount(0);
  Flows(model, motive, suction);
  EXPECT_EQ(motive, 0.0);
  EXPECT_EQ(suction, 0.0);
}

TEST_F(EjectorBinModel, BasisKinds)
{
  struct Case
  {
    int kind;
    double c, a, b;
  };
  const Case cases[] = {
    {1, 2.0, 0.5, 1.0 / std::sqrt(7.0)},                   // 1/sqrt(r^2 + c^2), 1/c at the centre
    {2, 2.0, 0.0, 1.5 * std::log(3.0)},                    // r^2 ln r, 0 at the centre
    {3, 2.0, 0.0, 0.75 * std::log(std::sqrt(3.0) / 2.0)},  // (r/c)^2 ln(r/c)
    {4, 2.0, 0.0, std::exp(-0.75)},                        // exp(-r^2/c^2), 0 (not 1) at the centre
    {0, 2.0, 0.0, 0.0},                                    // unknown kinds leave every basis value 0
    {5, 2.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    TModuleFile f = HandModel();
    f.RBF = c.kind;
    f.SMP = c.c;
    TEjectorBinModel model;
    model.LoadParameters(Write("kind" + std::to_string(c.kind), f.Bytes()));
    model.SetCount(1);
    double motive = 0.0, suction = 0.0;
    Flows(model, motive, suction);
    EXPECT_NEAR(motive, HandMotive(c.a, c.b), 1e-14) << "kind " << c.kind;
    EXPECT_NEAR(suction, HandSuction(c.a, c.b), 1e-14) << "kind " << c.kind;
  }
}

TEST_F(EjectorBinModel, NineOutputsOrFewerAreAllMotiveFlow)
{
  TModuleFile f = HandModel();
  f.N = 9;
  f.PHI = std::vector<double>(18, 0.0);
  for (int n = 0; n < 9; ++n) {
    f.PHI[static_cast<std::size_t>(n)] = 0.01;
    f.PHI[static_cast<std::size_t>(9 + n)] = 0.005;
  }
  f.U_MIN.resize(9);
  f.U_MAX.resize(9);
  f.U_MEAN.resize(9);
  TEjectorBinModel model;
  model.LoadParameters(Write("nine", f.Bytes()));
  model.SetCount(1);
  double motive = 0.0, suction = -1.0;
  Flows(model, motive, suction);
  EXPECT_NEAR(motive, HandMotive(1.0, 0.5), 1e-14);
  EXPECT_EQ(suction, 0.0);
}

TEST_F(EjectorBinModel, MissingFileChangesNothing)
{
  TEjectorBinModel model;
  model.LoadParameters(FFolder.File("no such module"));
  EXPECT_EQ(model.FileName(), "");
  EXPECT_EQ(model.im_M(), 0);
  EXPECT_EQ(model.Fre_B, nullptr);
  // A model that never loaded a file fails on its first evaluation.
  double motive = 0.0, suction = 0.0;
  try {
    Flows(model, motive, suction);
    ADD_FAILURE() << "no exception";
  } catch (const EQyFloatMatrix& e) {
    EXPECT_STREQ(e.what(), "ColCount < 1 not allowed");
  }
}

TEST_F(EjectorBinModel, FileCutShortAfterTheMatrixBlocksLeavesTheRestAtZero)
{
  const TModuleFile f = HandModel();
  const std::string bytes = f.Bytes();
  const std::size_t afterB = 20 + 8 * (20 + 10 + 4);
  TEjectorBinModel model;
  model.LoadParameters(Write("cut", bytes.substr(0, afterB)));
  EXPECT_EQ(model.Fre_B->GetValue(2, 2), 2.0);
  for (const IQyFloatVector& v :
       {model.Fre_U_MIN, model.Fre_U_MAX, model.Fre_U_MEAN, model.Fre_UN_MIN, model.Fre_UN_MAX, model.Fre_UN_MEAN})
    EXPECT_EQ(v->Norm(), 0.0);
  EXPECT_EQ(model.Fre_SMP, 0.0);
  // With no input ranges the evaluation divides by zero, which reaches the caller.
  double motive = 0.0, suction = 0.0;
  EXPECT_THROW(Flows(model, motive, suction), EMathError);

  // Cut in the middle of U_MAX (and of one of its doubles): U_MIN whole, U_MAX in part.
  TEjectorBinModel partial;
  partial.LoadParameters(Write("cut2", bytes.substr(0, afterB + 8 * 10 + 8 * 3 + 5)));
  EXPECT_EQ(partial.Fre_U_MIN->GetElement(10), 0.1);
  EXPECT_EQ(partial.Fre_U_MAX->GetElement(3), 1.1);
  EXPECT_EQ(partial.Fre_U_MAX->GetElement(4), 0.0);
  EXPECT_EQ(partial.Fre_UN_MIN->Norm(), 0.0);
}

TEST_F(EjectorBinModel, HeaderClaimingMoreThanTheFileHoldsFailsCleanly)
{
  TEjectorBinModel model;
  const std::string good = Write("good", HandModel().Bytes());
  model.LoadParameters(good);
  model.SetCount(1);

  std::vector<std::string> broken;
  {
    TModuleFile f = HandModel();
    f.M = 268435455;  // centres the file cannot hold
    broken.push_back(f.Bytes());
    f = HandModel();
    f.N = 200000000;
    f.K = 200000000;
    broken.push_back(f.Bytes());
    broken.push_back(HandModel().Bytes().substr(0, 20 + 8 * 25));  // cut inside UN
    broken.push_back(HandModel().Bytes().substr(0, 12));           // cut inside the header
  }
  for (std::size_t i = 0; i < broken.size(); ++i) {
    EXPECT_THROW(model.LoadParameters(Write("broken" + std::to_string(i), broken[i])), EEjectorBinModel) << i;
    // The model still holds what it had.
    EXPECT_EQ(model.FileName(), good);
    EXPECT_EQ(model.im_M(), 2);
    double motive = 0.0, suction = 0.0;
    Flows(model, motive, suction);
    EXPECT_NEAR(motive, 1.35, 1e-14);
    EXPECT_NEAR(suction, 0.6, 1e-14);
  }
}

// A count no matrix can take fails the load before anything changes, wherever it stands in the
// header: a zero count of a later block once passed the length check, the model took the new file
// name and counts, and went on computing wrong mass flows with its old matrices.
TEST_F(EjectorBinModel, ACountOutsideTheMatrixBoundsFailsAndChangesNothing)
{
  TEjectorBinModel model;
  const std::string good = Write("good", HandModel().Bytes());
  model.LoadParameters(good);
  model.SetCount(1);

  struct TCase
  {
    std::int32_t N, M, P, K;
  };
  const TCase cases[] = {
    {10, 2, 5, 0},         {0, 2, 5, 2},          {10, 0, 5, 2},
    {10, 2, 0, 2},         {10, 2, 5, -1},        {-10, 2, 5, 2},
    {10, 268435456, 5, 2}, {10, 268435455, 5, 0}, {0, 268435455, 268435455, 2},
  };
  for (const TCase& c : cases) {
    TModuleFile f = HandModel();
    f.N = c.N;
    f.M = c.M;
    f.P = c.P;
    f.K = c.K;
    const std::string path = Write("bad", f.Bytes());
    EXPECT_THROW(model.LoadParameters(path), EEjectorBinModel) << c.N << " " << c.M << " " << c.P << " " << c.K;
    EXPECT_EQ(model.FileName(), good);
    EXPECT_EQ(model.im_N(), 10);
    EXPECT_EQ(model.im_M(), 2);
    EXPECT_EQ(model.im_P(), 5);
    EXPECT_EQ(model.im_K(), 2);
    double motive = 0.0, suction = 0.0;
    Flows(model, motive, suction);
    EXPECT_NEAR(motive, 1.35, 1e-14);
    EXPECT_NEAR(suction, 0.6, 1e-14);
  }
}

TEST_F(EjectorBinModel, EvaluationErrors)
{
  double motive = 0.0, suction = 0.0;
  {
    TModuleFile f = HandModel();  // four inputs only
    f.P = 4;
    f.UN = {1, 1, 1, 1, 0, 0, 1, 1};
    f.UN_MIN.resize(4);
    f.UN_MAX.resize(4);
    f.UN_MEAN.resize(4);
    TEjectorBinModel model;
    model.LoadParameters(Write("four", f.Bytes()));
    try {
      Flows(model, motive, suction);
      ADD_FAILURE() << "no exception";
    } catch (const EQyFloatVector& e) {
      EXPECT_STREQ(e.what(), "Element 5 out of bounds");
    }
  }
  {
    TModuleFile f = HandModel();  // no range for the outlet pressure
    f.UN_MAX[4] = f.UN_MIN[4];
    TEjectorBinModel model;
    model.LoadParameters(Write("range", f.Bytes()));
    EXPECT_THROW(Flows(model, motive, suction), EZeroDivide);
  }
  {
    TModuleFile f = HandModel();  // Gaussian without a shape parameter
    f.RBF = 4;
    f.SMP = 0.0;
    TEjectorBinModel model;
    model.LoadParameters(Write("shape", f.Bytes()));
    EXPECT_THROW(Flows(model, motive, suction), EZeroDivide);
  }
}

TEST_F(EjectorBinModel, AssignMakesAnIndependentCopy)
{
  TEjectorBinModel source;
  source.LoadParameters(Write("source", HandModel().Bytes()));
  source.SetCount(2);
  TEjectorBinModel copy;
  copy.Assign(source);
  EXPECT_EQ(copy.FileName(), "");
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.im_RBF(), 1);
  source.Fre_B->SetValue(1, 1, 100.0);
  source.Fre_U_MEAN->SetElement(1, 100.0);
  source.Fre_SMP = 5.0;
  double motive = 0.0, suction = 0.0;
  copy.CalcMassFlows(100e5, 300e3, 30e5, 430e3, 40e5, motive, suction);
  EXPECT_NEAR(motive, 2.7, 1e-13);
  EXPECT_NEAR(suction, 1.2, 1e-13);

  TEjectorBinModelList list;
  list.Add(std::make_unique<TEjectorBinModel>())->Assign(copy);
  list.Add(std::make_unique<TEjectorBinModel>());
  TEjectorBinModelList other;
  other.Add(std::make_unique<TEjectorBinModel>());
  other.Assign(list);
  ASSERT_EQ(other.Count(), 2);
  EXPECT_NE(other.Items(0), list.Items(0));
  list.Items(0)->Fre_B->SetValue(1, 1, -1.0);
  other.Items(0)->CalcMassFlows(100e5, 300e3, 30e5, 430e3, 40e5, motive, suction);
  EXPECT_NEAR(motive, 2.7, 1e-13);
  EXPECT_EQ(other.Items(1)->im_M(), 0);
  other.Delete(1);
  EXPECT_EQ(other.Count(), 1);
}

// Every number and array of a loaded model reaches the copy; each array as one of the copy's own.
TEST_F(EjectorBinModel, AssignCopiesEveryNumberAndArray)
{
  TEjectorBinModel source;
  source.LoadParameters(Write("every", HandModel().Bytes()));
  source.SetCount(3);
  TEjectorBinModel copy;
  copy.Assign(source);
  EXPECT_EQ(
    (std::vector<std::int32_t>{copy.im_N(), copy.im_M(), copy.im_P(), copy.im_K(), copy.im_RBF(), copy.Count()}),
    (std::vector<std::int32_t>{source.im_N(), source.im_M(), source.im_P(), source.im_K(), source.im_RBF(), 3}));
  EXPECT_EQ(copy.Fre_SMP, source.Fre_SMP);
  for (const auto matrix : {&TEjectorBinModel::Fre_PHI_K, &TEjectorBinModel::Fre_UN, &TEjectorBinModel::Fre_B}) {
    ASSERT_NE(copy.*matrix, nullptr);
    EXPECT_NE(copy.*matrix, source.*matrix);
    EXPECT_EQ((copy.*matrix)->GetValue(1, 1), (source.*matrix)->GetValue(1, 1));
    EXPECT_EQ((copy.*matrix)->GetRowCount(), (source.*matrix)->GetRowCount());
  }
  for (const auto vector :
       {&TEjectorBinModel::Fre_U_MIN, &TEjectorBinModel::Fre_U_MAX, &TEjectorBinModel::Fre_U_MEAN,
        &TEjectorBinModel::Fre_UN_MIN, &TEjectorBinModel::Fre_UN_MAX, &TEjectorBinModel::Fre_UN_MEAN}) {
    ASSERT_NE(copy.*vector, nullptr);
    EXPECT_NE(copy.*vector, source.*vector);
    EXPECT_EQ((copy.*vector)->GetDim(), (source.*vector)->GetDim());
    EXPECT_EQ((copy.*vector)->GetElement(1), (source.*vector)->GetElement(1));
  }
}

}  // namespace

}  // namespace trellisor
