-- The rows of the test catalogue of the valve and line-component database. The tests create the
-- tables first with the catalogue's own creation script, for the refrigerants R134a, R404A, R744 and
-- R1234ze(E) (the four ProductLineRefrig columns after the fixed ones, in that order) and three
-- ejector motive-envelope points. Every table has rows and every product class of the catalogue is
-- made at least once; PerformanceDBFixture.csv lists the row count of each table and the class each
-- product row becomes. All products are fictional.
--
-- Units as stored: bar (MaxP gauge), degC, mm (NS_inch in inches), m3/h, mm2. A NULL MaxP or MaxT is
-- no upper limit, a NULL MinT no lower limit.

insert into NorveltLanguages (LanguageCode) values ('en'), ('de');

insert into Default_DTSat_EU (FunctionCode, FriendlyName, Discharge, Liquid, Suction, LiquidFeed,
    WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid, TCLiquidMT,
    TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost, HotGasDefrost,
    HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('100', 'Solenoid valve', 0.5, 0.2, 0.6, 0.2, 0.4, 0.5, 0.4, 0.2, 0.3, 0.2, 0.2, 0.6, 0.2, 0.6, 0.4, 0.5, 0.5, 0.2, 0.4, 0.4, 0.3),
  ('300', 'Control valve', 0.7, 0.3, 0.8, 0.3, 0.5, 0.7, 0.5, 0.3, 0.4, 0.3, 0.3, 0.8, 0.3, 0.8, 0.5, 0.7, 0.7, 0.3, 0.5, 0.5, 0.4);

insert into Default_DTSat_US (FunctionCode, FriendlyName, Discharge, Liquid, Suction, LiquidFeed,
    WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid, TCLiquidMT,
    TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost, HotGasDefrost,
    HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('100', 'Solenoid valve', 0.9, 0.36, 1.08, 0.36, 0.72, 0.9, 0.72, 0.36, 0.54, 0.36, 0.36, 1.08, 0.36, 1.08, 0.72, 0.9, 0.9, 0.36, 0.72, 0.72, 0.54),
  ('300', 'Control valve', 1.26, 0.54, 1.44, 0.54, 0.9, 1.26, 0.9, 0.54, 0.72, 0.54, 0.54, 1.44, 0.54, 1.44, 0.9, 1.26, 1.26, 0.54, 0.9, 0.9, 0.72);

insert into Default_velocities_EU (FunctionCode, FriendlyName, Discharge, Liquid, Suction,
    LiquidFeed, WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid,
    TCLiquidMT, TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost,
    HotGasDefrost, HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('100', 'Solenoid valve', 12, 0.8, 10, 0.8, 5, 12, 9, 1.4, 7, 0.9, 0.9, 7, 0.9, 7, 9, 12, 12, 0.9, 5, 5, 7),
  ('300', 'Control valve', 11, 0.7, 9, 0.7, 4.5, 11, 8, 1.2, 6.5, 0.8, 0.8, 6.5, 0.8, 6.5, 8, 11, 11, 0.8, 4.5, 4.5, 6.5);

insert into Default_velocities_US (FunctionCode, FriendlyName, Discharge, Liquid, Suction,
    LiquidFeed, WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid,
    TCLiquidMT, TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost,
    HotGasDefrost, HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('100', 'Solenoid valve', 13.5, 0.9, 11.5, 0.9, 5.5, 13.5, 10, 1.5, 8, 1, 1, 8, 1, 8, 10, 13.5, 13.5, 1, 5.5, 5.5, 8),
  ('300', 'Control valve', 12.5, 0.8, 10.5, 0.8, 5, 12.5, 9, 1.3, 7.5, 0.9, 0.9, 7.5, 0.9, 7.5, 9, 12.5, 12.5, 0.9, 5, 5, 7.5);

insert into VOQApplicationCodes (ApplicationCode, ApplicationNumber, NumModules, Discharge, Liquid,
    Suction, LiquidFeed, WetReturn, CommonHotGasDefrost, HotGasDefrost, HotGasDefrostDrain) values
  ('1X', 1, 4, 0, 1, 0, 1, 0, 0, 0, 0),
  (' 9x ', 9, 6, 1, 0, 1, 0, 1, 0, 0, 2);

-- The product of a house is the TableVOQ row of family "VOQ House" whose ProductId is its name.
insert into VOQHouses (HouseName, NumPorts, FixedPorts, M1Fixed, M2Fixed, M3Fixed, M4Fixed,
    M5Fixed, M6Fixed) values
  ('VOQ 32', 4, 0, NULL, NULL, NULL, NULL, NULL, NULL),
  ('VOQ 32', 6, 1, 'VOQ-SX 32', NULL, NULL, NULL, NULL, NULL);

insert into VOQModules (ProductID, ProductFamily, ModuleCode, DiagramTop, DiagramBottom, M1, M2,
    M3, M4, M5, M6, Housing, TypeStringModifier, CodeNumber) values
  ('VOQ-SX 32', 'VOQ Module', 'SX', 'S', 'S', 1, 0, 0, 1, 0, 1, 'VOQ 32', NULL, '7710001'),
  ('VOQ-FX 32', 'VOQ Module', 'FX', NULL, 'F', 0, 1, 0, 0, 0, 0, 'VOQ 32', NULL, '7710002'),
  ('VOQ-EH 32', 'VOQ Module', 'EH', 'E1', NULL, 0, 0, 1, 0, 0, 0, 'VOQ 32', 'H', '7710003'),
  ('VOQ-CX 32', 'VOQ Module', 'CX', NULL, 'C', 0, 0, 0, 1, 1, 0, 'VOQ 32', NULL, '7710004');

insert into VOQPredefined (CodeNumber, TypeCode, TypeString) values
  ('7700001', 'VOQ-32-4-32DSXFXEHCXXXXX41XX', 'VOQ 32-4 S-F-EH-C 32D'),
  ('7700002', 'VOQ-32-6-32DSXFXEHCXSXXX69XX', 'VOQ 32-6 S-F-EH-C-S 32D');

insert into VOQQuickSelect (CodeNumber, QuickSelect) values
  ('7700001', 'Liquid'),
  ('7700001', 'Suction'),
  ('7700002', NULL);

-- Per refrigerant column: 0 not allowed, 1 allowed, 2 maybe.
insert into ProductLineRefrig (ProductFamily, FamilyFunctionCode, Commercial, Industrial,
    HasCodeNumber, BuildInDesign, Discharge, Liquid, Suction, LiquidFeed, WetReturn, HotgasBypass,
    TCDischarge, TCGascooler, TCBypass, TCCommonLiquid, TCLiquidMT, TCSuctionMT, TCLiquidLT,
    TCSuctionLT, TCDischargeLT, CommonHotGasDefrost, HotGasDefrost, HotGasDefrostDrain,
    LiquidExpValveOut, HGDefDrainValveOut, Economizer, R134a, R404A, R744, "R1234ze(E)") values
  ('Tarn S', '0100', 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 2),
  ('Tarn N', '0200', 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1),
  ('VOQ Module', '0500', 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 3),
  ('CopperPipeAndFitting', '3100', 0, 0, 0, 3, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);

insert into Refrigerants (Refrigerant, PopularName, Flammable, Type, SafetyClass, k1_drying,
    k2_drying, Max_ppm_Water_1, Temperature_1, Max_ppm_Water_2, Temperature_2, Initial_ppm_ARI,
    Final_ppm_ARI, Adsorbed_ppm_ARI, GWP, Composition) values
  ('R134a', 'Tetrafluoroethane', 'No', 'HFC', 'A1', 7.5, 1.6, 1100, 24, 2100, 52, 1050, 75, 975, 1430, 'R134a'),
  ('R404A', NULL, 'No', 'HFC', 'A1', 7.2, 1.5, 650, 24, 1250, 52, 1050, 50, 1000, 3922, 'R125/R143a/R134a 44/52/4'),
  ('R744', 'Carbon dioxide', 'No', 'Natural', 'A1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 'R744'),
  ('R1234ze(E)', NULL, 'Low', 'HFO', 'A2L', 7.6, 1.6, 1050, 24, 2000, 52, 1050, 75, 975, 7, 'R1234ze(E)');

insert into RefrigExceptions (ProductId, ProductFamily, RefrigsNotAllowed) values
  ('Tarn S 3', 'Tarn S', 'R744'),
  ('Brim 10', 'Brim', 'R404A; R744');

insert into Selection_criteria (FunctionCode, FriendlyName, Discharge, Liquid, Suction, LiquidFeed,
    WetReturn, HotgasBypass, TCDischarge, TCGascooler, TCBypass, TCCommonLiquid, TCLiquidMT,
    TCSuctionMT, TCLiquidLT, TCSuctionLT, TCDischargeLT, CommonHotGasDefrost, HotGasDefrost,
    HotGasDefrostDrain, LiquidExpValveOut, HGDefDrainValveOut, Economizer) values
  ('100', 'Solenoid valve', 'V', 'C', ' t ', 'c', 'T', NULL, 'V', 'V', 'V', 'C', 'C', 'T', 'C', 'T', 'V', 'V', 'V', 'V', 'Q', 'V', 'S'),
  ('300', 'Control valve', 'P', 'C', 'T', 'C', 'T', 'V', 'V', 'V', 'V', 'C', 'C', 'T', 'C', 'T', 'V', 'V', 'V', 'V', 'V', 'V', 'V');

-- 0 both, 1 external fire, 2 internal heat.
insert into SVApplications (ProductID, Application) values ('Vento 10', 0), ('Vento 15', 2);

insert into SVConnectionDiagrams (ProductID, Diagram) values ('Vento 10', 1), ('Vento 15', 3);

insert into TableDistributor (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2, DP) values
  ('Spread 10-6', 'Spread', '0900', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""', 10, 0.375, 8, 6, 0.25, 4, 1.2);

insert into TableYUZ (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2, MaxOpeningDP, MaxP, MaxT, MinT, LPR_fac,
    DPR_fac, KvMin, Kv100, Hmin, Equation, A0, A1, A2, A20) values
  ('Pulse 8', 'Pulse', '0404', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""', 10, 0.375, 8, 10, 0.375, 8,
   30, 42, 90, -45, 0.85, 0.6, 0.02, 0.8, 0.1, 4, 0, 0.25, 0.75, 1.5);

insert into TableFilters (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode, NS_mm,
    NS_inch, ID, MaxP, MaxT, MinT, KvMin, Kv100, DP0, DPMin, DP100, Mesh, k1, k2, A0, A1, DPDefault,
    CoreWeight, DryingFactor, AcidCapacity, NetVolume, NoOfCore, CoreType) values
  -- A core weight makes a filter drier of any code.
  ('Brim 10', 'Brim', '1400', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""', 10, 0.375, 8, 46, 70, -40,
   0.1, 2.4, 0.01, 0.02, 0.3, 80, 40, 1800, 0.5, 0.5, 0.07, 60, 1, 2, 0.15, 1, 'Sieve'),
  ('Cinder 22', 'Cinder', '1300', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""', 22, 0.875, 20, NULL, NULL, NULL,
   0.3, 3.5, 0.05, 0.06, 0.4, 120, NULL, NULL, NULL, NULL, 0.1, 0, NULL, 12, 0.9, 2, 'B48'),
  ('Mesh 22', 'Mesh', '1400', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""', 22, 0.875, 20, 52, 150, -60,
   NULL, 15, NULL, NULL, NULL, 150, NULL, NULL, NULL, NULL, 0.05, NULL, NULL, NULL, NULL, NULL, NULL);

-- Valve-station houses (0501) and modules (0500 with the function of the module, 0503 a cover).
insert into TableVOQ (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode, NS_mm_1,
    NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2, MaxOpeningDP, MaxP, MaxT, MinT, KvMin, Kv100, DP0,
    DPMin, DP100, AF, AH, AE, CDF, CDH, CDE, Hmin, MaxTurn, InitialTurn, MinCapPct, ModuleSize,
    Mesh, PressureControl, A_bleed, Kv_bleed, MinRho) values
  ('VOQ 32', 'VOQ House', '0501', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, 20, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 32, NULL, NULL, NULL, NULL, NULL),
  ('VOQ-SX 32', 'VOQ Module', '0500;1000', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, 40, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 32, NULL, NULL, NULL, NULL, NULL),
  ('VOQ-FX 32', 'VOQ Module', '0500;1400', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, 30, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 32, 250, NULL, NULL, NULL, NULL),
  ('VOQ-EH 32', 'VOQ Module', '0500;0100', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, 25, NULL, 0.07, 0.2, 1, 20, 4, 0.7, 0.8, 0.9, NULL, NULL, NULL, 10, 32, NULL, NULL, NULL, NULL, NULL),
  ('VOQ-EX 32', 'VOQ Module', '0500;0403', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, 22, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 32, NULL, NULL, NULL, NULL, NULL),
  ('VOQ-CX 32', 'VOQ Module', '0500;0200', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, 24, 0.05, 0.05, 0.3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 32, NULL, NULL, NULL, NULL, NULL),
  ('VOQ-RA 32', 'VOQ Module', '0500;0300;0301', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, 12, NULL, NULL, NULL, 0.2, 0.3, 0.5, 0.6, 0.7, 0.8, 0.05, 6, 1.5, NULL, 32, NULL, NULL, NULL, NULL, NULL),
  ('VOQ-FL 32', 'VOQ Module', '0500;0405', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, 8, 0.1, NULL, NULL, 2, 30, 6, 0.7, 0.8, 0.9, NULL, NULL, NULL, 15, 32, NULL, NULL, 9, 0.04, 500),
  ('VOQ-KP 32', 'VOQ Module', '0500;1601', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, 10, NULL, NULL, NULL, 1, 18, 3, 0.7, 0.8, 0.9, NULL, NULL, NULL, NULL, 32, NULL, 1, NULL, NULL, NULL),
  ('VOQ-BX 32', 'VOQ Module', '0503', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 32, NULL, NULL, NULL, NULL, NULL);

insert into TableInternalHX (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2, Kv_100_gas, Kv_100_liq, UA_value) values
  ('Twin 22', 'Twin', '4000', '(3001::22;3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""', 22, 0.875, 20, 10, 0.375, 8, 6.5, 2.5, 35);

-- Motive-envelope points as (bar, degC); "Gust 2" has two points, its third pair is NULL.
insert into TableEjector (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode, NS_mm_1,
    NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2, MaxOpeningDP, MaxP, MaxT, MinT, Module1, Module2,
    Module3, Module4, Module5, Module6, CodeNumber, env_suc_Pmin, env_suc_Pmax, env_suc_xmin,
    env_suc_DT_sh, DP_lift_min, DP_lift_max, env_mot_Psat_min, env_mot_Psat_max, env_m_P1,
    env_m_T1, env_m_P2, env_m_T2, env_m_P3, env_m_T3) values
  ('Gust 3', 'Gust', '4300;4301', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   90, 140, 150, -40, 'GM-H1', 'GM-H1', 'GM-H2', 'Dummy', 'Dummy', 'Dummy', '7720001',
   25, 45, 0.9, 10, 2, 15, 50, 70, 75, 25, 130, 25, 120, 35),
  ('Gust 2', 'Gust', '4300;4302', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   90, 140, 150, -40, 'GM-L1', 'Dummy', 'Dummy', 'Dummy', 'Dummy', 'Dummy', '7720002',
   26, 44, 0.85, 8, 3, 14, 52, 68, 70, 20, 110, 30, NULL, NULL);

insert into TablePiping (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode, NS_mm_1,
    NS_inch_1, ID_1, OD_1, NS_mm_2, NS_inch_2, ID_2, OD_2, Roughness, Rad, Angle, Length, MaxP, MaxT,
    MinT) values
  ('Copper pipe 22x1', 'Copper pipe', '3101', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 22, 0.875, 20, 22,
   NULL, NULL, NULL, NULL, 0.0015, NULL, 90, 6000, 45, 150, -60),
  ('Copper bend 22', 'Copper bend', '3201', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 22, 0.875, 20, 22,
   NULL, NULL, NULL, NULL, 0.0015, 33, 89.6, NULL, 45, 150, -60),
  ('Steel bend 32', 'Steel bend', '2201', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 42.4,
   NULL, NULL, NULL, NULL, 0.05, 48, 45, NULL, 52, 150, -60),
  ('Copper reducer 22 x 10', 'Copper reducer', '3203', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 22, 0.875, 20, 22,
   10, 0.375, 8, 10, 0.0015, NULL, NULL, 40, 45, 150, -60);

-- ConnectionFamilyID names families by their position in ID order.
insert into TableConnections (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode, NS_mm,
    NS_inch, ID, OD, ConnectionType, ConnectionMethod, ConnectionFamilyID) values
  ('Solder 10', 'Solder end', '3001', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""', 10, 0.375, 8, 10, 'Direct', 'Soldering', '2'),
  ('Solder 22', 'Solder end', '3001', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""', 22, 0.875, 20, 22, 'Direct', 'Soldering', '2'),
  ('Weld 32', 'Weld end', '2001', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 42.4, 'Direct', 'Weld', '1');

insert into TableSafetyValve (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode,
    NS_mm_1, NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2, MaxOpeningDP, MaxP, MaxT, MinT, DPSetMin,
    DPSetMax, A0, A1, AH, CDH, PBackIndependent, Kv100, SafetyValve, ChangeoverValve, LossCoeff,
    FrictionCoeff) values
  ('Vento 10', 'Vento', '5001', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""', 10, 0.375, 9, NULL, NULL, NULL,
   NULL, 45, 150, -50, 10, 40, 0.85, -0.05, 50, 0.8, 1, NULL, NULL, NULL, NULL, NULL),
  ('Vento 15', 'Vento', '5002', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""', 15, 0.5, 14, NULL, NULL, NULL,
   NULL, 45, 150, -50, 5, 30, 0.85, -0.05, 113, 0.78, 0, NULL, NULL, NULL, NULL, NULL),
  ('Swap 32', 'Swap', '5101', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, NULL, NULL, NULL,
   NULL, 45, 150, -50, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 12, NULL, NULL, NULL, NULL),
  ('Outlet bend', 'SV element', '5103', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0.9, 0.02),
  ('Vento 15 + Swap 32', 'Vento + Swap', '5200', NULL, '0 - "" - 0 - "" - 0 - 0 - ""', 15, 0.5, 14, 32, 1.25, 36,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Vento 15', 'swap 32', NULL, NULL);

insert into TableSightGlass (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode, NS_mm,
    NS_inch, ID, MaxP, MaxT, MinT, Kv100, DPDefault) values
  ('Glimt 10', 'Glimt', '1100', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""', 10, 0.375, 8, 46, NULL, -40, 3.1, 0.02);

insert into TableTXV (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode, NS_mm_1,
    NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2, MaxOpeningDP, MaxP, MaxT, MinT, LPR_fac, DPR_fac,
    SubTypeID, Refrigerant, OrificeSize, Range, OrificeType, BalancedPort, BiflowOption,
    OpeningSuperheat, NominalSubCooling, MinCapPct, Equation, A0, A1, A10) values
  ('Therma 2', 'Therma', '0402', '(3001::10;3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""', 10, 0.375, 8, 22, 0.875, 20,
   20, 34, 60, -40, 0.9, 0.7, 'TH-N', 'R134a', '02', 'N', 'Exchangeable', 'No', 'Yes',
   4, 4, 10, 1, 0.3, 0.05, 0.001);

-- Every valve class of the valve table, chosen by the function codes.
insert into TableValves (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode, NS_mm_1,
    NS_inch_1, ID_1, NS_mm_2, NS_inch_2, ID_2, MaxOpeningDP, MaxP, MaxT, MinT, LPR_fac, DPR_fac,
    KvMin, Kv100, DP0, DPMin, DP100, A0, A1, DPDefault, AF, AH, AE, CDF, CDH, CDE, Hmin, MaxTurn,
    InitialTurn, MinCapPct, DefaultOffset, MinSet, MaxSet, PressureControl, AllowPODisc, MinDPDisc,
    MinRho) values
  ('Tarn F 8', 'Tarn F', '0405', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   28, 52, 100, -50, 0.9, 0.7, NULL, 8, 0.2, NULL, NULL, NULL, NULL, 0.1, 2, 30, 6, 0.7, -0.75, 0.9, NULL, NULL,
   NULL, 12, NULL, NULL, NULL, NULL, NULL, NULL, 450),
  ('Tarn D 15', 'Tarn D', '0301', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""', 22, 0.875, 20, 22, 0.875, 20,
   NULL, 52, 150, -60, NULL, NULL, 0.1, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 20, NULL, NULL, 0.8, NULL, 0.04, 5,
   2.5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Tarn DX 20', 'Tarn D', '0300;1501', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 140, 150, -50, NULL, NULL, 0.2, 6, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 25, NULL, NULL, 0.8, NULL, 0.05, 6,
   3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Tarn R 25', 'Tarn R', '0302', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, NULL, NULL, 9, 0.1, 0.5, 6, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, 0.3, 1, 8, 1, NULL, NULL, NULL),
  ('Tarn C 25', 'Tarn C', '0303', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, NULL, NULL, 11, 0.05, 0.1, 0.2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Tarn T 10', 'Tarn T', '1501', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 140, 150, -50, NULL, NULL, NULL, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Tarn K 15', 'Tarn K', '1601', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""', 22, 0.875, 20, 22, 0.875, 20,
   NULL, 45, 120, -40, NULL, NULL, 0.05, 3, 0.1, 0.2, 0.5, 0.01, 0.99, NULL, 1, 18, 3, 0.7, 0.8, 0.9, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),
  ('Tarn B 10', 'Tarn B', '0601', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""', 10, 0.375, 8, 10, 0.375, 8,
   NULL, 45, 120, -40, NULL, NULL, 0.05, 1.2, 0.1, 0.3, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, 0.5, 0.2, 6, 7, NULL, NULL, NULL),
  ('Tarn S 3', 'Tarn S', '0100', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""', 10, 0.375, 8, 10, 0.375, 8,
   21, 45, 105, -40, NULL, NULL, NULL, 0.23, 0.05, 0.07, 0.2, NULL, NULL, NULL, NULL, 2.5, NULL, NULL, 0.8, NULL, NULL, NULL,
   NULL, 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Tarn S 6', 'Tarn S', '0100', '(3001::10)', '0 - "" - 0 - "" - 1 - 0 - ""', 10, 0.375, 8, 10, 0.375, 8,
   21, 45, 105, -40, NULL, NULL, NULL, 0.7, 0.05, 0.07, 0.2, NULL, NULL, NULL, NULL, 6, NULL, NULL, 0.8, NULL, NULL, NULL,
   NULL, 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Tarn S 10 X', 'Tarn S', '0403', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""', 10, 0.375, 8, 10, 0.375, 8,
   21, 45, 105, -40, NULL, NULL, NULL, 1.1, 0.05, 0.07, 0.2, NULL, NULL, NULL, 0.5, 9, 1, 0.7, 0.8, 0.9, NULL, NULL,
   NULL, 8, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Tarn N 15', 'Tarn N', '0200', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""', 22, 0.875, 20, 22, 0.875, 20,
   NULL, 45, 150, -50, NULL, NULL, NULL, 4.5, 0.05, 0.1, 0.3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, 1, 0.04, NULL),
  ('Tarn N 20', 'Tarn N', '0200', '(3001::22)', '0 - "" - 0 - "" - 0 - 0 - ""', 22, 0.875, 20, 22, 0.875, 20,
   NULL, 45, 150, -50, NULL, NULL, NULL, 6.5, 0.05, 0.1, 0.3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, 2, 0.06, NULL),
  ('Tarn H 25', 'Tarn H', '1000', '(2001::32)', '0 - "" - 0 - "" - 0 - 0 - ""', 32, 1.25, 36, 32, 1.25, 36,
   NULL, 52, 150, -60, NULL, NULL, NULL, 40, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Tarn J 10', 'Tarn J', '0800', '(3001::10)', '0 - "" - 0 - "" - 0 - 0 - ""', 10, 0.375, 8, 10, 0.375, 8,
   NULL, 45, 120, -40, NULL, NULL, NULL, 0.9, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

insert into TableWaterValves (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode, MaxT,
    MinT, MWP, MOPD, MinSetPoint, MaxSetPoint, KvMin, Kv100, DPMin, DP100, A0, A1, A2) values
  ('Rill 15', 'Rill', '6000', '(3030::15)', '0 - "" - 0 - "" - 0 - 0 - ""', 90, NULL, NULL, 10, 3.5, 20, 0.1, 1.9,
   0.5, 3, 0, 1.2, -0.2);

insert into TXVRNumber (Wanted, Standard) values (' R404A ', 'R507A'), ('R1234ze(E)', ' R134a');

insert into ProductFamilySorting (SelectionType, FamilyName, ComponentFunction, SortOrder) values
  ('stSolenoidValve', 'Tarn S', 100, 1),
  ('stCheckValve', 'Tarn N', 200, 1);

insert into ConnectionFamilies (FamilyID, FamilyName, SortOrder, ConnectionCodes) values
  (1, 'Weld, DIN-EN', 2, '2001'),
  (2, 'Solder, DIN-EN', 1, '3001');
