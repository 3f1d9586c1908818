-- The client invoice forms with continuation pages: the short code of a
-- fiscal classification printed before its NCM code.

--@version 1
ALTER TABLE VELTA_FIS.CLASSIFICACAO_FISCAL ADD IF NOT EXISTS CODIGO_CLASSIFICACAO VARCHAR2(5);
