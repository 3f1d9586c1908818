-- The trips whose supply orders an inbound invoice pays.

--@version 1
ALTER TABLE VELTA_FIS.CTE_VIAGEM ADD IF NOT EXISTS DATA_EMISSAO DATE;
