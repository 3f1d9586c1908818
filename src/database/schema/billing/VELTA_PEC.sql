-- Load billing: the plate and tare time of a weighing.

--@version 1
ALTER TABLE VELTA_PEC.PESAGEM ADD PLACA VARCHAR2(8);
ALTER TABLE VELTA_PEC.PESAGEM ADD DATA_TARA DATE;

--@version 2
-- A gross weight taken at the shipping point before the truck reached the
-- large scale.
ALTER TABLE VELTA_PEC.PESAGEM ADD IF NOT EXISTS PESO_BRUTO_PARCIAL NUMBER;
