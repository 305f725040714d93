-- Sample sensor and switch code numbers ("SSDataDB.db3").
--
-- One table per product type of "SSProductsDB.db3", one row per code number. A product ID may carry
-- a variant after "_##_" (cable length, plug, range); the product is the text before it, its family
-- the product up to the first blank or the first digit after the second character.

begin transaction;

create table "TemperatureSensorNTC_CodeNumbers" ("Sensor" TEXT, "Code Number" TEXT);
insert into "TemperatureSensorNTC_CodeNumbers" ("Sensor", "Code Number") values
  ('TS12', '3000001'),
  ('TS12_##_6 m cable', '3000002'),
  ('TS14', '3000011');

create table "TemperatureSensorPT1000_CodeNumbers" ("Sensor" TEXT, "Code Number" TEXT);
insert into "TemperatureSensorPT1000_CodeNumbers" ("Sensor", "Code Number") values
  ('TP20', '3000101'),
  ('TP20_##_M8 plug', '3000102'),
  ('TP25', '3000111');

create table "PressureSensorRatiometric_CodeNumbers" ("Transmitter" TEXT, "Code Number" TEXT);
insert into "PressureSensorRatiometric_CodeNumbers" ("Transmitter", "Code Number") values
  ('PR 5', '3000201'),
  ('PR 5_##_-1 to 34 bar', '3000202'),
  ('PR 7', '3000211');

create table "PressureSensorCurrentOutput_CodeNumbers" ("Transmitter" TEXT, "Code Number" TEXT);
insert into "PressureSensorCurrentOutput_CodeNumbers" ("Transmitter", "Code Number") values
  ('PI 8', '3000301'),
  ('PI 8_##_0 to 60 bar', '3000302');

create table "MechanicalStandardPressureSwitch_CodeNumbers" ("Switch" TEXT, "Code Number" TEXT);
insert into "MechanicalStandardPressureSwitch_CodeNumbers" ("Switch", "Code Number") values
  ('PS 1', '3000401'),
  ('PS 2', '3000411');

create table "MechanicalStandardDualPressureSwitch_CodeNumbers" ("Switch" TEXT, "Code Number" TEXT);
insert into "MechanicalStandardDualPressureSwitch_CodeNumbers" ("Switch", "Code Number") values
  ('PSD 15', '3000501');

create table "StandardTemperatureSwitch_CodeNumbers" ("Switch" TEXT, "Code Number" TEXT);
insert into "StandardTemperatureSwitch_CodeNumbers" ("Switch", "Code Number") values
  ('TSW 60', '3000601'),
  ('TSW 70', '3000611');

create table "LevelSwitch_CodeNumbers" ("Switch" TEXT, "Code Number" TEXT);
insert into "LevelSwitch_CodeNumbers" ("Switch", "Code Number") values
  ('LS 4', '3000701');

commit transaction;
