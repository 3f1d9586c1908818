-- The access-key check of inbound NF-e typed by hand, per company: above 0
-- the header checks the key against the documents SEFAZ shows as
-- addressed to the company.

--@version 1
ALTER TABLE VELTA_MAT.NOTA_ENTRADA_PARAMETROS ADD IF NOT EXISTS CONSULTA_CHAVE_ACESSO_SEFAZ NUMBER(1);
