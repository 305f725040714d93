/*
 * Pins down how enumerations are turned into text and stored. The static assertions fix each
 * member's ordinal and the length of each Names table at compile time, and the tests then check
 * the names and the save and load paths at run time. Saving writes the member name under the item
 * name plus "_str". Loading prefers that text, then an integer under the plain item name, then the
 * caller's default. Every enumeration in TAllEnumerations goes through the same template check,
 * while the function code is tested apart because it is stored as a number.
 */
#include "foundation/storage/EnumStorage.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/components/FunctionCodes.h"

#include <gtest/gtest.h>

#include <tuple>

namespace trellisor {

namespace {

// Ordinals as stored in existing files; a reordered declaration would break them.
static_assert(psUndefined == 0);
// These checks run in the compiler, so a moved member stops the build before any test starts.
// Comparing with a plain integer works because the enumerations are unscoped and convert
// implicitly.
static_assert(psVSD == 1);
static_assert(ps50Hz == 2);
static_assert(ps60Hz == 3);
static_assert(psDC == 4);
// The Names table is indexed by ordinal, so it needs one entry per member in declaration order. A
// new last member here would take ordinal 5, a sixth entry in Names, and a count of 6 in this
// assertion.
static_assert(std::size(TEnumTypeInfo<TPowerSupply>::Names) == 5);
static_assert(ciBoth == 0);
static_assert(ciCommercial == 1);
static_assert(ciIndustrial == 2);
static_assert(std::size(TEnumTypeInfo<TCommercialIndustrial>::Names) == 3);
static_assert(pdsFinal == 0);
static_assert(pdsPreliminary == 1);
static_assert(std::size(TEnumTypeInfo<TPerformanceDataStatus>::Names) == 2);
static_assert(ffIncompressible == 0);
static_assert(ffCompressible == 1);
static_assert(ffExpansion == 2);
static_assert(ffTwoPhaseHomogeneous == 3);
static_assert(ffTwoPhaseWet == 4);
static_assert(std::size(TEnumTypeInfo<TFluidFlow>::Names) == 5);
static_assert(vsOpen == 0);
static_assert(vsPartlyopen == 1);
static_assert(vsUnstable == 2);
static_assert(vsClosed == 3);
static_assert(std::size(TEnumTypeInfo<TValveState>::Names) == 4);
static_assert(dtBub == 0);
static_assert(dtDew == 1);
static_assert(dtTwophase == 2);
static_assert(std::size(TEnumTypeInfo<TDTBase>::Names) == 3);
static_assert(sbDefault == 0);
static_assert(sbKV100Value == 1);
static_assert(sbPressureDrop == 2);
static_assert(sbInletSize == 3);
static_assert(sbCapPct == 4);
static_assert(std::size(TEnumTypeInfo<TSortBy>::Names) == 5);
static_assert(svioInlet == 0);
static_assert(svioOutlet == 1);
static_assert(std::size(TEnumTypeInfo<TSVInletOutlet>::Names) == 2);
// The ordinals follow declaration order, not the numbers in the names: pt3s and pt3a come before
// pt3, and pt1s is 9, after pt4s at 8. Sorting the members by name would change what a stored
// integer means.
static_assert(pt1 == 0);
static_assert(pt2 == 1);
static_assert(pt2s == 2);
static_assert(pt3s == 3);
static_assert(pt3a == 4);
static_assert(pt3 == 5);
static_assert(pt3e == 6);
static_assert(pt4 == 7);
static_assert(pt4s == 8);
static_assert(pt1s == 9);
static_assert(pt1a == 10);
static_assert(pt5 == 11);
static_assert(pt5s == 12);
static_assert(pt6 == 13);
static_assert(pt6s == 14);
// The capital P is part of the identifier, and saving writes the text exactly as it is spelled in
// the Names table.
static_assert(Pt7 == 15);
static_assert(Pt8 == 16);
static_assert(std::size(TEnumTypeInfo<TEconomizerStatePoints>::Names) == 17);
static_assert(ecoUpstream == 0);
static_assert(ecoDownstream == 1);
static_assert(std::size(TEnumTypeInfo<TEconomizerConfiguration>::Names) == 2);
static_assert(edcNone == 0);
static_assert(edc2016 == 1);
static_assert(edc2018 == 2);
static_assert(std::size(TEnumTypeInfo<TEcoDesignCompliance>::Names) == 3);
static_assert(edaLow == 0);
static_assert(edaMed == 1);
static_assert(std::size(TEnumTypeInfo<TApplication_EcoDesign>::Names) == 2);
static_assert(rctLow == 0);
static_assert(rctHigh == 1);
static_assert(std::size(TEnumTypeInfo<TRatedCapacityType_EcoDesign>::Names) == 2);
static_assert(ecSH10 == 0);
static_assert(ecRGT20 == 1);
static_assert(std::size(TEnumTypeInfo<TEcodesignCondition>::Names) == 2);
static_assert(caRefrigerationMT == 0);
static_assert(caRefrigerationLT == 1);
static_assert(caHeating == 2);
static_assert(caAirConditioning == 3);
// This member sits after the heating and air conditioning ones, apart from the other two
// refrigeration members. Grouping the three together would shift ordinals 2 and 3.
static_assert(caRefrigerationHT == 4);
static_assert(std::size(TEnumTypeInfo<TCompApplication>::Names) == 5);
static_assert(caCondUnitMT == 0);
static_assert(caCondUnitLT == 1);
static_assert(caCondUnitUniversal == 2);
static_assert(caCondUnitHT == 3);
static_assert(std::size(TEnumTypeInfo<TCondApplication>::Names) == 4);
// The ct prefix is shared with TConnectionType, where ordinal 0 is ctUndefined. A stored integer
// has no type of its own, so it must be loaded into a variable of the same enumeration it was
// saved from.
static_assert(ctRecip == 0);
static_assert(ctScroll == 1);
static_assert(std::size(TEnumTypeInfo<TCompressorType>::Names) == 2);
static_assert(ccFixedSpeed == 0);
static_assert(ccVariableSpeed == 1);
static_assert(ccSelectableSpeed == 2);
static_assert(ccVariableSpeed50HzOnly == 3);
static_assert(ccVariableSpeed60HzOnly == 4);
static_assert(std::size(TEnumTypeInfo<TCapacityControl>::Names) == 5);
static_assert(ccrOnOff == 0);
static_assert(ccrMatch == 1);
static_assert(ccrMax == 2);
static_assert(ccrStep == 3);
static_assert(std::size(TEnumTypeInfo<TCapacityControlResult>::Names) == 4);
// TCapacityControl uses the cc prefix too, so the prefix alone does not tell which enumeration a
// stored name belongs to. The name is looked up only among the members of the type that is being
// loaded.
static_assert(ccUnknown == 0);
static_assert(ccSingle == 1);
static_assert(ccTandem == 2);
static_assert(ccTrio == 3);
static_assert(ccQuadro == 4);
static_assert(ccHybrid == 5);
static_assert(std::size(TEnumTypeInfo<TCompressorConfiguration>::Names) == 6);
static_assert(awefUnknown == 0);
static_assert(awefIndoor == 1);
static_assert(awefOutdoor == 2);
static_assert(std::size(TEnumTypeInfo<TAWEFApplication>::Names) == 3);
static_assert(stNone == 0);
static_assert(stDry == 1);
static_assert(stPump == 2);
static_assert(stPumpDefrost == 3);
static_assert(stGravity == 4);
static_assert(stGravityDefrost == 5);
static_assert(stTranscritical == 6);
static_assert(std::size(TEnumTypeInfo<TSystemType>::Names) == 7);
// This is the longest enumeration here, with ordinals 0 to 39. An insertion in the middle would
// shift every later member, so the assertions from that point on would fail together.
static_assert(ltNone == 0);
static_assert(ltDischargeLine == 1);
static_assert(ltIntSinglePhaseLiquidLine == 2);
static_assert(ltLiquidLine == 3);
static_assert(ltIntTwoPhaseLine == 4);
static_assert(ltLiquidFeedLine == 5);
static_assert(ltWetReturnLine == 6);
static_assert(ltSuctionLine == 7);
static_assert(ltIntHotgasBypassInLine == 8);
static_assert(ltHotgasBypassLine == 9);
static_assert(ltIntHotgasBypassOutLine == 10);
static_assert(ltTCDischargeLine == 11);
static_assert(ltTCGascoolerOutLine == 12);
static_assert(ltTCIntHPValveInLine == 13);
static_assert(ltTCReceiverInLine == 14);
static_assert(ltTCIntHPValveOutLine == 15);
static_assert(ltTCIntBPValveInLine == 16);
static_assert(ltTCBypassLine == 17);
static_assert(ltTCIntBPValveOutLine == 18);
static_assert(ltTCCommonLiquidLine == 19);
static_assert(ltTCLiquidLineMT == 20);
static_assert(ltTCIntTwoPhaseLineMT == 21);
static_assert(ltTCSuctionLineMT == 22);
static_assert(ltTCSuctionIHXInLine == 23);
static_assert(ltTCIntLiquidIHXInLineLT == 24);
static_assert(ltTCIntLiquidIHXOutLineLT == 25);
static_assert(ltTCLiquidLineLT == 26);
static_assert(ltTCIntTwoPhaseLineLT == 27);
static_assert(ltTCEvaporatorOutLineLT == 28);
static_assert(ltTCSuctionLineLT == 29);
static_assert(ltTCDischargeLineLT == 30);
static_assert(ltTCIntEvapTotalLine == 31);
static_assert(ltCommonHGDefrostIntInLine == 32);
static_assert(ltCommonHGDefrostLine == 33);
static_assert(ltCommonHGDefrostIntOutLine == 34);
static_assert(ltHGDefrostLine == 35);
static_assert(ltHGDefIntDrainInLine == 36);
static_assert(ltHGDefrostDrainLine == 37);
static_assert(ltHGDefIntDrainOutLine == 38);
static_assert(ltEconomizerLine == 39);
static_assert(std::size(TEnumTypeInfo<TLineType>::Names) == 40);
static_assert(tcrDew == 0);
static_assert(tcrMid == 1);
static_assert(tcrBub == 2);
static_assert(std::size(TEnumTypeInfo<TSaturatedTemperatureReference>::Names) == 3);
static_assert(citQe == 0);
static_assert(citQc == 1);
static_assert(citMdotLine == 2);
static_assert(std::size(TEnumTypeInfo<TCapacityInputType>::Names) == 3);
static_assert(scDefault == 0);
static_assert(scSize == 1);
static_assert(scVelocity == 2);
static_assert(scPressureDrop == 3);
static_assert(scCapacity == 4);
static_assert(scSatTempDrop == 5);
static_assert(std::size(TEnumTypeInfo<TSelectionCriteria>::Names) == 6);
static_assert(rcbMassFlow == 0);
static_assert(rcbExternalHeatSource == 1);
static_assert(rcbCompressor == 2);
static_assert(rcbInternalHeatSource == 3);
static_assert(std::size(TEnumTypeInfo<TReleaseCalcBase>::Names) == 4);
static_assert(skCylinder == 0);
static_assert(skBox == 1);
static_assert(skArea == 2);
static_assert(std::size(TEnumTypeInfo<TSVSurfaceKind>::Names) == 3);
static_assert(ckVolumeFlow == 0);
static_assert(ckSize == 1);
static_assert(std::size(TEnumTypeInfo<TSVCompressorKind>::Names) == 2);
static_assert(nftEN60534 == 0);
static_assert(nftIsentropic == 1);
static_assert(nftIsothermal == 2);
static_assert(nftNorvelt == 3);
// The none member is last here, not first. Code that falls back to ordinal 0 therefore gets
// nftEN60534, and a caller that wants nftNone has to pass it as the default.
static_assert(nftNone == 4);
static_assert(std::size(TEnumTypeInfo<TNetExpansionFactorType>::Names) == 5);
static_assert(ba45deg == 0);
static_assert(ba90deg == 1);
static_assert(std::size(TEnumTypeInfo<TBendAngle>::Names) == 2);
// TSystemType also uses the st prefix, and the ordinals overlap: 2 is stCheckValve here but stPump
// there.
static_assert(stControlValve == 0);
static_assert(stSolenoidValve == 1);
static_assert(stCheckValve == 2);
static_assert(stStopValve == 3);
static_assert(stMultifunction == 4);
static_assert(stWaterValve == 5);
static_assert(stSafetyValve == 6);
static_assert(stExpansionElectronic == 7);
static_assert(stExpansionThermostatic == 8);
static_assert(stExpansionManual == 9);
static_assert(stExpansionFloat == 10);
static_assert(stFilterStrainer == 11);
static_assert(stFilterDrier == 12);
static_assert(stBurnOutFilter == 13);
static_assert(stSightGlass == 14);
static_assert(stPiping == 15);
static_assert(stInternalHX == 16);
static_assert(stDistributer == 17);
static_assert(stTCHighPressure == 18);
static_assert(stTCGasBypass == 19);
static_assert(stCstInletPressure == 20);
static_assert(stCstOutletPressure == 21);
static_assert(stCstDiffPressure == 22);
static_assert(stConstantDP == 23);
static_assert(stEjector == 24);
static_assert(stMiscComponents == 25);
static_assert(stBlindCover == 26);
static_assert(stWeldingModule == 27);
static_assert(stManualOpening == 28);
static_assert(stVOQHouse == 29);
static_assert(stFixedCover == 30);
static_assert(std::size(TEnumTypeInfo<TACComponentSelectionType>::Names) == 31);
static_assert(mcControlValve == 0);
static_assert(mcSolenoidValve == 1);
static_assert(mcCheckValve == 2);
static_assert(mcStopValve == 3);
static_assert(mcExpansionElectronic == 4);
static_assert(mcExpansionManual == 5);
static_assert(mcExpansionFloat == 6);
static_assert(mcFilterStrainer == 7);
static_assert(mcBlindCover == 8);
static_assert(mcWeldingModule == 9);
static_assert(mcManualOpening == 10);
static_assert(mcFixedCover == 11);
static_assert(std::size(TEnumTypeInfo<TVOQModuleCategory>::Names) == 12);
static_assert(cpcInlet == 0);
static_assert(cpcOutlet == 1);
static_assert(cpcDifference == 2);
static_assert(std::size(TEnumTypeInfo<TConstantPressureControl>::Names) == 3);
static_assert(ctUndefined == 0);
static_assert(ctDirect == 1);
static_assert(ctExternal == 2);
static_assert(ctInternal == 3);
static_assert(std::size(TEnumTypeInfo<TConnectionType>::Names) == 4);
static_assert(cmUndefined == 0);
static_assert(cmWeld == 1);
static_assert(cmSolder == 2);
static_assert(cmFlare == 3);
static_assert(cmThread == 4);
static_assert(cmFlange == 5);
static_assert(std::size(TEnumTypeInfo<TConnectionMethod>::Names) == 6);
static_assert(svBooster == 0);
static_assert(svHPEjector == 1);
static_assert(svLPEjector == 2);
static_assert(svLEEjector == 3);
static_assert(svCombined == 4);
static_assert(std::size(TEnumTypeInfo<TTCSystemVariant>::Names) == 5);
static_assert(cvsNone == 0);
static_assert(cvsFixedSatTempDrop == 1);
static_assert(cvsFixedPressureDrop == 2);
static_assert(cvsFixedOpening == 3);
static_assert(cvsFixedTurns == 4);
static_assert(cvsFixedOffset == 5);
static_assert(std::size(TEnumTypeInfo<TControlValveSelectionType>::Names) == 6);
static_assert(csEN13136 == 0);
static_assert(csISO5149 == 1);
static_assert(csASHRAE15 == 2);
static_assert(std::size(TEnumTypeInfo<TCalculationStandard>::Names) == 3);
static_assert(esmLimited == 0);
static_assert(esmUnlimited == 1);
// As with nftNone, the none member is not ordinal 0, so a fallback to zero yields esmLimited.
static_assert(esmNone == 2);
static_assert(std::size(TEnumTypeInfo<THPEjectorSelectionMode>::Names) == 3);

TEST(EnumStorage, IdentifiersAreTheMemberNames)
{
// The # operator turns the argument into its source spelling, so NAME_IS(psDC) compares
// EnumToString(psDC) with "psDC". Renaming a member changes the expected text at once, and the
// test then fails until the Names table agrees. Such a rename also changes the text that is
// written to storage. EXPECT_EQ lets the remaining names be checked after a mismatch.
#define NAME_IS(Member) EXPECT_EQ(EnumToString(Member), #Member)
  // The list is kept by hand, so a new member needs its own line here. CheckRoundTrip takes its
  // range from the Names table instead and cannot notice a misspelled entry, because it compares
  // the table with itself.
  NAME_IS(psUndefined);
  NAME_IS(psVSD);
  NAME_IS(ps50Hz);
  NAME_IS(ps60Hz);
  NAME_IS(psDC);
  NAME_IS(ciBoth);
  NAME_IS(ciCommercial);
  NAME_IS(ciIndustrial);
  NAME_IS(pdsFinal);
  NAME_IS(pdsPreliminary);
  NAME_IS(ffIncompressible);
  NAME_IS(ffCompressible);
  NAME_IS(ffExpansion);
  NAME_IS(ffTwoPhaseHomogeneous);
  NAME_IS(ffTwoPhaseWet);
  NAME_IS(vsOpen);
  NAME_IS(vsPartlyopen);
  NAME_IS(vsUnstable);
  NAME_IS(vsClosed);
  NAME_IS(dtBub);
  NAME_IS(dtDew);
  NAME_IS(dtTwophase);
  NAME_IS(sbDefault);
  NAME_IS(sbKV100Value);
  NAME_IS(sbPressureDrop);
  NAME_IS(sbInletSize);
  NAME_IS(sbCapPct);
  NAME_IS(svioInlet);
  NAME_IS(svioOutlet);
  NAME_IS(pt1);
  NAME_IS(pt2);
  NAME_IS(pt2s);
  NAME_IS(pt3s);
  NAME_IS(pt3a);
  NAME_IS(pt3);
  NAME_IS(pt3e);
  NAME_IS(pt4);
  NAME_IS(pt4s);
  NAME_IS(pt1s);
  NAME_IS(pt1a);
  NAME_IS(pt5);
  NAME_IS(pt5s);
  NAME_IS(pt6);
  NAME_IS(pt6s);
  // The comparison is case-sensitive, so the text has to be "Pt7" and not "pt7", although loading
  // accepts either.
  NAME_IS(Pt7);
  NAME_IS(Pt8);
  NAME_IS(ecoUpstream);
  NAME_IS(ecoDownstream);
  NAME_IS(edcNone);
  NAME_IS(edc2016);
  NAME_IS(edc2018);
  NAME_IS(edaLow);
  NAME_IS(edaMed);
  NAME_IS(rctLow);
  NAME_IS(rctHigh);
  NAME_IS(ecSH10);
  NAME_IS(ecRGT20);
  NAME_IS(caRefrigerationMT);
  NAME_IS(caRefrigerationLT);
  NAME_IS(caHeating);
  NAME_IS(caAirConditioning);
  NAME_IS(caRefrigerationHT);
  NAME_IS(caCondUnitMT);
  NAME_IS(caCondUnitLT);
  NAME_IS(caCondUnitUniversal);
  NAME_IS(caCondUnitHT);
  NAME_IS(ctRecip);
  NAME_IS(ctScroll);
  NAME_IS(ccFixedSpeed);
  NAME_IS(ccVariableSpeed);
  NAME_IS(ccSelectableSpeed);
  NAME_IS(ccVariableSpeed50HzOnly);
  NAME_IS(ccVariableSpeed60HzOnly);
  NAME_IS(ccrOnOff);
  NAME_IS(ccrMatch);
  NAME_IS(ccrMax);
  NAME_IS(ccrStep);
  NAME_IS(ccUnknown);
  NAME_IS(ccSingle);
  NAME_IS(ccTandem);
  NAME_IS(ccTrio);
  NAME_IS(ccQuadro);
  NAME_IS(ccHybrid);
  NAME_IS(awefUnknown);
  NAME_IS(awefIndoor);
  NAME_IS(awefOutdoor);
  NAME_IS(stNone);
  NAME_IS(stDry);
  NAME_IS(stPump);
  NAME_IS(stPumpDefrost);
  NAME_IS(stGravity);
  NAME_IS(stGravityDefrost);
  NAME_IS(stTranscritical);
  NAME_IS(ltNone);
  NAME_IS(ltDischargeLine);
  NAME_IS(ltIntSinglePhaseLiquidLine);
  NAME_IS(ltLiquidLine);
  NAME_IS(ltIntTwoPhaseLine);
  NAME_IS(ltLiquidFeedLine);
  NAME_IS(ltWetReturnLine);
  NAME_IS(ltSuctionLine);
  NAME_IS(ltIntHotgasBypassInLine);
  NAME_IS(ltHotgasBypassLine);
  NAME_IS(ltIntHotgasBypassOutLine);
  NAME_IS(ltTCDischargeLine);
  NAME_IS(ltTCGascoolerOutLine);
  NAME_IS(ltTCIntHPValveInLine);
  NAME_IS(ltTCReceiverInLine);
  NAME_IS(ltTCIntHPValveOutLine);
  NAME_IS(ltTCIntBPValveInLine);
  NAME_IS(ltTCBypassLine);
  NAME_IS(ltTCIntBPValveOutLine);
  NAME_IS(ltTCCommonLiquidLine);
  NAME_IS(ltTCLiquidLineMT);
  NAME_IS(ltTCIntTwoPhaseLineMT);
  NAME_IS(ltTCSuctionLineMT);
  NAME_IS(ltTCSuctionIHXInLine);
  NAME_IS(ltTCIntLiquidIHXInLineLT);
  NAME_IS(ltTCIntLiquidIHXOutLineLT);
  NAME_IS(ltTCLiquidLineLT);
  NAME_IS(ltTCIntTwoPhaseLineLT);
  NAME_IS(ltTCEvaporatorOutLineLT);
  NAME_IS(ltTCSuctionLineLT);
  NAME_IS(ltTCDischargeLineLT);
  NAME_IS(ltTCIntEvapTotalLine);
  NAME_IS(ltCommonHGDefrostIntInLine);
  NAME_IS(ltCommonHGDefrostLine);
  NAME_IS(ltCommonHGDefrostIntOutLine);
  NAME_IS(ltHGDefrostLine);
  NAME_IS(ltHGDefIntDrainInLine);
  NAME_IS(ltHGDefrostDrainLine);
  NAME_IS(ltHGDefIntDrainOutLine);
  NAME_IS(ltEconomizerLine);
  NAME_IS(tcrDew);
  NAME_IS(tcrMid);
  NAME_IS(tcrBub);
  NAME_IS(citQe);
  NAME_IS(citQc);
  NAME_IS(citMdotLine);
  NAME_IS(scDefault);
  NAME_IS(scSize);
  NAME_IS(scVelocity);
  NAME_IS(scPressureDrop);
  NAME_IS(scCapacity);
  NAME_IS(scSatTempDrop);
  NAME_IS(rcbMassFlow);
  NAME_IS(rcbExternalHeatSource);
  NAME_IS(rcbCompressor);
  NAME_IS(rcbInternalHeatSource);
  NAME_IS(skCylinder);
  NAME_IS(skBox);
  NAME_IS(skArea);
  NAME_IS(ckVolumeFlow);
  NAME_IS(ckSize);
  NAME_IS(nftEN60534);
  NAME_IS(nftIsentropic);
  NAME_IS(nftIsothermal);
  NAME_IS(nftNorvelt);
  NAME_IS(nftNone);
  NAME_IS(ba45deg);
  NAME_IS(ba90deg);
  NAME_IS(stControlValve);
  NAME_IS(stSolenoidValve);
  NAME_IS(stCheckValve);
  NAME_IS(stStopValve);
  NAME_IS(stMultifunction);
  NAME_IS(stWaterValve);
  NAME_IS(stSafetyValve);
  NAME_IS(stExpansionElectronic);
  NAME_IS(stExpansionThermostatic);
  NAME_IS(stExpansionManual);
  NAME_IS(stExpansionFloat);
  NAME_IS(stFilterStrainer);
  NAME_IS(stFilterDrier);
  NAME_IS(stBurnOutFilter);
  NAME_IS(stSightGlass);
  NAME_IS(stPiping);
  NAME_IS(stInternalHX);
  NAME_IS(stDistributer);
  NAME_IS(stTCHighPressure);
  NAME_IS(stTCGasBypass);
  NAME_IS(stCstInletPressure);
  NAME_IS(stCstOutletPressure);
  NAME_IS(stCstDiffPressure);
  NAME_IS(stConstantDP);
  NAME_IS(stEjector);
  NAME_IS(stMiscComponents);
  NAME_IS(stBlindCover);
  NAME_IS(stWeldingModule);
  NAME_IS(stManualOpening);
  NAME_IS(stVOQHouse);
  NAME_IS(stFixedCover);
  NAME_IS(mcControlValve);
  NAME_IS(mcSolenoidValve);
  NAME_IS(mcCheckValve);
  NAME_IS(mcStopValve);
  NAME_IS(mcExpansionElectronic);
  NAME_IS(mcExpansionManual);
  NAME_IS(mcExpansionFloat);
  NAME_IS(mcFilterStrainer);
  NAME_IS(mcBlindCover);
  NAME_IS(mcWeldingModule);
  NAME_IS(mcManualOpening);
  NAME_IS(mcFixedCover);
  NAME_IS(cpcInlet);
  NAME_IS(cpcOutlet);
  NAME_IS(cpcDifference);
  NAME_IS(ctUndefined);
  NAME_IS(ctDirect);
  NAME_IS(ctExternal);
  NAME_IS(ctInternal);
  NAME_IS(cmUndefined);
  NAME_IS(cmWeld);
  NAME_IS(cmSolder);
  NAME_IS(cmFlare);
  NAME_IS(cmThread);
  NAME_IS(cmFlange);
  NAME_IS(svBooster);
  NAME_IS(svHPEjector);
  NAME_IS(svLPEjector);
  NAME_IS(svLEEjector);
  NAME_IS(svCombined);
  NAME_IS(cvsNone);
  NAME_IS(cvsFixedSatTempDrop);
  NAME_IS(cvsFixedPressureDrop);
  NAME_IS(cvsFixedOpening);
  NAME_IS(cvsFixedTurns);
  NAME_IS(cvsFixedOffset);
  NAME_IS(csEN13136);
  NAME_IS(csISO5149);
  NAME_IS(csASHRAE15);
  NAME_IS(esmLimited);
  NAME_IS(esmUnlimited);
  NAME_IS(esmNone);
#undef NAME_IS
}

using TAllEnumerations =
  std::tuple<TPowerSupply, TCommercialIndustrial, TPerformanceDataStatus, TFluidFlow, TValveState, TDTBase, TSortBy,
             TSVInletOutlet, TEconomizerStatePoints, TEconomizerConfiguration, TEcoDesignCompliance,
             TApplication_EcoDesign, TRatedCapacityType_EcoDesign, TEcodesignCondition, TCompApplication,
             TCondApplication, TCompressorType, TCapacityControl, TCapacityControlResult, TCompressorConfiguration,
             TAWEFApplication, TSystemType, TLineType, TSaturatedTemperatureReference, TCapacityInputType,
             TSelectionCriteria, TReleaseCalcBase, TSVSurfaceKind, TSVCompressorKind, TNetExpansionFactorType,
             TBendAngle, TACComponentSelectionType, TVOQModuleCategory, TConstantPressureControl, TConnectionType,
             TConnectionMethod, TTCSystemVariant, TControlValveSelectionType, TCalculationStandard,
             THPEjectorSelectionMode>;

// Saves every member of E, checks the stored text and loads it back, also from an upper-case text.
template <class E>
void CheckRoundTrip()
{
  // The count comes from the Names table, because the language offers no way to ask an enumeration
  // for its size. Casting 0 to Count - 1 reaches every member only because the ordinals start at
  // zero and have no gaps.
  const int Count = static_cast<int>(std::size(TEnumTypeInfo<E>::Names));
  TDataStorage Storage(false, "");
  for (int I = 0; I < Count; ++I) {
    const E Member = static_cast<E>(I);
    // Each member gets an item of its own, from "Field0" upwards, so that all of them are still in
    // the storage when it is written to the stream below.
    const std::string Ident = "Field" + std::to_string(I);
    SaveEnumToStorage(Member, Storage, "Enums", Ident);
    // The "?" default is not a valid identifier, so a missing item cannot be mistaken for a member
    // name.
    EXPECT_EQ(Storage.ReadString("Enums", Ident + "_str", "?"), TEnumTypeInfo<E>::Names[I]);
    // No integer item may appear beside the text. If there were one, the load below could succeed
    // through it and hide a broken text lookup.
    EXPECT_FALSE(Storage.ValueExists("Enums", Ident));
    // The default must differ from the member, or a load that fell back to it would look like a
    // success. With five members, member 0 gets default 4 and members 1 to 4 get default 0.
    const E Default = static_cast<E>(I == 0 ? Count - 1 : 0);
    E Loaded = Default;
    LoadEnumFromStorage(Loaded, Storage, "Enums", Ident, Default);
    EXPECT_EQ(Loaded, Member) << TEnumTypeInfo<E>::Names[I];
    // The upper-case text of stPump is "STPUMP", and it must still find the member. The lookup has
    // to ignore case for every name, not just for the one tried in the fallback test.
    EXPECT_EQ(EnumFromString<E>(UpperCase(EnumToString(Member))), Member);
  }
  // Through the file format as well.
  std::vector<std::uint8_t> Bytes;
  // The stream is taken before the "Bad" items are added, so it holds just the valid fields.
  Storage.SaveToStream(Bytes);
  TDataStorage Reloaded(false, "");
  // A failed ASSERT returns from this function only, so the other enumerations are still checked.
  // The macro needs a function that returns void, as this one does.
  ASSERT_TRUE(Reloaded.LoadFromStream(Bytes));
  for (int I = 0; I < Count; ++I) {
    E Loaded = static_cast<E>(0);
    LoadEnumFromStorage(Loaded, Reloaded, "Enums", "Field" + std::to_string(I), static_cast<E>(0));
    EXPECT_EQ(static_cast<int>(Loaded), I);
  }
  // An unknown name, an empty text, an ordinal outside the members: the default.
  const E Last = static_cast<E>(Count - 1);
  // Loaded starts at the first member and the default is the last one, so the checks below pass
  // only if the default is really assigned.
  E Loaded = static_cast<E>(0);
  // The suffix is written by hand here, since the load is asked for "Name" and looks for
  // "Name_str" by itself.
  Storage.WriteString("Bad", "Name_str", "NoSuchMember");
  LoadEnumFromStorage(Loaded, Storage, "Bad", "Name", Last);
  EXPECT_EQ(Loaded, Last);
  // Count is the first ordinal past the end. For TPowerSupply this stores 5, while psDC at 4 is
  // the highest valid value.
  Storage.WriteInteger("Bad", "High", Count);
  // The assignment yields Loaded itself, so it is reset and passed by reference in one expression.
  // Without the reset it would still hold Last from the check before, and a load that left it
  // untouched would pass.
  LoadEnumFromStorage(Loaded = static_cast<E>(0), Storage, "Bad", "High", Last);
  EXPECT_EQ(Loaded, Last);
  // The lower bound needs a check of its own, because -1 is below Count and would slip past a test
  // of the upper bound alone.
  Storage.WriteInteger("Bad", "Negative", -1);
  LoadEnumFromStorage(Loaded = static_cast<E>(0), Storage, "Bad", "Negative", Last);
  EXPECT_EQ(Loaded, Last);
  // Without an explicit default, an unknown name gives ordinal 0, whatever that member means in
  // the enumeration. The two-argument form lets the caller choose.
  EXPECT_EQ(EnumFromString<E>("NoSuchMember"), static_cast<E>(0));
  EXPECT_EQ(EnumFromString<E>("NoSuchMember", Last), Last);
  // An ordinal past the end has no table entry, so the result must be empty text and not a read
  // beyond the array.
  EXPECT_EQ(EnumToString(static_cast<E>(Count)), "");
}

TEST(EnumStorage, EveryEnumerationRoundTripsByName)
{
  // The tuple values serve only to carry their types. Tag is taken by value, so decltype(Tag) is
  // the plain enumeration type, and the comma fold calls CheckRoundTrip for each one from left to
  // right.
  std::apply([](auto... Tag) { (CheckRoundTrip<decltype(Tag)>(), ...); }, TAllEnumerations{});
  // Guards the type list against a dropped entry, which would otherwise just skip that enumeration
  // in silence. Adding a type means raising this number.
  EXPECT_EQ(std::tuple_size_v<TAllEnumerations>, 40u);
}

TEST(EnumStorage, SavingWritesOnlyTheTextItem)
{
  TDataStorage Storage(false, "");
  SaveEnumToStorage(stPump, Storage, "S", "SystemType");
  TStringList Keys;
  Storage.ReadSection("S", Keys);
  // This has to be an ASSERT, because the next line indexes the list and must not run when it is
  // empty.
  ASSERT_EQ(Keys.Count(), 1);
  EXPECT_EQ(Keys[0], "SystemType_str");
  EXPECT_EQ(Storage.ReadString("S", "SystemType_str", ""), "stPump");
}

TEST(EnumStorage, LoadingFallsBackToTheIntegerThenTheDefault)
{
  TDataStorage Storage(false, "");
  // Value is reused without a reset. Each step expects a result different from the one before, so
  // a load that assigns nothing fails its check.
  TSystemType Value = stNone;

  Storage.WriteString("S", "A_str", "STPUMP");
  LoadEnumFromStorage(Value, Storage, "S", "A", stDry);
  EXPECT_EQ(Value, stPump);

  // There is no "B_str" item yet, so the integer decides, and ordinal 4 is stGravity. The item
  // stays in the storage and is used again below.
  Storage.WriteInteger("S", "B", 4);
  LoadEnumFromStorage(Value, Storage, "S", "B", stDry);
  EXPECT_EQ(Value, stGravity);

  LoadEnumFromStorage(Value, Storage, "S", "C", stTranscritical);
  EXPECT_EQ(Value, stTranscritical);
  // A section that does not exist is treated like a missing item, and the default is assigned.
  LoadEnumFromStorage(Value, Storage, "Missing", "C", stDry);
  EXPECT_EQ(Value, stDry);

  // An empty text item counts as missing: the integer item decides.
  Storage.WriteString("S", "D_str", "");
  // Ordinal 5 is stGravityDefrost. Had the empty text been looked up as a name, it would have been
  // unknown and the result would have been stDry.
  Storage.WriteInteger("S", "D", 5);
  LoadEnumFromStorage(Value, Storage, "S", "D", stDry);
  EXPECT_EQ(Value, stGravityDefrost);

  // The text item wins over the integer item.
  Storage.WriteString("S", "B_str", "stTranscritical");
  // Item B still holds the integer 4 from above, so a result of stGravity would mean that the
  // integer was read first.
  LoadEnumFromStorage(Value, Storage, "S", "B", stDry);
  EXPECT_EQ(Value, stTranscritical);

  // Unknown text with a valid integer beside it: the text is there, so the default.
  Storage.WriteString("S", "B_str", "stSomething");
  LoadEnumFromStorage(Value, Storage, "S", "B", stDry);
  EXPECT_EQ(Value, stDry);

  // The highest ordinal is stTranscritical at 6, so 7 is one too many and the default applies.
  Storage.WriteInteger("S", "E", 7);
  LoadEnumFromStorage(Value, Storage, "S", "E", stPumpDefrost);
  EXPECT_EQ(Value, stPumpDefrost);
}

TEST(EnumStorage, AddEnumToDebug)
{
  TDebugStrings Debug;
  AddEnumToDebug(tcrMid, Debug, "Reference");
  AddEnumToDebug(svLEEjector, Debug, "Variant");
  // Both entries are indexed below, so the test must stop here if the count is wrong.
  ASSERT_EQ(Debug.Count(), 2);
  // The line format is eight spaces, the given name, " = " and the member name.
  EXPECT_EQ(Debug[0], "        Reference = tcrMid");
  EXPECT_EQ(Debug[1], "        Variant = svLEEjector");
}

TEST(EnumStorage, SelectionTypeNameDiffersFromItsIdentifierText)
{
  EXPECT_EQ(EnumToString(stEjector), "stEjector");
  // This member has two texts. Storage uses the one from EnumToString, and SelectionTypeToIdent
  // returns a different one, so the two functions cannot stand in for each other.
  EXPECT_EQ(SelectionTypeToIdent(stEjector), "stTCEjector");
  EXPECT_EQ(EnumFromString<TACComponentSelectionType>("stEjector"), stEjector);
  // The other text is not a stored name, so the lookup falls back. stFixedCover is passed as the
  // default to make the fallback distinct from both stEjector and ordinal 0, which is
  // stControlValve.
  EXPECT_EQ(EnumFromString<TACComponentSelectionType>("stTCEjector", stFixedCover), stFixedCover);
}

TEST(EnumStorage, FunctionCodeIsAPlainInteger)
{
  TDataStorage Storage(false, "");
  TACComponentFunction Code = 2101;
  // The same function name handles this type differently: the number goes under the plain item
  // name, with no "_str" item beside it.
  SaveEnumToStorage(Code, Storage, "S", "Func");
  EXPECT_EQ(Storage.ReadInteger("S", "Func", 0), 2101);
  EXPECT_FALSE(Storage.ValueExists("S", "Func_str"));
  TACComponentFunction Loaded = 0;
  // The default 100 differs from both the saved code and the initial 0, so the result shows that
  // the stored number was read.
  LoadEnumFromStorage(Loaded, Storage, "S", "Func", 100);
  EXPECT_EQ(Loaded, 2101);
  LoadEnumFromStorage(Loaded, Storage, "S", "Missing", 100);
  EXPECT_EQ(Loaded, 100);
  // The stored value is 69836, and the load keeps only its low 16 bits: 69836 - 65536 = 4300.
  // Unlike an enumeration ordinal, an oversized code is cut down and not replaced by the default,
  // which would be 0 here.
  Storage.WriteInteger("S", "Wide", 65536 + 4300);
  LoadEnumFromStorage(Loaded, Storage, "S", "Wide", 0);
  EXPECT_EQ(Loaded, 4300);
}

}  // namespace

}  // namespace trellisor
