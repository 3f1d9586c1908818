-- The carrier registration (RNTRC) of a vehicle.

--@version 1
ALTER TABLE VELTA_FRO.EQUIPAMENTO ADD IF NOT EXISTS RNTRC VARCHAR2(20);
