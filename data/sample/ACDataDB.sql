-- Sample parts programs ("ACDataDB.db3").
--
-- One table per function code of the valve and line-component functions, named by the code's
-- identifier. A row gives the code number of a product (_ProductID_: one or more product IDs
-- separated by ";") and its place in the product's parts programs (_PartsProgSortOrder_): empty for
-- the complete product, one position for a part of the numbered program, several positions for a
-- specific program whose first position is this row and whose other positions are the numbered
-- parts of those positions. The part-name column keeps the name its table generator gave it,
-- "A807_339621". A Type holding "ZQB" marks a housing.
--
-- Solo 10 has both programs; the coils are parts shared by several solenoid valves; Pilo 25 and
-- Pilo 40 have equal programs, which the hierarchy gives one identifier.

begin transaction;

-- 300 Control valve
create table cfControlValve ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);

-- 301 Control valve, manual
create table cfControlManual ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfControlManual ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Regu M 20', 'Complete', '1100118', '', 'Regu M 20 complete'),
  ('Regu M 20', 'Body', '1100119', '1', 'Valve body Regu M 20'),
  ('Regu M 20', 'Top', '1100120', '2', 'Top part Regu M 20'),
  ('Regu M 32', 'Complete', '1100121', '', 'Regu M 32 complete'),
  ('Regu M 32', 'Body', '1100122', '1', 'Valve body Regu M 32'),
  ('Regu M 32', 'Top', '1100123', '2', 'Top part Regu M 32'),
  ('Regu M 20;Regu M 32', 'Handwheel', '1100903', '3', 'Handwheel');

-- 302 Control valve, mechanical
create table cfControlMechanical ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfControlMechanical ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Reza 15', 'Complete', '1100124', '', 'Reza 15 complete');

-- 303 Control valve, servo-piston
create table cfControlServoPiston ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfControlServoPiston ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Regu S 40', 'Complete', '1100125', '', 'Regu S 40 complete');

-- 304 Control valve, electronic
create table cfControlElectronic ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfControlElectronic ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Regu E 25', 'Complete', '1100126', '', 'Regu E 25 complete');

-- 100 Solenoid valve
create table cfSolenoidValve ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);

-- 101 Solenoid valve, direct
create table cfSolenoidDirect ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfSolenoidDirect ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Solo 3', 'Complete', '1100101', '', 'Solo 3 complete');

-- 102 Solenoid valve, diaphragm
create table cfSolenoidDiaphragm ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfSolenoidDiaphragm ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Solo 6', 'Complete', '1100102', '', 'Solo 6 complete'),
  ('Solo 6', 'Body', '1100103', '1', 'Valve body Solo 6'),
  ('Solo 10', 'Complete', '1100104', '', 'Solo 10 complete'),
  ('Solo 10', 'Body', '1100105', '1', 'Valve body Solo 10'),
  ('Solo 10', 'Kit', '1100106', '1;2', 'Solo 10 with coil'),
  ('Solo 16', 'Complete', '1100107', '', 'Solo 16 complete'),
  ('Solo 16', 'Body', '1100108', '1', 'Valve body Solo 16'),
  ('Solo 22', 'Complete', '1100109', '', 'Solo 22 complete'),
  ('Solo 22', 'Body', '1100110', '1', 'Valve body Solo 22'),
  ('Solo 16 US', 'Complete', '1100111', '', 'Solo 16 US complete'),
  ('Solo 6;Solo 10;Solo 16;Solo 22', 'Coil', '1100901', '2', 'Coil 230 V AC'),
  ('Solo 6;Solo 10;Solo 16;Solo 22', 'Coil', '1100902', '2', 'Coil 24 V AC');

-- 103 Solenoid valve, servo-piston
create table cfSolenoidServoPiston ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfSolenoidServoPiston ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Pilo 25', 'Complete', '1100112', '', 'Pilo 25 complete'),
  ('Pilo 40', 'Complete', '1100113', '', 'Pilo 40 complete'),
  ('Pilo 25;Pilo 40', 'Pilot', '1100904', '1', 'Pilot valve'),
  ('Pilo 25;Pilo 40', 'Coil', '1100901', '2', 'Coil 230 V AC');

-- 200 Check valve
create table cfCheck ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfCheck ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Nokk 10', 'Complete', '1100114', '', 'Nokk 10 complete'),
  ('Nokk 16', 'Complete', '1100115', '', 'Nokk 16 complete'),
  ('Nokk 22', 'Complete', '1100116', '', 'Nokk 22 complete');

-- 201 Check-stop valve
create table cfCheckStop ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfCheckStop ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Nokk S 25', 'Complete', '1100117', '', 'Nokk S 25 complete');

-- 1000 Stop valve
create table cfStopValve ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfStopValve ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Halt 15', 'Complete', '1100135', '', 'Halt 15 complete'),
  ('Halt 25', 'Complete', '1100136', '', 'Halt 25 complete'),
  ('Halt 40', 'Complete', '1100137', '', 'Halt 40 complete');

-- 6000 Water valve
create table cfWaterValve ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);

-- 6001 Water valve, temperature controlled
create table cfWaterValveTempCtrl ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfWaterValveTempCtrl ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Aqua T 15', 'Complete', '1100174', '', 'Aqua T 15 complete');

-- 6002 Water valve, pressure controlled direct
create table cfWaterValvePresCtrlDirect ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfWaterValvePresCtrlDirect ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Aqua 10', 'Complete', '1100175', '', 'Aqua 10 complete'),
  ('Aqua 15', 'Complete', '1100176', '', 'Aqua 15 complete');

-- 6003 Water valve, pressure controlled servo
create table cfWaterValvePresCtrlServo ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfWaterValvePresCtrlServo ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Aqua S 25', 'Complete', '1100177', '', 'Aqua S 25 complete');

-- 400 Expansion valve
create table cfExpansionValve ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);

-- 404 Expansion valve, electronic
create table cfExpansionElectronic ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfExpansionElectronic ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Regu E 25', 'Complete', '1100126', '', 'Regu E 25 complete'),
  ('Exo E 12', 'Complete', '1100129', '', 'Exo E 12 complete'),
  ('Exo E 12', 'Actuator', '1100130', '1', 'Actuator'),
  ('Exo E 12', 'Body', '1100131', '2', 'Valve body Exo E 12'),
  ('Elv 6', 'Complete', '1100140', '', 'Elv 6 complete'),
  ('Elv 12', 'Complete', '1100141', '', 'Elv 12 complete');

-- 403 Expansion valve, solenoid
create table cfExpansionSolenoid ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfExpansionSolenoid ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Pulsa 8', 'Complete', '1100132', '', 'Pulsa 8 complete'),
  ('Pulsa 8', 'Body', '1100133', '1', 'Valve body Pulsa 8'),
  ('Pulsa 8', 'Coil', '1100902', '2', 'Coil 24 V AC');

-- 402 Expansion valve, thermostatic
create table cfExpansionThermostatic ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfExpansionThermostatic ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Termo 3 L 0.5', 'Complete', '1100142', '', 'Termo 3 L 0.5 complete'),
  ('Termo 3 L 0.5', 'Body', '1100143', '1', 'Element Termo 3 L'),
  ('Termo 3 L 0.5', 'Orifice', '1100144', '2', 'Orifice 0.5'),
  ('Termo 3 L 1', 'Complete', '1100145', '', 'Termo 3 L 1 complete'),
  ('Termo 3 L 1', 'Body', '1100146', '1', 'Element Termo 3 L'),
  ('Termo 3 L 1', 'Orifice', '1100147', '2', 'Orifice 1'),
  ('Termo 3 N 1', 'Complete', '1100148', '', 'Termo 3 N 1 complete'),
  ('Termo 3 N 1', 'Body', '1100149', '1', 'Element Termo 3 N'),
  ('Termo 3 N 1', 'Orifice', '1100150', '2', 'Orifice 1'),
  ('Termo 3 L 2', 'Complete', '1100151', '', 'Termo 3 L 2 complete'),
  ('Termo 3 L 2', 'Body', '1100152', '1', 'Element Termo 3 L'),
  ('Termo 3 L 2', 'Orifice', '1100153', '2', 'Orifice 2'),
  ('Termo 7 L 4', 'Complete', '1100154', '', 'Termo 7 L 4 complete'),
  ('Termo 7 L 4', 'Body', '1100155', '1', 'Element Termo 7 L'),
  ('Termo 7 L 4', 'Orifice', '1100156', '2', 'Orifice 4');

-- 401 Expansion valve, manual
create table cfExpansionManual ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfExpansionManual ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Exo M 6', 'Complete', '1100128', '', 'Exo M 6 complete');

-- 405 Expansion valve, float
create table cfExpansionFloat ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfExpansionFloat ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Flota 3', 'Complete', '1100134', '', 'Flota 3 complete');

-- 1501 High pressure valve
create table cfTCHighPressure ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfTCHighPressure ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Trax HP 4', 'Complete', '1100138', '', 'Trax HP 4 complete');

-- 1502 Gas bypass valve
create table cfTCGasBypass ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfTCGasBypass ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Trax GB 6', 'Complete', '1100139', '', 'Trax GB 6 complete');

-- 1400 Filter/Strainer
create table cfFilterStrainer ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfFilterStrainer ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Sieb 15', 'Complete', '1100157', '', 'Sieb 15 complete'),
  ('Sieb 25', 'Complete', '1100158', '', 'Sieb 25 complete');

-- 1200 Filter drier
create table cfFilterDrier ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfFilterDrier ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Dry 5', 'Complete', '1100162', '', 'Dry 5 complete'),
  ('Dry 10', 'Complete', '1100163', '', 'Dry 10 complete'),
  ('Dry 20', 'Complete', '1100164', '', 'Dry 20 complete');

-- 1201 Filter drier, exchangable insert
create table cfFilterDrierExchangableInsert ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfFilterDrierExchangableInsert ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Dry 40 C', 'Complete', '1100165', '', 'Dry 40 C complete'),
  ('Dry 40 C', 'ZQB', '1100166', '1', 'Dry 40 C'),
  ('Dry 40 C', 'Core', '1100911', '2', 'Core 40'),
  ('Dry 40 C', 'Core', '1100912', '2', 'Core 40');

-- 1202 Filter drier, bi-flow
create table cfFilterDrierBiFlow ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfFilterDrierBiFlow ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Dry 5 B', 'Complete', '1100167', '', 'Dry 5 B complete');

-- 1203 Filter drier, receiver
create table cfFilterDrierReceiver ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfFilterDrierReceiver ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Dry R 10', 'Complete', '1100168', '', 'Dry R 10 complete');

-- 1300 Burn out filter
create table cfBurnOutFilter ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfBurnOutFilter ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Burn 40', 'Complete', '1100159', '', 'Burn 40 complete'),
  ('Burn 40', 'ZQB', '1100160', '1', 'Burn 40'),
  ('Burn 40', 'Core', '1100161', '2', 'Core B40');

-- 1100 Sight glass
create table cfSightGlass ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfSightGlass ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Vista 10', 'Complete', '1100171', '', 'Vista 10 complete'),
  ('Vista 16', 'Complete', '1100172', '', 'Vista 16 complete'),
  ('Vista 22', 'Complete', '1100173', '', 'Vista 22 complete');

-- 4000 Internal HX
create table cfInternalHX ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
  "A807_339621" TEXT);
insert into cfInternalHX ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621") values
  ('Hex 10', 'Complete', '1100169', '', 'Hex 10 complete'),
  ('Hex 16', 'Complete', '1100170', '', 'Hex 16 complete');

commit transaction;
