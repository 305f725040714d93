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
  [env_m_T3] REAL);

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
