-- Sample electronic controls ("ELDataDB.db3").
--
-- ELProductTypes names the product types; the code numbers of type T are in the table
-- "T_CodeNumbers", one row per code number, the product in "Controller". The family of a product is
-- its ID up to the first blank. A type without a function code of its own ("Thermostat") is shown
-- under its display name. ButtonOrder is read and not used.

begin transaction;

create table "ELProductTypes" ("ProductTypeName" TEXT, "DisplayNamePlural" TEXT, "ButtonOrder" INTEGER);
insert into "ELProductTypes" ("ProductTypeName", "DisplayNamePlural", "ButtonOrder") values
  ('SystemManager', 'System managers', 1),
  ('CaseController', 'Case controllers', 2),
  ('PackController', 'Pack controllers', 3),
  ('SuperheatController', 'Superheat controllers', 4),
  ('Thermostat', 'Electronic thermostats', 5);

create table "SystemManager_CodeNumbers" ("Controller" TEXT, "Code Number" TEXT);
insert into "SystemManager_CodeNumbers" ("Controller", "Code Number") values
  ('Sysma 5', '2000101'),
  ('Sysma 5', '2000102'),
  ('Sysma 7', '2000111');

create table "CaseController_CodeNumbers" ("Controller" TEXT, "Code Number" TEXT);
insert into "CaseController_CodeNumbers" ("Controller", "Code Number") values
  ('KC 210', '2000001'),
  ('KC 210', '2000002'),
  ('KC 230', '2000011'),
  ('KC 250', '2000021'),
  ('KC 250', '2000022');

create table "PackController_CodeNumbers" ("Controller" TEXT, "Code Number" TEXT);
insert into "PackController_CodeNumbers" ("Controller", "Code Number") values
  ('PC 530', '2000201'),
  ('PC 550', '2000211');

create table "SuperheatController_CodeNumbers" ("Controller" TEXT, "Code Number" TEXT);
insert into "SuperheatController_CodeNumbers" ("Controller", "Code Number") values
  ('SH 110', '2000301'),
  ('SH 120', '2000311');

create table "Thermostat_CodeNumbers" ("Controller" TEXT, "Code Number" TEXT);
insert into "Thermostat_CodeNumbers" ("Controller", "Code Number") values
  ('TH 10', '2000401'),
  ('TH 12', '2000411');

commit transaction;
