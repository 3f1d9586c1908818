-- Electronic fiscal documents: what the consoles read of the states.

--@version 1
-- The state's time zone as SEFAZ writes it ("-03:00").
ALTER TABLE VELTA_MAT.ESTADO ADD FUSO_HORARIO VARCHAR2(6);
