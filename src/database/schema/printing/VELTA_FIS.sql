-- The invoiced-notes screen: the company's inspection number.

--@version 1
ALTER TABLE VELTA_FIS.EMPRESA ADD IF NOT EXISTS SIF VARCHAR2(10);
