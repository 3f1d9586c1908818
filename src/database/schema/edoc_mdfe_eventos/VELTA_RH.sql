--@version 1
-- The function of an employee (the drivers' one names the manifests'
-- drivers).
ALTER TABLE VELTA_RH.FUNCIONARIO ADD IF NOT EXISTS CODIGO_FUNCAO NUMBER(10);
