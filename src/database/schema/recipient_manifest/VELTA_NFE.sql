-- The recipient's manifest events of received NF-e: each history row keeps
-- SEFAZ's reply; new rows take their key from the sequence.

--@version 1
ALTER TABLE VELTA_NFE.HISTORICO_MANIFESTO ADD IF NOT EXISTS WEBSERVICE_RETORNO CLOB;
CREATE SEQUENCE VELTA_NFE.SQ_HISTORICO_MANIFESTO START WITH 1;
