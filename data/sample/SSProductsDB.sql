-- Sample sensor and switch types ("SSProductsDB.db3").
--
-- One row per product type: the code numbers of type T are in the table "T_CodeNumbers" of
-- "SSDataDB.db3" ("GDDataDB.db3" for the two gas-detector types), the product ID in the column that
-- ProductFamilyStr names. ButtonOrder is read and not used.

begin transaction;

create table "SSProductTypes" ("ProductTypeName" TEXT, "DisplayNamePlural" TEXT, "ProductFamilyStr" TEXT, "ButtonOrder" INTEGER);
insert into "SSProductTypes" ("ProductTypeName", "DisplayNamePlural", "ProductFamilyStr", "ButtonOrder") values
  ('TemperatureSensorNTC', 'NTC temperature sensors', 'Sensor', 1),
  ('TemperatureSensorPT1000', 'Pt1000 temperature sensors', 'Sensor', 2),
  ('PressureSensorRatiometric', 'Ratiometric pressure transmitters', 'Transmitter', 3),
  ('PressureSensorCurrentOutput', 'Pressure transmitters 4-20 mA', 'Transmitter', 4),
  ('MechanicalStandardPressureSwitch', 'Pressure switches', 'Switch', 5),
  ('MechanicalStandardDualPressureSwitch', 'Dual pressure switches', 'Switch', 6),
  ('StandardTemperatureSwitch', 'Temperature switches', 'Switch', 7),
  ('LevelSwitch', 'Level switches', 'Switch', 8),
  ('GasDetector', 'Gas detectors', 'Detector', 9),
  ('FRGasDetector', 'Gas detectors for flammable refrigerants', 'Detector', 10);

commit transaction;
