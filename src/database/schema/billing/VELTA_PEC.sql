-- Load billing: the plate and tare time of a weighing.

--@version 1
ALTER TABLE VELTA_PEC.PESAGEM ADD PLACA VARCHAR2(8);
ALTER TABLE VELTA_PEC.PESAGEM ADD DATA_TARA DATE;
