-- Sample compressor and condensing-unit catalogue ("CCPerformanceDB.db3").
--
-- Fictional products of the maker Norvelt: reciprocating ("Vora") and scroll ("Scrollo")
-- compressors, condensing units ("Kondo") and one CO2 condensing unit. Temperatures in degC (the
-- rating tables too), powers in W, currents in A, mass flows in kg/h. The polynomials are the
-- ten-coefficient EN 12900 form in Te and Tc (for condensing units Tc, for the CO2 unit the ambient
-- temperature Ta); the letter of a Coefficients column names its polynomial: A current, I
-- intermediate temperature, M mass flow, P power, Q capacity, T discharge temperature.
--
-- A capacity step item is "<Mdm_coef_sequence>;<Refrigerant>,<Application>" of a Limits row, written
-- in double quotes inside its comma list because of its comma; the items of AddCoefficient are lists
-- themselves, so their steps carry doubled quotes.
--
-- The loader selects every table with "select *"; CUVersions is selected and never read.

begin transaction;

-- 1. Power supplies: a DLLP code of a product names its supply through the DLLP list.
drop table if exists PowerCodes;
create table PowerCodes (
  "Frequency" INTEGER, "Dual" INTEGER, "MinVoltage" INTEGER, "MaxVoltage" INTEGER,
  "DualVoltage" INTEGER, "Phases" INTEGER, "DLLP" TEXT);

insert into PowerCodes (Frequency, Dual, MinVoltage, MaxVoltage, DualVoltage, Phases, DLLP) values
  (50, 0, 380, 415, 0, 3, '3;4'),
  (60, 0, 460, 0, 0, 3, '3'),
  (50, 0, 220, 240, 0, 1, '1'),
  (60, 0, 265, 0, 0, 1, '1'),
  (50, 1, 220, 240, 380, 3, '9'),
  (0, 0, 300, 600, 0, 3, '20');

-- 2. Polynomial sets; products name them by Mdm_coef_sequence.
drop table if exists Coefficients;
create table Coefficients (
  "Coefficient" TEXT, "Coef_group" TEXT, "Coef_name" TEXT, "Drive" TEXT, "Refrigerant" TEXT,
  "Frequency" INTEGER, "Norm" TEXT, "Speed" REAL, "Asercom" TEXT, "Rgt_base" REAL, "Sh_base" REAL,
  "Sc_base" REAL, "A0" REAL, "A1" REAL, "A2" REAL, "A3" REAL, "A4" REAL, "A5" REAL, "A6" REAL,
  "A7" REAL, "A8" REAL, "A9" REAL, "I0" REAL, "I1" REAL, "I2" REAL, "I3" REAL, "I4" REAL,
  "I5" REAL, "I6" REAL, "I7" REAL, "I8" REAL, "I9" REAL, "M0" REAL, "M1" REAL, "M2" REAL,
  "M3" REAL, "M4" REAL, "M5" REAL, "M6" REAL, "M7" REAL, "M8" REAL, "M9" REAL, "P0" REAL,
  "P1" REAL, "P2" REAL, "P3" REAL, "P4" REAL, "P5" REAL, "P6" REAL, "P7" REAL, "P8" REAL,
  "P9" REAL, "Q0" REAL, "Q1" REAL, "Q2" REAL, "Q3" REAL, "Q4" REAL, "Q5" REAL, "Q6" REAL,
  "Q7" REAL, "Q8" REAL, "Q9" REAL, "T0" REAL, "T1" REAL, "T2" REAL, "T3" REAL, "T4" REAL,
  "T5" REAL, "T6" REAL, "T7" REAL, "T8" REAL, "T9" REAL, "Version" TEXT, "Sound1" REAL,
  "Sound2" REAL, "FV" REAL, "Mdm_coef_sequence" INTEGER);

insert into Coefficients (Coefficient, Coef_group, Coef_name, Drive, Refrigerant, Frequency, Norm, Speed, Asercom,
    Rgt_base, Sh_base, Sc_base,
    A0, A1, A2, A3, A4, A5, A6, A7, A8, A9,
    I0, I1, I2, I3, I4, I5, I6, I7, I8, I9,
    M0, M1, M2, M3, M4, M5, M6, M7, M8, M9,
    P0, P1, P2, P3, P4, P5, P6, P7, P8, P9,
    Q0, Q1, Q2, Q3, Q4, Q5, Q6, Q7, Q8, Q9,
    T0, T1, T2, T3, T4, T5, T6, T7, T8, T9,
    Version, Sound1, Sound2, FV, Mdm_coef_sequence) values
  -- 101: Vora 110, R404A
  ('VR110-R404A-MT', 'Vora', 'Vora 110', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, 'ACR',
   20, 0, 0,
   1.6, 0.02, 0.09, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   230, 5.5, -0.8, 0.06, 0, 0, 0, 0, 0, 0,
   800, 10, 45, -0.2, 0.5, -0.1, 0, 0.004, -0.002, 0.0008,
   12500, 480, -120, 6.5, -3, 0.3, 0.03, -0.02, 0.012, -0.002,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2021-03', 62.5, NULL, NULL, 101),
  -- 102: Vora 110, R448A
  ('VR110-R448A-MT', 'Vora', 'Vora 110', 'Direct on line', 'R448A', 50, 'EN 12900', 2900, 'ACR',
   20, 0, 0,
   1.52, 0.019, 0.0855, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   218.5, 5.225, -0.76, 0.057, 0, 0, 0, 0, 0, 0,
   760, 9.5, 42.75, -0.19, 0.475, -0.095, 0, 0.0038, -0.0019, 0.00076,
   11875, 456, -114, 6.175, -2.85, 0.285, 0.0285, -0.019, 0.0114, -0.0019,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2021-03', 62.5, NULL, NULL, 102),
  -- 103: Vora 160, R404A
  ('VR160-R404A-MT', 'Vora', 'Vora 160', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, 'ACR',
   20, 0, 0,
   2.32, 0.029, 0.1305, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   333.5, 7.975, -1.16, 0.087, 0, 0, 0, 0, 0, 0,
   1160, 14.5, 65.25, -0.29, 0.725, -0.145, 0, 0.0058, -0.0029, 0.00116,
   18125, 696, -174, 9.425, -4.35, 0.435, 0.0435, -0.029, 0.0174, -0.0029,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2021-03', 62.5, NULL, NULL, 103),
  -- 104: Vora 160 L, R404A
  ('VR160L-R404A-LT', 'Vora', 'Vora 160 L', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, NULL,
   0, 10, 0,
   2.32, 0.029, 0.1305, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   333.5, 7.975, -1.16, 0.087, 0, 0, 0, 0, 0, 0,
   1160, 14.5, 65.25, -0.29, 0.725, -0.145, 0, 0.0058, -0.0029, 0.00116,
   18125, 696, -174, 9.425, -4.35, 0.435, 0.0435, -0.029, 0.0174, -0.0029,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2021-03', 62.5, NULL, NULL, 104),
  -- 105: Vora 220, R404A
  ('VR220-R404A-MT', 'Vora', 'Vora 220', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, 'ACR',
   20, 0, 0,
   3.2, 0.04, 0.18, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   460, 11, -1.6, 0.12, 0, 0, 0, 0, 0, 0,
   1600, 20, 90, -0.4, 1, -0.2, 0, 0.008, -0.004, 0.0016,
   25000, 960, -240, 13, -6, 0.6, 0.06, -0.04, 0.024, -0.004,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2022-01', 62.5, NULL, NULL, 105),
  -- 106: Vora 220, R448A
  ('VR220-R448A-MT', 'Vora', 'Vora 220', 'Direct on line', 'R448A', 50, 'EN 12900', 2900, 'ACR',
   20, 0, 0,
   3.04, 0.038, 0.171, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   437, 10.45, -1.52, 0.114, 0, 0, 0, 0, 0, 0,
   1520, 19, 85.5, -0.38, 0.95, -0.19, 0, 0.0076, -0.0038, 0.00152,
   23750, 912, -228, 12.35, -5.7, 0.57, 0.057, -0.038, 0.0228, -0.0038,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2022-01', 62.5, NULL, NULL, 106),
  -- 107: Vora 300, R448A
  ('VR300-R448A-MT', 'Vora', 'Vora 300', 'Direct on line', 'R448A', 50, 'EN 12900', 2900, NULL,
   20, 0, 0,
   4.32, 0.054, 0.243, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   621, 14.85, -2.16, 0.162, 0, 0, 0, 0, 0, 0,
   2160, 27, 121.5, -0.54, 1.35, -0.27, 0, 0.0108, -0.0054, 0.00216,
   33750, 1296, -324, 17.55, -8.1, 0.81, 0.081, -0.054, 0.0324, -0.0054,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2024-02', 62.5, NULL, NULL, 107),
  -- 108: Vora X 500, R404A
  ('VRX500-R404A-MT', 'Vora', 'Vora X 500', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, NULL,
   20, 0, 0,
   7.2, 0.09, 0.405, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   1035, 24.75, -3.6, 0.27, 0, 0, 0, 0, 0, 0,
   3600, 45, 202.5, -0.9, 2.25, -0.45, 0, 0.018, -0.009, 0.0036,
   56250, 2160, -540, 29.25, -13.5, 1.35, 0.135, -0.09, 0.054, -0.009,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2020-11', 62.5, NULL, NULL, 108),
  -- 109: BK 45, R134a
  ('BK45-R134A-MT', 'Brisko', 'BK 45', 'Direct on line', 'R134a', 50, 'EN 12900', 2900, NULL,
   20, 0, 0,
   0.96, 0.012, 0.054, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   138, 3.3, -0.48, 0.036, 0, 0, 0, 0, 0, 0,
   480, 6, 27, -0.12, 0.3, -0.06, 0, 0.0024, -0.0012, 0.00048,
   7500, 288, -72, 3.9, -1.8, 0.18, 0.018, -0.012, 0.0072, -0.0012,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2019-05', 62.5, NULL, NULL, 109),
  -- 201: Scrollo 38, R410A
  ('SC38-R410A-AC', 'Scrollo', 'Scrollo 38', 'Direct on line', 'R410A', 50, 'EN 12900', 2900, 'ACR',
   0, 10, 0,
   2.56, 0.032, 0.144, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   368, 8.8, -1.28, 0.096, 0, 0, 0, 0, 0, 0,
   1280, 16, 72, -0.32, 0.8, -0.16, 0, 0.0064, -0.0032, 0.00128,
   20000, 768, -192, 10.4, -4.8, 0.48, 0.048, -0.032, 0.0192, -0.0032,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2022-06', 62.5, NULL, NULL, 201),
  -- 202: Scrollo 54, R410A
  ('SC54-R410A-AC', 'Scrollo', 'Scrollo 54', 'Direct on line', 'R410A', 50, 'EN 12900', 2900, 'ACR',
   0, 10, 0,
   3.52, 0.044, 0.198, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   506, 12.1, -1.76, 0.132, 0, 0, 0, 0, 0, 0,
   1760, 22, 99, -0.44, 1.1, -0.22, 0, 0.0088, -0.0044, 0.00176,
   27500, 1056, -264, 14.3, -6.6, 0.66, 0.066, -0.044, 0.0264, -0.0044,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2022-06', 62.5, NULL, NULL, 202),
  -- 203: Scrollo 54, R32
  ('SC54-R32-AC', 'Scrollo', 'Scrollo 54', 'Direct on line', 'R32', 50, 'EN 12900', 2900, 'ACR',
   0, 10, 0,
   3.68, 0.046, 0.207, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   529, 12.65, -1.84, 0.138, 0, 0, 0, 0, 0, 0,
   1840, 23, 103.5, -0.46, 1.15, -0.23, 0, 0.0092, -0.0046, 0.00184,
   28750, 1104, -276, 14.95, -6.9, 0.69, 0.069, -0.046, 0.0276, -0.0046,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2023-01', 62.5, NULL, NULL, 203),
  -- 204: Scrollo H 54, R32
  ('SCH54-R32-HP', 'Scrollo', 'Scrollo H 54', 'Direct on line', 'R32', 50, 'EN 12900', 2900, NULL,
   0, 10, 0,
   4.64, 0.058, 0.261, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   667, 15.95, -2.32, 0.174, 0, 0, 0, 0, 0, 0,
   2320, 29, 130.5, -0.58, 1.45, -0.29, 0, 0.0116, -0.0058, 0.00232,
   38570, 1421, -217.5, 18.27, -7.25, 0.58, 0.087, -0.0464, 0.029, -0.00348,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2023-01', 62.5, NULL, NULL, 204),
  -- 205: Scrollo 30, R410A
  ('SC30-R410A-AC', 'Scrollo', 'Scrollo 30', 'Direct on line', 'R410A', 50, 'EN 12900', 2900, NULL,
   0, 10, 0,
   2, 0.025, 0.1125, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   287.5, 6.875, -1, 0.075, 0, 0, 0, 0, 0, 0,
   1000, 12.5, 56.25, -0.25, 0.625, -0.125, 0, 0.005, -0.0025, 0.001,
   15625, 600, -150, 8.125, -3.75, 0.375, 0.0375, -0.025, 0.015, -0.0025,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2015-09', 62.5, NULL, NULL, 205),
  -- 211: Scrollo E 76, R410A
  ('SCE76-R410A-AC', 'Scrollo', 'Scrollo E 76', 'Direct on line', 'R410A', 50, 'EN 12900', 2900, 'ACR',
   0, 10, 0,
   4.96, 0.062, 0.279, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   713, 17.05, -2.48, 0.186, 0, 0, 0, 0, 0, 0,
   2480, 31, 139.5, -0.62, 1.55, -0.31, 0, 0.0124, -0.0062, 0.00248,
   38750, 1488, -372, 20.15, -9.3, 0.93, 0.093, -0.062, 0.0372, -0.0062,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2023-04', 62.5, NULL, NULL, 211),
  -- 212: Scrollo E 76 economizer, R410A
  ('SCE76-R410A-AC-ECO', 'Scrollo', 'Scrollo E 76 economizer', 'Direct on line', 'R410A', 50, 'EN 12900', 2900, NULL,
   0, 10, 0,
   5.6, 0.07, 0.315, 0, 0, 0, 0, 0, 0, 0,
   12, 0.55, 0.4, 0, 0, 0, 0, 0, 0, 0,
   805, 19.25, -2.8, 0.21, 0, 0, 0, 0, 0, 0,
   2800, 35, 157.5, -0.7, 1.75, -0.35, 0, 0.014, -0.007, 0.0028,
   43750, 1680, -420, 22.75, -10.5, 1.05, 0.105, -0.07, 0.042, -0.007,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2023-04', 62.5, NULL, NULL, 212),
  -- 222: Scrollo L 54 liquid injection, R32
  ('SCL54-R32-AC-LI', 'Scrollo', 'Scrollo L 54 liquid injection', 'Direct on line', 'R32', 50, 'EN 12900', 2900, NULL,
   0, 10, 0,
   3.6, 0.045, 0.2025, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   517.5, 12.375, -1.8, 0.135, 0, 0, 0, 0, 0, 0,
   1800, 22.5, 101.25, -0.45, 1.125, -0.225, 0, 0.009, -0.0045, 0.0018,
   28125, 1080, -270, 14.625, -6.75, 0.675, 0.0675, -0.045, 0.027, -0.0045,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2023-04', 62.5, NULL, NULL, 222),
  -- 301: Vora VS 90 30 Hz, R404A
  ('VRVS90-R404A-MT-30', 'Vora VS', 'Vora VS 90 30 Hz', 'Inverter', 'R404A', 30, 'EN 12900', 1800, NULL,
   20, 0, 0,
   0.88, 0.011, 0.0495, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   126.5, 3.025, -0.44, 0.033, 0, 0, 0, 0, 0, 0,
   440, 5.5, 24.75, -0.11, 0.275, -0.055, 0, 0.0022, -0.0011, 0.00044,
   6875, 264, -66, 3.575, -1.65, 0.165, 0.0165, -0.011, 0.0066, -0.0011,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2023-09', 62.5, NULL, NULL, 301),
  -- 302: Vora VS 90 60 Hz, R404A
  ('VRVS90-R404A-MT-60', 'Vora VS', 'Vora VS 90 60 Hz', 'Inverter', 'R404A', 60, 'EN 12900', 3600, NULL,
   20, 0, 0,
   1.76, 0.022, 0.099, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   253, 6.05, -0.88, 0.066, 0, 0, 0, 0, 0, 0,
   880, 11, 49.5, -0.22, 0.55, -0.11, 0, 0.0044, -0.0022, 0.00088,
   13750, 528, -132, 7.15, -3.3, 0.33, 0.033, -0.022, 0.0132, -0.0022,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2023-09', 62.5, NULL, NULL, 302),
  -- 303: Vora VS 90 90 Hz, R404A
  ('VRVS90-R404A-MT-90', 'Vora VS', 'Vora VS 90 90 Hz', 'Inverter', 'R404A', 90, 'EN 12900', 5400, NULL,
   20, 0, 0,
   2.56, 0.032, 0.144, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   368, 8.8, -1.28, 0.096, 0, 0, 0, 0, 0, 0,
   1280, 16, 72, -0.32, 0.8, -0.16, 0, 0.0064, -0.0032, 0.00128,
   20000, 768, -192, 10.4, -4.8, 0.48, 0.048, -0.032, 0.0192, -0.0032,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2023-09', 62.5, NULL, NULL, 303),
  -- 401: Kondo 2 MT, R448A
  ('KD2M-R448A', 'Kondo', 'Kondo 2 MT', 'Direct on line', 'R448A', 50, 'EN 12900', 2900, NULL,
   0, 10, 0,
   1.44, 0.018, 0.081, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   207, 4.95, -0.72, 0.054, 0, 0, 0, 0, 0, 0,
   720, 9, 40.5, -0.18, 0.45, -0.09, 0, 0.0036, -0.0018, 0.00072,
   11250, 432, -108, 5.85, -2.7, 0.27, 0.027, -0.018, 0.0108, -0.0018,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2022-02', 62.5, NULL, NULL, 401),
  -- 402: Kondo 3 MT, R448A
  ('KD3M-R448A', 'Kondo', 'Kondo 3 MT', 'Direct on line', 'R448A', 50, 'EN 12900', 2900, NULL,
   0, 10, 0,
   2.08, 0.026, 0.117, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   299, 7.15, -1.04, 0.078, 0, 0, 0, 0, 0, 0,
   1040, 13, 58.5, -0.26, 0.65, -0.13, 0, 0.0052, -0.0026, 0.00104,
   16250, 624, -156, 8.45, -3.9, 0.39, 0.039, -0.026, 0.0156, -0.0026,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2022-02', 62.5, NULL, NULL, 402),
  -- 403: Kondo 2 LT, R448A
  ('KD2L-R448A', 'Kondo', 'Kondo 2 LT', 'Direct on line', 'R448A', 50, 'EN 12900', 2900, NULL,
   0, 10, 0,
   1.6, 0.02, 0.09, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   230, 5.5, -0.8, 0.06, 0, 0, 0, 0, 0, 0,
   800, 10, 45, -0.2, 0.5, -0.1, 0, 0.004, -0.002, 0.0008,
   12500, 480, -120, 6.5, -3, 0.3, 0.03, -0.02, 0.012, -0.002,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2022-02', 62.5, NULL, NULL, 403),
  -- 404: Kondo 5 MT, R404A
  ('KD5M-R404A', 'Kondo', 'Kondo 5 MT', 'Direct on line', 'R404A', 50, 'EN 12900', 2900, NULL,
   0, 10, 0,
   3.2, 0.04, 0.18, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   460, 11, -1.6, 0.12, 0, 0, 0, 0, 0, 0,
   1600, 20, 90, -0.4, 1, -0.2, 0, 0.008, -0.004, 0.0016,
   25000, 960, -240, 13, -6, 0.6, 0.06, -0.04, 0.024, -0.004,
   40, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0,
   '2018-10', 62.5, NULL, NULL, 404),
  -- 501: Kondo CO2 4 1800 rpm, R744
  ('KDC4-R744-1800', 'Kondo CO2', 'Kondo CO2 4 1800 rpm', 'Speed-controlled drive', 'R744', 0, 'EN 12900', 1800, NULL,
   0, 10, 0,
   2, 0.008, 0.06, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   120, 4.2, -0.9, 0.05, 0, 0, 0, 0, 0, 0,
   1200, 5, 38, 0.1, 0.3, 0.25, 0, 0, 0, 0,
   9000, 260, -75, 2.2, -1.1, -0.3, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   '2024-05', 58, NULL, 0.85, 501),
  -- 502: Kondo CO2 4 2900 rpm, R744
  ('KDC4-R744-2900', 'Kondo CO2', 'Kondo CO2 4 2900 rpm', 'Speed-controlled drive', 'R744', 0, 'EN 12900', 2900, NULL,
   0, 10, 0,
   3.2, 0.0128, 0.096, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   192, 6.72, -1.44, 0.08, 0, 0, 0, 0, 0, 0,
   1920, 8, 60.8, 0.16, 0.48, 0.4, 0, 0, 0, 0,
   14400, 416, -120, 3.52, -1.76, -0.48, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   '2024-05', 58, NULL, 0.85, 502),
  -- 503: Kondo CO2 4 4000 rpm, R744
  ('KDC4-R744-4000', 'Kondo CO2', 'Kondo CO2 4 4000 rpm', 'Speed-controlled drive', 'R744', 0, 'EN 12900', 4000, NULL,
   0, 10, 0,
   4.4, 0.0176, 0.132, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   264, 9.24, -1.98, 0.11, 0, 0, 0, 0, 0, 0,
   2640, 11, 83.6, 0.22, 0.66, 0.55, 0, 0, 0, 0,
   19800, 572, -165, 4.84, -2.42, -0.66, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   '2024-05', 58, NULL, 0.85, 503);

-- 3. Rating conditions of compressors (Tc: condensing temperature; SH -1 or missing: rated by RGT).
drop table if exists CompRatings;
create table CompRatings (
  "Category" TEXT, "Name" TEXT, "Te" REAL, "Tc" REAL, "SH" REAL, "RGT" REAL, "SC" REAL);

insert into CompRatings (Category, Name, Te, Tc, SH, RGT, SC) values
  ('EN 12900', 'EN 12900 | MT | RGT 20 degC', -10, 45, -1, 20, 0),
  ('EN 12900', 'EN 12900 | LT | SH 10 K', -35, 40, 10, NULL, 0),
  ('EN 12900', 'EN 12900 | AC | SH 10 K', 5, 50, 10, NULL, 0),
  ('EN 12900', 'EN 12900 | HP | SH 10 K', -7, 45, 10, NULL, 0),
  ('ASERCOM', 'ASERCOM | MT | RGT 20 degC', -10, 45, -1, 20, 0);

-- 4. Compressors. CompressorType 0 reciprocating, 1 scroll; CapacityControl 0 fixed speed, 1 variable
-- speed; Configuration 1 single, 2 tandem; Applications bits: 1 MT, 2 LT, 4 heating, 8 air
-- conditioning, 16 HT. Frigonta_filter 1 is an active product.
drop table if exists Compressors;
create table Compressors (
  "Manufacturer" TEXT, "Model_Number" TEXT, "Type" TEXT, "Descriptive_text" TEXT,
  "CompressorType" INTEGER, "BrandName" TEXT, "Refrigerant" TEXT, "Freq" INTEGER, "DLLP" INTEGER,
  "CapacityControl" INTEGER, "Economizer" INTEGER, "LiquidInjection" INTEGER,
  "Configuration" INTEGER, "Approval_standard" TEXT, "MainCoefficient" TEXT, "AddCoefficient" TEXT,
  "EcoCoefficient" TEXT, "LICoefficient" TEXT, "RatingConditions" TEXT, "HeatingPoly" INTEGER,
  "Eco_Inj_Coef" REAL, "A_corr" REAL, "I_corr" REAL, "M_corr" REAL, "P_corr" REAL, "Q_corr" REAL,
  "T_corr" REAL, "Status" INTEGER, "Frigonta_filter" INTEGER, "Countries" TEXT, "CodeNumbers" TEXT,
  "NeedPassword" INTEGER, "User" TEXT, "Password" TEXT, "Applications" INTEGER,
  "DefaultHeaterPower" REAL);

insert into Compressors (
    Manufacturer, Model_Number, Type, Descriptive_text, BrandName, CompressorType, Configuration,
    Refrigerant, Freq, DLLP, CapacityControl, Applications, DefaultHeaterPower,
    MainCoefficient, RatingConditions,
    Economizer, EcoCoefficient, LiquidInjection, LICoefficient, AddCoefficient, HeatingPoly, Eco_Inj_Coef,
    A_corr, I_corr, M_corr, P_corr, Q_corr, T_corr,
    Approval_standard, Status, Frigonta_filter, Countries, CodeNumbers, NeedPassword, User, Password) values
  -- Reciprocating, fixed speed; one row per refrigerant, so Vora 110 and Vora 220 are two rows each.
  ('Norvelt', 'VR110-4', 'Vora', 'Vora 110', 'Norvelt', 0, 1,
   'R404A', 50, 3, 0, 1, 40,
   '"101;R404A,MT"', '"EN 12900 | MT | RGT 20 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400101,1400102', 0, NULL, NULL),
  ('Norvelt', 'VR110-4', 'Vora', 'Vora 110', 'Norvelt', 0, 1,
   'R448A', 50, 3, 0, 1, 40,
   '"102;R448A,MT"', '"EN 12900 | MT | RGT 20 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400103', 0, NULL, NULL),
  ('Norvelt', 'VR160-4', 'Vora', 'Vora 160', 'Norvelt', 0, 1,
   'R404A', 50, 3, 0, 1, 40,
   '"103;R404A,MT"', '"EN 12900 | MT | RGT 20 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400111', 0, NULL, NULL),
  ('Norvelt', 'VR160-4L', 'Vora', 'Vora 160 L', 'Norvelt', 0, 1,
   'R404A', 50, 3, 0, 2, 40,
   '"104;R404A,LT"', '"EN 12900 | LT | SH 10 K"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400121', 0, NULL, NULL),
  ('Norvelt', 'VR220-4', 'Vora', 'Vora 220', 'Norvelt', 0, 1,
   'R404A', 50, 3, 0, 1, 60,
   '"105;R404A,MT"', '"EN 12900 | MT | RGT 20 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400131,1400132', 0, NULL, NULL),
  ('Norvelt', 'VR220-4', 'Vora', 'Vora 220', 'Norvelt', 0, 1,
   'R448A', 50, 3, 0, 1, 60,
   '"106;R448A,MT"', '"EN 12900 | MT | RGT 20 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400133', 0, NULL, NULL),
  -- Preliminary data with corrected capacity and power, sold in three countries only.
  ('Norvelt', 'VR300-4', 'Vora', 'Vora 300', 'Norvelt', 0, 1,
   'R448A', 50, 3, 0, 1, 60,
   '"107;R448A,MT"', '"EN 12900 | MT | RGT 20 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, 1.02, 0.98, NULL,
   'EN 60335-2-34', 1, 1, 'DE, FR, NL', '1400141', 0, NULL, NULL),
  -- Shown only to customers with credentials; it has none here, so it stays hidden.
  ('Norvelt', 'VRX500-4', 'Vora', 'Vora X 500', 'Norvelt', 0, 1,
   'R404A', 50, 3, 0, 1, 80,
   '"108;R404A,MT"', '"EN 12900 | MT | RGT 20 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400151', 1, NULL, NULL),
  -- Another maker's compressor: the catalogue drops it unless non-Norvelt products are allowed.
  ('Brisko', 'BK45', 'BK', 'BK 45', 'Brisko', 0, 1,
   'R134a', 50, 1, 0, 1, 0,
   '"109;R134a,MT"', '"EN 12900 | MT | RGT 20 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1409001', 0, NULL, NULL),
  -- Variable speed: three main steps, one per speed.
  ('Norvelt', 'VRVS90-4', 'Vora VS', 'Vora VS 90', 'Norvelt', 0, 1,
   'R404A', 50, 3, 1, 1, 40,
   '"301;R404A,MT","302;R404A,MT","303;R404A,MT"', '"EN 12900 | MT | RGT 20 degC","EN 12900 | MT | RGT 20 degC","EN 12900 | MT | RGT 20 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400161', 0, NULL, NULL),
  -- Scroll compressors for air conditioning and heat pumps.
  ('Norvelt', 'SC38-4', 'Scrollo', 'Scrollo 38', 'Norvelt', 1, 1,
   'R410A', 50, 3, 0, 8, 0,
   '"201;R410A,AC"', '"EN 12900 | AC | SH 10 K"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400201', 0, NULL, NULL),
  ('Norvelt', 'SC54-4', 'Scrollo', 'Scrollo 54', 'Norvelt', 1, 1,
   'R410A', 50, 3, 0, 8, 0,
   '"202;R410A,AC"', '"EN 12900 | AC | SH 10 K"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400211', 0, NULL, NULL),
  ('Norvelt', 'SC54-4', 'Scrollo', 'Scrollo 54', 'Norvelt', 1, 1,
   'R32', 50, 3, 0, 8, 0,
   '"203;R32,AC"', '"EN 12900 | AC | SH 10 K"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400212', 0, NULL, NULL),
  ('Norvelt', 'SCH54-4', 'Scrollo', 'Scrollo H 54', 'Norvelt', 1, 1,
   'R32', 50, 3, 0, 4, 0,
   '"204;R32,HP"', '"EN 12900 | HP | SH 10 K"',
   0, NULL, 0, NULL, NULL, 1, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400221', 0, NULL, NULL),
  -- Discontinued (Frigonta_filter other than 1).
  ('Norvelt', 'SC30-4', 'Scrollo', 'Scrollo 30', 'Norvelt', 1, 1,
   'R410A', 50, 3, 0, 8, 0,
   '"205;R410A,AC"', '"EN 12900 | AC | SH 10 K"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 0, 'All', '1400231', 0, NULL, NULL),
  -- Economizer and liquid injection.
  ('Norvelt', 'SCE76-4', 'Scrollo', 'Scrollo E 76', 'Norvelt', 1, 1,
   'R410A', 50, 3, 0, 8, 0,
   '"211;R410A,AC"', '"EN 12900 | AC | SH 10 K"',
   1, '"212;R410A,AC"', 0, NULL, NULL, 0, 1.5,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400241', 0, NULL, NULL),
  ('Norvelt', 'SCL54-4', 'Scrollo', 'Scrollo L 54', 'Norvelt', 1, 1,
   'R32', 50, 3, 0, 8, 0,
   '"203;R32,AC"', '"EN 12900 | AC | SH 10 K"',
   0, NULL, 1, '"222;R32,AC"', NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400251', 0, NULL, NULL),
  -- A tandem: the second, fixed-speed compressor comes from AddCoefficient.
  ('Norvelt', 'SCT108-4', 'Scrollo', 'Scrollo T 108', 'Norvelt', 1, 2,
   'R410A', 50, 3, 0, 8, 0,
   '"202;R410A,AC"', '"EN 12900 | AC | SH 10 K"',
   0, NULL, 0, NULL, '"""202;R410A,AC"""', 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400261', 0, NULL, NULL),
  -- A row without Descriptive_text is listed under its model number.
  ('Norvelt', 'SC38-4S', 'Scrollo', NULL, 'Norvelt', 1, 1,
   'R410A', 50, 9, 0, 8, 0,
   '"201;R410A,AC"', '"EN 12900 | AC | SH 10 K"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1400202', 0, NULL, NULL);

-- 5. Condensing-unit ranges.
drop table if exists CUFamilies;
create table CUFamilies (
  "Name" TEXT, "SortOrder" INTEGER);

insert into CUFamilies (Name, SortOrder) values ('Kondo', 1), ('Kondo CO2', 2);

-- 6. Condensing units: the product columns of the compressors, then the unit's own. Applications
-- bits: 1 MT, 2 LT, 4 universal, 8 HT. UAValue in W/K; fan power in W and current in A per fan.
drop table if exists CondensingUnits;
create table CondensingUnits (
  "Manufacturer" TEXT, "Model_Number" TEXT, "Type" TEXT, "Descriptive_text" TEXT,
  "CompressorType" INTEGER, "BrandName" TEXT, "Refrigerant" TEXT, "Freq" INTEGER, "DLLP" INTEGER,
  "CapacityControl" INTEGER, "Economizer" INTEGER, "LiquidInjection" INTEGER,
  "Configuration" INTEGER, "Approval_standard" TEXT, "MainCoefficient" TEXT, "AddCoefficient" TEXT,
  "EcoCoefficient" TEXT, "LICoefficient" TEXT, "RatingConditions" TEXT, "HeatingPoly" INTEGER,
  "Eco_Inj_Coef" REAL, "A_corr" REAL, "I_corr" REAL, "M_corr" REAL, "P_corr" REAL, "Q_corr" REAL,
  "T_corr" REAL, "Status" INTEGER, "Frigonta_filter" INTEGER, "Countries" TEXT, "CodeNumbers" TEXT,
  "NeedPassword" INTEGER, "User" TEXT, "Password" TEXT, "CalcAWEF" INTEGER, "AWEFAppl" INTEGER,
  "ProductRange" TEXT, "ProductVersion" TEXT, "CompressorModel" TEXT, "Applications" INTEGER,
  "EcodesignCond" TEXT, "NumFans" INTEGER, "FanPhases" INTEGER, "FanPower" REAL, "FanCurrent" REAL,
  "UAValue" REAL, "UAMidPoint" TEXT, "Regions" TEXT);

insert into CondensingUnits (
    Manufacturer, Model_Number, Type, Descriptive_text, BrandName, CompressorType, Configuration,
    Refrigerant, Freq, DLLP, CapacityControl, Applications,
    MainCoefficient, RatingConditions,
    Economizer, EcoCoefficient, LiquidInjection, LICoefficient, AddCoefficient, HeatingPoly, Eco_Inj_Coef,
    A_corr, I_corr, M_corr, P_corr, Q_corr, T_corr,
    Approval_standard, Status, Frigonta_filter, Countries, CodeNumbers, NeedPassword, User, Password,
    ProductRange, ProductVersion, CalcAWEF, AWEFAppl, CompressorModel, EcodesignCond,
    NumFans, FanPhases, FanPower, FanCurrent, UAValue, UAMidPoint, Regions) values
  ('Norvelt', 'KD2M-R448A', 'Kondo', 'Kondo 2 MT', 'Norvelt', 0, 1,
   'R448A', 50, 1, 0, 1,
   '"401;R448A,MT-CU"', '"EN 13215 | MT | Ta 32 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1500101', 0, NULL, NULL,
   'Kondo', '2', 0, 0, 'Vora 110', 'SH10K',
   1, 1, 95, 0.65, 850, 'TRUE', 'EU'),
  ('Norvelt', 'KD3M-R448A', 'Kondo', 'Kondo 3 MT', 'Norvelt', 0, 1,
   'R448A', 50, 3, 0, 1,
   '"402;R448A,MT-CU"', '"EN 13215 | MT | Ta 32 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1500111', 0, NULL, NULL,
   'Kondo', '2', 0, 0, 'Vora 160', 'SH10K',
   1, 1, 140, 0.9, 1250, 'TRUE', 'EU,UK'),
  ('Norvelt', 'KD2L-R448A', 'Kondo', 'Kondo 2 LT', 'Norvelt', 0, 1,
   'R448A', 50, 3, 0, 2,
   '"403;R448A,LT-CU"', '"EN 13215 | LT | Ta 32 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1500121', 0, NULL, NULL,
   'Kondo', '2', 0, 0, 'Vora 160 L', 'SH10K',
   1, 1, 140, 0.9, 1100, 'TRUE', 'EU'),
  ('Norvelt', 'KD5M-R404A', 'Kondo', 'Kondo 5 MT', 'Norvelt', 0, 1,
   'R404A', 50, 3, 0, 1,
   '"404;R404A,MT-CU"', '"EN 13215 | MT | Ta 32 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1500131,1500132', 0, NULL, NULL,
   'Kondo', '1', 0, 0, 'Vora 220', 'RGT20',
   2, 1, 140, 0.9, 1900, 'FALSE', 'EU,UK'),
  -- The CO2 unit: the loader copies it into the CO2 list with selectable speed; its polynomials are in
  -- Te and the ambient temperature, one step per compressor speed.
  ('Norvelt', 'KDC4-R744', 'Kondo CO2', 'Kondo CO2 4', 'Norvelt', 0, 1,
   'R744', 0, 20, 2, 1,
   '"501;R744,MT-CU","502;R744,MT-CU","503;R744,MT-CU"', '"EN 13215 | MT | Ta 32 degC","EN 13215 | MT | Ta 32 degC","EN 13215 | MT | Ta 32 degC"',
   0, NULL, 0, NULL, NULL, 0, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   'EN 60335-2-34', 0, 1, 'All', '1500201', 0, NULL, NULL,
   'Kondo CO2', '1', 0, 0, NULL, 'SH10K',
   2, 3, 180, 0.45, 2400, 'FALSE', 'EU');

-- 7. Rating conditions of condensing units (Ta: ambient temperature).
drop table if exists CondRatings;
create table CondRatings (
  "Category" TEXT, "Name" TEXT, "Te" REAL, "Ta" REAL, "SH" REAL, "RGT" REAL, "SC" REAL);

insert into CondRatings (Category, Name, Te, Ta, SH, RGT, SC) values
  ('EN 13215', 'EN 13215 | MT | Ta 32 degC', -10, 32, 10, NULL, 0),
  ('EN 13215', 'EN 13215 | LT | Ta 32 degC', -35, 32, 10, NULL, 0),
  ('EN 13215', 'EN 13215 | MT | Ta 43 degC', -10, 43, 10, NULL, 0);

-- 8. Family codes.
drop table if exists FamilyCodes;
create table FamilyCodes (
  "Code" INTEGER, "Description" TEXT);

insert into FamilyCodes (Code, Description) values
  (1, 'Reciprocating compressors'),
  (2, 'Scroll compressors'),
  (3, 'Variable-speed compressors'),
  (10, 'Condensing units'),
  (11, 'CO2 condensing units');

-- 9. Polygon envelopes in the (Te, Tc) plane, or (Te, Ta) for condensing units; a NULL pair is no point.
drop table if exists Envelopes;
create table Envelopes (
  "EnvelopeID" INTEGER, "EnvelopeType" TEXT, "EnvelopeValue" REAL, "TX_0" REAL, "TY_0" REAL,
  "TX_1" REAL, "TY_1" REAL, "TX_2" REAL, "TY_2" REAL, "TX_3" REAL, "TY_3" REAL, "TX_4" REAL,
  "TY_4" REAL, "TX_5" REAL, "TY_5" REAL);

insert into Envelopes (EnvelopeID, EnvelopeType, EnvelopeValue, TX_0, TY_0, TX_1, TY_1, TX_2, TY_2, TX_3, TY_3, TX_4, TY_4, TX_5, TY_5) values
  (1, 'SH', 10, -15, 25, -15, 55, -5, 65, 12.5, 65, 12.5, 30, 0, 25),
  (2, 'SH', 10, -15, 25, -15, 58, -5, 65, 15, 65, 15, 30, NULL, NULL),
  (3, 'SH', 10, -15, -10, -15, 43, -5, 43, 5, 35, 5, -10, NULL, NULL),
  (4, 'SH', 10, -25, 20, -25, 55, -10, 65, 10, 65, 10, 25, NULL, NULL);

-- 10. Envelopes of the capacity steps, found by "<Refrigerant>,<Application>". UseEnvelopes 0: hard
-- (Low/High) and soft (Min/Max) rectangles with the K, F and H curves; UseEnvelopes 1: the polygons
-- whose IDs the Envelopes column lists.
drop table if exists Limits;
create table Limits (
  "Refrigerant" TEXT, "Application" TEXT, "ScMax" REAL, "ShMax" REAL, "RgtMax" REAL, "ShTol" REAL,
  "ScTol" REAL, "ShF" REAL, "ShH" REAL, "RgtH" REAL, "TxLow" REAL, "TyLow" REAL, "TxHigh" REAL,
  "TyHigh" REAL, "TxMin" REAL, "TyMin" REAL, "TxMax" REAL, "TyMax" REAL, "UseEnvelopes" INTEGER,
  "K1e" REAL, "K1c" REAL, "K2e" REAL, "K2c" REAL, "F0e" REAL, "F0c" REAL, "F1e" REAL, "F1c" REAL,
  "F2e" REAL, "F2c" REAL, "F3e" REAL, "F3c" REAL, "F4e" REAL, "F4c" REAL, "F5e" REAL, "F5c" REAL,
  "F6e" REAL, "F6c" REAL, "H0e" REAL, "H0c" REAL, "H1e" REAL, "H1c" REAL, "H2e" REAL, "H2c" REAL,
  "H3e" REAL, "H3c" REAL, "H4e" REAL, "H4c" REAL, "DLLR" INTEGER, "DLLF" INTEGER, "Mode" INTEGER,
  "HR" REAL, "Envelopes" TEXT);

insert into Limits (
    Refrigerant, Application, UseEnvelopes, DLLR, DLLF, Mode, HR, Envelopes,
    ScMax, ShMax, RgtMax, ShTol, ScTol, ShF, ShH, RgtH,
    TxLow, TyLow, TxHigh, TyHigh,
    TxMin, TyMin, TxMax, TyMax,
    K1e, K1c, K2e, K2c,
    F0e, F0c, F1e, F1c, F2e, F2c, F3e, F3c, F4e, F4c, F5e, F5c, F6e, F6c,
    H0e, H0c, H1e, H1c, H2e, H2c, H3e, H3c, H4e, H4c) values
  ('R404A', 'MT', 0, NULL, NULL, NULL, 0.9, NULL,
   20, 30, NULL, 2, 1, 10, 20, NULL,
   -20, 20, 10, 60,
   -15, 25, 7.5, 55,
   -20, 20, 10, 30,
   -20, 45, -15, 50, -10, 55, -5, 58, 0, 60, 5, 60, 10, 60,
   -20, 40, -10, 50, 0, 55, 5, 55, 10, 55),
  ('R404A', 'LT', 0, NULL, NULL, NULL, 0.9, NULL,
   20, 30, NULL, 2, 1, 10, 20, NULL,
   -45, 15, -10, 55,
   -40, 20, -15, 50,
   -45, 15, -10, 25,
   -45, 40, -40, 45, -35, 50, -30, 52, -25, 55, -20, 55, -10, 55,
   -45, 35, -35, 45, -25, 50, -20, 50, -10, 50),
  ('R448A', 'MT', 0, NULL, NULL, NULL, 0.9, NULL,
   20, 30, NULL, 2, 1, 10, 20, NULL,
   -20, 20, 10, 60,
   -15, 25, 7.5, 55,
   -20, 20, 10, 30,
   -20, 45, -15, 50, -10, 55, -5, 58, 0, 60, 5, 60, 10, 60,
   -20, 40, -10, 50, 0, 55, 5, 55, 10, 55),
  ('R134a', 'MT', 0, NULL, NULL, NULL, 0.9, NULL,
   20, 30, NULL, 2, 1, 10, 20, NULL,
   -20, 20, 15, 65,
   -15, 25, 12.5, 60,
   -20, 20, 15, 30,
   -20, 45, -15, 50, -10, 55, -5, 58, 0, 60, 5, 60, 10, 60,
   -20, 40, -10, 50, 0, 55, 5, 55, 10, 55),
  ('R410A', 'AC', 1, NULL, NULL, NULL, 0.95, '1',
   15, 25, NULL, 2, 1, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('R32', 'AC', 1, NULL, NULL, NULL, 0.95, '2',
   15, 25, NULL, 2, 1, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('R32', 'HP', 1, NULL, NULL, NULL, 0.95, '4',
   15, 25, NULL, 2, 1, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('R448A', 'MT-CU', 0, NULL, NULL, NULL, 0.9, NULL,
   20, 30, NULL, 2, 1, 10, 20, NULL,
   -20, -20, 10, 43,
   -15, -15, 7.5, 40,
   -20, -20, 10, -10,
   -20, 43, -15, 43, -10, 43, -5, 43, 0, 40, 5, 38, 10, 35,
   -20, 38, -10, 38, 0, 35, 5, 33, 10, 30),
  ('R448A', 'LT-CU', 0, NULL, NULL, NULL, 0.9, NULL,
   20, 30, NULL, 2, 1, 10, 20, NULL,
   -40, -20, -15, 43,
   -35, -15, -20, 40,
   -40, -20, -15, -10,
   -20, 43, -15, 43, -10, 43, -5, 43, 0, 40, 5, 38, 10, 35,
   -20, 38, -10, 38, 0, 35, 5, 33, 10, 30),
  ('R404A', 'MT-CU', 0, NULL, NULL, NULL, 0.9, NULL,
   20, 30, NULL, 2, 1, 10, 20, NULL,
   -20, -20, 10, 43,
   -15, -15, 7.5, 40,
   -20, -20, 10, -10,
   -20, 43, -15, 43, -10, 43, -5, 43, 0, 40, 5, 38, 10, 35,
   -20, 38, -10, 38, 0, 35, 5, 33, 10, 30),
  ('R744', 'MT-CU', 1, NULL, NULL, NULL, 1, '3',
   15, 25, NULL, 2, 1, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- 11. Refrigerants offered per application; bit masks as in Compressors and CondensingUnits.
drop table if exists RefrigerantCodes;
create table RefrigerantCodes (
  "Refrigerant" TEXT, "Application_comp" INTEGER, "Application_cond" INTEGER);

insert into RefrigerantCodes (Refrigerant, Application_comp, Application_cond) values
  ('R134a', 17, 1),
  ('R32', 12, 0),
  ('R404A', 3, 3),
  ('R407C', 8, 0),
  ('R410A', 12, 0),
  ('R448A', 3, 3),
  ('R744', 0, 5);

-- 12. Voltages per DLLP code; "x" marks a frequency the code covers.
drop table if exists DLLPValues;
create table DLLPValues (
  "DLLP" INTEGER, "50Hz" TEXT, "60Hz" TEXT, "UNLDC" INTEGER, "UNHDC" INTEGER, "UNL50" INTEGER,
  "UNH50" INTEGER, "UNL60" INTEGER, "UNH60" INTEGER, "Phase" INTEGER);

insert into DLLPValues (DLLP, "50Hz", "60Hz", UNLDC, UNHDC, UNL50, UNH50, UNL60, UNH60, Phase) values
  (1, 'x', 'x', NULL, NULL, 220, 240, 265, 265, 1),
  (3, 'x', 'x', NULL, NULL, 380, 415, 460, 460, 3),
  (4, 'x', NULL, NULL, NULL, 380, 415, NULL, NULL, 3),
  (9, 'x', NULL, NULL, NULL, 220, 240, NULL, NULL, 3),
  (20, NULL, NULL, 300, 600, NULL, NULL, NULL, NULL, 3);

-- 13. Versions of the condensing-unit ranges (selected by the loader, not read).
drop table if exists CUVersions;
create table CUVersions (
  "ProductRange" TEXT, "ProductVersion" TEXT, "Description" TEXT);

insert into CUVersions (ProductRange, ProductVersion, Description) values
  ('Kondo', '1', 'First series'),
  ('Kondo', '2', 'Second series'),
  ('Kondo CO2', '1', 'First series');

commit transaction;
