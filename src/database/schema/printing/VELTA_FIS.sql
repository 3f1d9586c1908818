-- The invoiced-notes screen: the company's inspection number; the keys of
-- the outbound tax rows that an invoice's taxation writes.

--@version 1
ALTER TABLE VELTA_FIS.EMPRESA ADD IF NOT EXISTS SIF VARCHAR2(10);
CREATE SEQUENCE VELTA_FIS.SQ_TRIBUTACAO_SAIDA START WITH 100000;
