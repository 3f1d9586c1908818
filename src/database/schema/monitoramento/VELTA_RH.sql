-- Trip monitoring in schema VELTA_RH: the code of a driver or delivery
-- worker at the Trafegus registry.

--@version 1
ALTER TABLE VELTA_RH.FUNCIONARIO ADD IF NOT EXISTS ID_MOTORISTA_TRAFEGUS VARCHAR2(50);
