-- The seller a supplier's payment protocol names.

--@version 1
ALTER TABLE VELTA_MAT.FORNECEDOR ADD IF NOT EXISTS NOME_VENDEDOR VARCHAR2(100);
