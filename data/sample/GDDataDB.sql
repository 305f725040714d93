-- Sample gas detectors ("GDDataDB.db3"): the code-number tables of the two gas-detector types of
-- "SSProductsDB.db3", laid out as those of "SSDataDB.db3".

begin transaction;

create table "GasDetector_CodeNumbers" ("Detector" TEXT, "Code Number" TEXT);
insert into "GasDetector_CodeNumbers" ("Detector", "Code Number") values
  ('GD 100_##_R744', '3100001'),
  ('GD 100_##_R717', '3100002'),
  ('GD 200', '3100011');

create table "FRGasDetector_CodeNumbers" ("Detector" TEXT, "Code Number" TEXT);
insert into "FRGasDetector_CodeNumbers" ("Detector", "Code Number") values
  ('GDF 10_##_R290', '3100101'),
  ('GDF 10_##_R32', '3100102');

commit transaction;
