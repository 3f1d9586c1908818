--@version 1
-- An employee who may delete the occurrences of payable titles.
ALTER TABLE VELTA_RH.FUNCIONARIO ADD IF NOT EXISTS PERMITE_EXCLUIR_OCORRENCIA NUMBER(1);
