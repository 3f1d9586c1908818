-- The carrier's switch that takes the issuer's header off its freight
-- letters; the town of a party (drivers, subcontractors, trip issuers).

--@version 1
ALTER TABLE VELTA_VEN.PARAMETROS ADD IF NOT EXISTS RETIRAR_CABECALHO_CARTA_FRETE NUMBER(1) DEFAULT 0;
ALTER TABLE VELTA_VEN.ENTIDADE ADD IF NOT EXISTS CIDADE VARCHAR2(100);
