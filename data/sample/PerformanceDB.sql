-- Sample valve and line-component catalogue ("PerformanceDB.db3").
--
-- Fictional Norvelt products for every valve and line-component function the hierarchy shows, with
-- a few that it must leave out: "Solo 4" is discontinued and "Solo 10 K" is open to access levels 1
-- and 2 only (info code "levels - customers - regions - countries - status - design - sales
-- countries"), while "Solo 22" is open to levels 0 and 2. Products whose function has no place of its
-- own in the hierarchy (hot-gas bypass, constant pressure, distributors, pipes and fittings,
-- connectors, safety valves and their loss elements) are in the catalogue all the same.
--
-- Units as the catalogue stores them: pressures and pressure differences in bar (MaxP is a gauge
-- pressure), temperatures in degC, nominal sizes and inner diameters in mm (NS_inch in inches), Kv in
-- m3/h, areas in mm2. A NULL MaxP or MaxT means no upper limit, a NULL MinT no lower limit, any other
-- NULL reads as 0 or the empty text. Connection codes are "(code:schedule:size)" per connection, for
-- example "(3001::10)" a DIN-EN solder end of 10 mm, "(2001::25)" a DIN-EN weld end DN 25.
--
-- The first part is the creation script of the catalogue's 32 tables for the refrigerants of the
-- Refrigerants table (one ProductLineRefrig column each, in the same order) and four ejector
-- motive-envelope points; the rows follow it.

/***********************/
/*                     */
/* SQLScriptTables.SQL */
/*                     */
/***********************/

/* Disable Foreign Keys */
pragma foreign_keys = off;
/* Begin Transaction */
begin transaction;

/* Database [PerformanceDB] */
pragma auto_vacuum=0;
pragma encoding='UTF-8';

/* Drop table [main].[NorveltLanguages] */
drop table if exists [main].[NorveltLanguages];

/* Table structure [main].[NorveltLanguages] */
CREATE TABLE [main].[NorveltLanguages] (
  [LanguageCode] TEXT);

/* Drop table [main].[Default_DTSat_EU] */
drop table if exists [main].[Default_DTSat_EU];

/* Table structure [main].[Default_DTSat_EU] */
CREATE TABLE [main].[Default_DTSat_EU] (
  [FunctionCode] TEXT,
  [FriendlyName] TEXT,
  [Discharge] REAL,
  [Liquid] REAL,
  [Suction] REAL,
  [LiquidFeed] REAL,
  [WetReturn] REAL,
  [HotgasBypass] REAL,
  [TCDischarge] REAL,
  [TCGascooler] REAL,
  [TCBypass] REAL,
  [TCCommonLiquid] REAL,
  [TCLiquidMT] REAL,
  [TCSuctionMT] REAL,
  [TCLiquidLT] REAL,
  [TCSuctionLT] REAL,
  [TCDischargeLT] REAL,
  [CommonHotGasDefrost] REAL,
  [HotGasDefrost] REAL,
  [HotGasDefrostDrain] REAL,
  [LiquidExpValveOut] REAL,
  [HGDefDrainValveOut] REAL,
  [Economizer] REAL);

/* Drop table [main].[Default_DTSat_US] */
drop table if exists [main].[Default_DTSat_US];

/* Table structure [main].[Default_DTSat_US] */
CREATE TABLE [main].[Default_DTSat_US] (
  [FunctionCode] TEXT,
  [FriendlyName] TEXT,
  [Discharge] REAL,
  [Liquid] REAL,
  [Suction] REAL,
  [LiquidFeed] REAL,
  [WetReturn] REAL,
  [HotgasBypass] REAL,
  [TCDischarge] REAL,
  [TCGascooler] REAL,
  [TCBypass] REAL,
  [TCCommonLiquid] REAL,
  [TCLiquidMT] REAL,
  [TCSuctionMT] REAL,
  [TCLiquidLT] REAL,
  [TCSuctionLT] REAL,
  [TCDischargeLT] REAL,
  [CommonHotGasDefrost] REAL,
  [HotGasDefrost] REAL,
  [HotGasDefrostDrain] REAL,
  [LiquidExpValveOut] REAL,
  [HGDefDrainValveOut] REAL,
  [Economizer] REAL);

/* Drop table [main].[Default_velocities_EU] */
drop table if exists [main].[Default_velocities_EU];

/* Table structure [main].[Default_velocities_EU] */
CREATE TABLE [main].[Default_velocities_EU] (
  [FunctionCode] TEXT,
  [FriendlyName] TEXT,
  [Discharge] REAL,
  [Liquid] REAL,
  [Suction] REAL,
  [LiquidFeed] REAL,
  [WetReturn] REAL,
  [HotgasBypass] REAL,
  [TCDischarge] REAL,
  [TCGascooler] REAL,
  [TCBypass] REAL,
  [TCCommonLiquid] REAL,
  [TCLiquidMT] REAL,
  [TCSuctionMT] REAL,
  [TCLiquidLT] REAL,
  [TCSuctionLT] REAL,
  [TCDischargeLT] REAL,
  [CommonHotGasDefrost] REAL,
  [HotGasDefrost] REAL,
  [HotGasDefrostDrain] REAL,
  [LiquidExpValveOut] REAL,
  [HGDefDrainValveOut] REAL,
  [Economizer] REAL);

/* Drop table [main].[Default_velocities_US] */
drop table if exists [main].[Default_velocities_US];

/* Table structure [main].[Default_velocities_US] */
CREATE TABLE [main].[Default_velocities_US] (
  [FunctionCode] TEXT,
  [FriendlyName] TEXT,
  [Discharge] REAL,
  [Liquid] REAL,
  [Suction] REAL,
  [LiquidFeed] REAL,
  [WetReturn] REAL,
  [HotgasBypass] REAL,
  [TCDischarge] REAL,
  [TCGascooler] REAL,
  [TCBypass] REAL,
  [TCCommonLiquid] REAL,
  [TCLiquidMT] REAL,
  [TCSuctionMT] REAL,
  [TCLiquidLT] REAL,
  [TCSuctionLT] REAL,
  [TCDischargeLT] REAL,
  [CommonHotGasDefrost] REAL,
  [HotGasDefrost] REAL,
  [HotGasDefrostDrain] REAL,
  [LiquidExpValveOut] REAL,
  [HGDefDrainValveOut] REAL,
  [Economizer] REAL);

/* Drop table [main].[VOQApplicationCodes] */
drop table if exists [main].[VOQApplicationCodes];

/* Table structure [main].[VOQApplicationCodes] */
CREATE TABLE [main].[VOQApplicationCodes] (
  [ApplicationCode] TEXT,
  [ApplicationNumber] INTEGER,
  [NumModules] INTEGER,
  [Discharge] INTEGER,
  [Liquid] INTEGER,
  [Suction] INTEGER,
  [LiquidFeed] INTEGER,
  [WetReturn] INTEGER,
  [CommonHotGasDefrost] INTEGER,
  [HotGasDefrost] INTEGER,
  [HotGasDefrostDrain] INTEGER);

/* Drop table [main].[VOQHouses] */
drop table if exists [main].[VOQHouses];

/* Table structure [main].[VOQHouses] */
CREATE TABLE [main].[VOQHouses] (
  [HouseName] TEXT,
  [NumPorts] INTEGER,
  [FixedPorts] INTEGER,
  [M1Fixed] TEXT,
  [M2Fixed] TEXT,
  [M3Fixed] TEXT,
  [M4Fixed] TEXT,
  [M5Fixed] TEXT,
  [M6Fixed] TEXT);

/* Drop table [main].[VOQModules] */
drop table if exists [main].[VOQModules];

/* Table structure [main].[VOQModules] */
CREATE TABLE [main].[VOQModules] (
  [ProductID] TEXT,
  [ProductFamily] TEXT,
  [ModuleCode] TEXT,
  [DiagramTop] TEXT,
  [DiagramBottom] TEXT,
  [M1] INTEGER,
  [M2] INTEGER,
  [M3] INTEGER,
  [M4] INTEGER,
  [M5] INTEGER,
  [M6] INTEGER,
  [Housing] TEXT,
  [TypeStringModifier] TEXT,
  [CodeNumber] TEXT);

/* Drop table [main].[VOQPredefined] */
drop table if exists [main].[VOQPredefined];

/* Table structure [main].[VOQPredefined] */
CREATE TABLE [main].[VOQPredefined] (
  [CodeNumber] TEXT,
  [TypeCode] TEXT,
  [TypeString] TEXT);

/* Drop table [main].[VOQQuickSelect] */
drop table if exists [main].[VOQQuickSelect];

/* Table structure [main].[VOQQuickSelect] */
CREATE TABLE [main].[VOQQuickSelect] (
  [CodeNumber] TEXT,
  [QuickSelect] TEXT);

/* Drop table [main].[ProductLineRefrig] */
drop table if exists [main].[ProductLineRefrig];

/* Table structure [main].[ProductLineRefrig] */
CREATE TABLE [main].[ProductLineRefrig] (
  [ProductFamily] TEXT,
  [FamilyFunctionCode] TEXT,
  [Commercial] INTEGER,
  [Industrial] INTEGER,
  [HasCodeNumber] INTEGER,
  [BuildInDesign] INTEGER,
  [Discharge] INTEGER,
  [Liquid] INTEGER,
  [Suction] INTEGER,
  [LiquidFeed] INTEGER,
  [WetReturn] INTEGER,
  [HotgasBypass] INTEGER,
  [TCDischarge] INTEGER,
  [TCGascooler] INTEGER,
  [TCBypass] INTEGER,
  [TCCommonLiquid] INTEGER,
  [TCLiquidMT] INTEGER,
  [TCSuctionMT] INTEGER,
  [TCLiquidLT] INTEGER,
  [TCSuctionLT] INTEGER,
  [TCDischargeLT] INTEGER,
  [CommonHotGasDefrost] INTEGER,
  [HotGasDefrost] INTEGER,
  [HotGasDefrostDrain] INTEGER,
  [LiquidExpValveOut] INTEGER,
  [HGDefDrainValveOut] INTEGER,
  [Economizer] INTEGER,
  [R134a] INTEGER,
  [R290] INTEGER,
  [R32] INTEGER,
  [R404A] INTEGER,
  [R407C] INTEGER,
  [R410A] INTEGER,
  [R448A] INTEGER,
  [R507A] INTEGER,
  [R513A] INTEGER,
  [R717] INTEGER,
  [R744] INTEGER,
  [R1234ze(E)] INTEGER);

/* Drop table [main].[Refrigerants] */
drop table if exists [main].[Refrigerants];

/* Table structure [main].[Refrigerants] */
CREATE TABLE [main].[Refrigerants] (
  [Refrigerant] TEXT,
  [PopularName] TEXT,
  [Flammable] TEXT,
  [Type] TEXT,
  [SafetyClass] TEXT,
  [k1_drying] REAL,
  [k2_drying] REAL,
  [Max_ppm_Water_1] REAL,
  [Temperature_1] REAL,
  [Max_ppm_Water_2] REAL,
  [Temperature_2] REAL,
  [Initial_ppm_ARI] REAL,
  [Final_ppm_ARI] REAL,
  [Adsorbed_ppm_ARI] REAL,
  [GWP] REAL,
  [Composition] TEXT);

/* Drop table [main].[RefrigExceptions] */
drop table if exists [main].[RefrigExceptions];

/* Table structure [main].[RefrigExceptions] */
CREATE TABLE [main].[RefrigExceptions] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [RefrigsNotAllowed] TEXT);

/* Drop table [main].[Selection_criteria] */
drop table if exists [main].[Selection_criteria];

/* Table structure [main].[Selection_criteria] */
CREATE TABLE [main].[Selection_criteria] (
  [FunctionCode] TEXT,
  [FriendlyName] TEXT,
  [Discharge] TEXT,
  [Liquid] TEXT,
  [Suction] TEXT,
  [LiquidFeed] TEXT,
  [WetReturn] TEXT,
  [HotgasBypass] TEXT,
  [TCDischarge] TEXT,
  [TCGascooler] TEXT,
  [TCBypass] TEXT,
  [TCCommonLiquid] TEXT,
  [TCLiquidMT] TEXT,
  [TCSuctionMT] TEXT,
  [TCLiquidLT] TEXT,
  [TCSuctionLT] TEXT,
  [TCDischargeLT] TEXT,
  [CommonHotGasDefrost] TEXT,
  [HotGasDefrost] TEXT,
  [HotGasDefrostDrain] TEXT,
  [LiquidExpValveOut] TEXT,
  [HGDefDrainValveOut] TEXT,
  [Economizer] TEXT);

/* Drop table [main].[SVApplications] */
drop table if exists [main].[SVApplications];

/* Table structure [main].[SVApplications] */
CREATE TABLE [main].[SVApplications] (
  [ProductID] TEXT,
  [Application] INTEGER);

/* Drop table [main].[SVConnectionDiagrams] */
drop table if exists [main].[SVConnectionDiagrams];

/* Table structure [main].[SVConnectionDiagrams] */
CREATE TABLE [main].[SVConnectionDiagrams] (
  [ProductID] TEXT,
  [Diagram] INTEGER);

/* Drop table [main].[TableSafetyValve] */
drop table if exists [main].[TableSafetyValve];

/* Table structure [main].[TableSafetyValve] */
CREATE TABLE [main].[TableSafetyValve] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm_1] REAL,
  [NS_inch_1] REAL,
  [ID_1] REAL,
  [NS_mm_2] REAL,
  [NS_inch_2] REAL,
  [ID_2] REAL,
  [MaxOpeningDP] REAL,
  [MaxP] REAL,
  [MaxT] REAL,
  [MinT] REAL,
  [DPSetMin] REAL,
  [DPSetMax] REAL,
  [A0] REAL,
  [A1] REAL,
  [A2] REAL,
  [A3] REAL,
  [A4] REAL,
  [A5] REAL,
  [AH] REAL,
  [CDH] REAL,
  [PBackIndependent] INTEGER,
  [Kv100] REAL,
  [SafetyValve] TEXT,
  [ChangeoverValve] TEXT,
  [LossCoeff] REAL,
  [FrictionCoeff] REAL);

/* Drop table [main].[TableDistributor] */
drop table if exists [main].[TableDistributor];

/* Table structure [main].[TableDistributor] */
CREATE TABLE [main].[TableDistributor] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm_1] REAL,
  [NS_inch_1] REAL,
  [ID_1] REAL,
  [NS_mm_2] REAL,
  [NS_inch_2] REAL,
  [ID_2] REAL,
  [DP] REAL);

/* Drop table [main].[TableYUZ] */
drop table if exists [main].[TableYUZ];

/* Table structure [main].[TableYUZ] */
CREATE TABLE [main].[TableYUZ] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm_1] REAL,
  [NS_inch_1] REAL,
  [ID_1] REAL,
  [NS_mm_2] REAL,
  [NS_inch_2] REAL,
  [ID_2] REAL,
  [MaxOpeningDP] REAL,
  [MaxP] REAL,
  [MaxT] REAL,
  [MinT] REAL,
  [LPR_fac] REAL,
  [DPR_fac] REAL,
  [KvMin] REAL,
  [Kv100] REAL,
  [Hmin] REAL,
  [Equation] INTEGER,
  [A0] REAL,
  [A1] REAL,
  [A2] REAL,
  [A3] REAL,
  [A4] REAL,
  [A5] REAL,
  [A6] REAL,
  [A7] REAL,
  [A8] REAL,
  [A9] REAL,
  [A10] REAL,
  [A11] REAL,
  [A12] REAL,
  [A13] REAL,
  [A14] REAL,
  [A15] REAL,
  [A16] REAL,
  [A17] REAL,
  [A18] REAL,
  [A19] REAL,
  [A20] REAL);

/* Drop table [main].[TableFilters] */
drop table if exists [main].[TableFilters];

/* Table structure [main].[TableFilters] */
CREATE TABLE [main].[TableFilters] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm] REAL,
  [NS_inch] REAL,
  [ID] REAL,
  [MaxP] REAL,
  [MaxT] REAL,
  [MinT] REAL,
  [KvMin] REAL,
  [Kv100] REAL,
  [DP0] REAL,
  [DPMin] REAL,
  [DP100] REAL,
  [Mesh] REAL,
  [k1] REAL,
  [k2] REAL,
  [A0] REAL,
  [A1] REAL,
  [A2] REAL,
  [A3] REAL,
  [A4] REAL,
  [A5] REAL,
  [DPDefault] REAL,
  [CoreWeight] REAL,
  [DryingFactor] REAL,
  [AcidCapacity] REAL,
  [NetVolume] REAL,
  [NoOfCore] INTEGER,
  [CoreType] TEXT);

/* Drop table [main].[TableVOQ] */
drop table if exists [main].[TableVOQ];

/* Table structure [main].[TableVOQ] */
CREATE TABLE [main].[TableVOQ] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm_1] REAL,
  [NS_inch_1] REAL,
  [ID_1] REAL,
  [NS_mm_2] REAL,
  [NS_inch_2] REAL,
  [ID_2] REAL,
  [MaxOpeningDP] REAL,
  [MaxP] REAL,
  [MaxT] REAL,
  [MinT] REAL,
  [LPR_fac] REAL,
  [DPR_fac] REAL,
  [KvMin] REAL,
  [Kv100] REAL,
  [DP0] REAL,
  [DPMin] REAL,
  [DP100] REAL,
  [A0] REAL,
  [A1] REAL,
  [A2] REAL,
  [A3] REAL,
  [A4] REAL,
  [A5] REAL,
  [DPDefault] REAL,
  [AF] REAL,
  [AH] REAL,
  [AE] REAL,
  [CDF] REAL,
  [CDH] REAL,
  [CDE] REAL,
  [Hmin] REAL,
  [MaxTurn] REAL,
  [InitialTurn] REAL,
  [MinCapPct] REAL,
  [ModuleSize] REAL,
  [Mesh] REAL,
  [PressureControl] INTEGER,
  [A_bleed] REAL,
  [Kv_bleed] REAL,
  [MinRho] REAL);

/* Drop table [main].[TableInternalHX] */
drop table if exists [main].[TableInternalHX];

/* Table structure [main].[TableInternalHX] */
CREATE TABLE [main].[TableInternalHX] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm_1] REAL,
  [NS_inch_1] REAL,
  [ID_1] REAL,
  [NS_mm_2] REAL,
  [NS_inch_2] REAL,
  [ID_2] REAL,
  [Kv_100_gas] REAL,
  [Kv_100_liq] REAL,
  [UA_value] REAL);

/* Drop table [main].[TableEjector] */
drop table if exists [main].[TableEjector];

/* Table structure [main].[TableEjector] */
CREATE TABLE [main].[TableEjector] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm_1] REAL,
  [NS_inch_1] REAL,
  [ID_1] REAL,
  [NS_mm_2] REAL,
  [NS_inch_2] REAL,
  [ID_2] REAL,
  [MaxOpeningDP] REAL,
  [MaxP] REAL,
  [MaxT] REAL,
  [MinT] REAL,
  [Module1] TEXT,
  [Module2] TEXT,
  [Module3] TEXT,
  [Module4] TEXT,
  [Module5] TEXT,
  [Module6] TEXT,
  [CodeNumber] TEXT,
  [env_suc_Pmin] REAL,
  [env_suc_Pmax] REAL,
  [env_suc_xmin] REAL,
  [env_suc_DT_sh] REAL,
  [DP_lift_min] REAL,
  [DP_lift_max] REAL,
  [env_mot_Psat_min] REAL,
  [env_mot_Psat_max] REAL,
  [env_m_P1] REAL,
  [env_m_T1] REAL,
  [env_m_P2] REAL,
  [env_m_T2] REAL,
  [env_m_P3] REAL,
  [env_m_T3] REAL,
  [env_m_P4] REAL,
  [env_m_T4] REAL);

/* Drop table [main].[TablePiping] */
drop table if exists [main].[TablePiping];

/* Table structure [main].[TablePiping] */
CREATE TABLE [main].[TablePiping] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm_1] REAL,
  [NS_inch_1] REAL,
  [ID_1] REAL,
  [OD_1] REAL,
  [NS_mm_2] REAL,
  [NS_inch_2] REAL,
  [ID_2] REAL,
  [OD_2] REAL,
  [Roughness] REAL,
  [Rad] REAL,
  [Angle] REAL,
  [Length] REAL,
  [MaxP] REAL,
  [MaxT] REAL,
  [MinT] REAL);

/* Drop table [main].[TableConnections] */
drop table if exists [main].[TableConnections];

/* Table structure [main].[TableConnections] */
CREATE TABLE [main].[TableConnections] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm] REAL,
  [NS_inch] REAL,
  [ID] REAL,
  [OD] REAL,
  [ConnectionType] TEXT,
  [ConnectionMethod] TEXT,
  [ConnectionFamilyID] TEXT);

/* Drop table [main].[TableSightGlass] */
drop table if exists [main].[TableSightGlass];

/* Table structure [main].[TableSightGlass] */
CREATE TABLE [main].[TableSightGlass] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm] REAL,
  [NS_inch] REAL,
  [ID] REAL,
  [MaxP] REAL,
  [MaxT] REAL,
  [MinT] REAL,
  [Kv100] REAL,
  [DPDefault] REAL);

/* Drop table [main].[TableTXV] */
drop table if exists [main].[TableTXV];

/* Table structure [main].[TableTXV] */
CREATE TABLE [main].[TableTXV] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm_1] REAL,
  [NS_inch_1] REAL,
  [ID_1] REAL,
  [NS_mm_2] REAL,
  [NS_inch_2] REAL,
  [ID_2] REAL,
  [MaxOpeningDP] REAL,
  [MaxP] REAL,
  [MaxT] REAL,
  [MinT] REAL,
  [LPR_fac] REAL,
  [DPR_fac] REAL,
  [SubTypeID] TEXT,
  [Refrigerant] TEXT,
  [OrificeSize] TEXT,
  [Range] TEXT,
  [OrificeType] TEXT,
  [BalancedPort] TEXT,
  [BiflowOption] TEXT,
  [OpeningSuperheat] REAL,
  [NominalSubCooling] REAL,
  [MinCapPct] REAL,
  [Equation] INTEGER,
  [A0] REAL,
  [A1] REAL,
  [A2] REAL,
  [A3] REAL,
  [A4] REAL,
  [A5] REAL,
  [A6] REAL,
  [A7] REAL,
  [A8] REAL,
  [A9] REAL,
  [A10] REAL);

/* Drop table [main].[TableValves] */
drop table if exists [main].[TableValves];

/* Table structure [main].[TableValves] */
CREATE TABLE [main].[TableValves] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [NS_mm_1] REAL,
  [NS_inch_1] REAL,
  [ID_1] REAL,
  [NS_mm_2] REAL,
  [NS_inch_2] REAL,
  [ID_2] REAL,
  [MaxOpeningDP] REAL,
  [MaxP] REAL,
  [MaxT] REAL,
  [MinT] REAL,
  [LPR_fac] REAL,
  [DPR_fac] REAL,
  [KvMin] REAL,
  [Kv100] REAL,
  [DP0] REAL,
  [DPMin] REAL,
  [DP100] REAL,
  [A0] REAL,
  [A1] REAL,
  [A2] REAL,
  [A3] REAL,
  [A4] REAL,
  [A5] REAL,
  [DPDefault] REAL,
  [AF] REAL,
  [AH] REAL,
  [AE] REAL,
  [CDF] REAL,
  [CDH] REAL,
  [CDE] REAL,
  [Hmin] REAL,
  [MaxTurn] REAL,
  [InitialTurn] REAL,
  [MinCapPct] REAL,
  [DefaultOffset] REAL,
  [MinSet] REAL,
  [MaxSet] REAL,
  [PressureControl] INTEGER,
  [AllowPODisc] INTEGER,
  [MinDPDisc] REAL,
  [MinRho] REAL);

/* Drop table [main].[TableWaterValves] */
drop table if exists [main].[TableWaterValves];

/* Table structure [main].[TableWaterValves] */
CREATE TABLE [main].[TableWaterValves] (
  [ProductId] TEXT,
  [ProductFamily] TEXT,
  [FunctionCode] TEXT,
  [ConnectionCode] TEXT,
  [InfoCode] TEXT,
  [MaxT] REAL,
  [MinT] REAL,
  [MWP] REAL,
  [MOPD] REAL,
  [MinSetPoint] REAL,
  [MaxSetPoint] REAL,
  [KvMin] REAL,
  [Kv100] REAL,
  [DPMin] REAL,
  [DP100] REAL,
  [A0] REAL,
  [A1] REAL,
  [A2] REAL,
  [A3] REAL,
  [A4] REAL,
  [A5] REAL);

/* Drop table [main].[TXVRNumber] */
drop table if exists [main].[TXVRNumber];

/* Table structure [main].[TXVRNumber] */
CREATE TABLE [main].[TXVRNumber] (
  [Wanted] TEXT,
  [Standard] TEXT);

/* Drop table [main].[ProductFamilySorting] */
drop table if exists [main].[ProductFamilySorting];

/* Table structure [main].[ProductFamilySorting] */
CREATE TABLE [main].[ProductFamilySorting] (
  [SelectionType] TEXT,
  [FamilyName] TEXT,
  [ComponentFunction] INTEGER,
  [SortOrder] INTEGER);

/* Drop table [main].[ConnectionFamilies] */
drop table if exists [main].[ConnectionFamilies];

/* Table structure [main].[ConnectionFamilies] */
CREATE TABLE [main].[ConnectionFamilies] (
  [FamilyID] INTEGER,
  [FamilyName] TEXT,
  [SortOrder] INTEGER,
  [ConnectionCodes] TEXT);

/* Commit Transaction */
commit transaction;

/* Enable Foreign Keys */
pragma foreign_keys = on;

begin transaction;

-- 1. Languages of the catalogue texts.
insert into NorveltLanguages (LanguageCode) values
  ('en'),
  ('de'),
  ('fr'),
  ('es');

-- 2. Default saturation-temperature drops (K) per main function code and line, European set.
insert into Default_DTSat_EU (FunctionCode, FriendlyName, Discharge, Liquid, Suction, LiquidFeed,
    WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid, TCLiquidMT,
    TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost, HotGasDefrost,
    HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('100', 'Solenoid valve', 0.5, 0.2, 0.5, 0.2, 0.5, 0.5, 0.3, 0.2, 0.3, 0.2, 0.2, 0.5, 0.2, 0.5, 0.3, 0.5, 0.5, 0.2, 0.5, 0.5, 0.5),
  ('200', 'Check valve', 0.5, 0.2, 0.5, 0.2, 0.5, 0.5, 0.3, 0.2, 0.3, 0.2, 0.2, 0.5, 0.2, 0.5, 0.3, 0.5, 0.5, 0.2, 0.5, 0.5, 0.5),
  ('300', 'Control valve', 0.45, 0.18, 0.45, 0.18, 0.45, 0.45, 0.27, 0.18, 0.27, 0.18, 0.18, 0.45, 0.18, 0.45, 0.27, 0.45, 0.45, 0.18, 0.45, 0.45, 0.45),
  ('400', 'Expansion valve', 0.4, 0.16, 0.4, 0.16, 0.4, 0.4, 0.24, 0.16, 0.24, 0.16, 0.16, 0.4, 0.16, 0.4, 0.24, 0.4, 0.4, 0.16, 0.4, 0.4, 0.4),
  ('1000', 'Stop valve', 0.5, 0.2, 0.5, 0.2, 0.5, 0.5, 0.3, 0.2, 0.3, 0.2, 0.2, 0.5, 0.2, 0.5, 0.3, 0.5, 0.5, 0.2, 0.5, 0.5, 0.5),
  ('1100', 'Sight glass', 0.5, 0.2, 0.5, 0.2, 0.5, 0.5, 0.3, 0.2, 0.3, 0.2, 0.2, 0.5, 0.2, 0.5, 0.3, 0.5, 0.5, 0.2, 0.5, 0.5, 0.5),
  ('1200', 'Filter drier', 0.4, 0.16, 0.4, 0.16, 0.4, 0.4, 0.24, 0.16, 0.24, 0.16, 0.16, 0.4, 0.16, 0.4, 0.24, 0.4, 0.4, 0.16, 0.4, 0.4, 0.4),
  ('1400', 'Filter/Strainer', 0.45, 0.18, 0.45, 0.18, 0.45, 0.45, 0.27, 0.18, 0.27, 0.18, 0.18, 0.45, 0.18, 0.45, 0.27, 0.45, 0.45, 0.18, 0.45, 0.45, 0.45);
-- The functions without values of their own take the built-in ones.
insert into Default_DTSat_EU (FunctionCode, FriendlyName, Discharge, Liquid, Suction, LiquidFeed,
    WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid, TCLiquidMT,
    TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost, HotGasDefrost,
    HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('500', 'VOQ', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('600', 'Hotgas bypass', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('700', '4-Way valve', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('800', 'Injection valve', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('900', 'Distributer', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('1300', 'Burn out filter', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2000', 'Steel connector', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2100', 'Steel pipe', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2200', 'Steel fitting', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2500', 'Stainless steel connector', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2600', 'Stainless steel pipe', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2700', 'Stainless steel fitting', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('3000', 'Copper connector', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('3100', 'Copper pipe', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('3200', 'Copper fitting', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('4000', 'Internal HX', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('5000', 'Safety valve', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('5100', 'SVLossElement', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('5200', 'Safety And Changeover', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('6000', 'Water valve', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('1500', 'Transcritical valve', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('1600', 'Constant pressure valves', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02);


-- 3. Default saturation-temperature drops (K) per main function code and line, American set.
insert into Default_DTSat_US (FunctionCode, FriendlyName, Discharge, Liquid, Suction, LiquidFeed,
    WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid, TCLiquidMT,
    TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost, HotGasDefrost,
    HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('100', 'Solenoid valve', 1, 0.5, 1, 0.5, 1, 1, 0.5, 0.5, 0.5, 0.5, 0.5, 1, 0.5, 1, 0.5, 1, 1, 0.5, 1, 1, 1),
  ('200', 'Check valve', 1, 0.5, 1, 0.5, 1, 1, 0.5, 0.5, 0.5, 0.5, 0.5, 1, 0.5, 1, 0.5, 1, 1, 0.5, 1, 1, 1),
  ('300', 'Control valve', 0.9, 0.45, 0.9, 0.45, 0.9, 0.9, 0.45, 0.45, 0.45, 0.45, 0.45, 0.9, 0.45, 0.9, 0.45, 0.9, 0.9, 0.45, 0.9, 0.9, 0.9),
  ('400', 'Expansion valve', 0.8, 0.4, 0.8, 0.4, 0.8, 0.8, 0.4, 0.4, 0.4, 0.4, 0.4, 0.8, 0.4, 0.8, 0.4, 0.8, 0.8, 0.4, 0.8, 0.8, 0.8),
  ('1000', 'Stop valve', 1, 0.5, 1, 0.5, 1, 1, 0.5, 0.5, 0.5, 0.5, 0.5, 1, 0.5, 1, 0.5, 1, 1, 0.5, 1, 1, 1),
  ('1100', 'Sight glass', 1, 0.5, 1, 0.5, 1, 1, 0.5, 0.5, 0.5, 0.5, 0.5, 1, 0.5, 1, 0.5, 1, 1, 0.5, 1, 1, 1),
  ('1200', 'Filter drier', 0.8, 0.4, 0.8, 0.4, 0.8, 0.8, 0.4, 0.4, 0.4, 0.4, 0.4, 0.8, 0.4, 0.8, 0.4, 0.8, 0.8, 0.4, 0.8, 0.8, 0.8),
  ('1400', 'Filter/Strainer', 0.9, 0.45, 0.9, 0.45, 0.9, 0.9, 0.45, 0.45, 0.45, 0.45, 0.45, 0.9, 0.45, 0.9, 0.45, 0.9, 0.9, 0.45, 0.9, 0.9, 0.9);
-- The functions without values of their own take the built-in ones.
insert into Default_DTSat_US (FunctionCode, FriendlyName, Discharge, Liquid, Suction, LiquidFeed,
    WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid, TCLiquidMT,
    TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost, HotGasDefrost,
    HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('500', 'VOQ', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('600', 'Hotgas bypass', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('700', '4-Way valve', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('800', 'Injection valve', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('900', 'Distributer', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('1300', 'Burn out filter', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2000', 'Steel connector', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2100', 'Steel pipe', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2200', 'Steel fitting', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2500', 'Stainless steel connector', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2600', 'Stainless steel pipe', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('2700', 'Stainless steel fitting', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('3000', 'Copper connector', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('3100', 'Copper pipe', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('3200', 'Copper fitting', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('4000', 'Internal HX', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('5000', 'Safety valve', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('5100', 'SVLossElement', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('5200', 'Safety And Changeover', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('6000', 'Water valve', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('1500', 'Transcritical valve', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
  ('1600', 'Constant pressure valves', 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, -1, -1, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02);


-- 4. Default velocities (m/s) per main function code and line, European set.
insert into Default_velocities_EU (FunctionCode, FriendlyName, Discharge, Liquid, Suction,
    LiquidFeed, WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid,
    TCLiquidMT, TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost,
    HotGasDefrost, HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('100', 'Solenoid valve', 12, 0.8, 10, 0.8, 6, 12, 10, 1.5, 8, 1, 1, 8, 1, 8, 10, 12, 12, 1, 6, 6, 8),
  ('200', 'Check valve', 12, 0.8, 10, 0.8, 6, 12, 10, 1.5, 8, 1, 1, 8, 1, 8, 10, 12, 12, 1, 6, 6, 8),
  ('300', 'Control valve', 10.8, 0.72, 9, 0.72, 5.4, 10.8, 9, 1.35, 7.2, 0.9, 0.9, 7.2, 0.9, 7.2, 9, 10.8, 10.8, 0.9, 5.4, 5.4, 7.2),
  ('400', 'Expansion valve', 9.6, 0.64, 8, 0.64, 4.8, 9.6, 8, 1.2, 6.4, 0.8, 0.8, 6.4, 0.8, 6.4, 8, 9.6, 9.6, 0.8, 4.8, 4.8, 6.4),
  ('1000', 'Stop valve', 12, 0.8, 10, 0.8, 6, 12, 10, 1.5, 8, 1, 1, 8, 1, 8, 10, 12, 12, 1, 6, 6, 8),
  ('1100', 'Sight glass', 12, 0.8, 10, 0.8, 6, 12, 10, 1.5, 8, 1, 1, 8, 1, 8, 10, 12, 12, 1, 6, 6, 8),
  ('1200', 'Filter drier', 9.6, 0.64, 8, 0.64, 4.8, 9.6, 8, 1.2, 6.4, 0.8, 0.8, 6.4, 0.8, 6.4, 8, 9.6, 9.6, 0.8, 4.8, 4.8, 6.4),
  ('1400', 'Filter/Strainer', 10.8, 0.72, 9, 0.72, 5.4, 10.8, 9, 1.35, 7.2, 0.9, 0.9, 7.2, 0.9, 7.2, 9, 10.8, 10.8, 0.9, 5.4, 5.4, 7.2);
-- The functions without values of their own take the built-in ones.
insert into Default_velocities_EU (FunctionCode, FriendlyName, Discharge, Liquid, Suction,
    LiquidFeed, WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid,
    TCLiquidMT, TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost,
    HotGasDefrost, HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('500', 'VOQ', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('600', 'Hotgas bypass', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('700', '4-Way valve', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('800', 'Injection valve', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('900', 'Distributer', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('1300', 'Burn out filter', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2000', 'Steel connector', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2100', 'Steel pipe', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2200', 'Steel fitting', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2500', 'Stainless steel connector', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2600', 'Stainless steel pipe', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2700', 'Stainless steel fitting', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('3000', 'Copper connector', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('3100', 'Copper pipe', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('3200', 'Copper fitting', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('4000', 'Internal HX', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('5000', 'Safety valve', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('5100', 'SVLossElement', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('5200', 'Safety And Changeover', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('6000', 'Water valve', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('1500', 'Transcritical valve', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('1600', 'Constant pressure valves', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12);


-- 5. Default velocities (m/s) per main function code and line, American set.
insert into Default_velocities_US (FunctionCode, FriendlyName, Discharge, Liquid, Suction,
    LiquidFeed, WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid,
    TCLiquidMT, TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost,
    HotGasDefrost, HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('100', 'Solenoid valve', 13, 0.9, 11, 0.9, 6, 13, 10, 1.5, 8, 1, 1, 8, 1, 8, 10, 13, 13, 1, 6, 6, 8),
  ('200', 'Check valve', 13, 0.9, 11, 0.9, 6, 13, 10, 1.5, 8, 1, 1, 8, 1, 8, 10, 13, 13, 1, 6, 6, 8),
  ('300', 'Control valve', 11.7, 0.81, 9.9, 0.81, 5.4, 11.7, 9, 1.35, 7.2, 0.9, 0.9, 7.2, 0.9, 7.2, 9, 11.7, 11.7, 0.9, 5.4, 5.4, 7.2),
  ('400', 'Expansion valve', 10.4, 0.72, 8.8, 0.72, 4.8, 10.4, 8, 1.2, 6.4, 0.8, 0.8, 6.4, 0.8, 6.4, 8, 10.4, 10.4, 0.8, 4.8, 4.8, 6.4),
  ('1000', 'Stop valve', 13, 0.9, 11, 0.9, 6, 13, 10, 1.5, 8, 1, 1, 8, 1, 8, 10, 13, 13, 1, 6, 6, 8),
  ('1100', 'Sight glass', 13, 0.9, 11, 0.9, 6, 13, 10, 1.5, 8, 1, 1, 8, 1, 8, 10, 13, 13, 1, 6, 6, 8),
  ('1200', 'Filter drier', 10.4, 0.72, 8.8, 0.72, 4.8, 10.4, 8, 1.2, 6.4, 0.8, 0.8, 6.4, 0.8, 6.4, 8, 10.4, 10.4, 0.8, 4.8, 4.8, 6.4),
  ('1400', 'Filter/Strainer', 11.7, 0.81, 9.9, 0.81, 5.4, 11.7, 9, 1.35, 7.2, 0.9, 0.9, 7.2, 0.9, 7.2, 9, 11.7, 11.7, 0.9, 5.4, 5.4, 7.2);
-- The functions without values of their own take the built-in ones.
insert into Default_velocities_US (FunctionCode, FriendlyName, Discharge, Liquid, Suction,
    LiquidFeed, WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid,
    TCLiquidMT, TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost,
    HotGasDefrost, HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('500', 'VOQ', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('600', 'Hotgas bypass', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('700', '4-Way valve', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('800', 'Injection valve', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('900', 'Distributer', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('1300', 'Burn out filter', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2000', 'Steel connector', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2100', 'Steel pipe', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2200', 'Steel fitting', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2500', 'Stainless steel connector', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2600', 'Stainless steel pipe', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('2700', 'Stainless steel fitting', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('3000', 'Copper connector', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('3100', 'Copper pipe', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('3200', 'Copper fitting', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('4000', 'Internal HX', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('5000', 'Safety valve', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('5100', 'SVLossElement', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('5200', 'Safety And Changeover', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('6000', 'Water valve', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('1500', 'Transcritical valve', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12),
  ('1600', 'Constant pressure valves', 15, 1, 12, 1, 12, 12, 15, 12, 12, 1, 1, 12, 1, 12, 15, 15, 15, 12, 1, 12, 12);


-- 6. Valve-station application codes and the lines they serve.
insert into VOQApplicationCodes (ApplicationCode, ApplicationNumber, NumModules, Discharge, Liquid,
    Suction, LiquidFeed, WetReturn, CommonHotGasDefrost, HotGasDefrost, HotGasDefrostDrain) values
  ('1X', 1, 6, 0, 1, 0, 1, 0, 0, 0, 0),
  ('3X', 3, 6, 0, 1, 0, 1, 0, 0, 0, 0),
  ('9X', 9, 4, 0, 1, 1, 1, 0, 0, 0, 0);

-- 7. Valve-station houses: the product of a house is the TableVOQ row whose ProductId is its name.
insert into VOQHouses (HouseName, NumPorts, FixedPorts, M1Fixed, M2Fixed, M3Fixed, M4Fixed,
    M5Fixed, M6Fixed) values
  ('VOQ 25', 6, 0, NULL, NULL, NULL, NULL, NULL, NULL),
  ('VOQ 25', 4, 0, NULL, NULL, NULL, NULL, NULL, NULL),
  ('VOQ 40', 6, 0, NULL, NULL, NULL, NULL, NULL, NULL);

-- 8. Valve-station modules: each is also a TableVOQ product of the same ProductID.
insert into VOQModules (ProductID, ProductFamily, ModuleCode, DiagramTop, DiagramBottom, M1, M2,
    M3, M4, M5, M6, Housing, TypeStringModifier, CodeNumber) values
  ('VOQ-SX 25', 'VOQ Module', 'SX', 'S', 'S', 1, 0, 0, 1, 0, 1, 'VOQ 25;VOQ 40', NULL, '1210101'),
  ('VOQ-FX 25', 'VOQ Module', 'FX', NULL, 'F', 0, 1, 0, 0, 0, 0, 'VOQ 25;VOQ 40', NULL, '1210102'),
  ('VOQ-EH 25', 'VOQ Module', 'EH', 'E1', NULL, 0, 0, 1, 0, 0, 0, 'VOQ 25;VOQ 40', NULL, '1210103'),
  ('VOQ-EX 25', 'VOQ Module', 'EX', 'E2', NULL, 0, 0, 1, 0, 0, 0, 'VOQ 25;VOQ 40', NULL, '1210104'),
  ('VOQ-BX 25', 'VOQ Module', 'BX', 'B', 'B', 0, 1, 1, 1, 1, 0, 'VOQ 25;VOQ 40', NULL, '1210105'),
  ('VOQ-RA 25', 'VOQ Module', 'RA', 'R', 'R', 0, 0, 0, 0, 1, 0, 'VOQ 25;VOQ 40', NULL, '1210106'),
  ('VOQ-CX 25', 'VOQ Module', 'CX', NULL, 'C', 0, 0, 0, 1, 1, 0, 'VOQ 25;VOQ 40', NULL, '1210107'),
  ('VOQ-OX 25', 'VOQ Module', 'OX', NULL, 'O', 0, 0, 0, 1, 0, 0, 'VOQ 25;VOQ 40', NULL, '1210108');

-- 9. Predefined (sold) valve stations: code number, 28-character type code, type designation. Two
-- code numbers share one designation (the same station packed for two markets).
insert into VOQPredefined (CodeNumber, TypeCode, TypeString) values
  ('1200101', 'VOQ-25-6-25DSXFXEHBXRASX61XX', 'VOQ 25-6 S-F-EH-B-RA-S 25D'),
  ('1200102', 'VOQ-25-6-32DSXFXEHBXRASX61XX', 'VOQ 25-6 S-F-EH-B-RA-S 32D'),
  ('1200103', 'VOQ-25-4-25DSXFXEXSXXXXX49XX', 'VOQ 25-4 S-F-EX-S 25D'),
  ('1200104', 'VOQ-25-4-25DSXFXEXSXXXXX49XX', 'VOQ 25-4 S-F-EX-S 25D'),
  ('1200105', 'VOQ-40-6-40DSXFXEHCXRASX63XX', 'VOQ 40-6 S-F-EH-C-RA-S 40D');

-- 10. Lines for which a predefined station is offered as a quick selection.
insert into VOQQuickSelect (CodeNumber, QuickSelect) values
  ('1200101', 'Liquid'),
  ('1200103', 'Liquid'),
  ('1200103', 'Suction'),
  ('1200105', 'LiquidFeed');

-- 11. Usage of each product family (and of the pipe and fitting groups): markets, build-in design
-- (0 not relevant, 1 straight, 2 angle, 3 three-way), the lines it may sit in and, per refrigerant
-- column, 0 not allowed, 1 allowed, 2 maybe.
insert into ProductLineRefrig (ProductFamily, FamilyFunctionCode, Commercial, Industrial,
    HasCodeNumber, BuildInDesign, Discharge, Liquid, Suction, LiquidFeed, WetReturn, HotgasBypass,
    TCDischarge, TCGascooler, TCBypass, TCCommonLiquid, TCLiquidMT, TCSuctionMT, TCLiquidLT,
    TCSuctionLT, TCDischargeLT, CommonHotGasDefrost, HotGasDefrost, HotGasDefrostDrain,
    LiquidExpValveOut, HGDefDrainValveOut, Economizer, R134a, R290, R32, R404A, R407C, R410A,
    R448A, R507A, R513A, R717, R744, "R1234ze(E)") values
  ('Solo', '0100', 1, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Pilo', '0100', 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Nokk', '0200', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Regu M', '0300', 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Reza', '0300', 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Regu S', '0300', 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Regu E', '0300', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Exo M', '0400', 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Exo E', '0400', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Pulsa', '0400', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Flota', '0400', 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Halt', '1000', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Trax', '1500', 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  ('Byp', '0600', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Konst', '1600', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Elv', '0400', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Termo 3', '0400', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Termo 7', '0400', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Sieb', '1400', 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Burn', '1300', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Dry', '1200', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('VOQ House', '0500', 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('VOQ Module', '0500', 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Hex', '4000', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Dist', '0900', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Ejecto', '4300', 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  ('Steel pipe', '2100', 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Copper pipe', '3100', 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Steel bend', '2200', 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Copper bend', '3200', 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Steel reducer', '2200', 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2),
  ('Copper reducer', '3200', 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Safe', '5000', 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  ('Swap', '5100', 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  ('SV element', '5100', 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  ('Safe + Swap', '5200', 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  ('Vista', '1100', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('Aqua', '6000', 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2),
  ('SteelPipeAndFitting', '2100', 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1),
  ('CopperPipeAndFitting', '3100', 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1);

-- 12. Refrigerant master records: GWP (100-year), water solubility (ppm) at two temperatures (degC) and
-- the drier rating's water contents (ppm); the drying constants are g of water per 100 g of core.
insert into Refrigerants (Refrigerant, PopularName, Flammable, Type, SafetyClass, k1_drying,
    k2_drying, Max_ppm_Water_1, Temperature_1, Max_ppm_Water_2, Temperature_2, Initial_ppm_ARI,
    Final_ppm_ARI, Adsorbed_ppm_ARI, GWP, Composition) values
  ('R134a', 'Tetrafluoroethane', 'No', 'HFC', 'A1', 7.5, 1.6, 1100, 24, 2100, 52, 1050, 75, 975, 1430, 'R134a'),
  ('R290', 'Propane', 'Yes', 'HC', 'A3', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 3, 'R290'),
  ('R32', 'Difluoromethane', 'Low', 'HFC', 'A2L', 6.8, 1.4, 1300, 24, 2600, 52, 1050, 60, 990, 675, 'R32'),
  ('R404A', NULL, 'No', 'HFC', 'A1', 7.2, 1.5, 650, 24, 1250, 52, 1050, 50, 1000, 3922, 'R125/R143a/R134a 44/52/4'),
  ('R407C', NULL, 'No', 'HFC', 'A1', 7.4, 1.5, 1000, 24, 1900, 52, 1050, 60, 990, 1774, 'R32/R125/R134a 23/25/52'),
  ('R410A', NULL, 'No', 'HFC', 'A1', 7, 1.5, 900, 24, 1700, 52, 1050, 60, 990, 2088, 'R32/R125 50/50'),
  ('R448A', NULL, 'No', 'HFC/HFO', 'A1', 7.3, 1.5, 950, 24, 1800, 52, 1050, 60, 990, 1387, 'R32/R125/R1234yf/R134a/R1234ze(E) 26/26/20/21/7'),
  ('R507A', NULL, 'No', 'HFC', 'A1', 7.2, 1.5, 600, 24, 1200, 52, 1050, 50, 1000, 3985, 'R125/R143a 50/50'),
  ('R513A', NULL, 'No', 'HFC/HFO', 'A1', 7.4, 1.6, 1000, 24, 2000, 52, 1050, 75, 975, 631, 'R1234yf/R134a 56/44'),
  ('R717', 'Ammonia', 'Low', 'Natural', 'B2L', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 'R717'),
  ('R744', 'Carbon dioxide', 'No', 'Natural', 'A1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 'R744'),
  ('R1234ze(E)', 'trans-1,3,3,3-Tetrafluoropropene', 'Low', 'HFO', 'A2L', 7.6, 1.6, 1050, 24, 2000, 52, 1050, 75, 975, 7, 'R1234ze(E)');

-- 13. Refrigerants a product must not be used with (product ID and family must both match).
insert into RefrigExceptions (ProductId, ProductFamily, RefrigsNotAllowed) values
  ('Solo 3', 'Solo', 'R717;R744'),
  ('Solo 6', 'Solo', 'R717;R744'),
  ('Pilo 25', 'Pilo', 'R744'),
  ('Termo 3 N 1', 'Termo 3', 'R404A;R507A');

-- 14. Default selection criterion per main function code and line: S size, V velocity, P pressure
-- drop, C capacity, T saturation-temperature drop; one table for both sets.
insert into Selection_criteria (FunctionCode, FriendlyName, Discharge, Liquid, Suction, LiquidFeed,
    WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid, TCLiquidMT,
    TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost, HotGasDefrost,
    HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('100', 'Solenoid valve', 'V', 'C', 'T', 'C', 'T', 'V', 'V', 'V', 'V', 'C', 'C', 'T', 'C', 'T', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('200', 'Check valve', 'P', 'P', 'T', 'P', 'T', 'P', 'P', 'P', 'P', 'P', 'P', 'T', 'P', 'T', 'P', 'P', 'P', 'P', 'P', 'P', 'P'),
  ('300', 'Control valve', 'V', 'C', 'T', 'C', 'T', 'V', 'V', 'V', 'V', 'C', 'C', 'T', 'C', 'T', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('400', 'Expansion valve', 'V', 'C', 'T', 'C', 'T', 'V', 'V', 'V', 'V', 'C', 'C', 'T', 'C', 'T', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('1000', 'Stop valve', 'V', 'V', 'T', 'V', 'T', 'V', 'V', 'V', 'V', 'V', 'V', 'T', 'V', 'T', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('1100', 'Sight glass', 'V', 'V', 'T', 'V', 'T', 'V', 'V', 'V', 'V', 'V', 'V', 'T', 'V', 'T', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('1200', 'Filter drier', 'P', 'P', 'T', 'P', 'T', 'P', 'P', 'P', 'P', 'P', 'P', 'T', 'P', 'T', 'P', 'P', 'P', 'P', 'P', 'P', 'P'),
  ('1400', 'Filter/Strainer', 'P', 'P', 'T', 'P', 'T', 'P', 'P', 'P', 'P', 'P', 'P', 'T', 'P', 'T', 'P', 'P', 'P', 'P', 'P', 'P', 'P');
-- The functions without values of their own take the built-in ones.
insert into Selection_criteria (FunctionCode, FriendlyName, Discharge, Liquid, Suction, LiquidFeed,
    WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid, TCLiquidMT,
    TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost, HotGasDefrost,
    HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('500', 'VOQ', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('600', 'Hotgas bypass', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('700', '4-Way valve', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('800', 'Injection valve', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('900', 'Distributer', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('1300', 'Burn out filter', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('2000', 'Steel connector', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('2100', 'Steel pipe', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('2200', 'Steel fitting', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('2500', 'Stainless steel connector', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('2600', 'Stainless steel pipe', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('2700', 'Stainless steel fitting', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('3000', 'Copper connector', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('3100', 'Copper pipe', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('3200', 'Copper fitting', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('4000', 'Internal HX', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('5000', 'Safety valve', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('5100', 'SVLossElement', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('5200', 'Safety And Changeover', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('6000', 'Water valve', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('1500', 'Transcritical valve', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V'),
  ('1600', 'Constant pressure valves', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V', 'V');


-- 15. Application of each safety valve: 0 both, 1 external fire, 2 internal heat.
insert into SVApplications (ProductID, Application) values
  ('Safe 10', 0),
  ('Safe 15', 1),
  ('Safe 20', 2);

-- 16. Connection diagram of each safety valve.
insert into SVConnectionDiagrams (ProductID, Diagram) values
  ('Safe 10', 1),
  ('Safe 15', 1),
  ('Safe 20', 2);

-- 17. TableDistributor
insert into TableDistributor (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2, DP) values
  -- Liquid distributors: a fixed pressure drop (bar).
  ('Dist 12-6', 'Dist', '0900', '(3001::12)', '0 - "" - 0 - "" - 0 - 0 - ""',
   12, 0.5, 10, 6, 0.25, 4, 1.5);

-- 18. TableYUZ
insert into TableYUZ (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2,
    MaxOpeningDP, MaxP, MaxT, MinT, LPR_fac, DPR_fac,
    KvMin, Kv100, Hmin, Equation,
    A0, A1, A2, A3, A4, A5) values
  -- Electronic expansion valves with a stepper motor; Equation 4 is a polynomial in the opening fraction.
  ('Elv 6', 'Elv', '0404', '(3001::10;3001::12)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 12, 0.5, 10,
   35, 45, 100, -40, 0.9, 0.7,
   0.01, 0.6, 0.1, 4,
   0, 0.2, 0.8, NULL, NULL, NULL),
  ('Elv 12', 'Elv', '0404', '(3001::10;3001::12)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 12, 0.5, 10,
   35, 45, 100, -40, 0.9, 0.7,
   0.01, 1.4, 0.1, 4,
   0, 0.2, 0.8, NULL, NULL, NULL);

-- 19. TableFilters
insert into TableFilters (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm, NS_inch, ID, MaxP, MaxT, MinT,
    KvMin, Kv100, DP0, DPMin, DP100, Mesh, k1, k2, DPDefault,
    CoreWeight, DryingFactor, AcidCapacity, NetVolume, NoOfCore, CoreType) values
  -- Strainers (Mesh in micrometres).
  ('Sieb 15', 'Sieb', '1400', '(2001::15)', '0 - "" - 0 - "" - 0 - 0 - ""',
   15, 0.5, 16.1, 52, 150, -60,
   NULL, 6, NULL, NULL, NULL, 150, NULL, NULL, 0.05,
   NULL, NULL, NULL, NULL, NULL, NULL),
  ('Sieb 25', 'Sieb', '1400', '(2001::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 52, 150, -60,
   NULL, 15, NULL, NULL, NULL, 150, NULL, NULL, 0.05,
   NULL, NULL, NULL, NULL, NULL, NULL),
  -- Burn-out filter: no core weight, so not a drier.
  ('Burn 40', 'Burn', '1300', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""',
   22, 0.875, 20, 46, 70, -40,
   NULL, 3.5, NULL, NULL, NULL, NULL, NULL, NULL, 0.1,
   NULL, NULL, 12, 0.9, 1, 'B40'),
  -- Filter driers: a core weight (g) makes the row a drier. Without Kv100 the k1/k2 pressure-drop
  -- model applies.
  ('Dry 5', 'Dry', '1200', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 46, 70, -40,
   NULL, 1.1, NULL, NULL, NULL, NULL, NULL, NULL, 0.07,
   60, 1, 2, 0.15, 1, 'Molecular sieve'),
  ('Dry 10', 'Dry', '1200', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 46, 70, -40,
   NULL, 2.2, NULL, NULL, NULL, NULL, NULL, NULL, 0.07,
   120, 1, 4, 0.3, 1, 'Molecular sieve'),
  ('Dry 20', 'Dry', '1200', '(3001::16)', '0 - "" - 0 - "" - 0 - 0 - ""',
   16, 0.625, 14, 46, 70, -40,
   NULL, NULL, NULL, NULL, NULL, NULL, 50, 2000, 0.07,
   240, 1, 8, 0.6, 1, 'Molecular sieve'),
  ('Dry 40 C', 'Dry', '1201', '(3001::28)', '0 - "" - 0 - "" - 0 - 0 - ""',
   28, 1.125, 26, 46, 70, -40,
   NULL, 9, NULL, NULL, NULL, NULL, NULL, NULL, 0.07,
   480, 0.9, 16, 1.8, 1, 'Core 40'),
  ('Dry 5 B', 'Dry', '1202', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 46, 70, -40,
   NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, 0.07,
   60, 1, 2, 0.15, 1, 'Molecular sieve'),
  ('Dry R 10', 'Dry', '1203', '(3001::12)', '0 - "" - 0 - "" - 0 - 0 - ""',
   12, 0.5, 10, 46, 70, -40,
   NULL, 2, NULL, NULL, NULL, NULL, NULL, NULL, 0.07,
   120, 1, 4, 1.2, 1, 'Molecular sieve');

-- 20. TableVOQ
insert into TableVOQ (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2,
    MaxOpeningDP, MaxP, MaxT, MinT,
    KvMin, Kv100, DP0, DPMin, DP100,
    A1, A2, A3, Hmin, MaxTurn, InitialTurn, MinCapPct,
    ModuleSize, Mesh) values
  -- Valve-station houses (0501) and modules (0500 with the function of the module, 0502 manual
  -- opening, 0503 blind cover): multi-function products, offered through the predefined stations.
  ('VOQ 25', 'VOQ House', '0501', '(2001::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, 52, 150, -60,
   NULL, 12, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   25, NULL),
  ('VOQ 40', 'VOQ House', '0501', '(2001::40)', '0 - "" - 0 - "" - 0 - 0 - ""',
   40, 1.5, 41.9, 40, 1.5, 41.9,
   NULL, 52, 150, -60,
   NULL, 30, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   40, NULL),
  ('VOQ-SX 25', 'VOQ Module', '0500;1000', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, 52, 150, -60,
   NULL, 25, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   25, NULL),
  ('VOQ-FX 25', 'VOQ Module', '0500;1400', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, 52, 150, -60,
   NULL, 18, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   25, 250),
  ('VOQ-EH 25', 'VOQ Module', '0500;0100', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, 52, 150, -60,
   NULL, 15, NULL, 0.07, 0.2,
   NULL, NULL, NULL, NULL, NULL, NULL, 0,
   25, NULL),
  ('VOQ-EX 25', 'VOQ Module', '0500;0100', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, 52, 150, -60,
   NULL, 13, NULL, 0.07, 0.2,
   NULL, NULL, NULL, NULL, NULL, NULL, 0,
   25, NULL),
  ('VOQ-BX 25', 'VOQ Module', '0503', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, 52, 150, -60,
   NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   25, NULL),
  ('VOQ-RA 25', 'VOQ Module', '0500;0300;0301', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, 52, 150, -60,
   NULL, 9, NULL, NULL, NULL,
   0.2, 0.3, 0.5, 0.05, 5, 0, NULL,
   25, NULL),
  ('VOQ-CX 25', 'VOQ Module', '0500;0200', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, 52, 150, -60,
   NULL, 14, 0.05, 0.05, 0.3,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   25, NULL),
  ('VOQ-OX 25', 'VOQ Module', '0502', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, 52, 150, -60,
   NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   25, NULL);

-- 21. TableInternalHX
insert into TableInternalHX (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2,
    Kv_100_gas, Kv_100_liq, UA_value) values
  -- Internal heat exchangers: Kv of the gas and liquid sides, UA in W/K.
  ('Hex 10', 'Hex', '4000', '(3001::22;3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""',
   22, 0.875, 20, 10, 0.375, 8,
   6.5, 2.5, 35),
  ('Hex 16', 'Hex', '4000', '(3001::28;3001::16)', '0 - "" - 0 - "" - 0 - 0 - ""',
   28, 1.125, 26, 16, 0.625, 14,
   12, 5, 70);

-- 22. TableEjector
insert into TableEjector (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2,
    MaxOpeningDP, MaxP, MaxT, MinT,
    Module1, Module2, Module3, Module4, Module5, Module6, CodeNumber,
    env_suc_Pmin, env_suc_Pmax, env_suc_xmin, env_suc_DT_sh,
    DP_lift_min, DP_lift_max, env_mot_Psat_min, env_mot_Psat_max,
    env_m_P1, env_m_T1, env_m_P2, env_m_T2, env_m_P3, env_m_T3, env_m_P4, env_m_T4) values
  -- CO2 multi-ejector blocks: up to six module slots ("Dummy" is an empty slot), the code number,
  -- the static envelope (pressures in bar, quality, superheat in K) and the motive envelope as
  -- (pressure in bar, temperature in degC) points. Function 4300 with the ejector kind: 4301 high
  -- pressure, 4302 low pressure, 4303 liquid ejector.
  ('Ejecto HP 2', 'Ejecto', '4300;4301', '(2001::25;2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 32, 1.25, 36,
   90, 140, 150, -40,
   'EJM-H1', 'EJM-H1', 'EJM-H2', 'Dummy', 'Dummy', 'Dummy', '1300101',
   25, 45, 0.9, 10,
   2, 15, 50, 70,
   75, 25, 130, 25, 130, 45, 80, 45),
  ('Ejecto HP 4', 'Ejecto', '4300;4301', '(2001::25;2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 32, 1.25, 36,
   90, 140, 150, -40,
   'EJM-H2', 'EJM-H2', 'EJM-H3', 'EJM-H3', 'Dummy', 'Dummy', '1300102',
   25, 45, 0.9, 10,
   2, 15, 50, 70,
   75, 25, 130, 25, 130, 45, 80, 45),
  ('Ejecto LP 2', 'Ejecto', '4300;4302', '(2001::25;2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 32, 1.25, 36,
   90, 140, 150, -40,
   'EJM-L1', 'EJM-L1', 'Dummy', 'Dummy', 'Dummy', 'Dummy', '1300201',
   25, 45, 0.9, 10,
   2, 15, 50, 70,
   70, 20, 120, 20, 120, 40, NULL, NULL),
  ('Ejecto LE 1', 'Ejecto', '4300;4303', '(2001::25;2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 32, 1.25, 36,
   90, 140, 150, -40,
   'EJM-Q1', 'Dummy', 'Dummy', 'Dummy', 'Dummy', 'Dummy', '1300301',
   25, 45, 0.9, 10,
   2, 15, 50, 70,
   70, 20, 120, 20, 120, 40, 75, 40);

-- 23. TablePiping
insert into TablePiping (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, OD_1, NS_mm_2, NS_inch_2, ID_2, OD_2,
    Roughness, Rad, Angle, Length, MaxP, MaxT, MinT) values
  -- Pipes (21xx, 31xx), bends (2201, 3201; Rad in mm, Angle in degrees) and reducers (2203, 3203;
  -- the catalogue adds the expander of each reducer itself). Roughness and Length in mm.
  ('Steel pipe DN15', 'Steel pipe', '2101', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   15, 0.5, 17.3, 21.3, NULL, NULL, NULL, NULL,
   0.05, NULL, NULL, NULL, 52, 150, -60),
  ('Steel pipe DN25', 'Steel pipe', '2101', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 28.5, 33.7, NULL, NULL, NULL, NULL,
   0.05, NULL, NULL, NULL, 52, 150, -60),
  ('Steel pipe DN40', 'Steel pipe', '2101', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   40, 1.5, 43.1, 48.3, NULL, NULL, NULL, NULL,
   0.05, NULL, NULL, NULL, 52, 150, -60),
  ('Copper pipe 10x1', 'Copper pipe', '3101', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 10, NULL, NULL, NULL, NULL,
   0.0015, NULL, NULL, NULL, 45, 150, -60),
  ('Copper pipe 16x1', 'Copper pipe', '3101', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   16, 0.625, 14, 16, NULL, NULL, NULL, NULL,
   0.0015, NULL, NULL, NULL, 45, 150, -60),
  ('Copper pipe 22x1', 'Copper pipe', '3101', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   22, 0.875, 20, 22, NULL, NULL, NULL, NULL,
   0.0015, NULL, NULL, NULL, 45, 150, -60),
  ('Copper pipe 28x1', 'Copper pipe', '3101', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   28, 1.125, 26, 28, NULL, NULL, NULL, NULL,
   0.0015, NULL, NULL, NULL, 45, 150, -60),
  ('Steel bend DN25 90', 'Steel bend', '2201', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 28.5, 33.7, NULL, NULL, NULL, NULL,
   0.05, 38, 90, NULL, 52, 150, -60),
  ('Copper bend 22 45', 'Copper bend', '3201', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   22, 0.875, 20, 22, NULL, NULL, NULL, NULL,
   0.0015, 33, 45, NULL, 45, 150, -60),
  ('Steel reducer DN40 x DN25', 'Steel reducer', '2203', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   40, 1.5, 43.1, 48.3, 25, 1, 28.5, 33.7,
   0.05, NULL, NULL, 64, 52, 150, -60),
  ('Copper reducer 28 x 22', 'Copper reducer', '3203', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   28, 1.125, 26, 28, 22, 0.875, 20, 22,
   0.0015, NULL, NULL, 40, 45, 150, -60);

-- 24. TableConnections
insert into TableConnections (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm, NS_inch, ID, OD, ConnectionType, ConnectionMethod, ConnectionFamilyID) values
  -- Connectors: a weld or solder end of one size; ConnectionFamilyID names families of
  -- ConnectionFamilies by their position in ID order.
  ('Weld end DN15', 'Weld end', '2001', '(2001::15)', '0 - "" - 0 - "" - 0 - 0 - ""',
   15, 0.5, 16.1, 21.3, 'Direct', 'Weld', '1'),
  ('Weld end DN20', 'Weld end', '2001', '(2001::20)', '0 - "" - 0 - "" - 0 - 0 - ""',
   20, 0.75, 22.3, 26.9, 'Direct', 'Weld', '1'),
  ('Weld end DN25', 'Weld end', '2001', '(2001::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 33.7, 'Direct', 'Weld', '1'),
  ('Weld end DN32', 'Weld end', '2001', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""',
   32, 1.25, 36, 42.4, 'Direct', 'Weld', '1'),
  ('Weld end DN40', 'Weld end', '2001', '(2001::40)', '0 - "" - 0 - "" - 0 - 0 - ""',
   40, 1.5, 41.9, 48.3, 'Direct', 'Weld', '1'),
  ('Solder end 10 mm', 'Solder end', '3001', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 10, 12, 'Internal', 'Soldering', '2'),
  ('Solder end 12 mm', 'Solder end', '3001', '(3001::12)', '0 - "" - 0 - "" - 0 - 0 - ""',
   12, 0.5, 12, 14, 'Internal', 'Soldering', '2'),
  ('Solder end 16 mm', 'Solder end', '3001', '(3001::16)', '0 - "" - 0 - "" - 0 - 0 - ""',
   16, 0.625, 16, 18, 'Internal', 'Soldering', '2'),
  ('Solder end 22 mm', 'Solder end', '3001', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""',
   22, 0.875, 22, 24, 'Internal', 'Soldering', '2'),
  ('Solder end 28 mm', 'Solder end', '3001', '(3001::28)', '0 - "" - 0 - "" - 0 - 0 - ""',
   28, 1.125, 28, 30, 'Internal', 'Soldering', '2');

-- 25. TableSafetyValve
insert into TableSafetyValve (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2,
    MaxOpeningDP, MaxP, MaxT, MinT, DPSetMin, DPSetMax,
    A0, A1, AH, CDH, PBackIndependent, Kv100,
    SafetyValve, ChangeoverValve, LossCoeff, FrictionCoeff) values
  -- Safety valves (5001; DPSetMin/DPSetMax set-pressure range in bar, AH flow area in mm2, CDH
  -- discharge coefficient, A0..A5 its curve), a change-over valve (5101), relief-line loss elements
  -- (5102 to 5105: loss and friction coefficients) and safety valves paired with the change-over
  -- valve (5200).
  ('Safe 10', 'Safe', '5001', '(3021::10;3020::15)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 10, NULL, NULL, NULL,
   NULL, 45, 150, -50, 10, 40,
   0.85, -0.05, 50, 0.8, 1, NULL,
   NULL, NULL, NULL, NULL),
  ('Safe 15', 'Safe', '5001', '(3021::15;3020::20)', '0 - "" - 0 - "" - 0 - 0 - ""',
   15, 0.5, 14, NULL, NULL, NULL,
   NULL, 45, 150, -50, 10, 40,
   0.85, -0.05, 113, 0.8, 1, NULL,
   NULL, NULL, NULL, NULL),
  ('Safe 20', 'Safe', '5001', '(3021::20;3020::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   20, 0.75, 18, NULL, NULL, NULL,
   NULL, 45, 150, -50, 5, 30,
   0.85, -0.05, 201, 0.8, 0, NULL,
   NULL, NULL, NULL, NULL),
  ('Swap 25', 'Swap', '5101', '(2001::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, NULL, NULL, NULL,
   NULL, 45, 150, -50, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, 12,
   NULL, NULL, NULL, NULL),
  ('SV connection 25', 'SV element', '5102', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, 0.5, NULL),
  ('SV pipe 25', 'SV element', '5103', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, 0, 0.02),
  ('SV bend 25', 'SV element', '5104', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, 0.3, NULL),
  ('SV outlet cap', 'SV element', '5105', NULL, '0 - "" - 0 - "" - 0 - 0 - ""',
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, 1, NULL),
  ('Safe 10 + Swap 25', 'Safe + Swap', '5200', '(2001::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'Safe 10', 'Swap 25', NULL, NULL),
  ('Safe 15 + Swap 25', 'Safe + Swap', '5200', '(2001::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'Safe 15', 'Swap 25', NULL, NULL);

-- 26. TableSightGlass
insert into TableSightGlass (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm, NS_inch, ID, MaxP, MaxT, MinT, Kv100, DPDefault) values
  -- Sight glasses with moisture indicator.
  ('Vista 10', 'Vista', '1100', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 46, 80, -50, 4, 0.01),
  ('Vista 16', 'Vista', '1100', '(3001::16)', '0 - "" - 0 - "" - 0 - 0 - ""',
   16, 0.625, 14, 46, 80, -50, 10, 0.01),
  ('Vista 22', 'Vista', '1100', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""',
   22, 0.875, 20, 46, 80, -50, 18, 0.01);

-- 27. TableTXV
insert into TableTXV (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2,
    MaxOpeningDP, MaxP, MaxT, MinT,
    SubTypeID, Refrigerant, OrificeSize, Range, OrificeType, BalancedPort, BiflowOption,
    OpeningSuperheat, NominalSubCooling, MinCapPct, Equation, A0, A1, A2) values
  -- Thermostatic expansion valves: one row per rating refrigerant and orifice; the two rows of one
  -- sub-type and orifice are one product on display ("Termo 3 - 1"). Capacity equation 1 in kW with
  -- x = ln(pressure difference in bar) and y = Te in degC.
  ('Termo 3 L 0.5', 'Termo 3', '0402', '(3001::10;3001::12)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 12, 0.5, 10,
   16, 34, 100, -60,
   'Termo 3', 'R404A', '0.5', 'L', 'Exchangeable', 'No', 'No',
   4, 4, 20, 1, 0.45, 0.25, 0.006),
  ('Termo 3 L 1', 'Termo 3', '0402', '(3001::10;3001::12)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 12, 0.5, 10,
   16, 34, 100, -60,
   'Termo 3', 'R404A', '1', 'L', 'Exchangeable', 'No', 'No',
   4, 4, 20, 1, 0.9, 0.5, 0.012),
  ('Termo 3 N 1', 'Termo 3', '0402', '(3001::10;3001::12)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 12, 0.5, 10,
   16, 34, 100, -40,
   'Termo 3', 'R134a', '1', 'N', 'Exchangeable', 'No', 'No',
   4, 4, 20, 1, 0.72, 0.4, 0.0096),
  ('Termo 3 L 2', 'Termo 3', '0402', '(3001::12;3001::16)', '0 - "" - 0 - "" - 0 - 0 - ""',
   12, 0.5, 10, 16, 0.625, 14,
   16, 34, 100, -60,
   'Termo 3', 'R404A', '2', 'L', 'Exchangeable', 'No', 'No',
   4, 4, 20, 1, 1.8, 1, 0.024),
  ('Termo 7 L 4', 'Termo 7', '0402', '(3001::16;3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""',
   16, 0.625, 14, 22, 0.875, 20,
   16, 34, 100, -60,
   'Termo 7', 'R404A', '4', 'L', 'Exchangeable', 'No', 'No',
   4, 4, 20, 1, 3.6, 2, 0.048);

-- 28. TableValves
insert into TableValves (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2,
    MaxOpeningDP, MaxP, MaxT, MinT, LPR_fac, DPR_fac,
    KvMin, Kv100, DP0, DPMin, DP100, DPDefault,
    A0, A1, A2, A3,
    AF, AH, AE, CDF, CDH, CDE,
    Hmin, MaxTurn, InitialTurn, MinCapPct, DefaultOffset, MinSet, MaxSet, PressureControl, AllowPODisc, MinDPDisc, MinRho) values
  -- Solenoid valves: direct-operated (0101) and diaphragm (0102), solder ends.
  ('Solo 3', 'Solo', '0101', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 10, 0.375, 8,
   21, 45, 105, -40, 0.9, 0.7,
   NULL, 0.23, NULL, 0, 0.05, 0.15,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Solo 6', 'Solo', '0102', '(3001::12)', '0 - "" - 0 - "" - 0 - 0 - ""',
   12, 0.5, 10, 12, 0.5, 10,
   21, 45, 105, -40, 0.9, 0.7,
   NULL, 0.8, NULL, 0.05, 0.2, 0.15,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Solo 10', 'Solo', '0102', '(3001::16)', '0 - "" - 0 - "" - 0 - 0 - ""',
   16, 0.625, 14, 16, 0.625, 14,
   21, 45, 105, -40, 0.9, 0.7,
   NULL, 1.9, NULL, 0.05, 0.2, 0.15,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Solo 16', 'Solo', '0102', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""',
   22, 0.875, 20, 22, 0.875, 20,
   21, 45, 105, -40, 0.9, 0.7,
   NULL, 3.2, NULL, 0.05, 0.2, 0.15,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- Discontinued: in the catalogue, not in the hierarchy.
  ('Solo 4', 'Solo', '0102', '(3001::10)', '0 - "" - 0 - "" - 1 - 0 - ""',
   10, 0.375, 8, 10, 0.375, 8,
   18, 32, 105, -40, NULL, NULL,
   NULL, 0.6, NULL, 0.05, 0.2, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- Open to access levels 1 and 2 only: left out of the hierarchy.
  ('Solo 10 K', 'Solo', '0102', '(3001::16)', '1;2 - "" - 0 - "" - 0 - 0 - ""',
   16, 0.625, 14, 16, 0.625, 14,
   21, 45, 105, -40, NULL, NULL,
   NULL, 1.9, NULL, 0.05, 0.2, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- Open to level 0 among others: listed. Sold in the Americas only (region 99).
  ('Solo 22', 'Solo', '0102', '(3001::28)', '0;2 - "" - 0 - "" - 0 - 0 - ""',
   28, 1.125, 26, 28, 1.125, 26,
   21, 45, 105, -40, NULL, NULL,
   NULL, 5, NULL, 0.05, 0.2, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Solo 16 US', 'Solo', '0102', '(3001::22)', '0 - "" - 99 - "US;CA" - 0 - 0 - "US;CA"',
   22, 0.875, 20, 22, 0.875, 20,
   21, 45, 105, -40, NULL, NULL,
   NULL, 3.2, NULL, 0.05, 0.2, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- Servo-piston solenoid valves for industrial plants, weld ends.
  ('Pilo 25', 'Pilo', '0103', '(2001::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   28, 52, 120, -60, NULL, NULL,
   NULL, 10, NULL, 0.07, 0.3, 0.2,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Pilo 40', 'Pilo', '0103', '(2001::40)', '0 - "" - 0 - "" - 0 - 0 - ""',
   40, 1.5, 41.9, 40, 1.5, 41.9,
   28, 52, 120, -60, NULL, NULL,
   NULL, 25, NULL, 0.07, 0.3, 0.2,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- Check valves (AllowPODisc 1: the valve may open against its discharge pressure).
  ('Nokk 10', 'Nokk', '0200', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""',
   10, 0.375, 8, 10, 0.375, 8,
   28, 45, 150, -50, NULL, NULL,
   NULL, 1.2, 0.05, 0.05, 0.3, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 0.07, NULL),
  ('Nokk 16', 'Nokk', '0200', '(3001::16)', '0 - "" - 0 - "" - 0 - 0 - ""',
   16, 0.625, 14, 16, 0.625, 14,
   28, 45, 150, -50, NULL, NULL,
   NULL, 2.8, 0.05, 0.05, 0.3, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 0.07, NULL),
  ('Nokk 22', 'Nokk', '0200', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""',
   22, 0.875, 20, 22, 0.875, 20,
   28, 45, 150, -50, NULL, NULL,
   NULL, 5.5, 0.05, 0.05, 0.3, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 0.07, NULL),
  ('Nokk S 25', 'Nokk', '0201', '(2001::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   28, 52, 150, -60, NULL, NULL,
   NULL, 9, 0.04, 0.04, 0.25, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0.05, NULL),
  -- Control valves: manual (0301), pressure regulator (0302: DPMin and DP100 are its offsets),
  -- servo-piston (0303), electronic (0304, also an electronic expansion valve).
  ('Regu M 20', 'Regu M', '0301', '(2001::20)', '0 - "" - 0 - "" - 0 - 2 - ""',
   20, 0.75, 22.3, 20, 0.75, 22.3,
   28, 52, 150, -60, NULL, NULL,
   NULL, 4.5, NULL, NULL, NULL, NULL,
   0, 0.2, 0.3, 0.5,
   NULL, NULL, NULL, NULL, NULL, NULL,
   0.05, 6, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Regu M 32', 'Regu M', '0301', '(2001::32)', '0 - "" - 0 - "" - 0 - 2 - ""',
   32, 1.25, 36, 32, 1.25, 36,
   28, 52, 150, -60, NULL, NULL,
   NULL, 9, NULL, NULL, NULL, NULL,
   0, 0.2, 0.3, 0.5,
   NULL, NULL, NULL, NULL, NULL, NULL,
   0.05, 6, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Reza 15', 'Reza', '0302', '(2001::15)', '0 - "" - 0 - "" - 0 - 0 - ""',
   15, 0.5, 16.1, 15, 0.5, 16.1,
   28, 52, 120, -60, NULL, NULL,
   NULL, 3, NULL, 0.2, 1.5, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, 0.5, 0, 8, 0, NULL, NULL, NULL),
  ('Regu S 40', 'Regu S', '0303', '(2001::40)', '0 - "" - 0 - "" - 0 - 0 - ""',
   40, 1.5, 41.9, 40, 1.5, 41.9,
   28, 52, 120, -60, NULL, NULL,
   NULL, 20, NULL, 0.2, 0.5, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Regu E 25', 'Regu E', '0304;0404', '(2001::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   28, 52, 120, -60, NULL, NULL,
   NULL, 8, NULL, NULL, NULL, NULL,
   NULL, 1, NULL, NULL,
   60, 60, 60, 0.7, 0.7, 0.7,
   0.02, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- Expansion valves: manual (0401), electronic (0404), pulse-width solenoid (0403), float (0405).
  ('Exo M 6', 'Exo M', '0401', '(2001::15)', '0 - "" - 0 - "" - 0 - 0 - ""',
   15, 0.5, 16.1, 15, 0.5, 16.1,
   28, 52, 120, -60, NULL, NULL,
   NULL, 0.4, NULL, NULL, NULL, NULL,
   NULL, 0.5, 0.5, NULL,
   2.5, 2.5, 2.5, 0.6, 0.65, 0.6,
   0.05, 8, 0.5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Exo E 12', 'Exo E', '0404', '(3001::16)', '0 - "" - 0 - "" - 0 - 0 - ""',
   16, 0.625, 14, 16, 0.625, 14,
   28, 45, 100, -40, NULL, NULL,
   NULL, 1.2, NULL, NULL, NULL, NULL,
   NULL, 1, NULL, NULL,
   8, 8, 8, 0.7, 0.7, 0.7,
   0.1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Pulsa 8', 'Pulsa', '0403', '(3001::12)', '0 - "" - 0 - "" - 0 - 0 - ""',
   12, 0.5, 10, 12, 0.5, 10,
   18, 45, 60, -40, NULL, NULL,
   NULL, 0.35, NULL, 0, 0.05, NULL,
   NULL, NULL, NULL, NULL,
   1.2, 1.2, 1.2, 0.7, 0.7, 0.7,
   NULL, NULL, NULL, 10, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Flota 3', 'Flota', '0405', '(2001::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   28, 52, 120, -60, NULL, NULL,
   NULL, 3.5, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   40, 40, 40, 0.6, 0.6, 0.6,
   NULL, NULL, NULL, 5, NULL, NULL, NULL, NULL, NULL, NULL, 500),
  -- Stop valves.
  ('Halt 15', 'Halt', '1000', '(2001::15)', '0 - "" - 0 - "" - 0 - 0 - ""',
   15, 0.5, 16.1, 15, 0.5, 16.1,
   NULL, 52, 150, -60, NULL, NULL,
   NULL, 6, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Halt 25', 'Halt', '1000', '(2001::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   25, 1, 27.3, 25, 1, 27.3,
   NULL, 52, 150, -60, NULL, NULL,
   NULL, 18, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Halt 40', 'Halt', '1000', '(2001::40)', '0 - "" - 0 - "" - 0 - 0 - ""',
   40, 1.5, 41.9, 40, 1.5, 41.9,
   NULL, 52, 150, -60, NULL, NULL,
   NULL, 45, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- Transcritical CO2 valves: high-pressure (1501) and gas bypass (1502).
  ('Trax HP 4', 'Trax', '1501', '(2001::15)', '0 - "" - 0 - "" - 0 - 0 - ""',
   15, 0.5, 13, 15, 0.5, 13,
   120, 140, 150, -40, NULL, NULL,
   NULL, 0.4, NULL, NULL, NULL, NULL,
   NULL, 1, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Trax GB 6', 'Trax', '1502', '(2001::15)', '0 - "" - 0 - "" - 0 - 0 - ""',
   15, 0.5, 13, 15, 0.5, 13,
   60, 90, 120, -40, NULL, NULL,
   NULL, 0.9, NULL, NULL, NULL, NULL,
   NULL, 1, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- No function of their own in the hierarchy: hot-gas bypass (0600) and constant pressure (1602).
  ('Byp 10', 'Byp', '0600', '(3001::16)', '0 - "" - 0 - "" - 0 - 0 - ""',
   16, 0.625, 14, 16, 0.625, 14,
   21, 45, 120, -40, NULL, NULL,
   NULL, 1, NULL, 0.5, 2, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, 1, 0, 6, 1, NULL, NULL, NULL),
  ('Konst 12', 'Konst', '1602', '(3001::16)', '0 - "" - 0 - "" - 0 - 0 - ""',
   16, 0.625, 14, 16, 0.625, 14,
   21, 45, 120, -40, NULL, NULL,
   NULL, 2, NULL, 0.3, 1, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL);

-- 29. TableWaterValves
insert into TableWaterValves (
    ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    MaxT, MinT, MWP, MOPD, MinSetPoint, MaxSetPoint,
    KvMin, Kv100, DPMin, DP100, A0, A1) values
  -- Water valves: MWP and MOPD in bar, set points in bar (pressure) or degC (temperature), DPMin and
  -- DP100 the offsets at minimum and full opening in bar.
  ('Aqua T 15', 'Aqua', '6001', '(3030::15)', '0 - "" - 0 - "" - 0 - 0 - ""',
   90, 0, 16, 10, 10, 80,
   0.05, 1.9, 0.2, 2.5, 0, 1),
  ('Aqua 10', 'Aqua', '6002', '(3030::10)', '0 - "" - 0 - "" - 0 - 0 - ""',
   90, 0, 16, 10, 3.5, 16,
   0.05, 1.4, 0.2, 2.5, 0, 1),
  ('Aqua 15', 'Aqua', '6002', '(3030::15)', '0 - "" - 0 - "" - 0 - 0 - ""',
   90, 0, 16, 10, 3.5, 16,
   0.05, 2.6, 0.2, 2.5, 0, 1),
  ('Aqua S 25', 'Aqua', '6003', '(3030::25)', '0 - "" - 0 - "" - 0 - 0 - ""',
   90, 0, 16, 10, 3.5, 16,
   0.05, 8.5, 0.2, 2.5, 0, 1);

-- 30. Standard refrigerant of the expansion-valve ratings for a wanted refrigerant.
insert into TXVRNumber (Wanted, Standard) values
  ('R448A', 'R404A'),
  ('R449A', 'R404A'),
  ('R507A', 'R404A'),
  ('R513A', 'R134a'),
  ('R1234ze(E)', 'R134a');

-- 31. Display order of product families per selection type.
insert into ProductFamilySorting (SelectionType, FamilyName, ComponentFunction, SortOrder) values
  ('stSolenoidValve', 'Solo', 100, 1),
  ('stSolenoidValve', 'Pilo', 100, 2),
  ('stCheckValve', 'Nokk', 200, 1),
  ('stControlValve', 'Regu M', 301, 1),
  ('stControlValve', 'Reza', 302, 2),
  ('stControlValve', 'Regu S', 303, 3),
  ('stControlValve', 'Regu E', 304, 4),
  ('stStopValve', 'Halt', 1000, 1),
  ('stFilterDrier', 'Dry', 1200, 1),
  ('stSightGlass', 'Vista', 1100, 1),
  ('stExpansionThermostatic', 'Termo 3', 402, 1),
  ('stExpansionThermostatic', 'Termo 7', 402, 2);

-- 32. Connection families and the connection codes each holds.
insert into ConnectionFamilies (FamilyID, FamilyName, SortOrder, ConnectionCodes) values
  (1, 'Weld, DIN-EN', 2, '2001;2501'),
  (2, 'Solder, DIN-EN', 1, '3001;3003'),
  (3, 'Flare', 3, '3010;3011;3012');

commit transaction;
