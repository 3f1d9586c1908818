-- Trip monitoring in schema VELTA_FRO: the vehicle's code at the Trafegus
-- registry.

--@version 1
ALTER TABLE VELTA_FRO.EQUIPAMENTO ADD IF NOT EXISTS ID_INTEGRACAO_TRAFEGUS VARCHAR2(50);
