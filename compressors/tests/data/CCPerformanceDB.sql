-- Test catalogue of compressors and condensing units: a handful of fictional products of the maker
-- Norvelt ("Pumo" reciprocating and "Spira" scroll compressors, "Frisk" and "Fro" condensing units,
-- the "Glacio" CO2 unit) that reach every reader. Some columns are left out of a table and some
-- values are NULL on purpose: both read as the column's default.

create table PowerCodes (
  Frequency INTEGER, Dual INTEGER, MinVoltage INTEGER, MaxVoltage INTEGER, DualVoltage INTEGER,
  Phases INTEGER, DLLP TEXT);
insert into PowerCodes values
  (50, 0, 380, 415, 0, 3, '3;4'),
  (60, 0, 440, 480, 0, 3, '3'),
  (0, 0, 300, 600, 0, 3, '20'),
  (50, 1, 220, 240, 380, 3, '9'),
  (60, 0, 208, 230, 0, 1, '13');

-- Sequence 21 twice: a step names the first set of its number.
create table Coefficients (
  Coefficient TEXT, Coef_group TEXT, Coef_name TEXT, Drive TEXT, Refrigerant TEXT, Frequency INTEGER,
  Norm TEXT, Speed REAL, Asercom TEXT, Rgt_base REAL, Sh_base REAL, Sc_base REAL,
  A0 REAL, A1 REAL, A2 REAL, P0 REAL, P1 REAL, P2 REAL, Q0 REAL, Q1 REAL, Q2 REAL, Q3 REAL,
  M0 REAL, I0 REAL, T0 REAL, T1 REAL, T2 REAL, T9 REAL,
  Version TEXT, Sound1 REAL, Sound2 REAL, FV REAL, Mdm_coef_sequence INTEGER);
insert into Coefficients values
  ('SP30-30', 'Spira', 'Spira 30 VS 30 Hz', 'Inverter', 'R410A', 30, 'EN 12900', 1800, 'ACR', 0, 10, 0,
   4, 0.01, 0.02, 1200, -12, 40, 6000, 200, -40, 2, 0, 0, 60, -0.8, 1.2, 0, '2024-01', 55, NULL, 0.9, 11),
  ('SP30-50', 'Spira', 'Spira 30 VS 50 Hz', 'Inverter', 'R410A', 50, 'EN 12900', 3000, 'ACR', 0, 10, 0,
   6, 0.01, 0.03, 2000, -20, 60, 10000, 330, -66, 3, 0, 0, 60, -0.8, 1.2, 0, '2024-01', 58, NULL, 0.9, 12),
  ('SP30-70', 'Spira', 'Spira 30 VS 70 Hz', 'Inverter', 'R410A', 70, 'EN 12900', 4200, 'acr', 0, 10, 0,
   8, 0.01, 0.04, 2800, -28, 84, 14000, 460, -92, 4, 0, 0, 60, -0.8, 1.2, 0, '2024-01', 61, NULL, 0.9, 13),
  ('PU20', 'Pumo', 'Pumo 20', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, NULL, 20, 0, 0,
   5, 0.02, 0.05, 2500, -10, 45, 12000, 450, -110, 5, 0, 0, 40, -0.8, 1.2, 0.001, '2023-05', 60, 52, NULL, 21),
  ('PU20-OLD', 'Pumo', 'Pumo 20 (withdrawn)', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, NULL, 20, 0, 0,
   1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '2019-01', NULL, NULL, NULL, 21),
  ('PU40-ECO', 'Pumo', 'Pumo 40 E economizer', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, NULL, 20, 0, 0,
   9, 0.02, 0.05, 4400, -10, 60, 20000, 600, -150, 6, 0, 10, 40, -0.8, 1.2, 0, '2023-05', 63, NULL, NULL, 22),
  ('PU45-LI', 'Pumo', 'Pumo 45 LI injection', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, NULL, 0, 10, 0,
   9, 0.02, 0.05, 4600, -10, 60, 9000, 300, -90, 4, 0, 0, 40, -0.8, 1.2, 0, '2023-05', 63, NULL, NULL, 23),
  ('PU40', 'Pumo', 'Pumo 40 E', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, NULL, 20, 0, 0,
   8, 0.02, 0.05, 4000, -10, 60, 18000, 550, -140, 6, 0, 0, 40, -0.8, 1.2, 0, '2023-05', 63, NULL, NULL, 24),
  ('PU45', 'Pumo', 'Pumo 45 LI', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, NULL, 0, 10, 0,
   8, 0.02, 0.05, 4200, -10, 60, 8000, 280, -80, 4, 0, 0, 40, -0.8, 1.2, 0, '2023-05', 63, NULL, NULL, 25),
  ('FR10', 'Frisk', 'Frisk 10', 'Direct on line', 'R404A', 50, 'EN 13215', 2900, NULL, 20, 0, 0,
   5, 0.02, 0.05, 2500, -10, 45, 12000, 450, -110, 5, 0, 0, 40, -0.8, 1.2, 0, '2022-11', 52, NULL, NULL, 31),
  ('FO3', 'Fro', 'Fro 3', 'Direct on line', 'R134a', 60, 'EN 13215', 3500, NULL, 20, 0, 0,
   3, 0.02, 0.05, 900, -10, 25, 4000, 150, -40, 2, 0, 0, 40, -0.8, 1.2, 0, '2022-11', 50, NULL, NULL, 33),
  ('GL5', 'Glacio', 'Glacio 5 CO2', 'Speed-controlled drive', 'R744', 0, 'EN 13215', 3600, NULL, 0, 10, 0,
   10, 0.03, 0.06, 5000, -20, 80, 20000, 600, -150, 0, 0, 0, 80, 0, 0, 0, '2024-02', 57, NULL, 0.85, 41),
  ('PU20-T', 'Pumo', 'Pumo 20 tandem partner', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, NULL, 20, 0, 0,
   5, 0.02, 0.05, 2500, -10, 45, 12000, 450, -110, 5, 0, 0, 40, -0.8, 1.2, 0, '2023-05', 60, NULL, NULL, 51);

create table CompRatings (Category TEXT, Name TEXT, Te REAL, Tc REAL, SH REAL, RGT REAL, SC REAL);
insert into CompRatings values
  ('EN 12900', 'EN 12900 | MT | RGT 20 degC', -10, 45, NULL, 20, 0),
  ('EN 12900', 'EN 12900 | LT | SH 10 K', -35, 40, 10, NULL, 0),
  ('ARI 540', 'ARI 540 | MT | RGT 65 degF', -6.7, 48.9, -1, 18.3, NULL);

-- No Eco_Inj_Coef column: every compressor takes 1.45.
create table Compressors (
  Manufacturer TEXT, Model_Number TEXT, Type TEXT, Descriptive_text TEXT, CompressorType INTEGER,
  BrandName TEXT, Refrigerant TEXT, Freq INTEGER, DLLP INTEGER, CapacityControl INTEGER,
  Economizer INTEGER, LiquidInjection INTEGER, Configuration INTEGER, Approval_standard TEXT,
  MainCoefficient TEXT, AddCoefficient TEXT, EcoCoefficient TEXT, LICoefficient TEXT,
  RatingConditions TEXT, HeatingPoly INTEGER, A_corr REAL, I_corr REAL, M_corr REAL, P_corr REAL,
  Q_corr REAL, T_corr REAL, Status INTEGER, Frigonta_filter INTEGER, Countries TEXT, CodeNumbers TEXT,
  NeedPassword INTEGER, User TEXT, Password TEXT, Applications INTEGER, DefaultHeaterPower REAL);
insert into Compressors values
  ('Norvelt', 'PU20-4', 'Pumo', 'Pumo 20', 0, 'Norvelt', 'R404A', 50, 3, 0, 0, 0, 1, 'EN 60335-2-34',
   '"21;R404A,MT"', NULL, NULL, NULL, '"EN 12900| MT | SH 10 K"', 0, NULL, NULL, NULL, NULL, 1.05, NULL,
   0, 1, 'All', '4100101, 4100102', 0, NULL, NULL, 3, 40),
  ('NORVELT', 'SP30-V', 'Spira', 'Spira 30 VS', 1, 'Norvelt', 'R410A', 0, 20, 1, 0, 0, 1, NULL,
   '"13;R410A,AC", "11;R410A,AC","12;r410a,ac"', NULL, NULL, NULL,
   '"EN 12900 | AC | SH 10 K",ARI', 0, 1, 1, 1, 1, 1, 1, 0, 1, 'de, FR', '4200101', 0, NULL, NULL, 8, 0),
  ('Norvelt', 'PU40-4E', 'Pumo', 'Pumo 40 E', 0, 'Norvelt', 'R404A', 50, 3, 0, 1, 0, 1, NULL,
   '"24;R404A,MT"', NULL, '"22;R404A,MT"', NULL, NULL, 0, 1, 1, 1, 1, 1, 1, 0, 1, 'N', '4100401', 0,
   NULL, NULL, 1, 60),
  ('Norvelt', 'PU45-4L', 'Pumo', 'Pumo 45 LI', 0, 'Norvelt', 'R404A', 50, 3, 0, 0, 1, 2, NULL,
   '"25;R404A,LT"', '"""51;R404A,MT"""', NULL, '"23;R404A,LT"', NULL, 0, 1, 1, 1, 1, 1, 1, 0, 1, 'all',
   '4100451', 0, NULL, NULL, 2, 60),
  ('Norvelt', 'PU50-4', 'Pumo', 'Pumo 50 X', 0, 'Norvelt', 'R404A', 50, 3, 0, 1, 1, 1, NULL,
   '"21;R404A,MT"', NULL, '  ', '', NULL, 0, 1, 1, 1, 1, 1, 1, 0, 0, NULL, '4100501', 0, NULL, NULL, 1, 0),
  ('Norvelt', 'PU60-4', 'Pumo', 'Pumo 60 Q', 0, 'Norvelt', 'R404A', 50, 3, 0, 0, 0, 1, NULL,
   '"21;R404A,MT","99;R404A,MT"', NULL, NULL, NULL, NULL, 0, 1, 1, 1, 1, 1, 1, 0, 1, NULL, '4100601',
   0, NULL, NULL, 1, 0),
  (NULL, 'PU70-4', 'Pumo', '', 0, 'Norvelt', 'R404A', 60, 3, 0, 0, 0, 1, NULL,
   '', NULL, NULL, NULL, NULL, 0, 1, 1, 1, 1, 1, 1, 0, 1, NULL, '4100701,4100101', 0, NULL, NULL, 1, 0),
  ('Otherco', 'OT1', 'Other', 'Other 1', 0, 'Otherco', 'R407C', 50, 3, 0, 0, 0, 1, NULL,
   '"21;R404A,MT"', NULL, NULL, NULL, NULL, 0, 1, 1, 1, 1, 1, 1, 0, 1, NULL, '9900001', 0, NULL, NULL, 1, 0),
  ('Norvelt', 'PU80-4P', 'Pumo', 'Pumo 80 P', 0, 'Norvelt', 'R404A', 50, 3, 0, 0, 0, 1, NULL,
   '"21;R404A,MT"', NULL, NULL, NULL, NULL, 0, 1, 1, 1, 1, 1, 1, 1, 1, NULL, '4100801', 1,
   'alpha, beta', 'Secret-One-7,Secret-Two-8', 1, 0),
  ('Norvelt', 'SP12-H', 'Spira', 'Spira 12 H', 1, 'Norvelt', 'R290', 50, 9, 0, 0, 0, 1, NULL,
   '', NULL, NULL, NULL, NULL, 1, 1, 1, 1, 1, 1, 1, 0, 1, NULL, '4200121', 0, NULL, NULL, 4, 0);

create table CUFamilies (Name TEXT, SortOrder INTEGER);
insert into CUFamilies values ('Frisk', 2), ('Glacio', 1), ('Fro', 2);

-- No correction-factor columns: every unit takes 1.0.
create table CondensingUnits (
  Manufacturer TEXT, Model_Number TEXT, Type TEXT, Descriptive_text TEXT, CompressorType INTEGER,
  BrandName TEXT, Refrigerant TEXT, Freq INTEGER, DLLP INTEGER, CapacityControl INTEGER,
  Economizer INTEGER, LiquidInjection INTEGER, Configuration INTEGER, Approval_standard TEXT,
  MainCoefficient TEXT, AddCoefficient TEXT, EcoCoefficient TEXT, LICoefficient TEXT,
  RatingConditions TEXT, HeatingPoly INTEGER, Eco_Inj_Coef REAL, Status INTEGER,
  Frigonta_filter INTEGER, CalcAWEF INTEGER, AWEFAppl INTEGER, Countries TEXT, CodeNumbers TEXT,
  NeedPassword INTEGER, User TEXT, Password TEXT, ProductRange TEXT, ProductVersion TEXT,
  CompressorModel TEXT, Applications INTEGER, EcodesignCond TEXT, NumFans INTEGER, FanPhases INTEGER,
  FanPower REAL, FanCurrent REAL, UAValue REAL, UAMidPoint TEXT, Regions TEXT);
insert into CondensingUnits values
  ('Norvelt', 'FR10-4', 'Frisk', 'Frisk 10', 0, 'Norvelt', 'R404A', 50, 3, 0, 0, 0, 1, NULL,
   '"31;R404A,CU"', NULL, NULL, NULL, 'EN 13215 | MT', 0, 1.3, 0, 1, 1, 2, 'All', '5100101', 0, NULL, NULL,
   'Frisk', 'B', 'Pumo 20', 1, 'sh10k', 2, 1, 150, 0.6, 1500, 'true', 'EU, NA,EU'),
  ('Norvelt', 'FR12-4', 'Frisk', 'Frisk 12', 0, 'Norvelt', 'R404A', 50, 3, 0, 0, 0, 1, NULL,
   '"31;R404A,CU"', NULL, NULL, NULL, NULL, 0, NULL, 0, 1, 0, 1, NULL, '5100121', 1, 'gamma',
   'Secret-Three-9', 'Frisk', 'A', 'Pumo 20', 2, 'RGT20', 3, 3, 150, 0.6, 1800, NULL, NULL),
  ('Norvelt', 'GL5-C', 'Glacio', 'Glacio 5 CO2', 0, 'Norvelt', 'R744', 0, 20, 1, 0, 0, 1, NULL,
   '"41;R744,CO2"', NULL, NULL, NULL, NULL, 0, NULL, 0, 1, 0, 2, NULL, '5200501,5100101', 0, NULL, NULL,
   'Glacio', 'A', 'Kolbo 8', 1, NULL, 1, 1, 200, 1.0, 2500, NULL, 'EU'),
  ('Norvelt', 'FO3-6', 'Fro', 'Fro 3', 0, 'Norvelt', 'R134a', 60, 3, 0, 0, 0, 1, NULL,
   '"33;R134a,CU"', NULL, NULL, NULL, NULL, 0, NULL, 0, 1, 1, 0, NULL, '5300301', 0, NULL, NULL,
   'Fro', 'A', 'Pumo 10', 5, NULL, 1, 1, 90, 0.4, 900, NULL, 'NA');

create table CondRatings (Category TEXT, Name TEXT, Te REAL, Ta REAL, SH REAL, RGT REAL, SC REAL);
insert into CondRatings values
  ('EN 13215', 'EN 13215 | MT | Ta 32 degC', -10, 32, 10, NULL, 0),
  ('EN 13215', 'EN 13215 | LT | Ta 32 degC', -35, 32, NULL, 20, NULL);

create table FamilyCodes (Code INTEGER, Description TEXT);
insert into FamilyCodes values (1, 'Pumo reciprocating'), (2, 'Spira scroll'), (3, 'Frisk units');

-- Envelope 2 has no third point; envelope 3 no points at all.
create table Envelopes (
  EnvelopeID INTEGER, EnvelopeType TEXT, EnvelopeValue REAL, TX_0 REAL, TY_0 REAL, TX_1 REAL, TY_1 REAL,
  TX_2 REAL, TY_2 REAL);
insert into Envelopes values
  (1, 'sh', 10, -20, 20, 15, 20, 15, 65),
  (2, 'RGT', 20, -25, 25, 10, 30, NULL, 60),
  (3, 'SH', 5, NULL, NULL, NULL, NULL, NULL, NULL);

create table Limits (
  Refrigerant TEXT, Application TEXT, ScMax REAL, ShMax REAL, RgtMax REAL, ShTol REAL, ScTol REAL,
  ShF REAL, ShH REAL, RgtH REAL, TxLow REAL, TyLow REAL, TxHigh REAL, TyHigh REAL, TxMin REAL,
  TyMin REAL, TxMax REAL, TyMax REAL, UseEnvelopes INTEGER, K1e REAL, K1c REAL, K2e REAL, K2c REAL,
  F0e REAL, F0c REAL, F1e REAL, F1c REAL, H0e REAL, H0c REAL, DLLR INTEGER, DLLF INTEGER,
  Mode INTEGER, HR REAL, Envelopes TEXT);
insert into Limits values
  ('R404A', 'MT', NULL, 30, 0, 2, 1, 20, 0, 0, -20, 20, 10, 60, -25, 15, 15, 65, 0,
   -5, 30, -20, 25, -20, 55, 10, 60, -20, 50, NULL, NULL, NULL, NULL, NULL),
  ('R404A', 'LT', 10, 20, 0, 0, 0, 0, 0, 0, -40, 20, -15, 55, -45, 15, -10, 60, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 3, 5, 1, 0.95, NULL),
  ('R410A', 'AC', 10, 0, 25, 0, 0, 0, 0, 15, -10, 25, 15, 65, -15, 20, 20, 70, 1,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '1, 2'),
  ('R404A', 'CU', 5, 20, 0, 0, 0, 0, 0, 0, -30, 25, 5, 45, -35, 20, 10, 50, 1,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, ''),
  ('R134a', 'CU', 5, 20, 0, 0, 0, 0, 0, 0, -20, 25, 10, 45, -25, 20, 15, 50, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('R744', 'CO2', 5, 20, 0, 0, 0, 0, 0, 0, -35, 20, 0, 43, -40, 15, 5, 45, 1,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '3');

create table RefrigerantCodes (Refrigerant TEXT, Application_comp INTEGER, Application_cond INTEGER);
insert into RefrigerantCodes values
  ('R404A', 3, 3), ('R410A', 8, 0), ('R744', 0, 1), ('R134a', 1, 5), ('R449A', 1, 1), ('r290', 4, 0);

create table DLLPValues (
  DLLP INTEGER, "50Hz" TEXT, "60Hz" TEXT, UNLDC INTEGER, UNHDC INTEGER, UNL50 INTEGER, UNH50 INTEGER,
  UNL60 INTEGER, UNH60 INTEGER, Phase INTEGER);
insert into DLLPValues values
  (3, 'x', ' X ', NULL, NULL, 380, 415, 440, 480, 3),
  (20, NULL, NULL, 300, 600, NULL, NULL, NULL, NULL, 3),
  (13, NULL, 'x', NULL, NULL, NULL, NULL, 208, 230, 1);

create table CUVersions (ProductRange TEXT, ProductVersion TEXT);
insert into CUVersions values ('Frisk', 'A'), ('Frisk', 'B');
